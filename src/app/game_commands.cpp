/*
 * Lets a script read and drive a running game: flags, configuration, saves, scene changes, touches
 * on named elements, and a JSON dump of the state. Handlers look up scenes and elements afresh on
 * each run, from the topmost overlay down to the primary scene, and turn what they find into a tap
 * at its centre or a pass or failure. Two lookups serve them: one demands that a touch can land,
 * the other takes the first element of the name, hidden or not. Handlers keep a plain pointer to
 * the game, so it has to outlive the player's use of them.
 */
#include "app/game_commands.h"

#include <fstream>

#include <charconv>
#include <optional>
#include <sstream>

#include "adventure/elements/element.h"
#include "adventure/elements/fieldReader.h"
#include "adventure/elements/label.h"
#include "adventure/game.h"
#include "adventure/layout.h"
#include "adventure/scene.h"
#include "app/audio_commands.h"
#include "platform/app/runtime.h"

namespace app {

using nlohmann::json;

namespace {

// The scenes as they stack on screen, topmost first: overlays (the last opened on top), then the
// primary scene.
std::vector<std::shared_ptr<adventure::Scene>> scenesTopmostFirst(adventure::Game& game) {
    std::vector<std::shared_ptr<adventure::Scene>> out;
    auto& overlays = game.getAllOverlayScenes();
    // Overlays are stored in opening order, so reading them backwards puts the newest first. Empty
    // entries and destroyed scenes are dropped here, which lets the callers use each pointer
    // unchecked.
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
        if (it->second && !it->second->isDestroyed()) out.push_back(it->second);
    if (auto primary = game.getCurrentScene(); primary && !primary->isDestroyed()) out.push_back(primary);
    return out;
}

// Whether the engine's hit test reaches the element's visual at all: it passes over anything whose
// opacity, with its parents', is 0 unless that object is marked hit-testable.
bool reachable(const adventure::Element& e) {
    auto visual = e.getVisual();
    if (!visual) return false;
    // The parent links lead upwards, but opacity has to be multiplied from the root down, so the
    // path is collected first and then read in reverse.
    std::vector<const platform::DisplayObject*> chain;
    for (const platform::DisplayObject* o = visual.get(); o; o = o->parent()) chain.push_back(o);
    float alpha = 1;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        alpha *= (*it)->alpha();
        // Once a parent brings the product to 0 it stays 0, so each object from there down needs
        // the mark itself. With a marked parent at 0 and an unmarked child at 1, the product at
        // the child is still 0 and the element is out of reach. The negated comparison also treats
        // a NaN as no opacity.
        if (!(alpha > 0) && !(*it)->isHitTestable()) return false;
    }
    return true;
}

// The first visible element of that name that a touch can reach, in the topmost scene that has one.
adventure::ElementPtr findTouchable(adventure::Game& game, const std::string& name) {
    // A scene whose matches are all hidden or out of reach doesn't end the search; the next scene
    // down gets its turn.
    for (auto& scene : scenesTopmostFirst(game)) {
        for (auto& e : scene->getElements(name)) {
            // Bounds are part of the test because callers dereference them without asking again.
            if (shown(*e) && reachable(*e) && !adventure::fields::truthy(e->field("ignoredByTouch")) &&
                e->getBounds())
                return e;
        }
    }
    return nullptr;
}

// Any element of that name, topmost scene first.
adventure::ElementPtr findAny(adventure::Game& game, const std::string& name) {
    // Visibility plays no part, so a hidden match in an upper scene is returned even when a lower
    // scene shows one of the same name.
    for (auto& scene : scenesTopmostFirst(game))
        if (auto e = scene->getElement(name)) return e;
    return nullptr;
}

// "NAME" or "NAME N" with N a whole number from 1; answers "" or what is wrong.
std::string parseNameAndNumber(const std::string& text, std::string& name, std::optional<long>& n) {
    // Splitting on whitespace ignores extra blanks; a third word lands in `extra` and is refused.
    std::istringstream in(text);
    std::string number, extra;
    in >> name >> number >> extra;
    if (!extra.empty()) return "expected NAME or NAME N, not " + quoteToken(text);
    // Leaving `n` empty is how the caller tells "NAME" from "NAME N".
    if (number.empty()) return "";
    long value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The parse must use up the whole word: for "2x" it reads 2 and stops at the x, so the word is
    // refused. A number too large for a long comes back as an error code, not as an exception.
    if (ec != std::errc() || end != number.data() + number.size() || value < 1)
        return "N must be a whole number from 1, not " + quoteToken(number);
    n = value;
    return "";
}

// The name stands in when a scene has no alias.
std::string sceneAlias(const adventure::Scene& scene) { return scene.getAlias().value_or(scene.getName()); }

using Gesture = std::function<Step(ScriptContext&, float, float)>;

// Wraps a gesture into a handler that passes it the centre of the element. The lookup happens when
// the command runs, not at registration, so it sees the scene of that moment.
ScriptPlayer::Handler onElement(adventure::Game* g, Gesture gesture) {
    return [g, gesture](ScriptContext& ctx, const ScriptCommand& c) {
        auto e = findTouchable(*g, c.text(0));
        if (!e) return Step::fail("no visible, touchable element " + quoteToken(c.text(0)));
        // Can be dereferenced because findTouchable returns nothing without bounds.
        platform::Rect b = *e->getBounds();
        return gesture(ctx, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    };
}

}  // namespace

bool shown(const adventure::Element& e) {
    auto visual = e.getVisual();
    // Visibility flags alone aren't enough: an object detached from the stage can still have them
    // all set. Opacity isn't considered, so a fully transparent element counts as shown.
    if (!visual || !visual->inTree()) return false;
    for (const platform::DisplayObject* o = visual.get(); o; o = o->parent())
        if (!o->isVisible()) return false;
    return true;
}

bool isElementShown(adventure::Game& game, const std::string& name) {
    // Only the first match decides: if that one is hidden the answer is false, whatever a lower
    // scene shows.
    auto e = findAny(game, name);
    return e && shown(*e);
}

json dumpGame(adventure::Game& game) {
    json out;
    out["slot"] = game.currentSlotIndex();
    out["flags"] = game.currentSlotFlags();
    out["overlays"] = game.openOverlayNames();
    out["scene"] = game.primarySceneName();
    // These two keep their null and empty list when there is no live primary scene, so a reader of
    // the dump finds the same keys either way.
    out["alias"] = nullptr;
    out["elements"] = json::array();
    json hud = dumpHud(game);
    out["message"] = hud["message"];
    out["answers"] = hud["answers"];
    out["hud"] = hud["hud"];
    if (auto primary = game.getCurrentScene(); primary && !primary->isDestroyed()) {
        out["alias"] = sceneAlias(*primary);
        // Covers the primary scene alone, hidden elements included; `visible` tells them apart.
        for (auto& e : primary->getElements()) {
            json item{{"name", e->getName()}, {"kind", e->getType()}, {"visible", shown(*e)}};
            // Other kinds of element get no `text` key at all.
            if (auto* label = dynamic_cast<adventure::Label*>(e.get())) item["text"] = label->getText();
            auto visual = e->getVisual();
            // The object's own opacity, not multiplied by its parents' as in `reachable`; null
            // when it has no visual.
            item["alpha"] = visual ? json(visual->alpha()) : json(nullptr);
            if (auto b = e->getBounds())
                item["bounds"] = {b->xMin, b->yMin, b->xMax, b->yMax};
            else
                item["bounds"] = nullptr;
            out["elements"].push_back(item);
        }
    }
    out["channels"] = dumpChannels(game.runtime().audio());
    json inventory = dumpInventory(game);
    // The held items appear twice, here at the top level and again inside `inventory`.
    out["items"] = inventory["items"];
    out["inventory"] = inventory;
    out["photos"] = dumpPhotos(game);
    return out;
}

void registerGameCommands(ScriptPlayer& player, adventure::Game& game) {
    adventure::Game* g = &game;
    registerHudCommands(player, game);
    registerFrontEndCommands(player, game);
    registerInventoryCommands(player, game);
    registerEnvironmentCommands(player, game);
    registerScreenCommands(player, game);
    registerPhotoCommands(player, game);
    player.registerCommand("expectFlag", {{{"NAME", ArgKind::Word}, {"JSON", ArgKind::Json}}},
                           [g](ScriptContext&, const ScriptCommand& c) {
                               json got = g->getFlag(c.text(0));
                               // Compares JSON values, so the string "1" doesn't match the number
                               // 1.
                               if (got == c.json(1)) return Step::next();
                               return Step::fail("flag " + quoteToken(c.text(0)) + " is " + got.dump() +
                                                 ", expected " + c.json(1).dump());
                           });
    player.registerCommand("setFlag", {{{"NAME", ArgKind::Word}, {"JSON", ArgKind::Json}}},
                           [g](ScriptContext&, const ScriptCommand& c) {
                               g->setFlag(c.text(0), c.json(1));
                               return Step::next();
                           });
    // A top-level section of the running configuration, as if the game data had it: a script
    // can try a viewer or a setting that the sample's own configuration leaves off.
    player.registerCommand("setConfig", {{{"SECTION", ArgKind::Word}, {"JSON", ArgKind::Json}}},
                           [g](ScriptContext&, const ScriptCommand& c) {
                               // Replaces the section as a whole; keys that the script's JSON
                               // leaves out are not merged in from the old value.
                               g->getConfig().section(c.text(0)) = c.json(1);
                               return Step::next();
                           });
    player.registerCommand("save", {}, [g](ScriptContext&, const ScriptCommand&) {
        g->save(true);
        return Step::next();
    });
    player.registerCommand("load",
                           {{{"N", ArgKind::Integer}},
                            [](const ScriptCommand& c) {
                                return c.integer(0) >= 0 && c.integer(0) <= 8 ? "" : "N must be 0 to 8";
                            }},
                           [g](ScriptContext&, const ScriptCommand& c) {
                               // The cast to int loses nothing, as the validator has limited N to
                               // 0 to 8.
                               g->load(static_cast<int>(c.integer(0)));
                               return Step::next();
                           });
    player.registerCommand("suspend", {}, [g](ScriptContext&, const ScriptCommand&) {
        g->suspend();
        return Step::next();
    });
    player.registerCommand("resume", {}, [g](ScriptContext&, const ScriptCommand&) {
        g->resume();
        return Step::next();
    });
    player.registerCommand("goto", {{{"ALIAS", ArgKind::Word}}}, [g](ScriptContext&, const ScriptCommand& c) {
        // Goes on to the next command without looking at the result; `expectScene` or `waitUntil
        // scene` can confirm the arrival.
        g->changeScene(c.text(0));
        return Step::next();
    });
    // "NAME" taps the first element of that name that can be touched; "NAME N" the N-th shown one
    // in layout order (from 1), for the parts of a lock that share one name.
    player.registerCommand("tapElement",
                           {{{"NAME [N]", ArgKind::Rest}},
                            [](const ScriptCommand& c) {
                                std::string name;
                                std::optional<long> n;
                                return parseNameAndNumber(c.text(0), name, n);
                            }},
                           [g](ScriptContext& ctx, const ScriptCommand& c) {
                               std::string name;
                               std::optional<long> n;
                               // Parsed a second time because the validator can't hand over its
                               // result; it has already refused bad text, so the answer is
                               // ignored.
                               parseNameAndNumber(c.text(0), name, n);
                               if (!n) {
                                   auto e = findTouchable(*g, name);
                                   if (!e) return Step::fail("no visible, touchable element " + quoteToken(name));
                                   platform::Rect b = *e->getBounds();
                                   return ctx.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
                               }
                               for (auto& scene : scenesTopmostFirst(*g)) {
                                   auto all = scene->getElements(name);
                                   // The topmost scene with an element of that name settles the
                                   // matter, even if all of them are hidden there; lower scenes
                                   // are not tried after it.
                                   if (all.empty()) continue;
                                   long seen = 0;
                                   for (auto& e : all) {
                                       // The count goes up only after both other tests pass, so
                                       // hidden elements and those without bounds use up no
                                       // number. With four elements and the second hidden, N = 2
                                       // picks the third. Opacity and `ignoredByTouch` are not
                                       // looked at here, unlike in the form without N.
                                       if (!shown(*e) || !e->getBounds() || ++seen != *n) continue;
                                       platform::Rect b = *e->getBounds();
                                       return ctx.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
                                   }
                                   // The loop has run to its end here, so `seen` is the full
                                   // number of elements that qualified.
                                   return Step::fail("the scene shows " + std::to_string(seen) + " elements " +
                                                     quoteToken(name) + ", not " + std::to_string(*n));
                               }
                               return Step::fail("no element " + quoteToken(name));
                           });
    // Held well past the long-press threshold of 25 frames.
    player.registerCommand(
        "longPress", {{{"NAME", ArgKind::Word}}},
        onElement(g, [](ScriptContext& ctx, float x, float y) { return ctx.hold(x, y, 600); }));
    player.registerCommand(
        "expectScene", {{{"ALIAS", ArgKind::Word}}}, [g](ScriptContext&, const ScriptCommand& c) {
            auto primary = g->getCurrentScene();
            std::string got = primary && !primary->isDestroyed() ? sceneAlias(*primary) : "(none)";
            // Either the alias or the plain name is accepted, though the failure message gives the
            // alias where there is one.
            if (got == c.text(0) || (primary && primary->getName() == c.text(0))) return Step::next();
            return Step::fail("scene is " + got + ", expected " + c.text(0));
        });
    // One body makes both commands. `visible` is captured by value, since the handlers live on
    // after the loop variable is gone.
    for (bool visible : {true, false}) {
        player.registerCommand(visible ? "expectVisible" : "expectHidden", {{{"NAME", ArgKind::Word}}},
                               [g, visible](ScriptContext&, const ScriptCommand& c) {
                                   auto e = findAny(*g, c.text(0));
                                   // A missing element fails `expectHidden` too, so a misspelt
                                   // name can't pass for a hidden element.
                                   if (!e) return Step::fail("no element " + quoteToken(c.text(0)));
                                   bool isShown = shown(*e);
                                   if (isShown == visible) return Step::next();
                                   return Step::fail("element " + quoteToken(c.text(0)) + " is " +
                                                     (isShown ? "visible" : "hidden"));
                               });
    }
    player.registerCommand("dump", {{{"FILE", ArgKind::Rest}}}, [g](ScriptContext&, const ScriptCommand& c) {
        std::ofstream out(c.text(0));
        out << dumpGame(*g).dump(2) << "\n";
        // Tested after writing, which also catches a file that couldn't be opened: writes to a
        // failed stream do nothing and leave it failed.
        if (!out) return Step::fail("cannot write " + c.text(0));
        return Step::next();
    });
}

}  // namespace app
