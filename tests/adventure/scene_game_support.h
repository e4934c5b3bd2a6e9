#pragma once
// A headless game on its own resources, with rooms written as layouts and scripts that record
// their hooks into the same log as the announcements.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/gameLayers.h"
#include "adventure/managers/scene/core.h"
#include "scene_support.h"

namespace scenetest {

// A room script that logs "<alias> <hook>" and lets a test add behaviour.
struct RoomScript : adventure::SceneScript {
    std::vector<std::string>* log;
    std::string alias;
    std::function<void(RoomScript&)> load, activate;
    std::function<adventure::PressResult(RoomScript&, adventure::Element&)> press;
    std::function<bool(RoomScript&)> back;  // what the back hook answers; false without it

    RoomScript(std::vector<std::string>& into, std::string a) : log(&into), alias(std::move(a)) {
        say("new");
    }
    void say(const std::string& what) { log->push_back(alias + " " + what); }
    void onLoad() override {
        say("onLoad");
        if (load) load(*this);
    }
    void onActivate() override {
        say("onActivate");
        if (activate) activate(*this);
    }
    void onPreDestroy() override { say("onPreDestroy"); }
    void onDestroy() override { say("onDestroy"); }
    void onOverlaySceneOpened(const std::string& n) override { say("onOverlaySceneOpened " + n); }
    void onOverlaySceneClosed(const std::string& n) override { say("onOverlaySceneClosed " + n); }
    bool onBackButtonPress() override {
        say("onBackButtonPress");
        return back ? back(*this) : false;
    }
    adventure::PressResult onElementPress(adventure::Element& e) override {
        say("onElementPress " + e.getName());
        return press ? press(*this, e) : adventure::PressResult{};
    }
};

struct GameScenes {
    // At the content's own size unless a test asks for another: the software rasteriser, most of
    // such a test's time, draws a quarter of the pixels of a window twice as large.
    testsupport::Headless engine;
    std::vector<std::string> log;  // announcements about scenes and the scripts' hooks, in order
    std::unique_ptr<adventure::Game> game;
    platform::ListenerId recorder = 0;
    std::map<std::string, std::function<void(RoomScript&)>> setups;  // by alias

    // `files`: more resource files, by path, written before the game starts and reads them.
    explicit GameScenes(const json& config = json::object(), const std::map<std::string, json>& files = {},
                        int width = 480, int height = 320)
        : engine(width, height) {
        writeText(engine.resources / "game/config", config.dump());
        for (const auto& [path, value] : files) writeText(engine.resources / path, value.dump());
        json aliases = json::object();
        for (const char* room : {"room1", "room2", "room3", "popup"}) {
            aliases[room] = std::string("game/") + room;
            json records = json::array(
                {{{"name", "door"}, {"visual", {{"type", "shape"}, {"width", 40}, {"height", 40}}}}});
            writeText(engine.resources / "game/content/layouts/game" / room / "scene.layout", records.dump());
        }
        // One front-end screen to go to; the others of the table have nothing to build from.
        writeText(engine.resources / "adventure/scenes/frontend/options/scene.layout", "[]");
        writeText(engine.resources / "game/content/data/scenes.dat",
                  json{{"default", {{"aliases", aliases}}}}.dump());
        recorder = adventure::listenToAdventureEvents(
            engine.rt->events(), [this](const adventure::AdventureEvent& e) {
                if (e.type != "scene" && e.type != "overlayScene") return;
                std::string line = e.type + "/" + e.phase;
                if (e.payload.contains("scene")) line += " " + e.payload["scene"].get<std::string>();
                if (e.payload.contains("alias")) line += " alias=" + e.payload["alias"].get<std::string>();
                log.push_back(line);
            });
        game = std::make_unique<adventure::Game>(*engine.rt);
        for (const char* room : {"room1", "room2", "room3", "popup"}) {
            std::string alias = room;
            scenes().scripts().add("game/content/layouts/game/" + alias + "/scene", [this, alias] {
                auto s = std::make_unique<RoomScript>(log, alias);
                if (setups.count(alias)) setups[alias](*s);
                return s;
            });
        }
        log.clear();
    }
    ~GameScenes() {
        game.reset();
        engine.rt->events().removeListener(recorder);
        std::error_code ec;
        fs::remove_all(engine.resources, ec);
    }
    adventure::SceneManager& scenes() { return *game->getManager<adventure::SceneManager>("scene"); }
    platform::Runtime& rt() { return *engine.rt; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt().step();
    }
    std::string primaryName() {
        auto p = game->getCurrentScene();
        return p ? p->getName() : "";
    }
    // Enters a room and lets its load settle.
    void enter(const std::string& alias) {
        game->changeScene(alias, 0.0);
        frames(2);
        log.clear();
    }
};

}  // namespace scenetest
