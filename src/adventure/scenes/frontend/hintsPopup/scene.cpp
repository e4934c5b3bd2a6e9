/*
 * Shows a puzzle's steps one at a time and slides between them. Buttons, arrow keys and swipes all
 * end in press(), which clears the revealed hint, moves by one step and then refreshes the arrow
 * buttons. displayStep does the real work: it captures the old look, rewrites the texts and the
 * tick, and starts the slide. The running transition itself serves as the lock against a second
 * move. The handed-over puzzle is taken in onLoad and cleared again on close and on destruction.
 */
#include "adventure/scenes/frontend/hintsPopup/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/puzzle.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/hints/handOver.h"
#include "adventure/scenes/frontend/hints/slide.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using nlohmann::json;

namespace {

constexpr const char* kStepTag = "stepGroup";
constexpr const char* kStepCaptureTag = "stepGroupCapture";

// The translation of a key, or the text itself when it is none.
std::string languageText(const std::string& keyOrText) {
    const json text = Callbacks::Language_GetString(keyOrText);
    return text.is_string() ? text.get<std::string>() : keyOrText;
}

}  // namespace

HintsPopupScript::~HintsPopupScript() { stopListeningToKeys(); }

// Gives 0 without a puzzle, so nextStep() refuses to move and updateButtonVisibility() hides both
// arrows.
int HintsPopupScript::totalSteps() const { return puzzle_ ? static_cast<int>(puzzle_->getTotalSteps()) : 0; }

void HintsPopupScript::onLoad() {
    if (!scene) return;
    scene->hideElement("tick");
    puzzle_ = frontend::handedOverPuzzle();
    if (!puzzle_) platform::debugLog("hintsPopup: no puzzle was handed over; the popup shows no step");
    currentStep_ = 1;
    // The slide settings are kept in members because later displayStep calls need them; the first
    // call below has no direction and so does not slide.
    const frontend::SlideSettings settings =
        frontend::readSlideSettings(*scene, "stepSlideTime", "stepSlideEasing");
    captureX_ = settings.captureX, captureY_ = settings.captureY;
    slideTime_ = settings.time, slideEasing_ = settings.easing;
    displayStep(1);
    updateButtonVisibility();
}

void HintsPopupScript::onActivate() {
    Screen::onActivate();
    if (!scene) return;
    frontend::ScreenKeys::Options keys;
    keys.names = {"previousStep", "showSubstep", "nextStep", "close"};
    keys.onArrow = [this](int step) { press(step > 0 ? "nextStep" : "previousStep"); };
    screenKeys().start(*scene, std::move(keys));
}

// There is no flag of its own for this: the slide counts as running as long as a transition is
// registered under the group's tag, which startSlide's completion callback cancels.
bool HintsPopupScript::sliding() const { return !Callbacks::Scene_GetTransition(kStepTag).is_null(); }

// Steps count from 1. A call during a slide is dropped whole, so currentStep_ and the texts on
// screen stay in agreement. Without a direction the contents change in place.
void HintsPopupScript::displayStep(int step, const std::optional<std::string>& direction) {
    if (!scene || sliding()) return;
    auto group = scene->getElement(kStepTag);
    platform::ObjectPtr groupVisual = group ? group->getVisual() : nullptr;
    // A leftover picture from an earlier slide goes first, so that at most one is held. The new
    // one has to be taken before the texts below change, as it must show the old step.
    if (snapshot_) snapshot_->removeSelf(), snapshot_.reset();
    // Without a slide the snapshot would go at once: it is not taken at all.
    if (groupVisual && direction)
        snapshot_ = frontend::snapshotOf(*scene, *groupVisual, captureX_, captureY_);

    currentStep_ = step;
    const std::string line = languageText("FrontEnd_Hints_Step") + " " + std::to_string(step);
    for (const char* name : {"stepIndexText", "stepIndexText-shadow"})
        if (auto text = scene->getElement(name)) frontend::setText(*text, line);
    if (auto caption = scene->getElement("stepCaptionText"))
        frontend::setText(*caption, languageText(puzzle_ ? puzzle_->getStepText(step).value_or("") : ""));

    const bool done = puzzle_ && puzzle_->isStepComplete(step);
    // A step of type None gets no tick even when it counts as complete; there is nothing in it for
    // the player to do.
    const bool pureHint =
        puzzle_ && puzzle_->getStepType(step) == std::optional<std::string>(Puzzle::Step::None);
    if (done && !pureHint)
        scene->showElement("tick");
    else
        scene->hideElement("tick");

    // Hidden first and shown again if this step has a substep, so the button of the step before
    // does not linger.
    scene->hideElement("showSubstep");
    if (puzzle_ && puzzle_->hasSubstep(step)) {
        scene->showElement("showSubstep");
        if (auto button = scene->getElement("showSubstep"))
            frontend::setText(
                *button,
                languageText(puzzle_->getSubstepButtonText(step).value_or("FrontEnd_Hints_RevealSubstep")));
    }

    // Covers a plain change as well as a failed capture: the new contents are already in place, so
    // leaving here skips just the animation.
    if (!direction || !groupVisual || !snapshot_) {
        if (snapshot_) snapshot_->removeSelf(), snapshot_.reset();
        return;
    }
    // Through the facade, so owned by the hints screen beneath; onDestroy cancels them.
    frontend::Slide slide{kStepTag, kStepCaptureTag, slideTime_, slideEasing_, captureX_, captureY_, false};
    frontend::startSlide(slide, *direction == "next", groupVisual, snapshot_);
}

void HintsPopupScript::nextStep() {
    // No wrap-around: with 3 steps, a call at step 3 does nothing, while one at step 2 shows step
    // 3.
    if (sliding() || currentStep_ >= totalSteps()) return;
    displayStep(currentStep_ + 1, "next");
}

void HintsPopupScript::previousStep() {
    if (sliding() || currentStep_ <= 1) return;
    displayStep(currentStep_ - 1, "previous");
}

void HintsPopupScript::updateButtonVisibility() {
    if (!scene) return;
    if (currentStep_ >= totalSteps())
        scene->hideElement("nextStep");
    else
        scene->showElement("nextStep");
    if (currentStep_ <= 1)
        scene->hideElement("previousStep");
    else
        scene->showElement("previousStep");
}

void HintsPopupScript::revealSubstep(int step) {
    if (!scene || !puzzle_) return;
    // A missing substep or caption element leaves the screen as it is.
    auto substep = puzzle_->getSubstep(step);
    auto caption = scene->getElement("substepCaptionText");
    if (substep && caption) frontend::setText(*caption, languageText(*substep));
}

void HintsPopupScript::hideSubstep() {
    if (!scene) return;
    if (auto caption = scene->getElement("substepCaptionText")) frontend::setText(*caption, "");
}

void HintsPopupScript::press(const std::string& name) {
    if (name == "nextStep" || name == "previousStep") {
        // The revealed hint belongs to the step being left, so it is emptied before the move. The
        // arrows are refreshed afterwards because they depend on the new currentStep_.
        hideSubstep();
        name == "nextStep" ? nextStep() : previousStep();
        updateButtonVisibility();
    } else if (name == "showSubstep") {
        revealSubstep(currentStep_);
    } else if (name == "close") {
        close();
    }
}

PressResult HintsPopupScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    if (name != "nextStep" && name != "previousStep" && name != "showSubstep" && name != "close") return {};
    press(name);
    return {true, std::nullopt};
}

void HintsPopupScript::onElementTouch(Element&, const platform::TouchEvent& event) {
    if (event.phase != "ended") return;
    // swipeStep turns the horizontal distance from touch start to end into a direction; a result
    // of 0 changes nothing.
    const int step = frontend::swipeStep(event.x - event.xStart);
    if (step > 0) press("nextStep");
    if (step < 0) press("previousStep");
}

void HintsPopupScript::close() {
    frontend::clearHandedOverPuzzle();
    closeSelf();
}

bool HintsPopupScript::onBackButtonPress() {
    close();
    return true;
}

void HintsPopupScript::stopListeningToKeys() { screenKeys().stop(); }

void HintsPopupScript::onDestroy() {
    // The transitions belong to the scene beneath and would outlive the popup, still moving its
    // group, so they are stopped before the snapshot is removed.
    Callbacks::Scene_CancelTransition(kStepTag);
    Callbacks::Scene_CancelTransition(kStepCaptureTag);
    if (snapshot_) snapshot_->removeSelf(), snapshot_.reset();
    stopListeningToKeys();
    // The hand-over lives only while the popup is open, however it closes.
    frontend::clearHandedOverPuzzle();
}

}  // namespace adventure
