/*
 * Shows the puzzles a page at a time on a fixed set of "hint" buttons, collected once in onLoad.
 * createPage gives each button a puzzle number and has its badge and preview rebuilt; buttons,
 * arrow keys and swipes all turn pages through it. Opening a puzzle hides the navigation, hands
 * the puzzle over and loads the popup, and the event of an overlay closing brings keys and
 * navigation back. Both ways out set `leaving_`, which blocks page turns, popups and new key
 * listening while the screen goes away.
 */
#include "adventure/scenes/frontend/hints/scene.h"

#include <cmath>

#include "adventure/adventureEvent.h"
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

// Both the element name of the page group and the tag of its slide transition; sliding() relies on
// the second use.
constexpr const char* kPageTag = "pageGroup";
constexpr const char* kPageCaptureTag = "pageGroupCapture";
constexpr const char* kPopup = "hintsPopup";

// A complete puzzle shows its total whatever its count says: 3 of 5 steps reads "3/5", but "5/5"
// once the puzzle is complete.
std::string progressText(int done, int total, bool complete, const char* separator) {
    const int shown = complete ? total : done;
    return std::to_string(shown) + separator + std::to_string(total);
}

}  // namespace

HintsScript::HintsScript() : Screen("hints") {
    // Taken once: page count and button numbers refer to this copy even if the game later rebuilds
    // its own list.
    puzzles_ = Callbacks::Game_GetPuzzles();
    Callbacks::Audio_StopAllSoundAreas();
}

HintsScript::~HintsScript() {
    // onDestroy has run by now in a running game; a script built without a scene has nothing.
    screenKeys().stop();
    // Does nothing after onDestroy, which has reset the id. The listener captures `this`, so it
    // must not outlive the script.
    if (bus_ && adventureListener_) bus_->removeListener(*adventureListener_);
}

void HintsScript::onLoad() {
    if (!scene) return;
    if (auto* rt = scene->services().runtime()) bus_ = &rt->events();
    if (bus_) {
        adventureListener_ = listenToAdventureEvents(*bus_, [this](const AdventureEvent& e) {
            // The closing of any overlay counts, not just that of the steps popup. A repeat does
            // no harm, as listenToKeys returns when the keys are already on.
            if (!e.is("overlayScene", "closed")) return;
            listenToKeys();
            showNavigationElements();
        });
    }
    listenToKeys();

    int k = 0;
    for (const auto& element : scene->getElements("hint")) {
        ++k;
        const json& index = element->field("index");
        // Without a whole-number `index` a button takes its place among the elements found,
        // counted from 1.
        buttons_.push_back({element, index.is_number_integer() ? index.get<int>() : k, 0, nullptr, nullptr});
    }
    const int perPage = puzzlesPerPage();
    const int count = static_cast<int>(puzzles_.size());
    // Rounds up: 7 puzzles on 3 buttons give (7 + 2) / 3 = 3 pages. A layout without buttons gives
    // 0 pages instead of a division by zero.
    totalPages_ = perPage > 0 ? (count + perPage - 1) / perPage : 0;
    if (perPage == 0 && count > 0)
        platform::debugLog("hints: the layout has no \"hint\" buttons; no puzzle shows");
    // createPage writes this flag, so the screen reopens on the page last shown. Anything but a
    // finite number leaves page 1, since such a value has no valid conversion to int.
    const json page = Callbacks::Game_GetFlag("FrontEnd_CurrentHintPage");
    // A page past the end (the puzzle list got shorter, another branch) shows the last one instead
    // of a page of hidden buttons.
    if (page.is_number() && std::isfinite(page.get<double>()))
        currentPage_ = std::clamp(static_cast<int>(page.get<double>()), 1, std::max(totalPages_, 1));

    const frontend::SlideSettings settings =
        frontend::readSlideSettings(*scene, "pageSlideTime", "pageSlideEasing");
    captureX_ = settings.captureX, captureY_ = settings.captureY;
    slideTime_ = settings.time, slideEasing_ = settings.easing;

    if (auto pageGroup = scene->getElement(kPageTag)) {
        if (auto* group = dynamic_cast<platform::Group*>(pageGroup->getVisual().get())) {
            // The holders go inside the page group because that group is what a page slide moves.
            for (const HintButton& button : buttons_)
                if (auto holder = companion(button, "Group"); holder && holder->getVisual())
                    group->insert(holder->getVisual());
        }
    }

    // No direction is given, so the first page appears without a slide.
    createPage(currentPage_);

    scene->hideElement("resume");
    if (Utils::truthy(Callbacks::Game_GetFlag("HintsLoadedFromGame"))) {
        scene->showElement("resume");
        scene->hideElement("previous");
    }
    Callbacks::Audio_PlaySoundArea("global");
    Callbacks::Audio_PlayMusicArea("global");
}

// Index 2 with the suffix "Tick" looks up "hint2Tick". A layout may leave out any companion, so
// callers test the result for null.
std::shared_ptr<Element> HintsScript::companion(const HintButton& button, const std::string& suffix) const {
    return scene ? scene->getElement("hint" + std::to_string(button.index) + suffix) : nullptr;
}

// The place counts along `buttons_` and is not the layout `index`; the two can differ.
platform::GroupPtr HintsScript::badge(int place) const {
    if (place < 1 || place > puzzlesPerPage()) return nullptr;
    return buttons_[static_cast<size_t>(place - 1)].overlay;
}

// No separate state is kept: a slide is running as long as a transition exists under the page tag.
bool HintsScript::sliding() const { return !Callbacks::Scene_GetTransition(kPageTag).is_null(); }

void HintsScript::createPage(int page, const std::optional<std::string>& direction) {
    // Tested before anything changes, so a refused turn leaves the page number, the flag and the
    // buttons in agreement.
    if (!scene || sliding()) return;
    auto pageGroup = scene->getElement(kPageTag);
    platform::ObjectPtr groupVisual = pageGroup ? pageGroup->getVisual() : nullptr;
    if (snapshot_) snapshot_->removeSelf(), snapshot_.reset();
    // Without a slide the snapshot would go at once: it is not taken at all.
    if (groupVisual && direction)
        snapshot_ = frontend::snapshotOf(*scene, *groupVisual, captureX_, captureY_);

    currentPage_ = page;
    Callbacks::Game_SetFlag("FrontEnd_CurrentHintPage", page);
    const int perPage = puzzlesPerPage();
    // With 6 buttons, page 2 asks for puzzles 7 to 12. Numbers past the end of the list are passed
    // on as well, and createHintButton hides those buttons.
    for (int i = 0; i < perPage; ++i)
        createHintButton(buttons_[static_cast<size_t>(i)], (page - 1) * perPage + i + 1);
    if (auto counter = scene->getElement("pageCountText"))
        // Without puzzles there is no page 1 to speak of.
        frontend::setText(*counter,
                          std::to_string(std::min(page, totalPages_)) + " of " + std::to_string(totalPages_));

    if (!direction || !groupVisual || !snapshot_) {
        if (snapshot_) snapshot_->removeSelf(), snapshot_.reset();
        return;
    }
    frontend::Slide slide{kPageTag, kPageCaptureTag, slideTime_, slideEasing_, captureX_, captureY_, true};
    frontend::startSlide(slide, *direction == "next", groupVisual, snapshot_);
}

void HintsScript::createHintButton(HintButton& button, int number) {
    // Buttons are reused from page to page, so the previous puzzle's badge and preview must go
    // first or they would stay on screen.
    if (button.overlay) button.overlay->removeSelf(), button.overlay.reset();
    if (button.preview) button.preview->removeSelf(), button.preview.reset();
    const bool exists = number >= 1 && number <= static_cast<int>(puzzles_.size());
    // Zero marks an empty button, which the touch and key code skip.
    button.puzzle = exists ? number : 0;
    auto tick = companion(button, "Tick");
    auto holder = companion(button, "Group");
    Element& element = *button.element;

    if (!exists) {
        element.hide();
        if (tick) tick->hide();
        if (holder) holder->hide();
        return;
    }
    Puzzle& puzzle = *puzzles_[static_cast<size_t>(number - 1)];
    element.show();
    fillPreview(button, number);
    if (tick) tick->hide();

    const int done = puzzle.getTotalCompletedSteps();
    const int total = static_cast<int>(puzzle.getTotalSteps());
    const bool complete = puzzle.isComplete();
    buildBadge(button, progressText(done, total, complete, "/"));
    for (const char* suffix : {"Text", "Text-shadow"})
        if (auto text = companion(button, suffix))
            frontend::setText(*text, progressText(done, total, complete, " / "));
    element.toFront();
    // The tick is raised after the button, so that among siblings it ends up on top of it.
    if (tick && complete) {
        tick->show();
        tick->toFront();
        // The badge's children turn transparent but the group stays, so badge() still finds it for
        // a solved puzzle.
        if (button.overlay)
            for (const auto& child : button.overlay->children()) child->setAlpha(0);
    }
    if (holder) holder->show();
}

// Each early return simply leaves the button without a preview; the badge and the texts do not
// depend on it.
void HintsScript::fillPreview(HintButton& button, int number) {
    auto previewElement = companion(button, "Preview");
    if (!previewElement || !previewElement->getVisual()) return;
    auto* rt = scene->services().runtime();
    if (!rt) return;
    const json branch = Callbacks::Branch_Get();
    const json suffix = Callbacks::Display_GetForcedSuffix();
    // Puzzle 12 gives "12.jpg", or "12-x.jpg" when the forced suffix is "-x".
    const std::string name =
        std::to_string(number) + (suffix.is_string() ? suffix.get<std::string>() : "") + ".jpg";
    // The branch name and the suffix come from data: they stay inside the previews' folder.
    auto relative = Utils::pathInside(
        branch.is_string() ? branch.get<std::string>() : Callbacks::Branch_GetDefaultBranchName(), name);
    if (!relative) {
        platform::debugLog("hints: no preview for a branch named " + branch.dump());
        return;
    }
    const std::string path = Callbacks::Game_GetLayoutsDirectory() + "frontEnd/hints/puzzles/" + *relative;
    const platform::ObjectPtr& frame = previewElement->getVisual();
    auto* parent = frame->parent();
    if (!parent) return;
    // The image is new and does not inherit the frame's scale, so the scale goes into its size: a
    // frame 200 wide at scale 0.5 needs an image 100 wide.
    auto image = rt->display().newImageRect(parent, path, frame->width() * frame->xScale(),
                                            frame->height() * frame->yScale());
    if (!image) return;  // the display says once which file is missing
    // Just above its frame, so that what the layout lays over the preview stays over it.
    const int at = parent->indexOf(frame.get());
    // A frame at index 3 puts the image at 4. A negative index means the frame was not found, and
    // the image stays where it was created.
    if (at >= 0) parent->insert(static_cast<size_t>(at) + 1, image);
    image->setPosition(frame->x(), frame->y());
    // Copied once; hiding or showing the frame later does not change the image.
    image->setVisible(frame->isVisible());
    button.preview = image;
}

// The badge hangs on the scene's visual and not on the button, so the centre of the button's
// bounds is converted to that group's coordinates and the contents are placed relative to it.
void HintsScript::buildBadge(HintButton& button, const std::string& text) {
    auto box = scene->getElement("numberBox");
    auto* rt = scene->services().runtime();
    auto bounds = button.element->getBounds();
    // Everything needed is checked before the group is created, so that no empty group is left
    // behind.
    if (!box || !rt || !bounds || !scene->getVisual()) return;
    const double w = Utils::number(box->field("width"), 0), h = Utils::number(box->field("height"), 0);
    auto& display = rt->display();
    auto overlay = display.newGroup(scene->getVisual().get());
    const platform::Point centre{(bounds->xMin + bounds->xMax) / 2, (bounds->yMin + bounds->yMax) / 2};
    const platform::Point local = scene->getVisual()->contentToLocal(centre.x, centre.y);
    overlay->setPosition(local.x, local.y);
    // Offsets from the button's centre to its top right corner. A 100 by 60 button with a 20 by 10
    // box gives 40 and -25, so the box ends at 50 and -30, the button's own edges.
    const float bx = static_cast<float>(bounds->width() / 2 - w / 2);
    const float by = static_cast<float>(-(bounds->height() / 2 - h / 2));
    const json path = box->field("path");
    if (auto file = Utils::pathInside("frontEnd/hints", Utils::text(path))) {
        if (auto image = display.newImageRect(overlay.get(), Callbacks::Game_GetLayoutsDirectory() + *file,
                                              static_cast<float>(w), static_cast<float>(h)))
            image->setPosition(bx, by);
    } else if (!path.is_null()) {
        platform::debugLog("hints: numberBox names no picture inside its folder: " + path.dump());
    }
    platform::TextOptions options;
    options.text = text;
    options.fontSize = 10;
    options.align = platform::TextAlign::Right;
    const json font = Callbacks::Fonts_GetFont("impact");
    if (font.is_string()) options.font = font.get<std::string>();
    auto label = display.newText(overlay.get(), options);
    // When the named font gives no label, a second try without a font name still shows the count.
    if (!label && !options.font.empty()) {
        options.font.clear();
        label = display.newText(overlay.get(), options);
    }
    if (label) label->setPosition(bx, by);
    button.overlay = overlay;
}

void HintsScript::showNextPage() {
    // Pages wrap round: with 3 pages, next on page 3 gives 1 and previous on page 1 gives 3. With
    // no pages there is nothing to turn to.
    if (leaving_ || sliding() || totalPages_ == 0) return;
    createPage(currentPage_ >= totalPages_ ? 1 : currentPage_ + 1, "next");
}

void HintsScript::showPreviousPage() {
    if (leaving_ || sliding() || totalPages_ == 0) return;
    createPage(currentPage_ <= 1 ? totalPages_ : currentPage_ - 1, "previous");
}

void HintsScript::displayPuzzle(int number) {
    // While the screen fades out for play a popup opened now would stay open over the room.
    if (leaving_ || number < 1 || number > static_cast<int>(puzzles_.size())) return;
    hideNavigationElements();
    // Must come before the popup is loaded, because the popup finds its puzzle through this flag.
    frontend::handOverPuzzle(number, *puzzles_[static_cast<size_t>(number - 1)]);
    Callbacks::Game_LoadFrontEndScene(kPopup, std::nullopt, true);
}

void HintsScript::showNavigationElements() {
    if (!scene) return;
    for (const char* name : {"previousPage", "nextPage", "pageCountText"}) scene->showElement(name);
    // Only one of the two comes back, although hideNavigationElements hides both.
    scene->showElement(Utils::truthy(Callbacks::Game_GetFlag("HintsLoadedFromGame")) ? "resume" : "previous");
}

void HintsScript::hideNavigationElements() {
    if (!scene) return;
    for (const char* name : {"previousPage", "nextPage", "pageCountText", "previous", "resume"})
        scene->hideElement(name);
}

PressResult HintsScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    if (name == "nextPage") {
        showNextPage();
    } else if (name == "previousPage") {
        showPreviousPage();
    } else if (name == "previous") {
        leaveToMenus();
    } else if (name == "resume") {
        resume();
    } else if (name != "hint") {
        return {};
    }
    // A hint button opens on the end of its touch, which is not a swipe (onElementTouch).
    return {true, std::nullopt};
}

void HintsScript::onElementTouch(Element& element, const platform::TouchEvent& event) {
    if (event.phase != "ended") return;
    // The swipe is judged before the element's name, so a swipe that begins on a hint button turns
    // the page instead of opening the puzzle.
    const int step = frontend::swipeStep(event.x - event.xStart);
    if (step > 0) return showNextPage();
    if (step < 0) return showPreviousPage();
    if (element.getName() != "hint") return;
    for (const HintButton& button : buttons_) {
        // All these buttons share the name "hint", so the touched one is found by comparing the
        // element itself.
        if (leaving_ || button.element.get() != &element || button.puzzle == 0) continue;
        // The keys come back when an overlay closes, through the listener set in onLoad.
        stopListeningToKeys();
        displayPuzzle(button.puzzle);
        return;
    }
}

bool HintsScript::onBackButtonPress() {
    // The popup takes the key while it is open.
    if (Callbacks::Game_IsOverlaySceneLoaded(kPopup)) return false;
    if (Utils::truthy(Callbacks::Game_GetFlag("HintsLoadedFromGame")))
        resume();
    else
        leaveToMenus();
    return false;
}

void HintsScript::leaveToMenus() {
    if (leaving_) return;
    // Set before the change of scene, so a second press meanwhile does nothing.
    leaving_ = true;
    go(Callbacks::Game_DoesFrontEndSceneExist("branchSelection") ? "branchSelection" : "mainMenu");
}

void HintsScript::resume() {
    if (leaving_ || !scene) return;
    leaving_ = true;
    Callbacks::Game_SetFlag("dialogue-conversationActive", false);
    platform::TransitionParams params;
    params.values["alpha"] = 0;
    params.time = frontend::transitionTime();
    params.onComplete = [this] { finishResume(); };
    // Without a transition onComplete would never run, so the resume is finished directly.
    if (!scene->newTransition(scene->getVisual(), std::move(params), "to", "hintsFadeOut")) finishResume();
}

void HintsScript::finishResume() {
    // A scene to resume that no longer exists (a renamed room, an imported slot) falls back to the
    // first scene: the player must not be kept on this screen.
    const json here = Callbacks::Game_GetCurrentSceneName();
    bool loaded = false;
    for (const json& next : {Callbacks::Game_GetSceneToLoadOnResume(),
                             Utils::member(Callbacks::Config_GetValue("game"), "initialScene")}) {
        if (!next.is_string()) continue;
        Callbacks::Game_LoadScene(next.get<std::string>());
        // Stops at the first scene that really replaced this one; otherwise the loop goes on to
        // the initial scene.
        if ((loaded = Callbacks::Game_GetCurrentSceneName() != here)) break;
    }
    if (!loaded) {
        platform::debugLog("hints: neither the scene to resume nor the initial scene loads; the hints stay");
        // Undoes what resume() did, as the fade has left the screen at alpha 0 and `leaving_`
        // would keep blocking it.
        leaving_ = false;
        if (scene && scene->getVisual()) scene->getVisual()->setAlpha(1);
        return;
    }
    // From here this screen is destroyed: only the facade is used.
    Callbacks::Audio_CrossfadeMusicAreas("frontend", "soundtrack", 1000.0);
    Callbacks::Hud_Show();
    // The pause that leaving play set is lifted as starting play lifts it, so that play time counts.
    if (auto game = Callbacks::Game_GetCurrentScene())
        game->services().announce("game", "resumed", json::object());
    Callbacks::Environment_Show();
    Callbacks::Audio_PlaySoundArea("game");
    Callbacks::Game_IsActive(true);
}

void HintsScript::listenToKeys() {
    // Returning when the keys are already on makes repeated calls harmless, and a screen on its
    // way out must not take keys again.
    if (!scene || keys().navigates() || leaving_) return;
    frontend::ScreenKeys::Options keys;
    // A function and not a fixed list, so that it reads the buttons as they are when asked, after
    // page turns too.
    keys.targets = [this] {
        std::vector<frontend::KeyTarget> targets;
        for (const HintButton& button : buttons_) {
            if (button.puzzle == 0 || !button.element->isVisible().value_or(false)) continue;
            targets.push_back(frontend::elementTarget(
                "hint" + std::to_string(button.index), button.element,
                [this, number = button.puzzle] {
                    if (leaving_) return;
                    stopListeningToKeys();
                    displayPuzzle(number);
                },
                scene->getVisual()));
        }
        for (auto& target :
             frontend::sceneTargets(*scene, {"previousPage", "nextPage", "previous", "resume"}))
            targets.push_back(std::move(target));
        return targets;
    };
    keys.onArrow = [this](int step) { step > 0 ? showNextPage() : showPreviousPage(); };
    screenKeys().start(*scene, std::move(keys));
}

// Escape stays the back key while the hint buttons rest (the steps popup is opening).
void HintsScript::stopListeningToKeys() { defaultKeys(); }

void HintsScript::onDestroy() {
    Callbacks::Game_SetFlag("HintsLoadedFromGame", false);
    screenKeys().stop();
    if (bus_ && adventureListener_) bus_->removeListener(*adventureListener_);
    // Tells the destructor that the listener has already been removed.
    adventureListener_.reset();
    // Badges and previews were created by this script and not by the layout, so it removes them
    // itself.
    for (HintButton& button : buttons_) {
        if (button.overlay) button.overlay->removeSelf(), button.overlay.reset();
        if (button.preview) button.preview->removeSelf(), button.preview.reset();
    }
    if (snapshot_) snapshot_->removeSelf(), snapshot_.reset();
}

}  // namespace adventure
