/*
 * Sets up a complete small game on disk, starts it and lets a test play it through touches and
 * frames. The SavesGame constructor creates the world, writes layouts, language and music into its
 * resource folder, and only then starts the game, which needs those files. A test then usually
 * fills slots, opens the selection screen, taps elements by name and answers alerts, and reads
 * back labels, scene names and files. Game state is reached through the Callbacks functions, while
 * touches go through the runtime's input at positions computed from element bounds. Helpers that
 * trigger something step a few frames themselves, so that its effect can be checked on return.
 */
#pragma once
// A headless game whose save selection and transfer popups are built from small layouts written
// by the test, with the save service on a loopback server the test runs itself.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "adventure/base64.h"
#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/elements/label.h"
#include "adventure/game.h"
#include "adventure/managers/system/core.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/saveSelection/scene.h"
#include "core_support.h"
#include "platform/display/display.h"
#include "platform/display/text.h"
#include "platform/widgets/dialog_queue.h"
#include "support/loopback_server.h"
#include "support/wav.h"

namespace savestest {

using adventure::Callbacks;
using nlohmann::json;
namespace fs = std::filesystem;

// The keys of extra are merged in at the top level and replace equal ones; a "visual" in extra
// would replace the whole visual, not just add to it.
inline json shape(const std::string& name, float x, float y, float w, float h, json extra = json::object()) {
    json r = {{"name", name},
              {"visual", {{"type", "shape"}, {"x", x}, {"y", y}, {"width", w}, {"height", h}}}};
    r.update(extra);
    return r;
}

// Marked ignoredByTouch because the selection screen lays its labels over the slots, whose centres
// the tests tap.
inline json label(const std::string& name, float x, float y, const std::string& text) {
    return {{"name", name},
            {"ignoredByTouch", true},
            {"visual", {{"type", "label"}, {"x", x}, {"y", y}, {"text", text}, {"fontSize", 12}}}};
}

inline json selectionLayout() {
    json records = json::array({shape("highlight", 0, 0, 110, 70, {{"ignoredByTouch", true}})});
    for (int i = 1; i <= 8; ++i) {
        // Two rows of four, 240 apart: slot 1 is at (-360, -150), slot 4 at (360, -150), and slot
        // 5 starts the second row at (-360, 50).
        float x = -360 + ((i - 1) % 4) * 240.f, y = (i <= 4) ? -150.f : 50.f;
        // All eight slots share one name and differ only in "index", which is why tap() takes an
        // index. The labels carry the number in their names instead.
        records.push_back(shape("slot", x, y, 100, 60, {{"index", i}}));
        records.push_back(label("slotDate" + std::to_string(i), x, y - 10, "layoutDate"));
        records.push_back(label("slotInfo" + std::to_string(i), x, y + 10, "layoutInfo"));
    }
    // Seven entries 120 apart, from -380 to 340. Buttons 90 wide leave gaps of 30, so a tap on one
    // centre cannot hit its neighbour.
    float x = -380;
    for (const char* entry : {"previous", "reset", "delete", "import", "importSeperator", "export", "load"}) {
        records.push_back(shape(entry, x, 260, std::string(entry) == "importSeperator" ? 4.f : 90.f, 40));
        x += 120;
    }
    return records;
}

// The frame rate of the test game, and the strings the screens show.
constexpr int kFps = 30;
// These differ from the "layoutDate" and "layoutInfo" of the layout, so a test can tell a text set
// by the screen from one left untouched.
inline json strings() {
    return {{"FrontEnd_EmptySlot", "Empty"}, {"FrontEnd_SaveExportPopup_Caption", "Code ~, again ~"}};
}

struct SavesGame {
    testsupport::LoopbackServer server;  // first, so that it outlives the game's transfers
    std::unique_ptr<coretest::GameWorld> w;
    // Not owned: it points to the game that w started, and is null until the constructor has
    // called start().
    adventure::Game* game = nullptr;

    // `network`: the game's network record (the loopback server's when null); `layouts`: more
    // front-end screens for the table.
    explicit SavesGame(json network = nullptr, json layouts = json::object()) {
        // Set for the whole process, replacing any earlier value, and left set after this object
        // is gone.
        setenv("ADVENTURE_QUIET", "1", 1);
        // The server is an earlier member and so already constructed here; its URL and port can go
        // into the record.
        if (network.is_null())
            network = {{"saveService", server.url("/saves/")},
                       {"probeHost", "127.0.0.1"},
                       {"probePort", server.port()}};
        // Replaces an entry of the same name passed in by the caller.
        layouts["saveExportPopup"] = "-";
        // A transition time of 0 lets the helpers wait only a few frames after a change of screen.
        json config = {{"frontEnd", {{"layouts", layouts}, {"transitionTime", 0}}}};
        json data = {
            {"default",
             {{"name", "Saves"}, {"fps", kFps}, {"network", network}, {"initialLanguage", "english"}}}};
        // The world has to exist before any file is written, because it supplies the resource
        // folder.
        w = std::make_unique<coretest::GameWorld>(config, data);
        const fs::path res = w->engine.resources;
        auto write = [&](const std::string& path, const json& value) {
            coretest::writeText(res / path, value.dump());
        };
        write("adventure/scenes/frontend/saveSelection/scene.layout", selectionLayout());
        write("adventure/scenes/frontend/saveExportPopup/scene.layout",
              json::array({label("caption", 0, 0, ""), shape("ok", 0, 100, 100, 40)}));
        write("adventure/scenes/frontend/saveImportPopup/scene.layout",
              json::array({{{"name", "name"},
                            {"visual", {{"type", "textField"}, {"y", -60}, {"width", 200}, {"height", 30}}}},
                           shape("import", -80, 100, 100, 40),
                           shape("close", 80, 100, 100, 40)}));
        write("adventure/scenes/frontend/mainMenu/scene.layout",
              json::array({shape("continue", 0, 0, 100, 40)}));
        // json::array() is written as [], an empty screen; a default json would be written as
        // null.
        write("adventure/scenes/frontend/options/scene.layout", json::array());
        write("adventure/scenes/frontend/splashScreen/scene.layout", json::array());
        write("adventure/scenes/frontend/resetGamePopup/scene.layout",
              json::array({shape("yes", -80, 0, 100, 40), shape("no", 80, 0, 100, 40)}));
        // The name has to agree with "initialLanguage" above and with the name of the language
        // file below.
        write("game/content/data/languages.dat", json::array({"english"}));
        write("game/content/text/english.language",
              {{"name", "English"}, {"code", "en"}, {"default", strings()}});
        // The area plays the stream "menu", which is registered below under that name for
        // menu.wav; area, registration and file have to agree.
        write("game/content/data/musicAreas.dat",
              {{"default", {{"menuArea", {{"type", "sequential"}, {"music", {"menu"}}}}}}});
        testsupport::writeWav(res / "game/content/streams/menu.wav", 5000);
        game = &w->start();
        Callbacks::Audio_RegisterStream("menu", "menu.wav");
        w->frames(2);
    }

    platform::Runtime& rt() { return w->rt(); }
    void frames(int n) { w->frames(n); }
    // Steps until `done` holds, a few milliseconds a frame, so that the loopback server answers.
    void pumpUntil(const std::function<bool()>& done) {
        // At most 2000 rounds, so at least two seconds of waiting if the condition never holds.
        // Running out is not reported, so the caller has to check the result. If the condition
        // holds at once, only the two closing frames run.
        for (int i = 0; i < 2000 && !done(); ++i) {
            rt().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        frames(2);
    }

    // A slot saved with that many seconds of play, and optionally a save image drawn by the engine.
    void fillSlot(int index, int seconds, bool withPicture = true) {
        // Loading comes first, so that the flags and the save below belong to this slot. It is
        // also the slot in play afterwards.
        Callbacks::Game_Load(index);
        // Play time is kept in frames: 60 seconds become 60 * 30 = 1800.
        Callbacks::Game_SetFlag("game-activeFrames", seconds * kFps);
        // Lets a test see which slot's save it has loaded.
        Callbacks::Game_SetFlag("marker", index);
        Callbacks::Game_Save(true);
        if (withPicture) writeSaveImage(index);
    }
    void writeSaveImage(int index) {
        std::string path = "photos/" + std::to_string(index) + "/full/saveImage.jpg";
        // The parent folders may not exist yet; existing ones are no error.
        fs::create_directories((w->docs() / path).parent_path());
        auto& display = rt().display();
        auto rect = display.newRect(nullptr, 100, 100, 200, 100);
        // The red part grows with the index, 0.1 for slot 4 and 0.2 for slot 8, so the slots'
        // pictures differ.
        rect->setFillColor(platform::Color::rgb(0.2f * index / 8, 0.5f, 0.8f));
        ASSERT_TRUE(display.captureToFile(nullptr, path, platform::BaseDir::Documents));
        rect->removeSelf();
    }
    bool saveImageExists(int index) const {
        return fs::exists(w->docs() / ("photos/" + std::to_string(index) + "/full/saveImage.jpg"));
    }

    void openSelection() {
        Callbacks::Game_LoadFrontEndScene("saveSelection");
        frames(2);
    }
    // Looks at the overlay first and then at the current scene, as the screen can be either. The
    // cast passes over scenes with another script, and the result is null when the screen is not
    // open.
    adventure::SaveSelectionScript* selection() {
        auto scene = game->getCurrentScene();
        auto overlay = Callbacks::Game_GetOverlayScene("saveSelection");
        for (const auto& s : {overlay, scene}) {
            if (auto* script = s ? dynamic_cast<adventure::SaveSelectionScript*>(s->getScript()) : nullptr)
                return script;
        }
        return nullptr;
    }
    // The name as JSON text, so a string comes with its quotes: "\"mainMenu\"", not "mainMenu".
    std::string primary() { return Callbacks::Game_GetCurrentSceneName().dump(); }
    // Gives "(none)" when the screen is not open, the element is missing or it is not a label, so
    // a comparison fails without a crash.
    std::string text(const std::string& name) {
        auto* s = selection();
        auto* l = s ? dynamic_cast<adventure::Label*>(s->scene->getElement(name).get()) : nullptr;
        return l ? l->getText() : "(none)";
    }

    // Taps the centre of the element through the input, in the topmost scene that has it.
    void tap(const std::string& name, std::optional<int> index = {}) {
        std::vector<adventure::ScenePtr> scenes;
        // Overlays are searched from the last entry to the first, and the current scene comes
        // after them all.
        auto overlays = Callbacks::Game_GetAllOverlayScenes();
        for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) scenes.push_back(it->second);
        scenes.push_back(game->getCurrentScene());
        for (const auto& scene : scenes) {
            if (!scene) continue;
            for (const auto& e : scene->getElements(name)) {
                // Without an index the first element of that name with bounds is tapped.
                if (index && e->field("index") != *index) continue;
                auto b = e->getBounds();
                if (!b) continue;
                float x = (b->xMin + b->xMax) / 2, y = (b->yMin + b->yMax) / 2;
                rt().input().touch("began", 0, x, y);
                // A frame between the two touches lets the game handle the press before the
                // release arrives.
                rt().step();
                rt().input().touch("ended", 0, x, y);
                frames(2);
                return;
            }
        }
        // Marks the test as failed but does not stop it, so its later steps still run.
        ADD_FAILURE() << "no element " << name;
    }

    platform::widgets::DialogQueue& dialogs() {
        return game->getManager<adventure::System>("system")->dialogs();
    }
    // Answers the alert in front with its button of that position (from 1).
    void answerAlert(int button) {
        // Waits out the dialog's press guard, counted in frames of 16 ms; the two extra frames
        // more than cover the fraction the cast cuts off.
        frames(static_cast<int>(platform::widgets::DialogFrame::kPressGuardMs / 16.0) + 2);
        // Fetched after the wait, since the frames just run may have changed which alert is in
        // front.
        auto* front = dialogs().front();
        // On failure this leaves only the helper, before the null pointer is used; the calling
        // test goes on.
        ASSERT_NE(front, nullptr) << "no alert";
        platform::Rect r = front->buttonBounds(button);
        float x = (r.xMin + r.xMax) / 2, y = (r.yMin + r.yMax) / 2;
        rt().input().touch("began", 0, x, y);
        rt().step();
        rt().input().touch("ended", 0, x, y);
        frames(3);
    }
    // Every text of the alert in front.
    std::vector<std::string> alertTexts() {
        std::vector<std::string> out;
        auto* front = dialogs().front();
        // With no alert in front, or one without a panel, the list stays empty.
        if (front && front->panel()) collect(*front->panel(), out);
        return out;
    }
    // Walks the tree depth first, so texts come out in child order with those of a nested group at
    // its place. Checking the kind first is what makes each static_cast valid; other kinds are
    // skipped.
    static void collect(const platform::Group& group, std::vector<std::string>& out) {
        for (const auto& child : group.children()) {
            if (child->kind() == platform::ObjectKind::Text)
                out.push_back(static_cast<const platform::TextObject&>(*child).text());
            else if (child->kind() == platform::ObjectKind::Group)
                collect(static_cast<const platform::Group&>(*child), out);
        }
    }
};

}  // namespace savestest
