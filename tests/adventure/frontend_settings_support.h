#pragma once
// A headless game whose settings screens are built from small test layouts, with presses and
// slider drags as real touches on what lies on screen.
#include <cmath>

#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/common/widgets.h"
#include "platform/app/runtime.h"
#include "scene_game_support.h"

namespace settingstest {

using nlohmann::json;

inline json box(const std::string& name, float x = 0, float y = 0, float w = 200, float h = 30) {
    return {{"name", name}, {"visual", {{"type", "shape"}, {"x", x}, {"y", y}, {"width", w}, {"height", h}}}};
}

inline json label(const std::string& name) {
    return {{"name", name}, {"ignoredByTouch", true}, {"visual", {{"type", "label"}, {"text", "x"}}}};
}

// The game's configuration lists the optional screens these tests load.
inline json config(json extra = json::object()) {
    json c = {{"frontEnd",
               {{"transitionTime", 100},
                {"layouts",
                 {{"brightness", "-"},
                  {"display", "-"},
                  {"puzzles", "-"},
                  {"settings", "-"},
                  {"playedBeforePopup", "-"},
                  {"resetGamePopup", "-"}}}}}};
    c.merge_patch(extra);
    return c;
}

struct SettingsGame : scenetest::GameScenes {
    // `layouts`: screen key to its layout records.
    // `more`: other resource files by path (the game data among them).
    explicit SettingsGame(const std::map<std::string, json>& layouts, const json& cfg = config(),
                          const std::map<std::string, json>& more = {})
        : GameScenes(cfg, merged(files(layouts), more)) {
        // The base game writes an empty options layout of its own; ours comes over it.
        for (const auto& [path, records] : files(layouts))
            testsupport::writeText(engine.resources / path, records.dump());
    }

    static std::map<std::string, json> merged(std::map<std::string, json> a,
                                              const std::map<std::string, json>& b) {
        a.insert(b.begin(), b.end());
        return a;
    }
    static std::map<std::string, json> files(const std::map<std::string, json>& layouts) {
        std::map<std::string, json> out = {{"adventure/scenes/hud/scene.layout", json::array()}};
        for (const auto& [key, records] : layouts)
            out["adventure/scenes/frontend/" + key + "/scene.layout"] = records;
        return out;
    }

    std::shared_ptr<adventure::Scene> screen(const std::string& key) {
        auto primary = game->getCurrentScene();
        if (primary && primary->getName() == key) return primary;
        return game->getOverlayScene(key);
    }
    void open(const std::string& key, bool overlay = false) {
        adventure::Callbacks::Game_LoadFrontEndScene(key, {}, overlay);
        frames(2);
    }
    void back() {
        rt().input().key("back", "down");
        rt().input().key("back", "up");
        frames(1);
    }
    void tapAt(float x, float y) {
        rt().input().touch("began", 0, x, y);
        frames(1);
        rt().input().touch("ended", 0, x, y);
        frames(1);
    }
    // A real tap on the centre of the element of that name in the scene.
    void press(adventure::Scene& scene, const std::string& name) {
        auto e = scene.getElement(name);
        ASSERT_TRUE(e) << name;
        auto b = e->getBounds();
        ASSERT_TRUE(b) << name;
        tapAt((b->xMin + b->xMax) / 2, (b->yMin + b->yMax) / 2);
    }
    template <class T>
    std::shared_ptr<T> control(adventure::Scene& scene, const std::string& setting) {
        return adventure::frontend::findControl<T>(scene, setting);
    }
    // A tap on the control's centre (switches), as a person would.
    void tapControl(const platform::DisplayObject& control) {
        auto p = control.localToContent(0, 0);
        tapAt(p.x, p.y);
    }
    // A drag of the slider's thumb to `value`: picked up where it is, let go at the value's place.
    void slideTo(const platform::widgets::Slider& slider, int value) {
        float run = slider.sliderWidth() - slider.sliderHeight();
        auto at = [&](int v) { return slider.localToContent(-run / 2 + run * v / 100.f, 0); };
        auto from = at(slider.value()), to = at(value);
        rt().input().touch("began", 0, from.x, from.y);
        frames(1);
        rt().input().touch("moved", 0, to.x, to.y);
        frames(1);
        rt().input().touch("ended", 0, to.x, to.y);
        frames(1);
    }
};

}  // namespace settingstest
