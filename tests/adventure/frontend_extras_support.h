#pragma once
// A headless game for the front-end extras: its configuration lists the screens a test needs, each
// screen's layout is written by the test, and helpers press elements, touch and step the clock.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/managers/system/core.h"
#include "adventure/scene.h"
#include "core_support.h"
#include "platform/widgets/dialog_frame.h"
#include "platform/widgets/dialog_queue.h"

namespace extrastest {

using adventure::Callbacks;
using nlohmann::json;

inline json shapeRecord(const std::string& name, float x, float y, float w, float h,
                        json extra = json::object()) {
    json r = {{"name", name},
              {"visual", {{"type", "shape"}, {"x", x}, {"y", y}, {"width", w}, {"height", h}}}};
    r.update(extra);
    return r;
}

// A button for each name, in a row, so that each can be touched on its own.
inline json buttons(std::initializer_list<const char*> names, float y = 250) {
    json out = json::array();
    float x = -400;
    for (const char* n : names) {
        out.push_back(shapeRecord(n, x, y, 60, 40));
        x += 80;
    }
    return out;
}

struct ExtrasGame {
    coretest::GameWorld w;
    adventure::Game* game = nullptr;

    // `layouts`: the screen keys the configuration lists ("-": the framework's folder) with the
    // records of each one's layout; "mainMenu" is always there.
    ExtrasGame(const std::map<std::string, json>& layouts, const json& gameSection = json::object(),
               const json& moreGameData = json::object())
        : w(config(layouts), gameData(gameSection, moreGameData)) {
        setenv("ADVENTURE_QUIET", "1", 1);
        for (const auto& [key, records] : layouts)
            testsupport::writeText(w.engine.resources / "adventure/scenes/frontend" / key / "scene.layout",
                                   records.dump());
        if (!layouts.count("mainMenu"))
            testsupport::writeText(w.engine.resources / "adventure/scenes/frontend/mainMenu/scene.layout",
                                   "[]");
        game = &w.start();
        frames(2);
    }
    static json config(const std::map<std::string, json>& layouts) {
        json table = json::object();
        for (const auto& [key, records] : layouts) table[key] = "-";
        return {{"frontEnd", {{"layouts", table}, {"transitionTime", 100}}}};
    }
    static json gameData(const json& gameSection, const json& more) {
        json game = {{"name", "Extras"}, {"initialScene", "nowhere"}};
        game.update(gameSection);
        json data = {{"default", game}};
        data.update(more);
        return data;
    }

    platform::Runtime& rt() { return w.rt(); }
    void frames(int n) { w.frames(n); }
    void ms(double time) { frames(int(time / (1000.0 / 60.0)) + 1); }
    adventure::System& system() { return *game->getManager<adventure::System>("system"); }
    void onPhone(const char* platform = "ios") { system().setPlatform(platform); }

    // Loads a screen as the primary scene, at once, and lets it settle.
    void show(const std::string& key) {
        Callbacks::Game_LoadFrontEndScene(key);
        frames(3);
    }
    std::string primary() {
        auto scene = game->getCurrentScene();
        return scene ? scene->getName() : "";
    }
    bool open(const std::string& overlay) { return Callbacks::Game_IsOverlaySceneLoaded(overlay); }
    std::shared_ptr<adventure::Scene> sceneOf(const std::string& key) {
        auto overlay = Callbacks::Game_GetOverlayScene(key);
        return overlay ? overlay : game->getCurrentScene();
    }
    adventure::ElementPtr element(const std::string& key, const std::string& name) {
        auto scene = sceneOf(key);
        return scene ? scene->getElement(name) : nullptr;
    }
    void press(const std::string& key, const std::string& name) {
        auto e = element(key, name);
        ASSERT_TRUE(e) << key << ": " << name;
        e->press();
        frames(2);
    }
    void backKey() {
        rt().input().key("back", "down");
        frames(1);
        rt().input().key("back", "up");
        frames(2);
    }
    void key(const std::string& name) {
        rt().input().key(name, "down");
        frames(1);
        rt().input().key(name, "up");
        frames(1);
    }
    // A touch from (x, y) to (x + dx, y), ended the next frame.
    void swipe(float x, float y, float dx) {
        rt().input().touch("began", 0, x, y);
        frames(1);
        rt().input().touch("moved", 0, x + dx / 2, y);
        rt().input().touch("ended", 0, x + dx, y);
        frames(1);
    }
    void tapAt(float x, float y) { swipe(x, y, 0); }
    std::string document(const std::string& name) {
        auto file = w.docs() / name;
        return std::filesystem::exists(file) ? coretest::readText(file) : std::string("<none>");
    }
    void writeDocument(const std::string& name, const std::string& text) {
        testsupport::writeText(w.docs() / name, text);
    }
    std::string lastUrl() { return rt().system().lastOpenedUrl().value_or(""); }

    // The front alert: answers its button (1-based) after the guard time.
    const platform::widgets::DialogFrame* alert() { return system().dialogs().front(); }
    void answerAlert(int index) {
        ms(platform::widgets::DialogFrame::kPressGuardMs + 50);
        ASSERT_NE(alert(), nullptr);
        platform::Rect r = alert()->buttonBounds(index);
        float x = (r.xMin + r.xMax) / 2, y = (r.yMin + r.yMax) / 2;
        rt().input().touch("began", 0, x, y);
        frames(1);
        rt().input().touch("ended", 0, x, y);
        frames(3);
    }
};

}  // namespace extrastest
