#pragma once
// The per-scene script: every hook is optional. A script is made by its factory before the scene's
// layout exists, and reaches its elements and services through `scene` once the layout is built.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "adventure/elements/hudMessageRecord.h"
#include "adventure/heldItem.h"
#include "platform/core/events.h"
#include "platform/display/object.h"

namespace adventure {

class Scene;
class Element;

// What a room answers when an item is dropped on one of its elements.
struct ItemUseAnswer {
    enum class Result {
        Used,          // true, or any value other than false and -1
        NoAnswer,      // the hook returned nothing: counts as used
        UsedKeepOpen,  // -1: used, but the scene leaves the inventory open
        Refused,       // false
    };
    Result result = Result::NoAnswer;
    // With a refusal: absent shows the generic line, a text of "" shows nothing (the room has
    // spoken already), anything else is the room's own line. A text key alone is a record whose
    // only field is `text`.
    std::optional<HudMessageRecord> message;

    static ItemUseAnswer used() { return {Result::Used, std::nullopt}; }
    static ItemUseAnswer nothing() { return {Result::NoAnswer, std::nullopt}; }
    static ItemUseAnswer keepOpen() { return {Result::UsedKeepOpen, std::nullopt}; }
    static ItemUseAnswer refused() { return {Result::Refused, std::nullopt}; }
    static ItemUseAnswer refused(const std::string& textKey) {
        return refused(HudMessageRecord{textKey, {}, {}, {}});
    }
    static ItemUseAnswer refused(HudMessageRecord record) { return {Result::Refused, std::move(record)}; }
    bool counts() const { return result != Result::Refused; }
};

class SceneScript {
  public:
    virtual ~SceneScript() = default;

    // Set by the scene once its layout is built; valid for as long as the script exists.
    Scene* scene = nullptr;

    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onUpdate(const platform::Event&) {}
    virtual void onPreDestroy() {}
    virtual void onDestroy() {}

    virtual PressResult onElementPress(Element&) { return {}; }
    virtual void onElementLongPress(Element&) {}
    virtual void onElementTouch(Element&, const platform::TouchEvent&) {}
    virtual void onElementTap(Element&, const platform::TouchEvent&) {}

    // Absent means the script has no such hook (the scene then refuses with the generic line).
    virtual std::optional<ItemUseAnswer> onItemUse(Element&, const HeldItem&) { return std::nullopt; }
    virtual void onItemPickup(const std::string& /*itemId*/) {}
    virtual void onItemCombine() {}
    virtual void onItemSplit() {}

    virtual void onGameSave() {}
    // True when the script took the back key.
    virtual bool onBackButtonPress() { return false; }
    virtual void onOverlaySceneOpened(const std::string& /*name*/) {}
    virtual void onOverlaySceneClosed(const std::string& /*name*/) {}
    virtual void onInventoryOpened() {}
    virtual void onInventoryClosed() {}
    virtual void onPrePhoto(bool /*saveImage*/) {}
    virtual void onPostPhoto(bool /*saveImage*/) {}
    virtual void onSkipPuzzle() {}
    virtual std::optional<std::string> getPhotoStatusText() { return std::nullopt; }

    // Methods that a layout record names by its `listener` key (text fields, text boxes, web views),
    // called with the control's element and its event. A script adds its methods when it is made,
    // which is before its layout is built, so that the text inputs find them; a method added later
    // is seen by web views only.
    using Method = std::function<void(Element& source, const nlohmann::json& event)>;
    void setMethod(const std::string& name, Method method);
    void removeMethod(const std::string& name) { methods_.erase(name); }
    bool hasMethod(const std::string& name) const { return methods_.count(name) != 0; }
    // False when the script has no method of that name.
    bool callMethod(const std::string& name, Element& source, const nlohmann::json& event);

  private:
    std::map<std::string, Method> methods_;
};

using SceneScriptFactory = std::function<std::unique_ptr<SceneScript>()>;

// Scene scripts by module name ("game/content/layouts/game/town1/bank/scene"), filled by explicit
// calls at start-up. A scene whose name is not registered runs without a script.
class SceneScriptRegistry {
  public:
    void add(const std::string& moduleName, SceneScriptFactory factory);
    // Leaves a script out again: the scene then runs without one (or, for a front-end screen
    // without a layout either, is never built).
    void remove(const std::string& moduleName) { factories_.erase(moduleName); }
    bool has(const std::string& moduleName) const;
    // Null when nothing is registered under the name or the script fails while it is being made.
    std::unique_ptr<SceneScript> create(const std::string& moduleName) const;
    size_t size() const { return factories_.size(); }

    // The module name of a scene: the given script path, else the "scene" module in the scene's
    // folder below the layouts directory.
    static std::string moduleNameFor(const std::string& sceneName,
                                     const std::optional<std::string>& scriptPath);

  private:
    std::map<std::string, SceneScriptFactory> factories_;
    mutable std::set<std::string> reported_;
};

}  // namespace adventure
