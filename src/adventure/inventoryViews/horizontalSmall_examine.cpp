// The inventory bar's close-up pictures of an item: floating display objects at the centre of the
// content area, some of which can be moved about, each taken away by a tap.
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/gameLayers.h"
#include "adventure/inventoryViews/horizontalSmall.h"
#include "adventure/inventoryViews/horizontalSmallParts.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;
using namespace inventoryBarParts;

namespace {

constexpr const char* kExamineFolder = "images/inventory/examine";
constexpr double kListenDelay = 100;  // ms: the touch that asked for the picture must not end it
constexpr int kScatter = 25;
constexpr float kDragAlpha = 0.5f;

std::optional<float> pictureSize(const json& value) {
    return value.is_number() ? std::optional(value.get<float>()) : std::nullopt;
}

}  // namespace

void InventoryBarView::examineItem(const json& def) {
    removeExamineImages();
    close();
    const json& pictures = Utils::member(def, "examine");
    if (!pictures.is_array()) return;
    const bool scattered = pictures.size() > 1;
    for (const auto& picture : pictures) {
        showExaminePicture(picture, scattered);
        if (Utils::truthy(Utils::member(picture, "isFullScreen"))) Callbacks::Inventory_Close();
    }
}

void InventoryBarView::showExaminePicture(const json& picture, bool scattered) {
    const std::string file = Utils::text(Utils::member(picture, "file"));
    auto width = pictureSize(Utils::member(picture, "width")),
         height = pictureSize(Utils::member(picture, "height"));
    // Either side missing keeps the picture's own size.
    if (!width || !height) width.reset(), height.reset();
    auto image = newContentImage(game_, nullptr, kExamineFolder, file, width, height,
                                 [this](const std::string& line) { complain(line); });
    if (!image) return;
    auto& rt = game_.runtime();
    float x = rt.content().centerX(), y = rt.content().centerY();
    if (scattered) {
        x += static_cast<float>(rt.system().random().between(-kScatter, kScatter));
        y += static_cast<float>(rt.system().random().between(-kScatter, kScatter));
    }
    image->name = "inventoryExamineImage";
    image->setPosition(x, y);
    Callbacks::Game_AddFloatingDisplayObject(image);
    examineImage_ = image;

    const bool movable = Utils::truthy(Utils::member(picture, "canBeDragged"));
    auto listen = [alive = std::weak_ptr<bool>(alive_), this, weak = platform::Handle<>(image), movable] {
        auto self = weak.lock();
        if (!alive.expired() && self) listenToExaminePicture(self, movable);
    };
    // Without a room to own the timer the picture listens at once, so it can always be dismissed.
    if (Callbacks::Scene_NewTimer(kListenDelay, listen).is_null()) listen();
}

void InventoryBarView::listenToExaminePicture(const platform::ObjectPtr& picture, bool movable) {
    struct Drag {
        float x = 0, y = 0;
        bool moved = false;
    };
    auto drag = std::make_shared<Drag>();
    auto alive = std::weak_ptr<bool>(alive_);
    platform::Handle<> weak = picture;
    picture->addTouchListener([this, alive, weak, movable, drag](const platform::TouchEvent& e) {
        auto self = weak.lock();
        if (alive.expired() || !self) return false;
        auto& rt = game_.runtime();
        auto& input = rt.input();
        if (e.phase == "began") {
            input.setFocus(self, e.id);
            if (self->parent()) self->parent()->toFront(self.get());
            *drag = {self->x(), self->y(), false};
            return true;
        }
        if (input.focus(e.id) != self) return false;
        if (e.phase == "moved") {
            if (!movable) return true;
            auto& content = rt.content();
            // The centre may go a quarter of the picture beyond each edge of the content area.
            float w = self->width() / 4, h = self->height() / 4;
            float x = std::clamp(drag->x + e.x - e.xStart, -w, content.contentWidth() + w);
            float y = std::clamp(drag->y + e.y - e.yStart, -h, content.contentHeight() + h);
            self->setPosition(x, y);
            self->setAlpha(kDragAlpha);
            drag->moved = true;
            return true;
        }
        input.setFocus(nullptr, e.id);
        if (!movable) {
            if (e.phase == "ended") removeExaminePicture(self);
            return true;
        }
        if (!drag->moved) return false;  // no move: the tap that follows takes it away
        drag->moved = false;
        self->setAlpha(1);
        return true;
    });
    picture->addTapListener([this, alive, weak](const platform::TouchEvent&) {
        if (auto self = weak.lock(); self && !alive.expired()) removeExaminePicture(self);
        return true;
    });
}

void InventoryBarView::removeExaminePicture(const platform::ObjectPtr& picture) {
    // Marked, not removed: it stays to take the rest of its touch and goes in the next frame's pass.
    if (!game_.layers().markFloatingDisplayObjectForRemoval(picture)) picture->removeSelf();
    removeExamineImages();
}

void InventoryBarView::removeExamineImages() {
    if (!examineImage_) return;
    if (!game_.layers().markFloatingDisplayObjectForRemoval(examineImage_)) examineImage_->removeSelf();
    examineImage_.reset();
}

}  // namespace adventure
