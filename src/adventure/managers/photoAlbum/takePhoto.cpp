#include <chrono>

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/hud.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/display/display.h"
#include "platform/display/group.h"
#include "platform/display/shapes.h"

namespace adventure {

using json = nlohmann::json;

namespace {

long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Something moved into the capture group, and where it goes back to.
struct Moved {
    platform::ObjectPtr object;
    platform::Handle<> parent;
    int index = -1;
};

void restore(const Moved& m) {
    auto parent = std::dynamic_pointer_cast<platform::Group>(m.parent.lock());
    if (!m.object || !parent) return;
    // Back where it was among its siblings, so nothing that lay above it ends up beneath it.
    const size_t at = m.index < 0 ? parent->numChildren() : std::min<size_t>(m.index, parent->numChildren());
    parent->insert(at, m.object);
}

// Moved into a holder placed where its former parent put it on the stage, so that the picture shows
// it where the player sees it (the game's layers are offset groups).
Moved moveInto(platform::Display& display, platform::Group& capture, const platform::ObjectPtr& object) {
    Moved m{object, {}, -1};
    if (!object) return m;
    float ox = 0, oy = 0;
    if (auto* parent = object->parent()) {
        m.index = parent->indexOf(object.get());
        m.parent = platform::Handle<>(parent->shared_from_this());
        for (const platform::DisplayObject* p = parent; p && p->parent(); p = p->parent())
            ox += p->x(), oy += p->y();
    }
    auto holder = display.newGroup(&capture);
    holder->setPosition(ox, oy);
    holder->insert(object);
    return m;
}
}  // namespace

void PhotoAlbum::takePhoto(bool flashHidden, bool animationHidden, const std::optional<std::string>& fileName,
                           const std::optional<std::string>& folder, bool saveImage) {
    auto scene = game_.getCurrentScene();
    if (!scene) {
        if (!reportedNoScene_) platform::debugLog("photo album: no scene to photograph");
        reportedNoScene_ = true;
        return;
    }
    // A name is one file of the folder: a separator or ".." would put the picture (and its
    // thumbnail) elsewhere in the documents folder.
    if (fileName && (fileName->empty() || fileName->find_first_of("/\\") != std::string::npos ||
                     *fileName == "." || *fileName == "..")) {
        platform::debugLog("photo album: '" + *fileName + "' is no file name for a photograph");
        return;
    }
    if (!saveImage) game_.setFlag("CameraFirstUsed", true);
    makeFolders();
    const std::string slot = slotFolder(game_.currentSlotIndex());
    const std::string dir = folder.value_or(slot + "full/");
    const auto& files = game_.files();
    const std::string name = fileName ? *fileName : freshPhotoName(nowSeconds(), [&](const std::string& n) {
        return files.exists(dir + n, platform::BaseDir::Documents) ||
               files.exists(slot + "thumbnails/" + n, platform::BaseDir::Documents);
    });
    const std::string key = name.substr(0, 10);
    const json alias = Callbacks::Game_GetCurrentSceneAlias();
    const json label = alias.is_string() ? alias : json(scene->getName());
    const json shot = {{"scene", label}, {"flashHidden", flashHidden}, {"animationHidden", animationHidden}};

    Callbacks::Hud_DeactivateButton("camera");
    // Out of the picture, and back after it only where it was up: a save image taken under the
    // inventory or in a cutscene must not bring the HUD's buttons over them.
    const Hud* hud = game_.getHud();
    const bool hudShown = hud && hud->isShown();
    Callbacks::Hud_Hide();
    auto& display = game_.runtime().display();
    auto capture = display.newGroup(nullptr);
    for (auto& f : flyIns_)
        if (auto g = f.group.lock()) g->setVisible(false);

    scene->onPrePhoto(saveImage);
    announce(game_.events(), "photo", "pre", shot);

    std::vector<Moved> moved;
    moved.push_back(moveInto(display, *capture, game_.getCurrentSceneVisual()));
    if (auto examine = Callbacks::Inventory_GetExamineImages())
        moved.push_back(moveInto(display, *capture, examine));
    std::vector<ElementPtr> hidden;
    for (const auto& element : scene->getElementsIgnoredByCamera()) {
        if (element && element->isVisible().value_or(false)) element->hide(), hidden.push_back(element);
    }
    // Only what was showing comes back: a floating object hidden before the shot stays hidden.
    std::vector<platform::ObjectPtr> floatingHidden;
    if (saveImage) {
        for (const auto& object : Callbacks::Game_GetFloatingDisplayObjects())
            if (object && object->isVisible()) object->setVisible(false), floatingHidden.push_back(object);
    }
    std::vector<Moved> floatingMoved;
    if (Utils::truthy(Utils::member(camera(), "includePolaroidsInPhotos"))) {
        for (const auto& object : Callbacks::Game_GetFloatingDisplayObjects())
            if (object && object.get() != capture.get())
                floatingMoved.push_back(moveInto(display, *capture, object));
    }

    const auto& content = display.content();
    const float w = content.contentWidth(), h = content.contentHeight();
    if (!scene->hasElementsOfType("emitter")) {
        const double pixels = content.scale();
        const double f = pixels == 1 ? 0.5 : 1 / pixels;
        const auto s = static_cast<float>(f * photoQuality());
        capture->setScale(s, s);
    }
    auto ground = display.newRect(nullptr, w / 2, h / 2, w, h);
    ground->setAnchor(0.5f, 0.5f);  // whatever anchor the game gives new objects
    ground->setFillColor(platform::Color{0, 0, 0, 1});
    capture->insert(0, ground);
    const bool stored = display.saveCapture(capture.get(), dir + name, platform::BaseDir::Documents);
    ground->removeSelf();
    forgetPhotoCount();
    // The scene's records belong to a picture that exists: a shot whose file could not be written
    // names no scene and completes no photo step.
    if (stored && !saveImage) {
        if (alias.is_string()) game_.setFlag("photo-" + key, alias);
        const auto status = scene->getPhotoStatusText();
        // No status is the empty text, stored all the same, so a viewer never meets an unset caption.
        json text = status ? Callbacks::Language_GetString(*status) : json("");
        game_.setFlag("photoStatus-" + key, text.is_string() ? text : json(status.value_or("")));
    }
    const auto tq = static_cast<float>(thumbnailQuality());
    capture->setScale(tq, tq);
    if (stored) display.saveCapture(capture.get(), slot + "thumbnails/" + name, platform::BaseDir::Documents);
    if (hudShown) Callbacks::Hud_Show();
    capture->setScale(1, 1);
    game_.setFlag("FirstPhotoTaken", true);

    auto putBack = [&] {
        scene->onPostPhoto(saveImage);
        announce(game_.events(), "photo", "taken", shot);
        for (auto& f : flyIns_)
            if (auto g = f.group.lock()) g->setVisible(true);
        if (!flashHidden) Callbacks::Game_FlashCurrentScene(50.0, 1000.0, nullptr, flashBrightness());
        for (const auto& element : hidden) element->show();
        for (const auto& m : moved) restore(m);
        for (const auto& object : floatingHidden) object->setVisible(true);
        for (const auto& m : floatingMoved) restore(m);
        capture->removeSelf();
    };
    if (animationHidden || !isPhotoAnimationEnabled() || !stored) {
        putBack();
        if (!saveImage) raisePointsOfInterest();
    } else {
        auto photo = display.newImageRect(nullptr, dir + name, w, h, platform::BaseDir::Documents);
        displayPhotoTransition(photo);
        putBack();
    }

    const bool save = saveImage;
    // Only the timers still to run are kept, for the destructor to cancel.
    std::erase_if(timers_, [&](platform::TimerId id) { return !game_.runtime().timers().exists(id); });
    timers_.push_back(
        game_.runtime().timers().performWithDelay(1000, [this, save](const platform::TimerEvent&) {
            Callbacks::Hud_ActivateButton("camera");
            if (!save) raisePointsOfInterest();
        }));
    if (stored && !saveImage && alias.is_string()) photographed_.insert(alias.get<std::string>());
    announce(game_.events(), "photo", "taken");
}

void PhotoAlbum::raisePointsOfInterest() const {
    for (const auto& element : Callbacks::Scene_GetPointsOfInterest()) {
        if (!element) continue;
        if (auto highlight = element->poiHighlight(); highlight && highlight->parent())
            highlight->parent()->toFront(highlight.get());
    }
}

void PhotoAlbum::displayPhotoTransition(const platform::ObjectPtr& photo) {
    auto visual = game_.getCurrentSceneVisual();
    if (!photo || !visual) {
        if (photo) photo->removeSelf();
        return;
    }
    // The camera's look (read now: the game fills the "camera" section in after this manager is
    // made); the filter helper leaves it out where shaders do not run.
    Utils::applyFilterToObject(photo, Utils::member(camera(), "effect"));
    auto& display = game_.runtime().display();
    const auto& content = display.content();
    const float w = content.contentWidth(), h = content.contentHeight(), cx = w / 2, cy = h / 2;
    auto group = display.newGroup(nullptr);
    auto frame = display.newRect(group.get(), cx, cy, w + 10, h + 10);
    frame->setAnchor(0.5f, 0.5f);
    frame->setFillColor(platform::Color{1, 1, 1, 1});
    group->insert(photo);
    photo->setAnchor(0.5f, 0.5f);
    photo->setPosition(cx, cy);
    FlyIn flyIn;
    flyIn.group = platform::ObjectPtr(group);
    flyIn.pieces = {platform::ObjectPtr(frame), photo};
    if (auto filter = display.newImageRect(group.get(), kFilterImage, w, h)) {
        filter->setAnchor(0.5f, 0.5f);
        filter->setPosition(cx, cy);
        flyIn.pieces.push_back(platform::ObjectPtr(filter));
    }
    flyIns_.push_back(std::move(flyIn));
    visual->insert(group);
    Callbacks::Game_AddFloatingDisplayObject(group);

    const float endX = w - 20 - content.screenOriginX(), endY = h - 20 - content.screenOriginY();
    // A fly-in whose scene goes before it ends is taken away with it, not left floating.
    platform::TransitionParams first;
    first.values = {{"x", cx - 0.175 * w}, {"y", cy - 0.175 * h}, {"xScale", 0.35}, {"yScale", 0.35}};
    first.delay = 200, first.time = 300;
    first.onCancel = [this, group] { endFlyIn(group, false); };
    first.onComplete = [this, group, endX, endY] {
        platform::TransitionParams second;
        second.values = {{"x", endX}, {"y", endY}, {"xScale", 0.01}, {"yScale", 0.01}};
        second.delay = 300, second.time = 500;
        second.onCancel = [this, group] { endFlyIn(group, false); };
        second.onComplete = [this, group] { endFlyIn(group, true); };
        if (Callbacks::Scene_NewTransition(group, std::move(second)).is_null()) endFlyIn(group, false);
    };
    if (Callbacks::Scene_NewTransition(group, std::move(first)).is_null()) endFlyIn(group, false);
}

void PhotoAlbum::endFlyIn(const platform::ObjectPtr& group, bool completed) {
    std::erase_if(flyIns_, [&](const FlyIn& f) { return f.group.lock() == group || !f.group.exists(); });
    Callbacks::Game_RemoveFloatingDisplayObject(group);
    group->removeSelf();
    if (!completed) return;
    game_.setFlag("FirstPhotoTaken", true);
    announce(game_.events(), "photo", "animationComplete");
}

void PhotoAlbum::update() {
    for (const auto& f : flyIns_) {
        auto group = f.group.lock();
        if (!group) continue;
        if (auto* parent = group->parent()) parent->toFront(group.get());
        auto* g = static_cast<platform::Group*>(group.get());
        for (const auto& piece : f.pieces)
            if (auto p = piece.lock(); p && p->parent() == g) g->toFront(p.get());
    }
}

}  // namespace adventure
