// The inventory bar's life: opening and closing with its slide, the bar and its buttons, the icon
// sheet, and the pages of icons. Selection is in horizontalSmall_select.cpp, the close-up pictures
// in horizontalSmall_examine.cpp.
#include "adventure/inventoryViews/horizontalSmall.h"

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/inventoryViews/horizontalSmallParts.h"
#include "adventure/managers/inventory/core.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;
using namespace inventoryBarParts;

namespace {

constexpr const char* kBarFolder = "images/hud/inventory";
constexpr const char* kButtonsFolder = "images/inventory/buttons";
// The combine switch has a fixed place and size, unlike the page buttons, which take theirs from
// the settings.
constexpr float kCombineY = -40, kCombineWidth = 29, kCombineHeight = 40, kCombineRotation = -90;

}  // namespace

namespace inventoryBarParts {

// Callers have to cope with null: createVisual puts a plain rectangle in place of a missing bar,
// and a button simply goes without that picture.
platform::ObjectPtr newContentImage(Game& game, platform::Group* parent, const std::string& folder,
                                    const std::string& file, std::optional<float> width,
                                    std::optional<float> height,
                                    const std::function<void(const std::string&)>& complain) {
    auto path = Utils::pathInside(Callbacks::Game_GetContentDirectory() + folder, file);
    if (!path) {
        complain("inventory bar: the image \"" + file + "\" names no file inside " + folder);
        return nullptr;
    }
    auto& display = game.runtime().display();
    platform::ObjectPtr image = width && height ? display.newImageRect(parent, *path, *width, *height)
                                                : display.newImage(parent, *path);
    if (!image) complain("inventory bar: the image " + *path + " could not be loaded");
    return image;
}

}  // namespace inventoryBarParts

InventoryBarView::InventoryBarView(Game& game, Inventory& inventory) : game_(game), inventory_(inventory) {}

// alive_ goes first, so that a callback set off by the rest of the teardown finds it expired and
// leaves the view alone. The examine picture is removed separately because destroyVisual does not
// cover it.
InventoryBarView::~InventoryBarView() {
    alive_.reset();
    if (slide_) game_.runtime().transitions().cancel(slide_);
    destroyIcons();
    destroyVisual();
    if (examineImage_) examineImage_->removeSelf();
}

// With bounds of 80 and 200, a text 100 wide gives 120, one of 50 gives 60 and is raised to 80,
// and one of 300 gives 360 and is cut to 200.
float InventoryBarView::namePlateWidth(float textWidth, float minWidth, float maxWidth) {
    // A maximum below the minimum leaves the minimum standing.
    return std::max(minWidth, std::min(textWidth * 1.2f, maxWidth));
}

void InventoryBarView::complain(const std::string& line) {
    if (complained_.insert(line).second) platform::debugLog(line);
}

json InventoryBarView::definition(const std::string& id) const { return inventory_.getItemDefinition(id); }

std::optional<std::string> InventoryBarView::selectedId() const {
    return inventory_.getCurrentlySelectedItem();
}

// Opening and closing -----------------------------------------------------------------------------

void InventoryBarView::open() {
    // Past this check the configuration is read afresh, so changed settings take effect at the
    // next opening.
    if (opened_ || transitioning_) return;
    auto settings = InventoryBarSettings::read(game_.getConfig().getValue(Inventory::kName));
    if (!settings) {
        complain(
            "inventory bar: the configuration has no inventory.views.horizontalSmall; the bar stays closed");
        return;
    }
    settings_ = *settings;
    // Has to come before createVisual, whose closing refresh makes icons from this sheet.
    loadImageSheet();
    // opened_ must be set before createVisual, because refresh returns at once on a closed bar and
    // the first page would stay empty.
    opened_ = transitioning_ = true;
    createVisual();
    auto& content = game_.runtime().content();
    float barHeight = back_ ? back_->height() : 0;
    // The resting y is that of the bar's centre. With a content height of 320, a screen origin of
    // 0, a bar 50 high and no offset it is 295. A negative origin, as on a screen taller than the
    // content, moves the bar down to the real edge.
    float to = content.contentHeight() - content.screenOriginY() - barHeight / 2 + settings_.barYOffset;
    slide(to, [this] { transitioning_ = false; });
    Callbacks::Audio_PlaySound("inventoryOpen");
}

void InventoryBarView::close(bool immediate) {
    if (!opened_ || transitioning_) return;
    if (selectedId()) Callbacks::Inventory_SetCurrentlySelectedItem(nullptr);
    // The bar counts as closed from here on, so its buttons and refresh do nothing while the
    // picture is still sliding out.
    opened_ = false;
    transitioning_ = true;
    if (slide_) game_.runtime().transitions().cancel(slide_);
    slide_ = 0;
    // The objects must last until the slide ends, so they are destroyed here and not in the body
    // of close. transitioning_ is cleared last, and until then open is refused.
    auto finish = [this] {
        destroyIcons();
        destroyVisual();
        destroyImageSheet();
        transitioning_ = false;
    };
    // The slide out ends where createVisual first puts the bar, just below the content: 320 + 25 =
    // 345 for a bar 50 high.
    float barHeight = back_ ? back_->height() : 0;
    if (immediate)
        finish();
    else
        slide(game_.runtime().content().contentHeight() + barHeight / 2, finish);
    // Runs for both ways of closing and does not wait for the slide.
    removeOwnMessage();
    Callbacks::Audio_PlaySound("inventoryClose");
}

// Moves the whole bar by its group's y, so the icons and buttons travel with it. onDone runs only
// if the slide completes while the view is still alive.
void InventoryBarView::slide(float toY, std::function<void()> onDone) {
    platform::TransitionParams params;
    params.values["y"] = toY;
    params.time = settings_.transitionTime;
    params.easing = "inOutQuad";
    // The weak pointer is checked before any member is touched, since the transition may complete
    // after the view is gone.
    params.onComplete = [alive = std::weak_ptr<bool>(alive_), this, onDone = std::move(onDone)] {
        if (alive.expired()) return;
        // Cleared before onDone, so the id of a finished slide is not kept for a later cancel.
        slide_ = 0;
        onDone();
    };
    slide_ = game_.runtime().transitions().to(visual_, std::move(params));
}

void InventoryBarView::update() {
    if (!visual_) return;
    if (visual_->removed()) {
        // Taken off the stage by someone else: its slide ended unannounced, so the bar is closed.
        if (slide_) game_.runtime().transitions().cancel(slide_);
        // Resets what the slide's completion would have reset. If transitioning_ stayed true, both
        // open and close would be refused from then on.
        slide_ = 0;
        opened_ = transitioning_ = false;
        destroyIcons();
        destroyVisual();
        destroyImageSheet();
        return;
    }
    // Repeated on every update, so objects added to the same parent later do not stay above the
    // bar.
    if (visual_->parent()) visual_->parent()->toFront(visual_.get());
}

// The bar and its buttons --------------------------------------------------------------------------

void InventoryBarView::createVisual() {
    auto& display = game_.runtime().display();
    auto& content = game_.runtime().content();
    auto complainer = [this](const std::string& line) { complain(line); };
    // The order below matters: the bar picture comes first because the start position depends on
    // its height, and the buttons must exist before refresh lights them.
    visual_ = display.newGroup(nullptr);
    visual_->name = "inventoryBar";
    back_ = newContentImage(game_, visual_.get(), kBarFolder, settings_.barImage, settings_.barWidth,
                            settings_.barHeight, complainer);
    if (!back_) {
        // Without its picture the bar still needs its place and its hold on touches.
        auto stand = display.newRect(visual_.get(), 0, 0, settings_.barWidth.value_or(340),
                                     settings_.barHeight.value_or(50));
        stand->setFillColor({0.15f, 0.15f, 0.15f, 0.9f});
        back_ = stand;
    }
    back_->name = "inventoryBarBack";
    // Nothing behind the bar may be touched through it.
    back_->addTouchListener([](const platform::TouchEvent&) { return true; });
    back_->addTapListener([](const platform::TouchEvent&) { return true; });
    // Starts just below the content, with the bar's top edge on the bottom line; open then slides
    // it up.
    visual_->setPosition(content.centerX(), content.contentHeight() + back_->height() / 2);

    nextButton_ = createButton(settings_.next, kButtonX, 1, "inventoryBarNext");
    previousButton_ = createButton(settings_.previous, -kButtonX, -1, "inventoryBarPrevious");
    if (settings_.examineItems) inventory_.enableExamineMode();
    if (settings_.combineItems) createCombineSwitch();
    refresh();
}

// Removing the group takes its children along, so the other members only let go of their
// references. Empty buttons report themselves as unlit.
void InventoryBarView::destroyVisual() {
    if (visual_) visual_->removeSelf();
    visual_.reset();
    back_.reset();
    nextButton_ = previousButton_ = combineButton_ = Button{};
    namePlate_.reset();
    namePlateBack_.reset();
    namePlateText_.reset();
    highlight_.reset();
}

namespace {

// A group for the default image and the lit one above it, holding the touch that began on it;
// `onRelease` runs when that touch ends, on it or elsewhere.
platform::GroupPtr pressable(Game& game, platform::Group* parent, std::function<void()> onRelease) {
    auto group = game.runtime().display().newGroup(parent);
    // The group holds this listener, so a strong pointer inside it would keep the group alive for
    // good.
    std::weak_ptr<platform::Group> weak = group;
    group->addTouchListener([&game, weak, onRelease = std::move(onRelease)](const platform::TouchEvent& e) {
        auto self = weak.lock();
        if (!self) return true;
        auto& input = game.runtime().input();
        if (e.phase == "began") {
            input.setFocus(self, e.id);
        } else if (e.phase == "ended" || e.phase == "cancelled") {
            // The focus shows that the touch began on this group; one that slid in from elsewhere
            // is ignored. A cancelled touch gives the focus back without running onRelease.
            bool began = input.focus(e.id) == self;
            if (began) input.setFocus(nullptr, e.id);
            if (began && e.phase == "ended") onRelease();
        }
        return true;
    });
    return group;
}

}  // namespace

InventoryBarView::Button InventoryBarView::createButton(const BarButtonSettings& s, float x, int step,
                                                        const std::string& name) {
    auto complainer = [this](const std::string& line) { complain(line); };
    Button button;
    button.group = pressable(game_, visual_.get(), [alive = std::weak_ptr<bool>(alive_), this, step] {
        if (alive.expired() || !opened_) return;
        // Looked up by step at the moment of release, because the Button built here is a local
        // that the caller copies into its member.
        const Button& self = step > 0 ? nextButton_ : previousButton_;
        // An unlit button leads nowhere.
        if (self.lit()) turnPage(step);
    });
    button.group->name = name;
    button.group->setPosition(x + s.xOffset, s.yOffset);
    button.image =
        newContentImage(game_, button.group.get(), kButtonsFolder, s.image, s.width, s.height, complainer);
    // Added after the default picture and so drawn above it. Its alpha is the button's only record
    // of being lit, so a button without this picture counts as unlit and turns no page.
    button.litImage =
        newContentImage(game_, button.group.get(), kButtonsFolder, s.litImage, s.width, s.height, complainer);
    button.light(false);
    return button;
}

void InventoryBarView::createCombineSwitch() {
    auto complainer = [this](const std::string& line) { complain(line); };
    combineButton_.group = pressable(game_, visual_.get(), [alive = std::weak_ptr<bool>(alive_), this] {
        if (alive.expired() || !opened_) return;
        // The switch keeps no flag of its own: its state is read from the lit picture, then
        // reversed.
        bool on = !combineButton_.lit();
        combineButton_.light(on);
        // Switching off leaves no mode at all, whichever was on before.
        inventory_.setCurrentMode(on ? Inventory::Mode::Combine : Inventory::Mode::None);
    });
    combineButton_.group->name = "inventoryBarCombine";
    combineButton_.group->setPosition(kButtonX, kCombineY);
    // The quarter turn makes the picture, 29 wide and 40 high, appear 40 wide and 29 high.
    combineButton_.group->setRotation(kCombineRotation);
    combineButton_.image =
        newContentImage(game_, combineButton_.group.get(), kButtonsFolder, "combineItems-default.png",
                        kCombineWidth, kCombineHeight, complainer);
    combineButton_.litImage =
        newContentImage(game_, combineButton_.group.get(), kButtonsFolder, "combineItems-highlighted.png",
                        kCombineWidth, kCombineHeight, complainer);
    combineButton_.light(false);
}

// The icon sheet and the pages ---------------------------------------------------------------------

void InventoryBarView::loadImageSheet() {
    imageSheet_ = inventory_.imageSheet(Inventory::kIconSheet);
    // Without a sheet the icon size is 0 and createIcon makes nothing, yet the bar still opens
    // with its buttons.
    iconWidth_ = imageSheet_ ? imageSheet_->frameWidth : 0;
    iconHeight_ = imageSheet_ ? imageSheet_->frameHeight : 0;
    if (!imageSheet_)
        complain("inventory bar: there is no image sheet \"inventoryIcons\"; the bar shows no icons");
}

void InventoryBarView::destroyImageSheet() {
    imageSheet_.reset();
    iconWidth_ = iconHeight_ = 0;
}

// Icons are removed one by one because refresh replaces them while the bar's group stays.
void InventoryBarView::destroyIcons() {
    for (auto& icon : icons_)
        if (icon.image) icon.image->removeSelf();
    icons_.clear();
}

// Rebuilds the current page from the inventory's present items instead of patching it, so it
// serves after additions, removals and page turns alike.
void InventoryBarView::refresh() {
    if (!opened_) return;
    destroyIcons();
    const std::vector<HeldItem> items = inventory_.getItems();
    const int count = static_cast<int>(items.size());
    // Division rounded up: 13 items give 18 / 6 = 3 pages, 12 give 17 / 6 = 2, and none give 0.
    // The current page is still kept at 1 or more.
    totalPages_ = (count + kItemsPerPage - 1) / kItemsPerPage;
    // Removals can take the last page away under the player; the bar then shows the new last one.
    currentPage_ = std::clamp(currentPage_, 1, std::max(1, totalPages_));
    for (int slot = 1; slot <= kItemsPerPage; ++slot) {
        // Slot 3 of page 2 gives 6 + 3 - 1 = 8, the ninth item.
        int index = (currentPage_ - 1) * kItemsPerPage + slot - 1;
        if (index >= count) break;
        const std::string& id = items[static_cast<size_t>(index)].id;
        json def = definition(id);
        // An item without a definition leaves its slot empty; the items after it do not move up.
        if (!def.is_null()) createIcon(slot, id, def);
    }
    nextButton_.light(currentPage_ < totalPages_);
    previousButton_.light(currentPage_ > 1);
    // The icons have just been replaced, so a selection tied to an old one cannot stand.
    deselectIcon();
}

void InventoryBarView::createIcon(int slot, const std::string& id, const json& def) {
    if (!imageSheet_ || !visual_) return;
    const json& frame = Utils::member(def, "frame");
    // Definitions count frames from 1 and the sheet from 0. A missing or non-numeric frame becomes
    // -1 and is turned down below, as is frame 0.
    int index = frame.is_number() ? frame.get<int>() - 1 : -1;
    // The upper bound is checked only when the sheet states a positive frame count.
    if (index < 0 || (imageSheet_->frameCount > 0 && index >= imageSheet_->frameCount)) {
        complain("inventory bar: \"" + id + "\" names frame " + frame.dump() +
                 ", which the icon sheet lacks");
        return;
    }
    auto image = game_.runtime().display().newImageFromSheet(visual_.get(), imageSheet_, index);
    if (!image) return;
    image->setSize(iconWidth_, iconHeight_);
    // Slots count from 1, so slot 1 takes the first position, -112 from the centre. The y follows
    // the bar picture.
    image->setPosition(kIconPositions[static_cast<size_t>(slot - 1)], back_ ? back_->y() : 0);
    image->name = "inventoryBarIcon";
    // A touch on an icon is the bar's alone, whatever it turns out to do.
    image->addTouchListener(
        [alive = std::weak_ptr<bool>(alive_), this, id, slot,
         weak = platform::Handle<platform::DisplayObject>(image)](const platform::TouchEvent& e) {
            auto self = weak.lock();
            if (!alive.expired() && self) onIconTouched({id, slot, self}, e.phase);
            return true;
        });
    Utils::applyNamedFilter(image, "inventory");
    icons_.push_back({id, slot, image});
}

// Makes no range check of its own: the buttons call it only while lit, and refresh clamps the
// page.
void InventoryBarView::turnPage(int step) {
    currentPage_ += step;
    refresh();
    Callbacks::Audio_PlaySound("inventoryChangePage");
}

}  // namespace adventure
