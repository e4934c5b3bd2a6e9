// The scripted player's commands about the inventory: using an item on the room, combining two,
// examining one, expecting one to be held or not, and what `dump` tells of the items. The gestures
// are real touches through the engine's input on the overlay as it lies on screen.
#include <algorithm>
#include <cmath>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/elements/label.h"
#include "adventure/game.h"
#include "adventure/managers/inventory/core.h"
#include "adventure/scene.h"
#include "adventure/scenes/inventory/order.h"
#include "adventure/scenes/inventory/scene.h"
#include "adventure/utils.h"
#include "app/game_commands.h"

namespace app {

using adventure::Callbacks;
using nlohmann::json;

namespace {

// The finger covers the way to its target in this many moves. `carry` counts its steps from 1, so
// the tenth gives t = 1 and puts the finger exactly on the target.
constexpr long kDragFrames = 10;
constexpr long kLiftWait = 75;  // frames a finger waits for the overlay to let the item go

// An overlay scene that exists but has been destroyed counts as absent, so callers need a single
// null check.
std::shared_ptr<adventure::Scene> overlayScene(adventure::Game& game) {
    auto scene = game.getOverlayScene(adventure::Inventory::kOverlay);
    return scene && !scene->isDestroyed() ? scene : nullptr;
}

// The pointer does not keep the scene alive: the shared pointer held here is gone on return. The
// steps below therefore look the script up again each time they run and do not carry it over to a
// later step.
adventure::InventoryScene* overlayScript(adventure::Game& game) {
    auto scene = overlayScene(game);
    return scene ? dynamic_cast<adventure::InventoryScene*>(scene->getScript()) : nullptr;
}

// Takes a null element, so a lookup result can be passed in unchecked. Bounds without area give no
// point, because a touch there could not be relied on to hit anything.
std::optional<platform::Point> centreOf(const adventure::ElementPtr& element) {
    auto bounds = element ? element->getBounds() : std::nullopt;
    if (!bounds || bounds->width() <= 0 || bounds->height() <= 0) return std::nullopt;
    return platform::Point{(bounds->xMin + bounds->xMax) / 2, (bounds->yMin + bounds->yMax) / 2};
}

// Where slot `slot` lies: its icon, else its underlay (the icon sheet may be missing).
std::optional<platform::Point> slotPoint(adventure::Scene& overlay, int slot) {
    // Slots count from 1 and the lists from 0, so slot 3 reads entry 2. A list that is too short,
    // or whose entry has no area, passes the search on to the next name.
    for (const char* name : {"item", "underlay"}) {
        auto list = overlay.getElements(name);
        if (slot >= 1 && slot <= static_cast<int>(list.size()))
            if (auto at = centreOf(list[static_cast<size_t>(slot - 1)])) return at;
    }
    return std::nullopt;
}

// The first shown element of that name in the room, with a place on screen.
adventure::ElementPtr roomElement(adventure::Game& game, const std::string& name) {
    // Visibility the element cannot tell counts as hidden. Whatever is returned has a centre,
    // which `useItem` relies on when it dereferences `centreOf` without a check.
    auto room = game.getCurrentScene();
    if (!room || room->isDestroyed()) return nullptr;
    for (auto& element : room->getElements(name))
        if (element->isVisible().value_or(false) && centreOf(element)) return element;
    return nullptr;
}

// Wraps the continuation in `frames` nested steps: 2 gives one step that returns another, and that
// one runs `then`. A count of 0 or less still goes through one step.
Step afterInventoryFrames(long frames, Step::Continuation then) {
    if (frames <= 1) return Step::then(std::move(then));
    return Step::then([frames, then = std::move(then)](ScriptContext&) mutable {
        return afterInventoryFrames(frames - 1, std::move(then));
    });
}

using SlotStep = std::function<Step(ScriptContext&, int slot, platform::Point at)>;

// With the overlay open, taps the page buttons until the item's page shows, then hands on its slot.
Step toItemSlot(ScriptContext& ctx, adventure::Game* g, const std::string& id, SlotStep then, int taps = 0) {
    auto* script = overlayScript(*g);
    auto scene = overlayScene(*g);
    if (!script || !scene) return Step::fail("the inventory is not open");
    // The held list and the page are read afresh on every call, since this function runs again
    // after each page turn.
    const auto& held = script->heldItems();
    auto found = std::find_if(held.begin(), held.end(), [&](const auto& item) { return item.id == id; });
    // The page size is a divisor below, so 0 or less has to fail here first.
    int per = script->itemsPerPage();
    if (found == held.end() || per <= 0) return Step::fail("the inventory does not show " + quoteToken(id));
    int index = static_cast<int>(found - held.begin());
    // Pages and slots both count from 1. With 6 items a page, index 7 gives page 7 / 6 + 1 = 2 and
    // slot 7 % 6 + 1 = 2.
    int page = index / per + 1, slot = index % per + 1;
    if (page == script->currentPage()) {
        auto at = slotPoint(*scene, slot);
        if (!at)
            return Step::fail("slot " + std::to_string(slot) + " of the inventory has no place on screen");
        return then(ctx, slot, *at);
    }
    // Each call turns one page towards the target. `taps` starts at 0 and fails above 100, so an
    // overlay that never reaches the page ends the command after 101 taps and not in an endless
    // loop.
    auto button = centreOf(scene->getElement(page > script->currentPage() ? "nextPage" : "previousPage"));
    if (!button || taps > 100) return Step::fail("cannot turn the inventory to page " + std::to_string(page));
    ctx.host().touch("began", button->x, button->y);
    // The press, the release and the next look at the page each get a step of their own. The
    // button's centre is captured by value, so the release lands where the press did even if the
    // button has moved or gone.
    return Step::then([=](ScriptContext& c) {
        c.host().touch("ended", button->x, button->y);
        return Step::then([=](ScriptContext& c2) { return toItemSlot(c2, g, id, then, taps + 1); });
    });
}

// Opens the inventory when it is closed, lets it settle a frame, and goes to the item's slot.
Step withItemSlot(ScriptContext& ctx, adventure::Game* g, const std::string& id, SlotStep then) {
    // Asked before the overlay is touched, so a command for an item that is not held fails without
    // opening the inventory.
    if (!adventure::Utils::truthy(Callbacks::Inventory_HasItem(id)))
        return Step::fail("the item " + quoteToken(id) + " is not held");
    // An overlay that already exists is used as it stands, on whatever page it shows; `toItemSlot`
    // turns it from there.
    if (overlayScript(*g)) return toItemSlot(ctx, g, id, std::move(then));
    Callbacks::Inventory_Open();
    return Step::then([=](ScriptContext& c) { return toItemSlot(c, g, id, then); });
}

// The finger goes from `from` to `to` a step a frame, waits there until the overlay has let the
// item go, and is lifted.
Step carry(adventure::Game* g, platform::Point from, platform::Point to, long step, long waited) {
    // Expects the finger to be down at `from` already. The state travels in the arguments: `step`
    // rises to 11 during the moves and then stays there while `waited` counts the frames at the
    // target.
    return Step::then([=](ScriptContext& c) {
        if (step <= kDragFrames) {
            // Straight-line interpolation: from x = 100 to x = 300, step 3 gives t = 0.3 and x =
            // 160.
            float t = static_cast<float>(step) / static_cast<float>(kDragFrames);
            c.host().touch("moved", from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            return carry(g, from, to, step + 1, waited);
        }
        // An overlay that is gone or no longer visible has let the item go. One still visible
        // holds the finger in place until `kLiftWait` frames have passed.
        auto* script = overlayScript(*g);
        if (script && script->isVisible() && waited < kLiftWait) return carry(g, from, to, step, waited + 1);
        // The finger is lifted before the failure is reported, so that a failed command does not
        // leave a touch down for the next one.
        c.host().touch("ended", to.x, to.y);
        if (script && script->isVisible()) return Step::fail("the inventory did not let the item go");
        // Two more steps pass before the next command, giving the game time to act on the drop.
        return afterInventoryFrames(2, [](ScriptContext&) { return Step::next(); });
    });
}

// An existing overlay answers with its own list, which is also what `toItemSlot` counts slots by.
// Without one the order is worked out from the held items.
json heldInDisplayOrder(adventure::Game& game) {
    json out = json::array();
    if (auto* script = overlayScript(game)) {
        for (const auto& item : script->heldItems()) out.push_back(item.id);
        return out;
    }
    // The predicate tells `displayOrder` which items can be combined: those whose definition has
    // an array under "combine". A definition without one answers false.
    auto order =
        adventure::inventoryOrder::displayOrder(Callbacks::Inventory_GetItems(), [](const std::string& id) {
            return adventure::Utils::member(Callbacks::Inventory_GetItemDefinition(id), "combine").is_array();
        });
    for (const auto& item : order) out.push_back(item.id);
    return out;
}

// A missing element and one that is not a label both give an empty string, since the cast yields
// null for either.
std::string labelText(adventure::Scene& scene, const std::string& name) {
    auto* label = dynamic_cast<adventure::Label*>(scene.getElement(name).get());
    return label ? label->getText() : std::string();
}

}  // namespace

json dumpInventory(adventure::Game& game) {
    // "shown" stays null unless both the overlay scene and its script are found, while "items" is
    // filled in either case, so a dump can be read with the inventory closed.
    json out{{"open", adventure::Utils::truthy(Callbacks::Inventory_IsOpen())}, {"shown", nullptr}};
    auto scene = overlayScene(game);
    auto* script = overlayScript(game);
    if (scene && script)
        out["shown"] = {{"visible", script->isVisible()},
                        {"page", script->currentPage()},
                        {"pages", script->totalPages()},
                        {"name", labelText(*scene, "name")},
                        {"description", labelText(*scene, "description")}};
    out["items"] = heldInDisplayOrder(game);
    return out;
}

void registerInventoryCommands(ScriptPlayer& player, adventure::Game& game) {
    // The commands keep this plain pointer, so the game has to outlive every command the player
    // runs.
    adventure::Game* g = &game;
    // One body serves both commands, with `held` as the wanted answer. For `expectNoItem` it is
    // false, so an item that is held gives true against false and fails with "is held".
    for (bool held : {true, false}) {
        player.registerCommand(
            held ? "expectItem" : "expectNoItem", {{{"ITEM", ArgKind::Word}}},
            [held](ScriptContext&, const ScriptCommand& c) {
                bool has = adventure::Utils::truthy(Callbacks::Inventory_HasItem(c.text(0)));
                if (has == held) return Step::next();
                return Step::fail("the item " + quoteToken(c.text(0)) + (has ? " is held" : " is not held"));
            });
    }
    // What another room would have given: the item without its pick-up line, sound or animation.
    player.registerCommand("giveItem", {{{"ITEM", ArgKind::Word}}}, [](ScriptContext&, const ScriptCommand& c) {
        Callbacks::Inventory_AddItem(c.text(0), true);
        // Success is judged by whether the item is held afterwards, not by what the add call
        // answers.
        if (adventure::Utils::truthy(Callbacks::Inventory_HasItem(c.text(0)))) return Step::next();
        return Step::fail("the game has no item " + quoteToken(c.text(0)));
    });
    player.registerCommand(
        "useItem", {{{"ITEM", ArgKind::Word}, {"ELEMENT", ArgKind::Word}}},
        [g](ScriptContext& ctx, const ScriptCommand& c) {
            // The target's place is taken before the inventory opens and kept as a point, so the
            // drop goes where the element was at that moment.
            auto target = roomElement(*g, c.text(1));
            if (!target) return Step::fail("the room has no shown element " + quoteToken(c.text(1)));
            platform::Point to = *centreOf(target);
            return withItemSlot(ctx, g, c.text(0), [g, to](ScriptContext& s, int, platform::Point from) {
                // Both distances must be within 10 for this to fail: an offset of 8 by 9 is
                // refused, one of 8 by 11 is carried out.
                if (std::fabs(to.x - from.x) <= 10 && std::fabs(to.y - from.y) <= 10)
                    return Step::fail("the element lies on the item's slot: a drop there uses nothing");
                // The press at `from` stands for step 0, which is why `carry` starts at 1.
                s.host().touch("began", from.x, from.y);
                return carry(g, from, to, 1, 0);
            });
        });
    player.registerCommand(
        "combine", {{{"ITEM1", ArgKind::Word}, {"ITEM2", ArgKind::Word}}},
        [g](ScriptContext& ctx, const ScriptCommand& c) {
            // Copied because the inner function may run several frames later, after pages have
            // been turned.
            std::string other = c.text(1);
            if (!adventure::Utils::truthy(Callbacks::Inventory_HasItem(other)))
                return Step::fail("the item " + quoteToken(other) + " is not held");
            return withItemSlot(ctx, g, c.text(0), [g, other](ScriptContext& s, int, platform::Point from) {
                // By now the first item's page is showing, and the search covers that page alone.
                // With 6 items a page, indexes 4 and 5 can be combined, but 5 and 6 lie on
                // different pages and fail.
                auto* script = overlayScript(*g);
                auto scene = overlayScene(*g);
                std::optional<platform::Point> to;
                for (int slot = 1; script && scene && slot <= script->itemsPerPage(); ++slot)
                    if (script->itemInSlot(slot) == other) to = slotPoint(*scene, slot);
                if (!to) return Step::fail("the two items are not on one page of the inventory");
                // The duration comes to 100 ms, six frames at 60 a second. Both ends lie on the
                // overlay, so there is no waiting for it to hide as in `carry`.
                return s.drag(from.x, from.y, to->x, to->y, 1000.0 * 6 / 60);
            });
        });
    player.registerCommand(
        "examine", {{{"ITEM", ArgKind::Word}}}, [g](ScriptContext& ctx, const ScriptCommand& c) {
            // Examining is a plain tap on the slot once `withItemSlot` has brought its page up.
            return withItemSlot(ctx, g, c.text(0),
                                [](ScriptContext& s, int, platform::Point at) { return s.tap(at.x, at.y); });
        });
}

}  // namespace app
