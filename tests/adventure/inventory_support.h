/*
 * Builds a resource folder out of json, runs a real adventure::Game on it and drives that game
 * with scripted touches. A test fills Options, the InventoryGame constructor turns them into files
 * and starts the game in the room with a HUD, and the test then acts through give, open, tap and
 * drag. Room hooks and announcements append to one shared log in the order they happen. frames()
 * steps the runtime, while the inventory takes its time from the now field. The coordinate
 * constants and overlayLayout describe the same places and must change together.
 */
#pragma once
// A headless game with items: definitions written as "inventory.dat", one room whose script
// answers item drops as a test says, a HUD, and an inventory overlay laid out in a row of slots
// at known places. The content area is 480 x 320, its centre at 240, 160.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/hud.h"
#include "adventure/managers/inventory/core.h"
#include "adventure/managers/scene/core.h"
#include "adventure/scene.h"
#include "adventure/scenes/inventory/scene.h"
#include "support/headless.h"
#include "support/wav.h"

namespace inventorytest {

using nlohmann::json;
namespace fs = std::filesystem;
using testsupport::writeText;

constexpr float kCx = 240, kCy = 160;

// A row of `slots` slots below the large display; slot k's centre is slotX(k), kSlotY.
constexpr float kSlotY = kCy + 60;
// Slots count from 1 and lie 50 apart: slot 1 is at 115 and slot 6 at 365, so a row of six is
// centred on 240. Shapes 40 wide leave a gap of 10 between neighbours.
inline float slotX(int slot) { return kCx - 125 + 50.f * static_cast<float>(slot - 1); }
// Places of the other targets, in content coordinates.
constexpr float kCentreX = kCx + 60, kCentreY = kCy - 60;  // "centre", 200 wide: lifts beyond 180
// These are absolute positions, while overlayLayout gives offsets from the centre: 90, 100 here is
// its "split" at -150, -60.
constexpr float kSplitX = kCx - 150, kSplitY = kCy - 60;
constexpr float kNextX = kCx + 180, kNextY = kCy + 110;
constexpr float kCloseX = kCx + 180, kCloseY = kCy - 110;
constexpr float kAlbumX = kCx - 180, kAlbumY = kCy - 110;

inline json shape(const std::string& name, float x, float y, float w, float h, json extra = json::object()) {
    json record{
        {"name", name},
        {"visual", {{"type", "shape"}, {"x", x}, {"y", y}, {"width", w}, {"height", h}, {"alpha", 0.5}}}};
    // Extras go in beside "name" and "visual", not inside the visual. An extra with an existing
    // key replaces that whole value, so passing "visual" drops the position and size set above.
    for (auto it = extra.begin(); it != extra.end(); ++it) record[it.key()] = *it;
    return record;
}

inline json iconSprite(const std::string& name, float x, float y, json extra = json::object()) {
    json record{{"name", name},
                {"visual",
                 {{"type", "sprite"},
                  {"imageSheet", "inventoryIcons"},
                  {"sequenceData", {{"name", "default"}, {"start", 1}, {"count", 8}}},
                  {"x", x},
                  {"y", y}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) record[it.key()] = *it;
    return record;
}

// Offsets from the content centre, as layouts give them.
inline json overlayLayout(int slots) {
    json layout = json::array();
    layout.push_back(shape("panel", 0, 0, 420, 270));
    layout.push_back(shape("centre", 60, -60, 200, 100));
    layout.push_back(iconSprite("icon", 60, -70));
    // Both labels sit at the same point and start empty; being ignored by touch, they do not get
    // in the way of the icon and centre beneath that point.
    for (const char* label : {"name", "description"}) {
        layout.push_back(
            {{"name", label},
             {"ignoredByTouch", true},
             {"visual", {{"type", "label"}, {"x", 60}, {"y", -40}, {"text", ""}, {"fontSize", 10}}}});
    }
    layout.push_back(shape("split", -150, -60, 50, 50));
    // The index ties underlay k to item k further down, and both use slotX(k), so a drop aimed at
    // slotX(k), kSlotY meets the pair. Subtracting kCx turns the position into an offset: -125 for
    // slot 1.
    for (int k = 1; k <= slots; ++k)
        layout.push_back(shape("underlay", slotX(k) - kCx, 60, 40, 40, {{"index", k}}));
    layout.push_back(shape("highlight", 0, 60, 44, 44));
    for (int k = 1; k <= slots; ++k) layout.push_back(iconSprite("item", slotX(k) - kCx, 60, {{"index", k}}));
    layout.push_back(shape("previousPage", -180, 110, 30, 30));
    layout.push_back(shape("nextPage", 180, 110, 30, 30));
    layout.push_back(shape("close", 180, -110, 30, 30));
    layout.push_back(shape("photoAlbum", -180, -110, 30, 30));
    return layout;
}

// What the room's script answers for a drop on one of its elements, and what it did.
struct RoomScript : adventure::SceneScript {
    // Not owned: the vector has to outlive the script.
    std::vector<std::string>* log;
    std::function<std::optional<adventure::ItemUseAnswer>(adventure::Element&, const adventure::HeldItem&)>
        use;
    explicit RoomScript(std::vector<std::string>& into) : log(&into) {}
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& e,
                                                      const adventure::HeldItem& item) override {
        // Logged before the answer is worked out, so a drop shows up even when no handler is set
        // or the handler declines with nullopt.
        log->push_back("onItemUse " + e.getName() + " " + item.id);
        return use ? use(e, item) : std::nullopt;
    }
    void onItemCombine() override { log->push_back("onItemCombine"); }
    void onItemSplit() override { log->push_back("onItemSplit"); }
    void onInventoryOpened() override { log->push_back("onInventoryOpened"); }
    void onInventoryClosed() override { log->push_back("onInventoryClosed"); }
};

struct Options {
    json items = json::object();   // the default branch's definitions
    json config = json::object();  // the "inventory" section
    json room = json::array();     // extra elements of the room
    // A test that sets its own strings replaces this table rather than adding to it, and has to
    // repeat this entry if it still wants it.
    json strings = {{"Description_Generic_ItemDoesntWork", "That doesn't work."}};
    int slots = 6;
    bool overlay = true;  // write the overlay's layout
};

// The event listener, the clock and the room scripts capture this, so the object must stay where
// it was built. The unique_ptr member rules out copying, and the declared destructor keeps the
// compiler from supplying a move.
struct InventoryGame {
    testsupport::Headless engine{480, 320};
    std::vector<std::string> log;  // the room's hooks and the item and inventory announcements
    std::unique_ptr<adventure::Game> game;
    platform::ListenerId recorder = 0;
    // May be set or changed at any time after construction, and serves both the room and the hall.
    // Left empty, each drop is answered with nullopt.
    std::function<std::optional<adventure::ItemUseAnswer>(adventure::Element&, const adventure::HeldItem&)>
        use;
    long long now = 1000;

    explicit InventoryGame(const Options& o = {}) {
        writeText(engine.resources / "game/config", json{{"inventory", o.config}}.dump());
        writeText(engine.resources / "game/content/data/inventory.dat", json{{"default", o.items}}.dump());
        // Each alias target recurs in the layout path and in the script key below; renaming a room
        // means changing all three.
        json aliases{{"room", "game/room"}, {"hall", "game/hall"}};
        writeText(engine.resources / "game/content/data/scenes.dat",
                  json{{"default", {{"aliases", aliases}}}}.dump());
        // Inserting at a position throws for json that is not an array, so any other value counts
        // as no extra elements.
        json room = o.room.is_array() ? o.room : json::array();
        room.insert(room.begin(), shape("floor", 0, 0, 480, 320, {{"ignoredByItems", true}}));
        writeText(engine.resources / "game/content/layouts/game/room/scene.layout", room.dump());
        // json::array is spelled out because braces around a single json value may copy that value
        // instead of wrapping it in a list.
        writeText(engine.resources / "game/content/layouts/game/hall/scene.layout",
                  json::array({shape("hallDoor", 0, 0, 100, 100)}).dump());
        writeText(engine.resources / "adventure/scenes/hud/scene.layout", "[]");
        writeText(engine.resources / "game/content/data/languages.dat", json::array({"english"}).dump());
        writeText(engine.resources / "game/content/text/english.language",
                  json{{"name", "English"}, {"code", "en"}, {"default", o.strings}}.dump());
        // Each name gets both a wav file and a table entry, such as "ropeSound" with
        // "ropeSound.wav". A further sound needs only its name added to the list.
        json sounds = json::object();
        for (const char* name :
             {"inventoryPickupItem", "inventoryOpen", "inventoryClose", "inventorySelectItem",
              "inventoryChangePage", "hudPressButton", "dialogueItemSelect", "ropeSound"}) {
            testsupport::writeWav(engine.resources / "game/content/sounds" / (std::string(name) + ".wav"),
                                  5000);
            sounds[name] = std::string(name) + ".wav";
        }
        writeText(engine.resources / "game/content/data/sounds.dat", json{{"default", sounds}}.dump());
        if (o.overlay)
            writeText(engine.resources / "game/content/layouts/inventory/scene.layout",
                      overlayLayout(o.slots).dump());
        recorder = adventure::listenToAdventureEvents(
            engine.rt->events(), [this](const adventure::AdventureEvent& e) {
                if (e.type != "item" && e.type != "inventory") return;
                std::string line = e.type + "/" + e.phase;
                // The check comes first because reading a missing key from const json is
                // undefined. Lines read "type/phase", followed by a space and the id when there is
                // one.
                if (e.payload.contains("id")) line += " " + e.payload["id"].get<std::string>();
                log.push_back(line);
            });
        game = std::make_unique<adventure::Game>(*engine.rt);
        inventory().setClock([this] { return now; });
        // Scripts are registered before changeScene, so the first room already finds its factory.
        // Every call of the factory makes a new RoomScript writing to the same log.
        for (const char* name : {"room", "hall"}) {
            game->getManager<adventure::SceneManager>("scene")->scripts().add(
                std::string("game/content/layouts/game/") + name + "/scene", [this] {
                    auto script = std::make_unique<RoomScript>(log);
                    // Forwards to the game's own handler at each drop instead of copying it, so a
                    // handler assigned after the room was entered still takes effect.
                    script->use = [this](adventure::Element& e, const adventure::HeldItem& item) {
                        return use ? use(e, item) : std::nullopt;
                    };
                    return script;
                });
        }
        game->changeScene("room", 0.0);
        frames(2);
        game->createHud();
        game->getHud()->show();
        frames(5);
        // Drops what start-up logged, so a test's log begins with its own actions.
        log.clear();
    }
    ~InventoryGame() {
        // The game goes first, while the runtime, the log and the handler it refers to are still
        // alive. Left to member order, use would be destroyed before game.
        game.reset();
        engine.rt->events().removeListener(recorder);
        // The error_code overload reports a failed removal instead of throwing, which would end
        // the program from inside a destructor.
        std::error_code ec;
        fs::remove_all(engine.resources, ec);
    }

    platform::Runtime& rt() { return *engine.rt; }
    adventure::Inventory& inventory() { return *game->getManager<adventure::Inventory>("inventory"); }
    // The sounds playing, oldest first (every sound here lasts longer than a test).
    std::vector<std::string> sounds() { return testsupport::playingSounds(rt().audio()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt().step();
    }
    std::vector<std::string> held() {
        std::vector<std::string> ids;
        for (const auto& item : inventory().getItems()) ids.push_back(item.id);
        return ids;
    }
    // Adds silently, a second apart, so the order of the list is the order of the calls reversed.
    void give(const std::vector<std::string>& ids) {
        for (const auto& id : ids) {
            // Gives each item a time of its own: on a new game, give({"a", "b"}) adds a at 1001
            // and b at 1002, and held() then lists b before a.
            ++now;
            inventory().addItem(id, true);
        }
    }
    std::shared_ptr<adventure::Scene> overlayScene() { return game->getOverlayScene("inventory"); }
    // Null both when no overlay is present and when its script is of another type. The pointer
    // does not keep the scene alive, so fetch it again after anything that may close the overlay.
    adventure::InventoryScene* overlay() {
        auto scene = overlayScene();
        return scene ? dynamic_cast<adventure::InventoryScene*>(scene->getScript()) : nullptr;
    }
    void open() {
        adventure::Callbacks::Inventory_Open();
        frames(2);
    }
    void touch(const std::string& phase, float x, float y) { rt().input().touch(phase, 0, x, y); }
    // Down at the first point, `steps` moves a frame apart along the line, up at the second.
    void drag(float x1, float y1, float x2, float y2, int steps = 6) {
        touch("began", x1, y1);
        frames(1);
        // The fraction ends at exactly 1, so the last move is already at the release point. From x
        // 100 to 160 in 6 steps, the moves fall at 110, 120 and so on to 160, and the whole drag
        // takes 8 frames. With 0 steps the loop is skipped and the release alone is at the end
        // point.
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            touch("moved", x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
            frames(1);
        }
        touch("ended", x2, y2);
        frames(1);
    }
    void tap(float x, float y) {
        // No move is sent, and the frame between lets the game see the press before the release.
        touch("began", x, y);
        frames(1);
        touch("ended", x, y);
        frames(1);
    }
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> out;
        // Searching backwards from position 0 matches at the start of the line only: "onItem"
        // finds "onItemUse" and "onItemSplit" lines but not "item/" ones. An empty prefix returns
        // the whole log.
        for (const auto& line : log)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
    std::optional<std::string> message() {
        auto* hud = game->getHud();
        // Gives the message's source, and nullopt alike for a missing HUD and for one with no
        // active message.
        return hud && hud->hasActiveMessage() ? hud->messageSource() : std::nullopt;
    }
};

inline json item(json extra = json::object()) {
    // Defaults that make a complete entry for Options::items; item({{"frame", 3}}) changes the
    // frame and keeps the name and description.
    json definition{{"name", "Name"}, {"description", "Description"}, {"frame", 1}};
    for (auto it = extra.begin(); it != extra.end(); ++it) definition[it.key()] = *it;
    return definition;
}

}  // namespace inventorytest
