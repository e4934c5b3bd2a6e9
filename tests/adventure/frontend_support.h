#pragma once
// A headless game with the framework's own front-end scripts and small layouts for them, one room
// to play in, and helpers to press elements, send keys and follow the primary scenes it passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "scene_game_support.h"

namespace fronttest {

using nlohmann::json;
using testsupport::writeText;

inline json shape(const std::string& name, int x = 0, int y = 0) {
    return {{"name", name},
            {"visual", {{"type", "shape"}, {"x", x}, {"y", y}, {"width", 60}, {"height", 30}}}};
}

// The game's configuration: `frontEnd` laid over a transition time of 100 ms, `top` over the rest.
inline json bootConfig(const json& frontEnd, const json& top = json::object()) {
    json config = {{"game", {{"initialScene", "room1"}}},
                   {"frontEnd", {{"transitionTime", 100}, {"layouts", json::object()}}}};
    if (frontEnd.is_object()) config["frontEnd"].update(frontEnd);
    if (top.is_object()) config.update(top);
    return config;
}

struct FrontEnd : scenetest::GameScenes {
    // The `game` member of `config` is the game's data ("game.dat"), the rest its configuration.
    explicit FrontEnd(const json& config = bootConfig(json::object()))
        : GameScenes(withoutGame(config), layouts(config)) {
        writeText(engine.resources / "adventure/scenes/hud/scene.layout", "[]");
    }

    static json withoutGame(json config) {
        config.erase("game");
        return config;
    }
    static std::map<std::string, json> layouts(const json& config) {
        const std::string dir = "adventure/scenes/frontend/";
        std::map<std::string, json> files;
        files["game/content/data/game.dat"] = {{"default", config.value("game", json::object())}};
        for (const char* key : {"splashScreen", "watermarkScreen", "warningScreen", "brightness",
                                "languageSelection", "playedBeforePopup", "packSelection", "saveSelection"})
            files[dir + key + "/scene.layout"] = json::array({shape("backdrop")});
        files[dir + "tapToContinue/scene.layout"] = json::array({shape("tapAnywhere")});
        json menu = json::array();
        int y = -200;
        for (const char* name : {"play", "loadGame", "options", "settings", "hints", "credits", "exitGame",
                                 "rateGame", "web", "twitter"})
            menu.push_back(shape(name, 0, y += 40));
        menu[8]["link"] = "https://example.org/news";
        files[dir + "mainMenu/scene.layout"] = menu;
        for (const char* popup : {"exitGamePopup", "resetGamePopup", "deletePhotoPopup"})
            files[dir + popup + "/scene.layout"] =
                json::array({shape("backdrop"), shape("no", -80, 0), shape("yes", 80, 0)});
        files[dir + "photoLockedPopup/scene.layout"] = json::array({shape("backdrop"), shape("ok")});
        return files;
    }

    // The topmost scene that has an element of that name.
    adventure::ElementPtr find(const std::string& name) {
        const auto& overlays = game->getAllOverlayScenes();
        for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
            if (auto e = it->second->getElement(name)) return e;
        auto primary = game->getCurrentScene();
        return primary ? primary->getElement(name) : nullptr;
    }
    // A touch on the element's centre, as a player's tap.
    void tap(const std::string& name) {
        auto e = find(name);
        ASSERT_TRUE(e) << name;
        auto b = *e->getBounds();
        rt().input().touch("began", 0, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        rt().input().touch("ended", 0, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        frames(2);
    }
    void key(const std::string& name) {
        rt().input().key(name, "down");
        rt().input().key(name, "up");
        frames(1);
    }
    void ms(double time) { frames(static_cast<int>(time * 60 / 1000) + 1); }

    // The primary scenes activated since the log was last cleared, in order.
    std::vector<std::string> path() const {
        std::vector<std::string> out;
        const std::string mark = "scene/activated ";
        for (const auto& line : log) {
            if (line.rfind(mark, 0) != 0) continue;
            std::string name = line.substr(mark.size());
            name = name.substr(0, name.find(' '));
            if (game->isOverlaySceneLoaded(name) || name == "hud") continue;
            if (out.empty() || out.back() != name) out.push_back(name);
        }
        return out;
    }
    // A player slot with a box file, as a past session leaves it; "saveslot" then names it.
    void makeSave(int slot) {
        adventure::Callbacks::Game_Load(slot);
        adventure::Callbacks::Game_Save(true);
        adventure::Callbacks::Game_Load(0);
    }
    // Launch again: the framework's first screen, with whatever save files there are now.
    void launch() {
        log.clear();
        game->loadFrontendScene("splashScreen");
    }
};

}  // namespace fronttest
