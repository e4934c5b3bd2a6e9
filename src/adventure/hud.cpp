/*
 * Binds the HUD to its overlay scene, loading that scene when it is not open yet, then reads its
 * settings and data and follows game events to keep the branch data and the tooltips current. The
 * scene is held only weakly, so the operations on it lock it first and do nothing once it is gone.
 * Text speed and the camera switch live in game flags, not in this object. The show timer and the
 * event listener both capture this object, so the destructor must end them.
 */
#include "adventure/hud.h"

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/managers/branch/branchData.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;

namespace {
constexpr const char* kHudDataFile = "game/content/data/hud.dat";
constexpr const char* kDefaultLayout = "adventure/scenes/hud";
constexpr const char* kScript = "adventure/scenes/hud/scene";
}  // namespace

Hud::Hud(Game& game) : game_(game) {
    std::shared_ptr<Scene> scene = game_.getOverlayScene("hud");
    if (!scene) {
        // A string is appended to the layouts directory; any other value selects the default
        // folder. The script is the same for both, so a layout setting changes only the folder.
        const json& layout = Utils::member(game_.getConfig().getValue("hud"), "layout");
        std::string folder = layout.is_string()
                                 ? Callbacks::Game_GetLayoutsDirectory() + layout.get<std::string>()
                                 : kDefaultLayout;
        scene = game_.loadOverlayScene("hud", std::nullopt, folder, std::string(kScript));
    }
    scene_ = scene;
    if (scene && Utils::member(game_.getConfig().game(), "camera").is_null()) {
        scene->hideElement("camera");
        scene->hideElement("photoAlbum");
    }
    const json& hud = game_.getConfig().getValue("hud");
    if (hud.is_object()) config_ = hud;
    // The bars' y positions are read before stopCinematic() is called below. A bar without a
    // visual adds no entry, so the positions line up with the bars that have one.
    if (scene)
        for (const auto& bar : scene->getElements("blackBar"))
            if (bar->getVisual()) blackBarPositions_.push_back(bar->getVisual()->y());
    fadeNavigationsButtons(std::nullopt, 1, std::nullopt);
    stopCinematic();
    allData_ = Utils::readInJson(game_.files(), kHudDataFile);
    if (!allData_.is_object()) allData_ = json::object();
    rebuildData();
    listener_ = listenToAdventureEvents(game_.events(), [this](const AdventureEvent& e) {
        if (e.is("branch", "set")) rebuildData();
        // Opening or closing an overlay may be the first use a tooltip waits for.
        if (e.is("overlayScene", "loaded") || e.is("overlayScene", "closed")) updateTooltipVisibility();
    });
}

Hud::~Hud() {
    if (showTimer_) game_.runtime().timers().cancel(*showTimer_);
    game_.events().removeListener(listener_);
}

// Starts from the complete data each time, so what an earlier branch contributed does not carry
// over into the next.
void Hud::rebuildData() { data_ = branchData::merged(allData_, game_.currentBranch()); }

platform::GroupPtr Hud::visual() const {
    auto s = scene();
    return s ? s->getVisual() : nullptr;
}

void Hud::hide() {
    disableInput();
    // Without the cancel, a show() still waiting out its delay would bring the HUD back after this
    // call. The reset stops isShown() from counting it.
    if (showTimer_) game_.runtime().timers().cancel(*showTimer_), showTimer_.reset();
    if (auto s = scene()) s->hide();
}

void Hud::show() {
    enableInput();
    auto& timers = game_.runtime().timers();
    // A repeated show() restarts the wait: calls at 0 and 30 ms make the HUD appear once, at 80
    // ms. Input is enabled from the first call.
    if (showTimer_) timers.cancel(*showTimer_);
    showTimer_ = timers.performWithDelay(kShowDelay, [this](const platform::TimerEvent&) {
        showTimer_.reset();
        if (auto s = scene()) s->show();
    });
}

bool Hud::isShown() const {
    auto v = visual();
    return showTimer_.has_value() || (v && v->isVisible());
}

void Hud::setTextSpeed(double speed) { game_.setFlag("hud-textSpeed", speed); }

double Hud::getTextSpeed() const {
    const json flag = game_.getFlag("hud-textSpeed");
    if (flag.is_number()) {
        // Only an exact match is accepted: 1 gives 1, while 1.5 or a flag that is not a number
        // gives 2.
        double v = flag.get<double>();
        if (v == 0.5 || v == 1 || v == 2) return v;
    }
    return 2;  // slow is the default, and a value that is none of the speeds reads as it
}

void Hud::enableCamera() { game_.setFlag("hud-cameraDisabled", false); }
void Hud::disableCamera() { game_.setFlag("hud-cameraDisabled", true); }
json Hud::cameraDisabled() const { return game_.getFlag("hud-cameraDisabled"); }

void Hud::disableInput() {
    if (auto s = scene()) s->disableInput();
}

void Hud::enableInput() {
    if (auto s = scene()) s->enableInput();
}

void Hud::setElementsVisible(const std::string& name, bool visible) {
    auto s = scene();
    if (!s) return;
    for (const auto& e : s->getElements(name))
        if (e->getVisual()) e->getVisual()->setVisible(visible);
}

// With a time, each button gets its own transition. Without one the alpha jumps, now or when the
// delay ends: no time, alpha 0 and delay 200 make the buttons vanish at 200 ms. Buttons the layout
// lacks are passed over.
void Hud::fadeNavigationsButtons(Time time, double alpha, Time delay) {
    auto s = scene();
    if (!s) return;
    std::vector<platform::ObjectPtr> buttons;
    for (const char* name : {"left", "right", "back"})
        if (auto e = s->getElement(name); e && e->getVisual()) buttons.push_back(e->getVisual());
    auto& rt = game_.runtime();
    if (time) {
        for (auto& b : buttons) {
            platform::TransitionParams p;
            p.values["alpha"] = alpha;
            p.time = *time;
            p.delay = delay.value_or(0);
            rt.transitions().to(b, std::move(p));
        }
        return;
    }
    // Holds weak handles because a button may be gone when a delayed call runs, and does not
    // capture this because that timer's id is not kept for cancelling.
    auto apply = [buttons = std::vector<platform::Handle<>>(buttons.begin(), buttons.end()), alpha] {
        for (auto& h : buttons)
            if (auto b = h.lock()) b->setAlpha(static_cast<float>(alpha));
    };
    if (delay)
        rt.timers().performWithDelay(*delay, [apply](const platform::TimerEvent&) { apply(); });
    else
        apply();
}

}  // namespace adventure
