/*
 * Joins a script to a layout and steers both through one lifecycle: create builds and loads,
 * activate opens the gate for input and frames, deactivate closes it, and destroy takes everything
 * apart. Input and game events pass through forwarders that check the active flag and then run the
 * script hook while holding a reference to the scene. A hook may destroy the scene it runs in, so
 * code that continues after a hook tests the destroyed flag or the script and layout pointers
 * again. Timers and transitions go through keyed collections that destroy cancels as a whole. Tab
 * navigation, points of interest and sound areas are worked out from layout fields and from
 * answers of the services.
 */
#include "adventure/scene.h"

#include <cmath>

#include "adventure/elements/fieldReader.h"
#include "adventure/heldItem.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {
namespace {

constexpr const char* kLayoutsDirectory = "game/content/layouts/";
constexpr const char* kGenericRefusal = "Description_Generic_ItemDoesntWork";

// Tab indexes are compared as text, so 2 and "2" meet.
std::string asText(const nlohmann::json& value) {
    // A string is returned as it is, because dump would put quotes around it and "2" would no
    // longer equal the text of the number 2.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) {
        double d = value.get<double>();
        // Whole numbers lose their fraction, so 2 and 2.0 both give "2", while 2.5 goes to dump.
        // The bound keeps the cast within range of long long; infinity passes the floor test but
        // is stopped by the bound.
        if (std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
        return value.dump();
    }
    // An absent value becomes empty text, which can't equal the text of a tab number.
    if (value.is_null()) return "";
    return value.dump();
}

// Turns an answer into the "success" value of the announcement: true, -1 for used with the
// inventory left open, false for refused, and null when the script gave no verdict. The caller
// leaves the key out for null.
nlohmann::json itemUseSuccess(const ItemUseAnswer& answer) {
    switch (answer.result) {
        case ItemUseAnswer::Result::Used:
            return true;
        case ItemUseAnswer::Result::UsedKeepOpen:
            return -1;
        case ItemUseAnswer::Result::Refused:
            return false;
        case ItemUseAnswer::Result::NoAnswer:
            break;
    }
    return nullptr;
}

}  // namespace

Scene::Scene(SceneOptions options, SceneServices& services)
    : options_(std::move(options)), services_(&services) {
    // Without a runtime both collections stay null, and the timer and transition methods then
    // answer nothing instead of failing.
    if (auto* rt = services_->runtime()) {
        timers_ = std::make_unique<KeyedTimers>(rt->timers());
        transitions_ = std::make_unique<KeyedTransitions>(rt->transitions());
    }
}

Scene::~Scene() = default;

std::shared_ptr<Scene> Scene::create(SceneOptions options, SceneServices& services) {
    // Construction and loading are separate steps because shared_from_this and weak_from_this work
    // only once a shared pointer owns the scene, and load runs onLoad, which may start timers or
    // destroy the scene. The local pointer keeps the scene alive throughout.
    std::shared_ptr<Scene> scene(new Scene(std::move(options), services));
    scene->load();
    return scene;
}

// The local reference is released on a normal return and on an exception alike. The scene must
// already be owned by a shared pointer, and nested calls are fine, since each holds its own
// reference.
template <class F>
void Scene::guarded(F&& fn) {
    auto keep = shared_from_this();
    fn();
}

// The order matters: the script is created first, so ownerScript can answer while the layout is
// being built, and onLoad runs last, when both exist and the script knows its scene.
void Scene::load() {
    if (options_.overlay) {
        // Lies in the primary scene's group, so the scene below takes no touches.
        services_->holdSceneBlocker(this);
    } else {
        services_->showHudButton("back");
    }

    script_ = services_->createScript(SceneScriptRegistry::moduleNameFor(options_.name, options_.scriptPath));

    // An explicit folder wins over one derived from the scene's name. If neither gives a folder,
    // the layout is built from an empty array, so the script still has a layout to query.
    std::optional<std::string> folder = options_.layoutPath;
    if (!folder) folder = Utils::pathInside(kLayoutsDirectory, options_.name);
    if (folder) {
        layout_ = std::make_unique<Layout>(*folder, platform::BaseDir::Resource, this,
                                           services_->elementServices());
    } else {
        layout_ = std::make_unique<Layout>(nlohmann::json::array(), "", platform::BaseDir::Resource, this,
                                           services_->elementServices());
    }

    // The back pointer must be set before onLoad, the first hook called from here.
    if (script_) script_->scene = this;
    pointsOfInterest_.clear();

    // Undoes the showing of the back button above when there is no earlier scene to return to.
    if (services_->previousSceneName().is_null()) services_->hideHudButton("back");

    if (script_) script_->onLoad();
    // onLoad may have destroyed the scene. Going on would announce a dead scene as loaded and make
    // a brightness overlay after destroy had already removed its own.
    if (destroyed_) return;

    highlightCurrentTabIndex();

    nlohmann::json payload = nlohmann::json::object();
    auto alias = getAlias();
    if (alias) payload["alias"] = *alias;
    services_->announce("scene", "loaded", payload);
    // An empty alias counts as none for the screen name, though the payload above still carries
    // it.
    services_->logScreenName(alias && !alias->empty() ? *alias : options_.name);

    makeBrightnessOverlay();
}

std::optional<std::string> Scene::getAlias() const { return services_->aliasOf(options_.name); }

platform::GroupPtr Scene::getVisual() const { return layout_ ? layout_->getVisual() : nullptr; }

// Sets the scene up for input: script hook first, then sounds, tab highlight, the button list and
// the points of interest. The hook comes first so that the later steps see whatever it changed in
// the layout.
void Scene::activate() {
    if (destroyed_) return;
    guarded([&] {
        // Set before the hook, so that events the script triggers from onActivate already pass the
        // active checks of the forwarders.
        active_ = true;
        if (script_) script_->onActivate();
        // A script that left its scene from onActivate has nothing more to set up.
        if (destroyed_) return;
        updateSoundAreas();
        highlightCurrentTabIndex();

        if (services_->isDesktop()) setCurrentButtonIndex(1);
        buttons_.clear();
        // The list is a snapshot of the buttons visible at this moment; one shown or hidden later
        // doesn't change it. A button with unknown visibility is left out.
        for (const auto& element : getElementsOfType(ElementType::Button)) {
            if (element->isVisible().value_or(false)) buttons_.push_back(element);
        }

        if (layout_) {
            for (const auto& element : layout_->getElements()) {
                // An element is a pickup only with a text inventoryID and a truthy canBePickedUp.
                // Items already taken are skipped, so they are not marked again when the player
                // returns.
                const auto& item = element->field("inventoryID");
                if (!item.is_string() || !fields::truthy(element->field("canBePickedUp"))) continue;
                if (services_->hasItemBeenPickedUp(item.get<std::string>())) continue;
                // The point goes to the current scene, which may not be this one, and is passed by
                // name, so that scene looks it up in its own layout. A name it doesn't have adds
                // nothing.
                if (Scene* current = services_->currentScene())
                    current->addPointOfInterest(element->getName());
            }
        }
    });
}

void Scene::deactivate() {
    // Cleared before the hook, so events that the script causes while leaving are no longer
    // forwarded to it.
    active_ = false;
    if (script_) guarded([&] { script_->onDeactivate(); });
}

// Layout and script advance only while the scene is active, but the brightness overlay is kept up
// to date in an inactive scene too.
void Scene::update(const platform::Event& frame) {
    if (destroyed_) return;
    guarded([&] {
        if (active_) {
            if (layout_) layout_->update(frame);
            // The layout's update can destroy the scene, so the state is tested again before the
            // script gets the frame.
            if (script_ && !destroyed_) script_->onUpdate(frame);
        }
        if (brightnessOverlay_ && !brightnessOverlay_->removed()) {
            // Raised on each frame, since objects added to the same parent later would otherwise
            // lie above it and escape the dimming.
            if (auto* parent = brightnessOverlay_->parent()) parent->toFront(brightnessOverlay_.get());
            double brightness = services_->mappedBrightness().value_or(1.0);
            // The alpha is the complement of the brightness: 1.0 gives 0, so nothing is dimmed,
            // and 0.6 gives 0.4. With no mapped brightness, 1.0 is assumed.
            brightnessOverlay_->setAlpha(static_cast<float>(1.0 - brightness));
        }
    });
}

void Scene::destroy() {
    // Stops a nested call, for instance from onPreDestroy or a listener of the announcement, from
    // tearing down the same parts twice. The flag is cleared at the end, so a later separate call
    // runs again.
    if (destroying_) return;
    destroying_ = true;
    auto keep = shared_from_this();
    bool first = !destroyed_;
    // Set before any hook runs, so newTimer refuses requests from here on and the methods further
    // up the call stack see that they must stop.
    destroyed_ = true;

    removeBrightnessOverlay();
    cancelTimers();
    cancelTransitions();
    if (options_.overlay) services_->releaseSceneBlocker(this);

    nlohmann::json payload = {{"scene", options_.name}};
    if (auto alias = getAlias()) payload["alias"] = *alias;
    services_->announce("scene", "preDestroy", payload);
    // The last hook that can still query elements; by the time onDestroy runs, the layout is gone
    // and queries come back empty.
    if (script_) script_->onPreDestroy();

    if (layout_) {
        layout_->destroy();
        // Freed later: the press or timer that got here may still be running inside the layout.
        services_->releaseLater(std::shared_ptr<Layout>(std::move(layout_)));
    }
    services_->announce("scene", "destroy", payload);
    if (script_) script_->onDestroy();
    // Handed over only after its last hook has returned. With the pointer now null, the forwarders
    // stop reaching the script even if the scene was never deactivated.
    if (script_) services_->releaseLater(std::shared_ptr<SceneScript>(std::move(script_)));
    // Only the first call hands over a reference to the scene itself, so that it also outlives the
    // code now running in it.
    if (first) services_->releaseLater(keep);
    destroying_ = false;
}

// Input -------------------------------------------------------------------------------------------

PressResult Scene::onElementPress(Element& element) {
    // An inactive scene or one without a script returns the default result.
    PressResult result;
    if (!active_ || !script_) return result;
    guarded([&] { result = script_->onElementPress(element); });
    return result;
}

void Scene::onElementLongPress(Element& element) {
    if (active_ && script_) guarded([&] { script_->onElementLongPress(element); });
}

void Scene::onElementTouch(Element& element, const platform::TouchEvent& event) {
    if (active_ && script_) guarded([&] { script_->onElementTouch(element, event); });
}

void Scene::onElementTap(Element& element, const platform::TouchEvent& event) {
    if (active_ && script_) guarded([&] { script_->onElementTap(element, event); });
}

// Settles an item use in three stages: the camera takes a photo without asking the script,
// otherwise the script answers, and if it has no answer the generic refusal is shown. Each script
// or fallback outcome is announced as "used", with success telling them apart.
std::optional<ItemUseAnswer> Scene::onItemUse(Element& element, const HeldItem& item) {
    if (!active_) return std::nullopt;
    std::optional<ItemUseAnswer> out;
    guarded([&] {
        // While the photo album is open the camera is treated like any other item and goes to the
        // script.
        if (item.id == "camera" && !services_->isPhotoAlbumOpen()) {
            services_->playSound("hudTakePhoto");
            services_->takePhoto(!services_->isPhotoFlashEnabled(), !services_->isPhotoAnimationEnabled());
            out = ItemUseAnswer::used();
            return;
        }
        std::optional<ItemUseAnswer> answer;
        if (script_) answer = script_->onItemUse(element, item);
        if (answer) {
            nlohmann::json payload = {{"id", item.id}};
            nlohmann::json success = itemUseSuccess(*answer);
            if (!success.is_null()) payload["success"] = success;
            services_->announce("item", "used", payload);
            if (answer->counts()) {
                // A used item closes the inventory unless the script asked to keep it open. The
                // caller sees plain Used in both cases, together with the script's message,
                // because the difference has been dealt with here.
                if (answer->result != ItemUseAnswer::Result::UsedKeepOpen) services_->closeInventory();
                out = ItemUseAnswer{ItemUseAnswer::Result::Used, std::move(answer->message)};
                return;
            }
            // The generic line replaces only an answer without a message of its own, and only if
            // the string exists; otherwise the script's answer is returned unchanged.
            if (!answer->message && services_->getString(kGenericRefusal)) {
                services_->createHudMessage(kGenericRefusal, 2500);
                out = ItemUseAnswer::refused();
                return;
            }
            out = std::move(answer);
            return;
        }
        // Reached when there is no script or it gave no answer. The use is announced as failed,
        // and without the generic string the result stays absent.
        services_->announce("item", "used", {{"id", item.id}, {"success", false}});
        if (services_->getString(kGenericRefusal)) {
            services_->createHudMessage(kGenericRefusal, 2500);
            out = ItemUseAnswer::refused();
        }
    });
    return out;
}

void Scene::onItemPickup(const std::string& itemId) {
    if (!active_) return;
    guarded([&] {
        if (layout_) {
            // Markers go before the script hook runs, so the hook sees the list without the item.
            // They are removed by name from the current scene, the same way activate added them.
            for (const auto& element : layout_->getElementsWithProperty("inventoryID", itemId)) {
                if (Scene* current = services_->currentScene())
                    current->removePointOfInterest(element->getName());
            }
        }
        if (script_) script_->onItemPickup(itemId);
        services_->announce("item", "pickedUp", {{"id", itemId}});
    });
}

void Scene::onItemCombine() {
    if (active_ && script_) guarded([&] { script_->onItemCombine(); });
}

void Scene::onItemSplit() {
    if (active_ && script_) guarded([&] { script_->onItemSplit(); });
}

void Scene::onGameSave() {
    if (active_ && script_) guarded([&] { script_->onGameSave(); });
}

bool Scene::onBackButtonPress() {
    // Stays false for an inactive or scriptless scene, which tells the caller that nothing here
    // consumed the press.
    bool handled = false;
    if (active_ && script_) guarded([&] { handled = script_->onBackButtonPress(); });
    return handled;
}

void Scene::onOverlaySceneOpened(const std::string& name) {
    if (!active_) return;
    guarded([&] {
        if (script_) script_->onOverlaySceneOpened(name);
        // Skipped if the hook destroyed the scene, because a dead scene would otherwise start or
        // stop sounds according to its own alias.
        if (!destroyed_) updateSoundAreas();
    });
}

void Scene::onOverlaySceneClosed(const std::string& name) {
    if (!active_) return;
    guarded([&] {
        if (script_) script_->onOverlaySceneClosed(name);
        if (!destroyed_) updateSoundAreas();
    });
}

void Scene::onInventoryOpened() {
    if (!active_) return;
    guarded([&] {
        if (script_) script_->onInventoryOpened();
        if (!destroyed_) updateSoundAreas();
    });
}

void Scene::onInventoryClosed() {
    if (active_ && script_) guarded([&] { script_->onInventoryClosed(); });
}

void Scene::onPrePhoto(bool saveImage) {
    if (active_ && script_) guarded([&] { script_->onPrePhoto(saveImage); });
}

void Scene::onPostPhoto(bool saveImage) {
    if (active_ && script_) guarded([&] { script_->onPostPhoto(saveImage); });
}

void Scene::skipPuzzle() {
    // Unlike the event forwarders, this and getPhotoStatusText don't require the scene to be
    // active, only a script.
    if (script_) guarded([&] { script_->onSkipPuzzle(); });
}

std::optional<std::string> Scene::getPhotoStatusText() {
    std::optional<std::string> text;
    if (script_) guarded([&] { text = script_->getPhotoStatusText(); });
    return text;
}

// Element queries ---------------------------------------------------------------------------------

ElementPtr Scene::getElement(const std::string& name) const {
    // The layout pointer is null once destroy has given it away, so the queries below each fall
    // back to null, an empty list or nothing, and the commands do nothing.
    return layout_ ? layout_->getElement(name) : nullptr;
}

std::vector<ElementPtr> Scene::getElements() const {
    return layout_ ? layout_->getElements() : std::vector<ElementPtr>{};
}

std::vector<ElementPtr> Scene::getElements(const std::string& name) const {
    return layout_ ? layout_->getElements(name) : std::vector<ElementPtr>{};
}

std::vector<ElementPtr> Scene::getElementsWithProperty(const std::string& key,
                                                       const nlohmann::json& value) const {
    return layout_ ? layout_->getElementsWithProperty(key, value) : std::vector<ElementPtr>{};
}

std::vector<ElementPtr> Scene::getElementsOfType(const std::string& type) const {
    return layout_ ? layout_->getElementsOfType(type) : std::vector<ElementPtr>{};
}

ElementPtr Scene::getElementAtPosition(float x, float y) const {
    return layout_ ? layout_->getElementAtPosition(x, y) : nullptr;
}

std::vector<ElementPtr> Scene::getElementsAtPosition(float x, float y) const {
    return layout_ ? layout_->getElementsAtPosition(x, y) : std::vector<ElementPtr>{};
}

std::vector<ElementPtr> Scene::getElementsIgnoredByCamera() const {
    return layout_ ? layout_->getElementsIgnoredByCamera() : std::vector<ElementPtr>{};
}

bool Scene::hasElementsOfType(const std::string& type) const { return !getElementsOfType(type).empty(); }

void Scene::showElement(const std::string& name) {
    if (layout_) layout_->showElement(name);
}

void Scene::hideElement(const std::string& name) {
    if (layout_) layout_->hideElement(name);
}

void Scene::showElements(const std::optional<std::string>& name) {
    if (layout_) layout_->showElements(name);
}

void Scene::hideElements(const std::optional<std::string>& name) {
    if (layout_) layout_->hideElements(name);
}

std::optional<bool> Scene::isElementVisible(const std::string& name) const {
    return layout_ ? layout_->isElementVisible(name) : std::nullopt;
}

void Scene::moveElementsToFront(const std::string& name) {
    if (layout_) layout_->moveElementsToFront(name);
}

void Scene::applyEffect(const std::string& effect, const nlohmann::json& parameters) {
    if (layout_) layout_->applyEffect(effect, parameters);
}

void Scene::fadeElement(const std::string& name, double opacity, std::optional<double> time,
                        std::function<void()> onComplete) {
    if (layout_) layout_->fadeElement(name, opacity, time, std::move(onComplete));
}

void Scene::fadeInElement(const std::string& name, std::optional<double> time,
                          std::function<void()> onComplete) {
    fadeElement(name, 1, time, std::move(onComplete));
}

void Scene::fadeOutElement(const std::string& name, std::optional<double> time,
                           std::function<void()> onComplete) {
    fadeElement(name, 0, time, std::move(onComplete));
}

nlohmann::json Scene::getData() const { return layout_ ? layout_->getData() : nlohmann::json(); }

nlohmann::json Scene::getData(const std::string& key) const {
    return layout_ ? layout_->getData(key) : nlohmann::json();
}

// The display group -------------------------------------------------------------------------------

void Scene::hide() {
    if (auto visual = getVisual()) visual->setVisible(false);
}

void Scene::show() {
    if (auto visual = getVisual()) visual->setVisible(true);
}

void Scene::fadeIn(double time, std::function<void()> onComplete) {
    auto visual = getVisual();
    // With no group to fade, the completion runs at once, so a caller waiting for it isn't left
    // hanging.
    if (!visual) {
        if (onComplete) onComplete();
        return;
    }
    platform::TransitionParams params;
    params.values["alpha"] = 1;
    params.time = time;
    params.onComplete = std::move(onComplete);
    // Started as a scene transition, so destroying the scene cancels it and the completion is then
    // not delivered through a dead scene.
    newTransition(visual, std::move(params));
}

platform::ObjectPtr Scene::fadeOut(double time, std::function<void()> onComplete) {
    auto* rt = services_->runtime();
    if (!rt) {
        if (onComplete) onComplete();
        return nullptr;
    }
    // The HUD is hidden just for the capture, so it isn't baked into the picture that fades, and
    // it is shown again whether or not the capture worked.
    services_->hideHud();
    auto capture = rt->display().captureScreen();
    services_->showHud();
    if (!capture) {
        // Nothing to fade: keep the timing all the same.
        rt->timers().performWithDelay(time, [cb = std::move(onComplete)](const platform::TimerEvent&) {
            if (cb) cb();
        });
        return nullptr;
    }
    capture->name = "sceneFadeOut";
    capture->setPosition(rt->content().centerX(), rt->content().centerY());
    platform::TransitionParams params;
    params.values["alpha"] = 0;
    params.time = time;
    // The completion holds the capture weakly, so the callback alone doesn't keep it alive. The
    // capture is removed before the caller's function runs, which therefore finds a stage without
    // it.
    std::weak_ptr<platform::DisplayObject> weak = capture;
    params.onComplete = [weak, cb = std::move(onComplete)] {
        if (auto c = weak.lock()) c->removeSelf();
        if (cb) cb();
    };
    rt->transitions().to(capture, std::move(params));
    return capture;
}

// Built from the scene's name alone, without looking at an explicit layout path. A scene named
// "menu" gives "game/content/layouts/frontEnd/menu/" in the front end and
// "game/content/layouts/menu/" elsewhere.
std::string Scene::getLayoutDirectory() const {
    return std::string(kLayoutsDirectory) + (services_->isInFrontEnd() ? "frontEnd/" : "") + options_.name +
           "/";
}

// Timers and transitions --------------------------------------------------------------------------

std::optional<platform::TimerId> Scene::newTimer(std::optional<double> delayMs, TimerListener listener,
                                                 int iterations, const std::optional<std::string>& key) {
    // A destroyed scene's timers were cancelled with it; one started later would outlive it.
    if (!timers_ || destroyed_) return std::nullopt;
    // Held weakly, so a pending timer doesn't prolong the scene's life; when it fires after the
    // scene is gone, the listener is skipped.
    std::weak_ptr<Scene> weak = weak_from_this();
    auto wrapped = [weak, fn = std::move(listener)](const platform::TimerEvent& event) {
        auto keep = weak.lock();  // the scene outlives its own listener
        if (keep && fn) fn(event);
    };
    return timers_->start(delayMs.value_or(0), std::move(wrapped), iterations, key);
}

std::optional<platform::TimerId> Scene::getTimer(const std::string& key) const {
    return timers_ ? timers_->get(key) : std::nullopt;
}

void Scene::cancelTimer(const std::string& key) {
    if (timers_) timers_->cancel(key);
}

void Scene::cancelTimer(platform::TimerId id) {
    if (timers_) timers_->cancel(id);
}

std::optional<double> Scene::pauseTimer(const std::string& key) {
    return timers_ ? timers_->pause(key) : std::nullopt;
}

std::optional<bool> Scene::resumeTimer(const std::string& key) {
    return timers_ ? timers_->resume(key) : std::nullopt;
}

void Scene::cancelTimers() {
    if (timers_) timers_->cancelAll();
}

std::optional<platform::TransitionId> Scene::newTransition(const platform::ObjectPtr& target,
                                                           platform::TransitionParams params,
                                                           const std::string& kind,
                                                           const std::optional<std::string>& key) {
    if (!target || !transitions_) return std::nullopt;
    // Only a real completion is wrapped. An empty one must stay empty, because the wrapper calls
    // it without testing and an empty std::function throws.
    if (params.onComplete) {
        std::weak_ptr<Scene> weak = weak_from_this();
        params.onComplete = [weak, fn = std::move(params.onComplete)] {
            auto keep = weak.lock();
            if (keep) fn();
        };
    }
    return transitions_->start(target, std::move(params), kind.empty() ? "to" : kind, key);
}

std::optional<platform::TransitionId> Scene::getTransition(const std::string& key) const {
    return transitions_ ? transitions_->get(key) : std::nullopt;
}

void Scene::cancelTransition(const std::string& key) {
    if (transitions_) transitions_->cancel(key);
}

void Scene::cancelTransition(platform::TransitionId id) {
    if (transitions_) transitions_->cancel(id);
}

void Scene::cancelTransitions() {
    if (transitions_) transitions_->cancelAll();
}

// Screen edges ------------------------------------------------------------------------------------

void Scene::moveElementToScreenEdge(Element& element, const std::string& edge, double offset) {
    auto* rt = services_->runtime();
    const auto& visual = element.getVisual();
    // The visual is moved on one axis only, the one that belongs to the edge; the other coordinate
    // keeps its value.
    if (!rt || !visual) return;
    const auto& content = rt->content();
    double top = content.safeInsetTop(), left = content.safeInsetLeft();
    double bottom = content.safeInsetBottom(), right = content.safeInsetRight();
    // Ignoring the safe area on an axis drops the insets of both its sides, so the element may go
    // right up to the physical edge.
    if (fields::truthy(element.field("ignoreSafeAreaX"))) left = right = 0;
    if (fields::truthy(element.field("ignoreSafeAreaY"))) top = bottom = 0;
    platform::Rect bounds = element.getBounds().value_or(platform::Rect{});
    double w = bounds.width(), h = bounds.height();
    if (edge == "left") {
        // Half the size is added because the position is taken as the element's centre. With an
        // inset of 40, a width of 100, an offset of 10 and an origin of -20, x is 40 + 50 + 10 -
        // 20 = 80.
        visual->setX(static_cast<float>(left + w / 2 + offset + content.screenOriginX()));
    } else if (edge == "right") {
        // Mirrors the left edge: the offset still points inward, and subtracting a negative origin
        // moves outward. For a content width of 960 and the same numbers, x is 960 - 50 - 10 + 20
        // - 40 = 880.
        visual->setX(
            static_cast<float>(content.contentWidth() - w / 2 - offset - content.screenOriginX() - right));
    } else if (edge == "top") {
        visual->setY(static_cast<float>(top + h / 2 + offset + content.screenOriginY()));
    } else if (edge == "bottom") {
        visual->setY(
            static_cast<float>(content.contentHeight() - h / 2 - offset - content.screenOriginY() - bottom));
    }
}

void Scene::moveElementToScreenEdge(const std::string& name, const std::string& edge, double offset) {
    if (auto element = getElement(name)) moveElementToScreenEdge(*element, edge, offset);
}

// Points of interest ------------------------------------------------------------------------------

void Scene::addPointOfInterest(const ElementPtr& element) {
    if (element) pointsOfInterest_.push_back(element);
}

void Scene::addPointOfInterest(const std::string& name) { addPointOfInterest(getElement(name)); }

void Scene::removePointOfInterest(const ElementPtr& element) {
    if (!element) return;
    // Walks backwards so that an erase shifts only entries already visited, and goes on after a
    // match because duplicates are allowed: from A, B, A only B remains.
    for (size_t i = pointsOfInterest_.size(); i-- > 0;) {
        if (pointsOfInterest_[i] != element) continue;
        pointsOfInterest_.erase(pointsOfInterest_.begin() + static_cast<long>(i));
        // The highlight lies on the stage, outside the scene: it would stay after the point is gone.
        element->removePoiHighlight();
    }
}

void Scene::removePointOfInterest(const std::string& name) { removePointOfInterest(getElement(name)); }

void Scene::clearPointsOfInterest() {
    // Each highlight is removed while the list still holds its element.
    while (!pointsOfInterest_.empty()) {
        pointsOfInterest_.back()->removePoiHighlight();
        pointsOfInterest_.pop_back();
    }
}

ElementPtr Scene::getPointOfInterest(size_t position) const {
    // Position 0 is refused before the subtraction below, which would wrap around for an unsigned
    // value.
    if (position < 1 || position > pointsOfInterest_.size()) return nullptr;
    return pointsOfInterest_[position - 1];
}

// Sound areas -------------------------------------------------------------------------------------

void Scene::updateSoundAreas(const std::optional<std::string>& sceneName) {
    // Another scene's name may be given to set the sounds for that scene instead of this one; the
    // choice is made by its alias, which may be absent.
    std::optional<std::string> alias = services_->aliasOf(sceneName.value_or(options_.name));
    for (const auto& area : services_->soundAreaNames()) {
        if (services_->shouldSoundAreaBePlaying(area, alias)) {
            services_->playSoundArea(area);
        } else {
            services_->stopSoundArea(area);
        }
    }
    // Handled after the loop, so this decision about "global" stands even if the loop has also
    // started or stopped an area of that name.
    if (services_->isInFrontEnd()) {
        services_->stopSoundArea("global");
    } else {
        services_->playSoundArea("global");
    }
}

// Brightness overlay ------------------------------------------------------------------------------

void Scene::makeBrightnessOverlay() {
    auto* rt = services_->runtime();
    if (!rt) return;
    const auto& content = rt->content();
    // Twice the content size around the centre, so the area beyond the content bounds is covered
    // too: for a width of 1000 it reaches 500 past each side.
    brightnessOverlay_ = rt->display().newRect(nullptr, content.centerX(), content.centerY(),
                                               content.contentWidth() * 2, content.contentHeight() * 2);
    if (!brightnessOverlay_) return;
    brightnessOverlay_->name = "brightnessOverlay";
    brightnessOverlay_->setFillColor({0, 0, 0, 0.5f});
    // The rectangle lies over everything, so it has to let touches through to the scene below.
    brightnessOverlay_->setHitTestable(false);
}

void Scene::removeBrightnessOverlay() {
    if (brightnessOverlay_) brightnessOverlay_->removeSelf();
    brightnessOverlay_.reset();
}

// Tab navigation ----------------------------------------------------------------------------------

std::vector<ElementPtr> Scene::getTabbedElements() const {
    std::vector<ElementPtr> out;
    for (const auto& element : getElements()) {
        if (element->hasField("tabIndex")) out.push_back(element);
    }
    return out;
}

void Scene::setCurrentTabIndex(long index) {
    long count = static_cast<long>(getTabbedElements().size());
    // Wraps to the other end rather than counting on: with 5 tabs, 0 becomes 5 and 7 becomes 1,
    // not 2. The count is taken fresh, so it follows changes in the layout.
    if (index < 1) index = count;
    if (index > count) index = 1;
    tabIndex_ = index;
}

long Scene::getCurrentTabIndex() {
    // Reading also stores: an unset index becomes the first tab, and one left beyond a shrunken
    // set of tabs goes back to 1.
    setCurrentTabIndex(tabIndex_.value_or(1));
    return *tabIndex_;
}

void Scene::incrementCurrentTabIndex(long step) {
    setCurrentTabIndex(tabIndex_.value_or(1) + step);
    highlightCurrentTabIndex();
}

void Scene::decrementCurrentTabIndex(long step) {
    setCurrentTabIndex(tabIndex_.value_or(1) - step);
    highlightCurrentTabIndex();
}

void Scene::highlightCurrentTabIndex() {
    // With touch input there is no current tab to show, so every named highlight is hidden.
    bool touch = services_->isInputTypeTouch();
    // Until an index is chosen the first tab is the current one.
    std::string current = std::to_string(tabIndex_.value_or(1));
    for (const auto& element : getTabbedElements()) {
        const auto& highlight = element->field("tabHighlight");
        // A tab without a highlight element can still be current and be pressed; it just has
        // nothing to show.
        if (!highlight.is_string()) continue;
        std::string name = highlight.get<std::string>();
        if (!touch && asText(element->field("tabIndex")) == current) {
            showElement(name);
        } else {
            hideElement(name);
        }
    }
}

bool Scene::pressCurrentTabIndex() {
    std::string current = std::to_string(tabIndex_.value_or(1));
    for (const auto& element : getTabbedElements()) {
        // Only the first element with the index is pressed, although several sharing it would all
        // be highlighted. The list being walked holds its own references, so the element survives
        // a press that destroys the scene.
        if (asText(element->field("tabIndex")) == current) {
            onElementPress(*element);
            // Reports that a tab matched, not that the script handled the press; in an inactive
            // scene it is true as well.
            return true;
        }
    }
    return false;
}

}  // namespace adventure
