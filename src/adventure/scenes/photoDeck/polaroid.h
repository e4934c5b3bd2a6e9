#pragma once
// One photo of the current save slot as a polaroid print: the photo with its newest notes layer,
// a frame, a caption, a time stamp, footer and header buttons and a darkness layer. The deck
// places and scales it by position; the primary one can be maximised to draw on, or popped out
// over the rooms to be moved, resized and rotated.
//
// Made through create (its listeners hold it weakly); the deck owns strip polaroids, a popped-out
// one owns itself until it is closed. Every operation does nothing once destroyed.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adventure/scenes/photoDeck/dropdownMenu.h"
#include "adventure/scenes/photoDeck/polaroidParams.h"
#include "platform/core/types.h"
#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/shapes.h"
#include "platform/display/text.h"

namespace adventure {

class Polaroid : public std::enable_shared_from_this<Polaroid> {
  public:
    static std::shared_ptr<Polaroid> create(PolaroidParams params);
    ~Polaroid();
    Polaroid(const Polaroid&) = delete;
    Polaroid& operator=(const Polaroid&) = delete;

    // Scale and darkness at a distance d from the content centre, for a content width w.
    struct Placement {
        double scale, darkness;
    };
    static Placement placementAt(double d, double w, int photosOnScreen, double minScale, double maxScale);
    // The smallest scale a resize leaves a popped-out polaroid at.
    static constexpr double kMinPoppedOutScale = 0.05;
    // The photo's newest notes layer among `names`: same timestamp, greatest saving time as text,
    // the first listed of equals.
    static std::optional<std::string> currentNotesName(const std::vector<std::string>& names,
                                                       const std::string& photoName);

    // Placement by the deck.
    platform::GroupPtr getVisual() const;
    std::optional<float> getScale() const;
    void setScale(float s);
    std::optional<float> getPosition() const;  // x
    void setPosition(float x, float y);
    void toFront();
    void toBack();
    void setDarkness(float a);
    void adjustForPosition();
    void setAsPrimary(bool primary);
    bool isPrimary() const { return isPrimary_; }
    std::optional<float> x0;  // the deck's drag reference: x when the current drag began

    const std::string& getFilename() const { return params_.filename; }
    const std::string& getTimestamp() const { return timestamp_; }
    int getIndex() const { return params_.photoIndex; }
    bool isLocked() const { return params_.isLocked; }
    std::optional<int> getPolaroidIndex() const { return params_.polaroidIndex; }
    std::optional<std::string> getNotesFilename() const;
    const PolaroidParams& params() const { return params_; }
    void destroy();
    bool isDestroyed() const { return destroyed_; }

    // Maximise and drawing.
    void maximise();
    void minimise();
    bool isMaximised() const { return isMaximised_; }
    bool isScaling() const { return isScaling_; }
    void saveNotes();
    // fromClear: one undo step (the unsaved strokes, else the newest saved layer); otherwise every
    // notes layer of the photo goes.
    void deleteNotes(bool fromClear);
    size_t unsavedStrokes() const { return points_.size() + lines_.size(); }
    platform::Color brushColour() const;
    double brushScale() const { return brushScale_; }
    DropdownMenu* brushSizeMenu() const { return brushSizeMenu_.get(); }
    DropdownMenu* paletteMenu() const { return paletteMenu_.get(); }

    // Pop-out.
    void popout();
    void markAsPoppedOut();
    bool isPoppedOut() const { return isPoppedOut_; }
    void focus();
    void startMoving();
    void stopMoving();
    bool isMoving() const { return isMoving_; }
    void startResizing();
    void stopResizing();
    bool isResizing() const { return isResizing_; }
    void startRotating();
    void stopRotating();
    bool isRotating() const { return isRotating_; }

    // Input: the group's own handlers, and the per-frame step of a popped-out polaroid.
    bool touch(const platform::TouchEvent& e);
    bool tap(const platform::TouchEvent& e);
    void enterFrame();
    // The keyboard's form of resize and rotate, for a popped-out polaroid under the mouse pointer:
    // Ctrl+Up and Ctrl+Down grow and shrink it by a tenth, Ctrl+Left and Ctrl+Right turn it.
    static constexpr double kKeyTurn = 15, kKeyGrowth = 1.1;
    bool key(const std::string& name, bool ctrl);

    // For deletion and export by the deck. Button ids: "delete", "edit", "popout", "clear" (the
    // footer's), "export", "focus", "resize", "rotate", "move", "locked", "close", "headerClear",
    // "palette", "brush"; null when the polaroid has no such button.
    platform::ObjectPtr button(const std::string& id) const;
    // The large icon over the photo that shows while its gesture runs ("move", "resize", "rotate").
    platform::ObjectPtr overlayIcon(const std::string& id) const;
    // The photo's on-screen rectangle in the polaroid's own coordinates.
    platform::Rect photoRect() const;
    platform::ObjectPtr photoImage() const { return image_; }
    platform::ObjectPtr notesImage() const { return notes_; }
    platform::GroupPtr canvas() const { return canvas_; }
    platform::ObjectPtr backImage() const { return polaroidBack_; }
    platform::ObjectPtr back() const { return back_; }
    platform::ObjectPtr darkness() const { return front_; }
    std::shared_ptr<platform::TextObject> caption() const { return sceneText_; }
    std::shared_ptr<platform::TextObject> timeStamp() const { return timeText_; }
    bool isDeleting() const { return deleting_; }
    void markDeleting() { deleting_ = true; }  // double taps are ignored from now on
    // Removes the photo, notes, canvas and group (a deletion's slide has ended).
    void removeVisual();
    // The popup this polaroid's delete or lock button asked for ("deletePhotoPopup" or
    // "photoLockedPopup"), until the deck reports its answer with popupAnswered. Destroying the
    // polaroid meanwhile closes that popup and enables the deck again; another polaroid going
    // (a strip that coasts on and wraps) leaves both alone.
    const std::optional<std::string>& awaitedPopup() const { return awaitedPopup_; }
    void popupAnswered() { awaitedPopup_.reset(); }
    // Runs when the polaroid is destroyed (the deck stops listening for its popups' answers).
    void whenDestroyed(std::function<void()> fn) { onDestroyed_.push_back(std::move(fn)); }

  private:
    explicit Polaroid(PolaroidParams params);
    struct Button {
        std::string id;
        std::shared_ptr<platform::ImageObject> image;
        std::shared_ptr<platform::RectObject> touchRect;  // header buttons only
        std::shared_ptr<platform::ImageObject> overlay;   // resize, rotate and move
        float heldAlpha = 0.5f;
    };
    void build();
    void buildFrame(float w, float h);
    void buildTexts(float w, float h);
    void buildButtons(float w, float h);
    Button* addButton(const std::string& id, const std::string& image, bool header, float scale);
    void showButton(const std::string& id, bool shown);
    bool buttonTouch(const std::string& id, const platform::TouchEvent& e);
    void buttonAction(const std::string& id);
    void createImage();
    void createNotes();
    void dot(float x, float y);
    void line(float x0, float y0, float x1, float y1);
    bool draw(const platform::TouchEvent& e);
    bool move(const platform::TouchEvent& e);
    void feedGesture(const platform::TouchEvent& e);
    void toggleMenu(bool palette);
    void fadeOverlay(const std::string& id, bool show);
    void removeNotesLayer();
    void freshCanvas();

    PolaroidParams params_;
    nlohmann::json config_;
    std::string contentDir_, timestamp_;
    float headerHeight_ = 0, xBuffer_ = 0, yBuffer_ = 0, polaroidScale_ = 0.9f;
    int brushColour_ = 1;
    double brushScale_ = 1;
    bool isPrimary_ = false, isMaximised_ = false, isScaling_ = false, isPoppedOut_ = false,
         deleting_ = false, destroyed_ = false, minimising_ = false;
    bool isMoving_ = false, isResizing_ = false, isRotating_ = false;
    std::optional<std::string> currentNotesPath_, awaitedPopup_;

    platform::GroupPtr visual_, canvas_;
    platform::ObjectPtr back_, polaroidBack_, imageShadow_, image_, notes_, front_;
    std::shared_ptr<platform::TextObject> sceneText_, timeText_;
    std::map<std::string, Button> buttons_;
    std::vector<platform::ObjectPtr> points_, lines_;
    std::map<int, platform::Point> prevTouch_;  // by touch: two fingers draw two strokes
    bool drawingFocus_ = false, movingFocus_ = false;
    std::optional<platform::Point> moveStart_;  // the group's x0, y0
    std::optional<float> preScaleScale_, preScalePosition_;
    std::unique_ptr<DropdownMenu> brushSizeMenu_, paletteMenu_;
    std::optional<platform::Point> scalingTargetA_, scalingTargetB_, rotationTargetA_, rotationTargetB_;
    std::optional<double> scaleDistance0_, scale0_, rotation0_;
    std::string heldButton_;  // the button that holds the touch focus
    uint64_t touchListener_ = 0, tapListener_ = 0;
    uint64_t frameListener_ = 0, keyListener_ = 0, mouseListener_ = 0;
    std::optional<platform::Point> pointer_;  // where the mouse pointer was last, in content units
    std::vector<std::function<void()>> onDestroyed_;
};

}  // namespace adventure
