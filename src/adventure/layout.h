#pragma once
// The element set of one scene, read from the "scene.layout" file of its folder: one element per
// record, their display objects in drawing order in one display group (the scene's group), the
// merged `data` records, element queries and hit tests. Input of the elements goes to the owner.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "adventure/elements/element.h"
#include "adventure/elements/hudMessageRecord.h"
#include "platform/core/events.h"
#include "platform/core/files.h"
#include "platform/display/group.h"

namespace adventure {

class ElementServices;
class SceneScript;

// What a layout needs of its scene. A press, timer or transition reached through these calls may
// destroy the scene and with it this layout; the layout and its elements are built for that.
class LayoutOwner {
  public:
    virtual ~LayoutOwner() = default;
    virtual bool isActive() const = 0;
    virtual PressResult onElementPress(Element& element) = 0;
    virtual void onElementLongPress(Element& element) = 0;
    virtual void onElementTouch(Element& element, const platform::TouchEvent& event) = 0;
    virtual void onElementTap(Element& element, const platform::TouchEvent& event) = 0;
    // Places an element against a screen edge ("left", "right", "top", "bottom").
    virtual void moveElementToScreenEdge(Element& element, const std::string& edge, double offset) = 0;
    // The scene's script, whose methods the controls' `listener` keys name; null without one.
    virtual SceneScript* ownerScript() const { return nullptr; }
};

class Layout {
  public:
    // Reads `folder`/scene.layout from `base` and builds it. Without services the facade's are used.
    Layout(std::string folder, platform::BaseDir base, LayoutOwner* owner,
           ElementServices* services = nullptr);
    // Builds from records already read (a JSON array; anything else is empty).
    Layout(const nlohmann::json& records, std::string folder, platform::BaseDir base, LayoutOwner* owner,
           ElementServices* services = nullptr);
    ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    LayoutOwner* owner() const { return owner_; }
    ElementServices& services() const { return *services_; }
    const std::string& folder() const { return folder_; }
    platform::BaseDir baseDir() const { return base_; }

    // Forwarders to the owner; without one they do nothing.
    PressResult onElementPress(Element& element);
    void onElementLongPress(Element& element);
    void onElementTouch(Element& element, const platform::TouchEvent& event);
    void onElementTap(Element& element, const platform::TouchEvent& event);

    // Queries, in file order unless said otherwise.
    ElementPtr getElement(const std::string& name) const;
    const std::vector<ElementPtr>& getElements() const { return elements_; }
    std::vector<ElementPtr> getElements(const std::string& name) const;
    // Blank elements report "group".
    std::vector<ElementPtr> getElementsOfType(const std::string& type) const;
    // Elements holding the key; with a value that is neither null nor false, only those equal to it.
    std::vector<ElementPtr> getElementsWithProperty(const std::string& key,
                                                    const nlohmann::json& value = nullptr) const;
    // Topmost first; the position tests of the hit rules (rectangles only for the single answer).
    ElementPtr getElementAtPosition(float x, float y) const;
    std::vector<ElementPtr> getElementsAtPosition(float x, float y) const;
    const std::vector<ElementPtr>& getElementsIgnoredByCamera() const { return ignoredByCamera_; }
    // Null when the layout has no data record.
    const nlohmann::json& getData() const { return data_; }
    nlohmann::json getData(const std::string& key) const;
    const platform::GroupPtr& getVisual() const { return visual_; }

    // Commands; a name that matches nothing does nothing.
    void showElement(const std::string& name);
    void hideElement(const std::string& name);
    void showElements(const std::optional<std::string>& name = std::nullopt);
    void hideElements(const std::optional<std::string>& name = std::nullopt);
    std::optional<bool> isElementVisible(const std::string& name) const;
    // An opacity transition owned by the current scene; 500 ms when no time is given.
    void fadeElement(const std::string& name, double opacity, std::optional<double> time = std::nullopt,
                     std::function<void()> onComplete = nullptr);
    void moveElementsToFront(const std::string& name);
    // The shader effect (and its parameters) on every element, in file order; image elements take it.
    void applyEffect(const std::string& effect, const nlohmann::json& parameters = nullptr);
    // Updates every element, then gives the current scene's points of interest their highlights
    // while highlighting is on.
    void update(const platform::Event& frame);
    // Destroys the elements last first, each with its highlight, and removes the display group.
    // Safe to call twice.
    void destroy();
    bool destroyed() const { return destroyed_; }

  private:
    void build(const nlohmann::json& records);
    void addRecord(const nlohmann::json& record);
    void readDataRecord(const Element& element);
    bool hits(const Element& element, float x, float y, bool circles) const;
    void highlightPointsOfInterest();

    std::string folder_;
    platform::BaseDir base_;
    LayoutOwner* owner_;
    ElementServices* services_;
    platform::GroupPtr visual_;
    std::vector<ElementPtr> elements_;
    std::vector<ElementPtr> ignoredByCamera_;
    nlohmann::json data_;
    bool destroyed_ = false;
    // Expires with the layout, so a loop can tell that a call it made freed the layout.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace adventure
