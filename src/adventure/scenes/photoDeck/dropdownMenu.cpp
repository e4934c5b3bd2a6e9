/*
 * Shows a column of touchable rows that unfolds from its top edge and reports the chosen row by
 * number, counting from 1. open() starts the unfolding and the rows take touches only once it
 * completes; close() stops the touches first and then folds. Callbacks that may arrive late hold a
 * weak token instead of the menu, and destroy() drops that token, so they find nothing afterwards.
 */
#include "adventure/scenes/photoDeck/dropdownMenu.h"

#include "adventure/callbacks.h"
#include "adventure/game.h"

namespace adventure {

namespace {
constexpr double kFoldTime = 100;
// Vertical scale of the folded menu: nearly flat, yet not zero.
constexpr float kFolded = 0.01f;
}  // namespace

DropdownMenu::DropdownMenu(DropdownMenuParams params)
    : params_(std::move(params)), self_(std::make_shared<DropdownMenu*>(this)) {
    visual_ = std::make_shared<platform::Group>();
    if (params_.parent) params_.parent->insert(visual_);
    visual_->setPosition(params_.x, params_.y);
    visual_->setAlpha(params_.alpha);
    visual_->setYScale(kFolded);
    for (size_t i = 0; i < params_.items.size(); ++i) {
        // Rows hang from the group's origin, which is the middle of the menu's top edge.
        auto row = std::make_shared<platform::RectObject>(params_.width, params_.height);
        // Anchored at its top edge, a row spans downwards from its y. With height 40 the third row
        // starts at 80 and its item is centred at 100.
        row->setAnchor(0.5f, 0);
        row->setPosition(0, params_.height * static_cast<float>(i));
        row->setAlpha(params_.alpha);
        visual_->insert(row);
        // A null item leaves its row blank but still selectable. The item goes in after the row,
        // so it is drawn over it.
        if (auto& item = params_.items[i]) {
            item->setPosition(0, row->y() + params_.height / 2);
            visual_->insert(item);
        }
        rows_.push_back(row);
    }
    heldAlpha_.assign(rows_.size(), params_.alpha);
}

DropdownMenu::~DropdownMenu() { destroy(); }

// listeners_ runs parallel to rows_, so removal pairs them by index. Returning early when nothing
// changes keeps a repeated open() from adding a second set of listeners.
void DropdownMenu::listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    if (!on) {
        for (size_t i = 0; i < rows_.size() && i < listeners_.size(); ++i)
            rows_[i]->removeListener(listeners_[i]);
        listeners_.clear();
        return;
    }
    std::weak_ptr<DropdownMenu*> token = self_;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        listeners_.push_back(rows_[i]->addTouchListener([token, row](const platform::TouchEvent& e) {
            auto menu = token.lock();
            return !menu || (*menu)->touch(row, e);
        }));
    }
}

void DropdownMenu::open() {
    if (!visual_) return;
    isOpen_ = true;
    Callbacks::Scene_CancelTransition("menuOpen");
    Callbacks::Scene_CancelTransition("menuClose");
    visual_->setAlpha(params_.alpha);
    platform::TransitionParams t;
    t.values = {{"alpha", 1}, {"yScale", 1}};
    t.time = kFoldTime;
    std::weak_ptr<DropdownMenu*> token = self_;
    // The menu may be gone when the unfolding ends; the token then no longer locks.
    t.onComplete = [token] {
        if (auto menu = token.lock()) (*menu)->listen(true);
    };
    Callbacks::Scene_NewTransition(visual_, std::move(t), "to", "menuOpen");
}

void DropdownMenu::close() {
    if (!visual_) return;
    listen(false);
    isOpen_ = false;
    // An unfolding left running would turn the touches back on when it completes, while the menu
    // is folding.
    Callbacks::Scene_CancelTransition("menuOpen");
    Callbacks::Scene_CancelTransition("menuClose");
    platform::TransitionParams t;
    t.values = {{"alpha", 0}, {"yScale", kFolded}};
    t.time = kFoldTime;
    Callbacks::Scene_NewTransition(visual_, std::move(t), "to", "menuClose");
}

bool DropdownMenu::touch(int row, const platform::TouchEvent& e) {
    Game* game = Game::instance();
    if (!game || row < 1 || row > static_cast<int>(rows_.size())) return true;
    auto& input = game->runtime().input();
    const auto& rect = rows_[row - 1];
    if (e.phase == "began") {
        // Focus ties this touch to the row, so the later phases are matched against it by touch
        // id, even if the finger has moved away.
        input.setFocus(rect, e.id);
        // Remembered so that the highlight can be undone on release; row 2 uses entry 1.
        heldAlpha_[row - 1] = rect->alpha();
        rect->setAlpha(1);
    } else if ((e.phase == "ended" || e.phase == "cancelled") && input.focus(e.id) == rect) {
        input.setFocus(nullptr, e.id);
        rect->setAlpha(heldAlpha_[row - 1]);
        // The choice may destroy this menu; nothing of it is touched afterwards.
        if (auto onPress = params_.onPress) onPress(row);
    }
    return true;
}

// Safe to repeat, as the destructor does: a null visual_ ends it at once. The listeners have to go
// before rows_ is cleared, since listen(false) removes them through the rows.
void DropdownMenu::destroy() {
    if (!visual_) return;
    listen(false);
    // Only this menu's own transitions: another menu's unfolding goes on.
    if (Game::instance()) {
        auto& transitions = Game::instance()->runtime().transitions();
        transitions.cancelTarget(visual_.get());
    }
    visual_->removeSelf();
    visual_.reset();
    rows_.clear();
    isOpen_ = false;
    self_.reset();
}

}  // namespace adventure
