/*
 * Lets layouts and their elements run on a headless engine while the test plays the part of the
 * game around them. A test sets the answers on the services double, builds a layout from JSON
 * records through the fixture, sends touches to the runtime's input, and then reads the logs and
 * record vectors. Services and scene keep separate logs, so order is known within each log but not
 * between the two. Answers are looked up at the moment of the call, so a test may change them
 * between one touch and the next.
 */
#pragma once
// Doubles for layout and element tests: services that record what a press asked of the game, and
// a scene that records what its elements handed it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "adventure/elements/services.h"
#include "adventure/layout.h"
#include "platform/app/runtime.h"
#include "support/headless.h"

namespace elemtest {

using nlohmann::json;

// Lookups by name answer null, nullopt or nullptr when the test has set nothing for that name, so
// a test fills in just what its elements ask about. The inherited constructor takes the runtime,
// which newSceneTransition and newEmitter put to real use.
struct RecordingServices : adventure::RuntimeElementServices {
    using RuntimeElementServices::RuntimeElementServices;

    // What the game answers.
    std::string language = "english";
    std::optional<std::string> code = "en";
    std::map<std::string, std::string> strings;
    std::map<std::string, json> flags;
    std::map<std::string, json> sceneFlags;  // "scene/flag"
    std::map<std::string, json> items;       // item definitions
    std::set<std::string> pickedUp;
    std::map<std::string, json> colours;
    std::map<std::string, std::string> fonts;  // name -> file
    std::map<std::string, std::shared_ptr<platform::ImageSheet>> sheets;
    std::map<std::string, json> sprites;
    // Returned by createMessage and showElementDescription. Both record the call before returning
    // it, so a test that sets this to false still sees what was asked.
    bool hud = true;
    bool debugDrag = false;
    bool poi = false;
    std::vector<adventure::ElementPtr> points;
    bool desktop = true;
    std::string os = "linux", store;
    std::string suffix;
    double scale = 1;

    // What was asked, in order, as short lines ("scene bank", "message Key", ...).
    std::vector<std::string> log;
    // The log line for a message holds its text alone; the whole record is kept here for tests
    // that look at its other fields.
    std::vector<adventure::HudMessageRecord> messages;
    std::vector<platform::ObjectPtr> icons;  // icons handed to the HUD with lines
    // Previous scene names, front-end marks and transitions add no line to log, so their order
    // relative to the logged requests is not kept.
    std::vector<json> previousScenes;
    std::vector<bool> frontEndMarks;
    std::vector<platform::TransitionParams> transitions;

    std::string currentLanguage() override { return language; }
    std::optional<std::string> languageCode() override { return code; }
    std::optional<std::string> getString(const std::string& key) override {
        auto it = strings.find(key);
        return it == strings.end() ? std::nullopt : std::optional(it->second);
    }
    // The count comes first because operator[] on a std::map would insert an empty entry for an
    // unknown name.
    json getFlag(const std::string& name) override { return flags.count(name) ? flags[name] : json(); }
    json getSceneFlag(const std::string& flag, const std::string& scene) override {
        // The key puts the scene first although the parameter comes second: flag "open" in scene
        // "cellar" is looked up as "cellar/open".
        auto key = scene + "/" + flag;
        return sceneFlags.count(key) ? sceneFlags[key] : json();
    }
    void changeScene(const std::string& name) override { log.push_back("scene " + name); }
    void loadOverlayScene(const std::string& name) override { log.push_back("overlay " + name); }
    void setPreviousSceneName(const json& name) override { previousScenes.push_back(name); }
    void setInFrontEnd(bool v) override { frontEndMarks.push_back(v); }
    bool isDebugDragModeEnabled() override { return debugDrag; }
    void primarySceneItemPickup(const std::string& id) override { log.push_back("pickupHook " + id); }
    bool newSceneTransition(const platform::ObjectPtr& o, const platform::TransitionParams& p) override {
        transitions.push_back(p);
        // The transition is also run by the runtime, so a test can check both the parameters and
        // what they do to the object as frames pass.
        runtime()->transitions().to(o, p);
        return true;
    }
    bool isPOIHighlightingEnabled() override { return poi; }
    std::vector<adventure::ElementPtr> pointsOfInterest() override { return points; }
    platform::ObjectPtr newEmitter(const std::string& effect) override {
        log.push_back("emitter " + effect);
        // A plain circle is returned, so the caller gets a real display object without any effect
        // file on disk.
        return runtime()->display().newCircle(nullptr, 0, 0, 4);
    }
    void openUrl(const std::string& url) override { log.push_back("url " + url); }
    bool isDesktop() override { return desktop; }
    std::string platformName() override { return os; }
    std::string appStore() override { return store; }
    void addItem(const std::string& id) override { log.push_back("addItem " + id); }
    bool hasItemBeenPickedUp(const std::string& id) override { return pickedUp.count(id) != 0; }
    json itemDefinition(const std::string& id) override { return items.count(id) ? items[id] : json(); }
    bool createMessage(const adventure::HudMessageRecord& m) override {
        // A string is logged bare, as in "message Hello"; dump() would put quotes round it. Any
        // other JSON, such as an array of lines, is logged in its dumped form.
        log.push_back("message " + (m.text.is_string() ? m.text.get<std::string>() : m.text.dump()));
        messages.push_back(m);
        return hud;
    }
    bool showElementDescription(const json& line, const platform::ObjectPtr& icon) override {
        // The first word tells whether an icon came with the line: "face" with one, "line"
        // without.
        log.push_back(std::string(icon ? "face " : "line ") +
                      (line.is_string() ? line.get<std::string>() : line.dump()));
        if (icon) icons.push_back(icon);
        return hud;
    }
    void playSound(const std::string& name) override { log.push_back("sound " + name); }
    json colourFromName(const std::string& name) override {
        return colours.count(name) ? colours[name] : json();
    }
    std::optional<std::string> font(const std::string& name) override {
        auto it = fonts.find(name);
        return it == fonts.end() ? std::nullopt : std::optional(it->second);
    }
    std::string forcedSuffix() override { return suffix; }
    double forcedScale() override { return scale; }
    std::shared_ptr<platform::ImageSheet> imageSheet(const std::string& name) override {
        return sheets.count(name) ? sheets[name] : nullptr;
    }
    json sprite(const std::string& name) override { return sprites.count(name) ? sprites[name] : json(); }
};

// The three std::function hooks let a test react to an element's call. They are optional: calling
// an empty one would throw, so each is tested first, and an unset onPress yields a default
// PressResult. The log line is written before the hook runs, so anything the hook logs comes after
// it.
struct RecordingScene : adventure::LayoutOwner {
    bool active = true;
    std::vector<std::string> log;
    std::function<adventure::PressResult(adventure::Element&)> onPress;
    std::function<void(adventure::Element&)> onLongPress;
    std::function<void(adventure::Element&, const platform::TouchEvent&)> onTouch;

    bool isActive() const override { return active; }
    adventure::PressResult onElementPress(adventure::Element& e) override {
        log.push_back("press " + e.getName());
        return onPress ? onPress(e) : adventure::PressResult{};
    }
    void onElementLongPress(adventure::Element& e) override {
        log.push_back("longPress " + e.getName());
        if (onLongPress) onLongPress(e);
    }
    void onElementTouch(adventure::Element& e, const platform::TouchEvent& ev) override {
        log.push_back("touch " + e.getName() + " " + ev.phase);
        if (onTouch) onTouch(e, ev);
    }
    void onElementTap(adventure::Element& e, const platform::TouchEvent&) override {
        log.push_back("tap " + e.getName());
    }
    void moveElementToScreenEdge(adventure::Element& e, const std::string& edge, double offset) override {
        // The cast drops the fraction, so an offset of 12.7 is logged as "12" and expected strings
        // need no decimals.
        log.push_back("edge " + e.getName() + " " + edge + " " + std::to_string(int(offset)));
    }
};

// A headless engine, recording services and scene, and a scene folder under the documents
// directory to write layouts and pictures into.
struct Fixture {
    // Declared before services, which is constructed from the engine's runtime. Members are
    // destroyed in reverse order, so the runtime also outlives the services.
    testsupport::Headless engine{480, 320};
    RecordingServices services{*engine.rt};
    RecordingScene scene;
    std::string folder = "scene";

    Fixture() {
        std::filesystem::create_directories(engine.documents / folder);
        picture("game/content/images/faces/player.png", 8, 8, platform::BaseDir::Resource);
    }
    ~Fixture() {
        // With an error_code remove_all reports failure without throwing a filesystem error, which
        // would end the program if it left a destructor.
        std::error_code ec;
        std::filesystem::remove_all(engine.resources, ec);
    }
    platform::Runtime& rt() { return *engine.rt; }
    float cx() { return rt().content().centerX(); }
    float cy() { return rt().content().centerY(); }

    // The layout is given the addresses of this fixture's scene and services, so destroy it before
    // the fixture.
    std::unique_ptr<adventure::Layout> layout(const json& records) {
        return std::make_unique<adventure::Layout>(records, folder, platform::BaseDir::Documents, &scene,
                                                   &services);
    }
    // Writes a w by h white PNG, relative to the scene folder (or, with a base, to that root).
    void picture(const std::string& relative, int w, int h,
                 std::optional<platform::BaseDir> base = std::nullopt) {
        platform::PixelBuffer px;
        px.width = w, px.height = h, px.premultiplied = false;
        // Four bytes per pixel, all 255, make opaque white; an 8 by 8 picture takes 256 bytes.
        // Widening w first keeps the product out of int arithmetic.
        px.rgba.assign(size_t(w) * h * 4, 255);
        auto file = !base                                  ? engine.documents / folder / relative
                    : *base == platform::BaseDir::Resource ? engine.resources / relative
                                                           : engine.documents / relative;
        std::filesystem::create_directories(file.parent_path());
        // ASSERT_TRUE returns from the enclosing function, which must therefore return void. A
        // failure ends picture() but not its caller.
        ASSERT_TRUE(platform::Display::savePixels(px, file)) << file;
    }
    // Both phases are sent at the same point with no frame between them, so no time passes while
    // the finger is down.
    void tap(float x, float y, int id = 0) {
        rt().input().touch("began", id, x, y);
        rt().input().touch("ended", id, x, y);
    }
};

}  // namespace elemtest
