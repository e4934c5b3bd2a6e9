// The scripted player's commands about the HUD (the message bar, the answers panel and the
// buttons) and the waits that end as soon as their condition holds.
#include <algorithm>
#include <cstdlib>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/hud.h"
#include "adventure/scene.h"
#include "app/game_commands.h"
#include "platform/display/image.h"

namespace app {

using nlohmann::json;

namespace {

// The bar shows the text of that key, or that very text.
bool showsMessage(adventure::Game& game, const std::string& keyOrText) {
    auto* hud = game.getHud();
    if (!hud || !hud->hasActiveMessage()) return false;
    // Source and text are optional values; an absent one equals no string, not even an empty one.
    if (hud->messageSource() == keyOrText || hud->messageText() == keyOrText) return true;
    // The last resort takes the argument as a language key and compares its text with the bar's,
    // for a message whose source isn't that key. A lookup that gives no string counts as no match.
    json text = adventure::Callbacks::Language_GetString(keyOrText);
    return text.is_string() && hud->messageText() == text.get<std::string>();
}

// Worded as a clause, because the callers build it into their failure messages.
std::string messageNow(adventure::Game& game) {
    auto* hud = game.getHud();
    if (!hud || !hud->hasActiveMessage()) return "there is no message";
    return "the message is \"" + hud->messageText().value_or("") + "\"";
}

// Having no HUD counts as having no answers, so callers need no separate test.
size_t answerCount(adventure::Game& game) { return game.getHud() ? game.getHud()->answerRows().size() : 0; }

// A condition of "waitUntil": KIND, then its words, then the time limit in ms as the last word.
struct Condition {
    // `kind` is one of the four words parseCondition accepts, and `value` is filled for "flag"
    // alone.
    std::string kind, subject;
    json value;
    double ms = 0;
};

// Takes the kind up to the first space and the limit after the last one; what lies between may
// hold spaces of its own, as JSON and message texts do. On failure it returns nothing and puts the
// reason in `error`. The validator and the handler of `waitUntil` both call it on the same text.
std::optional<Condition> parseCondition(const std::string& rest, std::string& error) {
    std::string text = rest;
    size_t last = text.find_last_of(' ');
    size_t first = text.find(' ');
    // Two separate spaces are the least that gives three parts: "scene hall" has its first and
    // last space in the same place and gets the usage line.
    if (first == std::string::npos || last == first) {
        error = "usage: waitUntil scene ALIAS MS | flag NAME JSON MS | message KEY MS | visible NAME MS";
        return std::nullopt;
    }
    Condition c;
    c.kind = text.substr(0, first);
    // For "scene hall 500" the spaces are at 5 and 10, so the limit is "500" and the middle is the
    // 4 characters from 6, "hall".
    std::string limit = text.substr(last + 1), middle = text.substr(first + 1, last - first - 1);
    char* end = nullptr;
    c.ms = std::strtod(limit.c_str(), &end);
    // An empty limit, left by a trailing space, needs its own test because strtod stops at its end
    // without complaint. A character left over, as in "500x", is refused, and the negated
    // comparison turns away NaN along with negative numbers.
    if (limit.empty() || *end || !(c.ms >= 0)) {
        error = "waitUntil: MS must be a number of milliseconds >= 0, not \"" + limit + "\"";
        return std::nullopt;
    }
    if (c.kind == "flag") {
        // The flag's name ends at the first space of the middle part; the rest is JSON and may
        // contain more spaces.
        size_t gap = middle.find(' ');
        if (gap == std::string::npos) {
            error = "waitUntil flag: usage: waitUntil flag NAME JSON MS";
            return std::nullopt;
        }
        c.subject = middle.substr(0, gap);
        // With exceptions switched off, bad JSON comes back as a discarded value, which the next
        // test turns into an ordinary error.
        c.value = json::parse(middle.substr(gap + 1), nullptr, false);
        if (c.value.is_discarded()) {
            error = "waitUntil flag: the value is not JSON";
            return std::nullopt;
        }
    } else if (c.kind == "scene" || c.kind == "message" || c.kind == "visible") {
        c.subject = middle;
        // A message may be given as its full text, so only scene and element names are held to one
        // word.
        if ((c.kind == "scene" || c.kind == "visible") && middle.find(' ') != std::string::npos) {
            error = "waitUntil " + c.kind + ": one name, then MS";
            return std::nullopt;
        }
    } else {
        error = "waitUntil: no condition \"" + c.kind + "\" (scene, flag, message, visible)";
        return std::nullopt;
    }
    return c;
}

// Relies on parseCondition having refused unknown kinds: whatever is not one of the first three is
// treated as "visible".
bool holds(adventure::Game& game, const Condition& c) {
    if (c.kind == "scene") {
        auto primary = game.getCurrentScene();
        // Accepts the alias or the plain name, and a destroyed scene doesn't count even if its
        // name fits.
        return primary && !primary->isDestroyed() &&
               (primary->getAlias().value_or(primary->getName()) == c.subject ||
                primary->getName() == c.subject);
    }
    if (c.kind == "flag") return game.getFlag(c.subject) == c.value;
    if (c.kind == "message") return showsMessage(game, c.subject);
    return isElementShown(game, c.subject);
}

// Checks once a frame until the condition holds or the limit has passed.
struct Poll {
    adventure::Game* game;
    Condition condition;
    // Frames counted so far. It travels in the copy of the struct that each step hands to the
    // next.
    long waited;
    Step operator()(ScriptContext&) {
        // Tested before the limit, so a condition that comes true on the very last check still
        // passes.
        if (holds(*game, condition)) return Step::next();
        long limit = framesFor(condition.ms);
        // With a limit of 3 frames the count is 0, 1, 2 and 3 on successive checks, so the fourth
        // one that finds the condition unmet fails. The increment has to come before the copy
        // below, or the wait would have no end.
        if (waited++ >= limit)
            return Step::fail("waited " + std::to_string(limit) + " frames: " + condition.kind + " " +
                              condition.subject + " did not hold" +
                              (condition.kind == "message" ? " (" + messageNow(*game) + ")" : ""));
        return Step::then(*this);
    }
};

// Waits for the options panel (the lines before it can take a while) and touches answer N.
struct ChooseAnswer {
    adventure::Game* game;
    long answer;
    // N as the script wrote it, kept for the failure message.
    std::string written;
    long waited;
    Step operator()(ScriptContext& ctx) {
        size_t n = answerCount(*game);
        if (n == 0) {
            // The limit applies only while no rows exist; once the panel has some, the outcome is
            // settled in the same call.
            if (waited++ < framesFor(30000)) return Step::then(*this);
            return Step::fail("no options panel showed within 30 s");
        }
        // A number the panel doesn't have fails at once instead of waiting for more rows.
        // Comparing as signed values keeps 0 and negatives from becoming a huge index.
        if (answer < 1 || answer > static_cast<long>(n))
            return Step::fail("no answer " + written + " (the panel shows " + std::to_string(n) + ")");
        platform::Rect b = game->getHud()->answerRows()[static_cast<size_t>(answer - 1)]->contentBounds();
        // Near the row's left edge: the text is left-aligned and may be shorter than its box.
        return ctx.tap(b.xMin + std::min(10.f, b.width() / 2), (b.yMin + b.yMax) / 2);
    }
};

// The HUD's buttons by the names a script gives them; "skip" is whichever of the two is shown.
const std::vector<std::pair<std::string, std::vector<std::string>>>& hudButtonNames() {
    // Built once and kept for the life of the program, which is what lets elementNamesFor return
    // pointers into it.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> names = {
        {"menu", {"home"}},     {"settings", {"settings"}},
        {"back", {"back"}},     {"left", {"left"}},
        {"right", {"right"}},   {"inventory", {"inventory"}},
        {"camera", {"camera"}}, {"album", {"photoAlbum"}},
        {"hints", {"hints"}},   {"skip", {"skipDialogue", "skipPuzzle"}},
    };
    return names;
}

// Null means that the script's word names no button; the validator of `tapHud` depends on that.
const std::vector<std::string>* elementNamesFor(const std::string& button) {
    for (const auto& [name, elements] : hudButtonNames())
        if (name == button) return &elements;
    return nullptr;
}

std::string buttonList() {
    std::string out;
    for (const auto& [name, elements] : hudButtonNames()) out += (out.empty() ? "" : ", ") + name;
    return out;
}

adventure::ElementPtr shownHudButton(adventure::Game& game, const std::string& elementName) {
    auto* hud = game.getHud();
    auto scene = hud ? hud->scene() : nullptr;
    if (!scene || scene->isDestroyed()) return nullptr;
    auto e = scene->getElement(elementName);
    // Bounds are required so that `tapHud` can dereference them without a test.
    return e && shown(*e) && e->getBounds() ? e : nullptr;
}

}  // namespace

json dumpHud(adventure::Game& game) {
    // The keys are there from the start, so without a HUD the dump still has them, as null or an
    // empty list.
    json out{{"message", nullptr}, {"answers", json::array()}, {"hud", nullptr}};
    auto* hud = game.getHud();
    if (!hud) return out;
    auto overlay = hud->visual();
    // Reads the overlay's own flag, not those of its parents as `shown` does; false without an
    // overlay.
    out["hud"] = {{"visible", overlay && overlay->isVisible()},
                  {"cinematic", hud->inCinematic()},
                  {"buttons", json::array()}};
    // These are element names, not a script's words: "home" in the dump is "menu" to `tapHud`, and
    // "photoAlbum" is "album".
    for (const char* name : {"home", "settings", "back", "left", "right", "inventory", "photoAlbum", "camera",
                             "hints", "skipPuzzle", "skipDialogue"})
        if (shownHudButton(game, name)) out["hud"]["buttons"].push_back(name);
    if (hud->hasActiveMessage()) {
        // Null when the icon is missing or no image, true for an image without a path, otherwise
        // the path.
        json face = nullptr;
        if (auto icon = std::dynamic_pointer_cast<platform::ImageObject>(hud->messageIcon()))
            face = icon->path.empty() ? json(true) : json(icon->path);
        out["message"] = {{"text", hud->messageText().value_or("")},
                          {"source", hud->messageSource().value_or("")},
                          {"face", face}};
    }
    // Listed in row order, so the first entry is answer 1 for `chooseAnswer`.
    for (auto& row : hud->answerRows()) out["answers"].push_back(row->text());
    return out;
}

void registerHudCommands(ScriptPlayer& player, adventure::Game& game) {
    adventure::Game* g = &game;
    player.registerCommand("expectMessage", {{{"KEY", ArgKind::Rest}}},
                           [g](ScriptContext&, const ScriptCommand& c) {
                               if (showsMessage(*g, c.text(0))) return Step::next();
                               return Step::fail(messageNow(*g) + ", expected \"" + c.text(0) + "\"");
                           });
    player.registerCommand("expectNoMessage", {}, [g](ScriptContext&, const ScriptCommand&) {
        // A game without a HUD passes as well.
        if (!g->getHud() || !g->getHud()->hasActiveMessage()) return Step::next();
        return Step::fail(messageNow(*g) + ", expected none");
    });
    player.registerCommand(
        "expectAnswers", {{{"N", ArgKind::Integer}}}, [g](ScriptContext&, const ScriptCommand& c) {
            // Counts the rows as they are now and doesn't wait, unlike `chooseAnswer`; 0 also
            // passes when there is no HUD.
            size_t n = answerCount(*g);
            if (static_cast<long>(n) == c.integer(0)) return Step::next();
            return Step::fail("the panel shows " + std::to_string(n) + " answers, expected " + c.text(0));
        });
    player.registerCommand(
        "chooseAnswer", {{{"N", ArgKind::Integer}}}, [g](ScriptContext& ctx, const ScriptCommand& c) {
            // Called straight away, so a panel that is already up is answered in this step;
            // otherwise the object returns itself as the next step.
            return ChooseAnswer{g, c.integer(0), c.text(0), 0}(ctx);
        });
    player.registerCommand("tapHud",
                           {{{"BUTTON", ArgKind::Word}},
                            [](const ScriptCommand& c) {
                                return elementNamesFor(c.text(0))
                                           ? std::string()
                                           : "no button \"" + c.text(0) + "\" (" + buttonList() + ")";
                            }},
                           [g](ScriptContext& ctx, const ScriptCommand& c) {
                               // The dereference relies on the validator having refused unknown
                               // buttons. Elements are tried in table order, so "skip" prefers
                               // skipDialogue and turns to skipPuzzle when that isn't shown.
                               for (const auto& name : *elementNamesFor(c.text(0))) {
                                   if (auto e = shownHudButton(*g, name)) {
                                       platform::Rect b = *e->getBounds();
                                       return ctx.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
                                   }
                               }
                               return Step::fail("the HUD shows no " + c.text(0) + " button");
                           });
    player.registerCommand("skipMessage", {}, [g](ScriptContext& ctx, const ScriptCommand&) {
        auto* hud = g->getHud();
        if (!hud || !hud->hasActiveMessage()) return Step::fail("there is no message to skip");
        // Skips by touching the middle of the bar, as a player would, not by clearing the message
        // directly.
        platform::Rect b = hud->messageBar()->contentBounds();
        return ctx.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    });
    player.registerCommand("waitUntil",
                           {{{"CONDITION", ArgKind::Rest}},
                            [](const ScriptCommand& c) {
                                std::string error;
                                // Only the error matters here; the parsed condition is dropped,
                                // and the handler parses the text anew.
                                return parseCondition(c.text(0), error) ? std::string() : error;
                            }},
                           [g](ScriptContext& ctx, const ScriptCommand& c) {
                               std::string error;
                               // The result can be dereferenced because the same text has passed
                               // the validator. The first check is made in this call, before any
                               // frame is waited.
                               return Poll{g, *parseCondition(c.text(0), error), 0}(ctx);
                           });
}

}  // namespace app
