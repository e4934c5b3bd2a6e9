/*
 * Lets a test run real scenes on a headless engine while everything around them is recorded. A
 * test writes layouts and registers scripts on a SceneWorld, builds a scene, steps frames and then
 * compares two logs: the hooks the scripts heard and the calls the scene made to its services.
 * Answers to the scene come from plain fields that a test may change at any moment. Layouts,
 * scripts and fields that matter during loading must be in place before build().
 */
#pragma once
// Doubles for scene tests: scene services that record what a scene asked of the game, a script
// that records its hooks, and a headless engine whose resource folder holds the layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "adventure/elements/services.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "adventure/sceneScript.h"
#include "adventure/sceneServices.h"
#include "platform/app/runtime.h"
#include "support/headless.h"

namespace scenetest {

using nlohmann::json;
namespace fs = std::filesystem;

using testsupport::writeText;

// Writes the hooks it hears into a shared log as "hook" or "hook argument".
struct RecordingScript : adventure::SceneScript {
    // Not owned: the vector must outlive the script. Scripts of one world share it, so their
    // entries stand in the order in which the hooks ran.
    std::vector<std::string>* log;
    // Optional reactions, called after the hook's own entry, so whatever they log in turn follows
    // it. One left empty is skipped.
    std::function<void(RecordingScript&)> load, activate, preDestroy, destroyed;
    std::function<adventure::PressResult(adventure::Element&)> press;
    std::function<bool()> back;
    // When set, the destructor writes false through it, which lets a test see the moment the
    // script dies. The bool must outlive the script.
    bool* alive = nullptr;

    // The "new" entry marks the construction, so a log also shows whether a script was made again.
    explicit RecordingScript(std::vector<std::string>& into) : log(&into) { log->push_back("new"); }
    ~RecordingScript() override {
        if (alive) *alive = false;
    }
    void onLoad() override {
        log->push_back("onLoad");
        if (load) load(*this);
    }
    void onActivate() override {
        log->push_back("onActivate");
        if (activate) activate(*this);
    }
    void onDeactivate() override { log->push_back("onDeactivate"); }
    void onPreDestroy() override {
        log->push_back("onPreDestroy");
        if (preDestroy) preDestroy(*this);
    }
    void onDestroy() override {
        log->push_back("onDestroy");
        if (destroyed) destroyed(*this);
    }
    adventure::PressResult onElementPress(adventure::Element& e) override {
        log->push_back("onElementPress " + e.getName());
        // Without a reaction the default result is returned, and the press goes on as if the
        // script had nothing to say.
        return press ? press(e) : adventure::PressResult{};
    }
    bool onBackButtonPress() override {
        log->push_back("onBackButtonPress");
        return back ? back() : false;
    }
    void onItemPickup(const std::string& id) override { log->push_back("onItemPickup " + id); }
    void onOverlaySceneOpened(const std::string& name) override {
        log->push_back("onOverlaySceneOpened " + name);
    }
    void onOverlaySceneClosed(const std::string& name) override {
        log->push_back("onOverlaySceneClosed " + name);
    }
    void onSkipPuzzle() override { log->push_back("onSkipPuzzle"); }
};

// Scene services that answer from fields and log every call that has an effect.
struct RecordingSceneServices : adventure::RuntimeSceneServices {
    using RuntimeSceneServices::RuntimeSceneServices;

    std::vector<std::string> log;
    // Factories by full script name. Each createScript call runs the factory again, so no two
    // scenes share an instance.
    std::map<std::string, std::function<std::unique_ptr<adventure::SceneScript>()>> scripts;
    std::map<std::string, std::string> aliases;  // scene name -> alias
    std::map<std::string, std::string> strings;
    std::set<std::string> pickedUp;
    std::vector<std::string> areas;
    std::set<std::string> playingAreas;  // areas that should play
    // Starts as JSON null, which stands for no previous scene.
    json previous;
    bool frontEnd = false, touchInput = true, desktop = true, albumOpen = false;
    bool flashEnabled = true, animationEnabled = true;
    std::optional<double> brightness;
    // Not owned, and not set by build(): a test that needs a current scene assigns it itself and
    // must keep that scene alive.
    adventure::Scene* current = nullptr;
    adventure::ElementServices* elements = nullptr;

    adventure::ElementServices* elementServices() override { return elements; }
    std::unique_ptr<adventure::SceneScript> createScript(const std::string& name) override {
        auto it = scripts.find(name);
        // A name that was not registered gives null, so a scene can be built without any script.
        return it == scripts.end() ? nullptr : it->second();
    }
    void announce(const std::string& type, const std::string& phase, const json& payload) override {
        // The payload is dumped without spaces and with sorted keys, so tests can compare whole
        // lines such as announce item/pickedUp {"id":"key"}.
        log.push_back("announce " + type + "/" + phase + " " + payload.dump());
    }
    adventure::Scene* currentScene() override { return current; }
    json previousSceneName() override { return previous; }
    bool isInFrontEnd() override { return frontEnd; }
    bool isInputTypeTouch() override { return touchInput; }
    void createSceneBlocker() override { log.push_back("createSceneBlocker"); }
    void removeSceneBlocker() override { log.push_back("removeSceneBlocker"); }
    std::optional<std::string> aliasOf(const std::string& name) override {
        auto it = aliases.find(name);
        return it == aliases.end() ? std::nullopt : std::optional(it->second);
    }
    void showHudButton(const std::string& n) override { log.push_back("showHudButton " + n); }
    void hideHudButton(const std::string& n) override { log.push_back("hideHudButton " + n); }
    void hideHud() override { log.push_back("hideHud"); }
    void showHud() override { log.push_back("showHud"); }
    void createHudMessage(const std::string& key, double time) override {
        // The time is cut to a whole number, not rounded: 2.9 is logged as 2.
        log.push_back("hudMessage " + key + " " + std::to_string(int(time)));
    }
    std::optional<std::string> getString(const std::string& key) override {
        auto it = strings.find(key);
        return it == strings.end() ? std::nullopt : std::optional(it->second);
    }
    void logScreenName(const std::string& name) override { log.push_back("screen " + name); }
    bool isDesktop() override { return desktop; }
    std::optional<double> mappedBrightness() override { return brightness; }
    bool hasItemBeenPickedUp(const std::string& id) override { return pickedUp.count(id) != 0; }
    void closeInventory() override { log.push_back("closeInventory"); }
    bool isPhotoAlbumOpen() override { return albumOpen; }
    bool isPhotoFlashEnabled() override { return flashEnabled; }
    bool isPhotoAnimationEnabled() override { return animationEnabled; }
    void takePhoto(bool flashHidden, bool animationHidden) override {
        // Two digits, flash first: "takePhoto 10" means the flash was hidden and the animation was
        // not.
        log.push_back(std::string("takePhoto ") + (flashHidden ? "1" : "0") + (animationHidden ? "1" : "0"));
    }
    void playSound(const std::string& name) override { log.push_back("sound " + name); }
    std::vector<std::string> soundAreaNames() override { return areas; }
    bool shouldSoundAreaBePlaying(const std::string& area, const std::optional<std::string>& alias) override {
        // A question without effect, logged all the same so that tests can check which alias an
        // area was judged for. No alias is written as "-".
        log.push_back("judge " + area + " " + alias.value_or("-"));
        return playingAreas.count(area) != 0;
    }
    void playSoundArea(const std::string& area) override { log.push_back("playArea " + area); }
    void stopSoundArea(const std::string& area) override { log.push_back("stopArea " + area); }

    // Lines of the log that start with `prefix`.
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : log)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
};

// A headless engine, recording services with element services over the same engine, and helpers
// to write layouts and build scenes.
struct SceneWorld {
    // Declared first because both service objects take its runtime when they are constructed; it
    // is also destroyed last.
    testsupport::Headless engine{480, 320};
    adventure::RuntimeElementServices elementServices{*engine.rt};
    RecordingSceneServices services{*engine.rt};
    std::vector<std::string> hooks;  // what the scripts heard

    SceneWorld() { services.elements = &elementServices; }
    ~SceneWorld() {
        // Done in the destructor's body, while all members still exist, so whatever is released
        // here can still reach the engine, the services and the hook log.
        services.releaseRetired();
        std::error_code ec;
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the whole test run.
        fs::remove_all(engine.resources, ec);
    }
    platform::Runtime& rt() { return *engine.rt; }

    // Call it before build(), because the records are placed while the scene loads. Writing the
    // same scene name again replaces the file.
    void layout(const std::string& sceneName, const json& records) {
        writeText(engine.resources / "game/content/layouts" / sceneName / "scene.layout", records.dump());
    }
    // Registers a recording script for the scene; `setup` adjusts each new instance.
    void script(const std::string& sceneName, std::function<void(RecordingScript&)> setup = {}) {
        // The key has to equal the name the scene asks for: "game/room" becomes
        // "game/content/layouts/game/room/scene". The factory keeps a pointer to this world, so
        // the world must not be moved or copied afterwards.
        services.scripts["game/content/layouts/" + sceneName + "/scene"] = [this, setup] {
            auto s = std::make_unique<RecordingScript>(hooks);
            // Runs after the "new" entry and before the scene gets the script, so reactions set
            // here are in place for onLoad.
            if (setup) setup(*s);
            return s;
        };
    }
    adventure::ScenePtr build(const std::string& name, bool overlay = false) {
        // A scene without a layout file can be built too; several tests use an empty one. Nothing
        // is activated here, so tests that need onActivate call activate() themselves.
        return adventure::Scene::create({name, std::nullopt, std::nullopt, overlay}, services);
    }
    // Each step advances the engine by 1/60 s, so frames(6) lets 100 ms pass. Timers and
    // transitions do not move on between calls.
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt().step();
    }
};

}  // namespace scenetest
