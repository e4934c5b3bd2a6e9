#pragma once
// One piece of a scene built from a layout record: a hotspot, a picture, a text, a button ...
// Every key of the record is a field of the element (read with `field`, changed with `setField`),
// so a script changes what a press does by setting a field. An element owns at most one display
// object; a kind that cannot build one leaves it absent and the element stays in its layout.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "adventure/elements/hudMessageRecord.h"
#include "platform/core/events.h"
#include "platform/core/files.h"
#include "platform/core/timers.h"
#include "platform/core/transitions.h"
#include "platform/display/object.h"

namespace platform {
class Runtime;
}

namespace adventure {

class Layout;
class ElementServices;

// The fourteen type strings of the layout file.
namespace ElementType {
inline constexpr const char* Blank = "blank";
inline constexpr const char* Image = "image";
inline constexpr const char* Shape = "shape";
inline constexpr const char* Button = "button";
inline constexpr const char* ToggleButton = "toggleButton";
inline constexpr const char* Label = "label";
inline constexpr const char* Group = "group";
inline constexpr const char* Sprite = "sprite";
inline constexpr const char* TextField = "textField";
inline constexpr const char* TextBox = "textBox";
inline constexpr const char* WebView = "webView";
inline constexpr const char* Emitter = "emitter";
inline constexpr const char* Animation = "animation";
inline constexpr const char* FrameAnim = "frameAnim";
}  // namespace ElementType

// Where an element is built: its layout (may be null), the services it calls, the scene folder
// and the base directory of that folder's files.
struct ElementContext {
    Layout* layout = nullptr;
    ElementServices* services = nullptr;  // null: defaultElementServices()
    std::string folder;
    platform::BaseDir base = platform::BaseDir::Resource;
};

class Element : public std::enable_shared_from_this<Element> {
  public:
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // Fields: the record's keys (plus `scenePath` and `sceneBaseDir`, added when built).
    const nlohmann::json& getData() const { return record_; }
    nlohmann::json& data() { return record_; }
    const nlohmann::json& field(const std::string& key) const;
    bool hasField(const std::string& key) const { return !field(key).is_null(); }
    void setField(const std::string& key, nlohmann::json value);
    std::string getName() const;
    const std::string& getType() const { return type_; }
    nlohmann::json getTabIndex() const { return field("tabIndex"); }
    nlohmann::json getTabHighlight() const { return field("tabHighlight"); }

    Layout* owner() const { return owner_; }
    ElementServices& services() const { return *services_; }
    const platform::ObjectPtr& getVisual() const { return visual_; }

    // Input. Each answers whether the event was consumed.
    virtual bool touch(const platform::TouchEvent& event);
    virtual bool tap(const platform::TouchEvent& event);
    // The press: the scene script first, then the record's navigation, pick-up and line.
    bool press();
    void longPress();
    virtual bool cursor(const platform::Event& event);

    // Display. Without a display object these do nothing and the queries answer nothing.
    std::optional<bool> isVisible() const;
    void hide();
    void show();
    void toFront();
    // Content coordinates (not centre offsets).
    std::optional<platform::Point> getPosition() const;
    void setPosition(float x, float y);
    virtual std::optional<platform::Rect> getBounds() const;

    // The keyframe animation that `visual.animation` names in "data/animations.dat"; null when
    // the record names none or the file lacks it.
    const nlohmann::json& animation() const { return animation_; }

    // The highlight that marks the element while it is a point of interest; it lies on the stage.
    const platform::ObjectPtr& poiHighlight() const { return poiHighlight_; }
    void setPoiHighlight(platform::ObjectPtr highlight) { poiHighlight_ = std::move(highlight); }
    void removePoiHighlight();

    // The mask that `visual.mask` names, from "images/masks/" of the content; null without one.
    void createMask();
    void removeMask();
    const platform::MaskPtr& mask() const { return mask_; }

    // The named shader effect on the fill of an image element; other elements ignore it. The
    // parameters, a record, are laid over the effect's own.
    void applyEffect(const std::string& name, const nlohmann::json& parameters = nullptr);
    // A physics body of that type ("static", "dynamic", "kinematic") with the options on the
    // display object; nothing without a type, a display object or physics running.
    void applyPhysics(const nlohmann::json& bodyType, const nlohmann::json& options = nullptr);

    // Effects scripts and rooms call. Each does nothing without a display object, except the stops.
    void translate(float dx, float dy);
    // Both scales to 1 (in) or to nearly 0 (out) by a transition of the current scene.
    void scaleIn(double timeMs, std::function<void()> onComplete = {});
    void scaleOut(double timeMs, std::function<void()> onComplete = {});
    // Alpha 1 and 0.01 in turn, each for the interval, until stopped; the alpha stays as it was last.
    void startFlashing(double intervalMs = 0);
    void stopFlashing();
    bool flashing() const { return flashingTimer_.has_value(); }
    // Jitters the position every `everyFrames` frames for the duration, then puts it back; false
    // while an earlier shake's duration still runs.
    bool shake(double durationMs = 60, platform::Point amplitude = {2, 2}, int everyFrames = 2);
    // Fades between the range's ends for ever; `time` is milliseconds or {min, max}, each fade
    // taking a fresh random time in it; `alphaRange` is {min, max} (0 and 1 when absent).
    void startFadingInAndOut(const nlohmann::json& time = nullptr,
                             const nlohmann::json& alphaRange = nullptr);
    // Ends the keyframe animation for good.
    void stopAnimation();
    bool animationStopped() const { return animationStopped_; }

    // Per-frame step while the scene is active.
    virtual void update(const platform::Event& frame);
    // Takes the element down; the layout destroys its elements last first.
    virtual void destroy();
    bool destroyed() const { return destroyed_; }

  protected:
    Element(std::string type, nlohmann::json record, const ElementContext& context);
    // The shared construction steps around a kind's own: positions, then display set-up.
    void preInit();
    void postInit();
    void setVisual(platform::ObjectPtr visual) { visual_ = std::move(visual); }
    platform::Runtime* runtime() const;
    const nlohmann::json& visualRecord() const;
    // The record's `visual` when it is an object, for kinds that write resolved values back.
    nlohmann::json* visualRecordPtr();
    const std::string& folder() const { return folder_; }
    platform::BaseDir baseDir() const { return base_; }
    std::string language() const;
    // Touch focus of the stage for touch `id` (null releases it).
    void setFocus(const platform::ObjectPtr& object, int id);
    // Listens to "cursor" runtime events until destroyed.
    void listenToCursor();
    // Installs the element as touch and tap listener of `object`.
    void listenToTouches(const platform::ObjectPtr& object);
    // The scene guard: a layout with an active scene.
    bool sceneActive() const;
    // A point inside the element for the cursor and the circle hit test.
    bool containsPoint(float x, float y) const;

    friend class Layout;

  private:
    void readAnimation();
    bool debugDrag(const platform::TouchEvent& event);
    void showMessage(const HudMessageRecord& message);
    void runActions();
    void showLine(const nlohmann::json& line, const platform::ObjectPtr& icon);
    void applyColours();
    void applyDisplayProperties();
    void scaleTo(double scale, double timeMs, std::function<void()> onComplete);
    void fadeStep(bool in, double minMs, double maxMs, double alphaMin, double alphaMax);
    void startAnimation();
    void startAnimationLoop();
    void applyKeyframe(size_t index);
    void cancelAnimationTimers();
    void stopEffects();

    std::string type_;
    nlohmann::json record_;
    Layout* owner_;
    ElementServices* services_;
    std::string folder_;
    platform::BaseDir base_;
    platform::ObjectPtr visual_;
    nlohmann::json animation_;
    platform::ObjectPtr poiHighlight_;
    std::optional<platform::ListenerId> cursorListener_;
    bool destroyed_ = false;
    bool isFocus_ = false;
    std::optional<float> preDragAlpha_;
    float dragStartX_ = 0, dragStartY_ = 0;
    // Effects: the pending flashing step, the shake's timers and frame listener, the running fade.
    std::optional<platform::TimerId> flashingTimer_;
    std::optional<platform::TimerId> shakeDurationTimer_, shakeStopTimer_;
    std::optional<platform::ListenerId> shakeFrameListener_;
    std::optional<platform::TransitionId> fadeTransition_;
    // Keyframe animation: the start timer, the pending keyframe timers of the running loop (absent
    // once the element is taken down, so that no further loop is scheduled).
    std::optional<platform::TimerId> animationTimer_;
    std::optional<std::vector<platform::TimerId>> animTimers_;
    bool animationStopped_ = false;
    platform::MaskPtr mask_;
};

using ElementPtr = std::shared_ptr<Element>;

// Builds the element of a type string; null for a type that no kind answers to.
ElementPtr makeElement(const std::string& type, nlohmann::json record, const ElementContext& context);

}  // namespace adventure
