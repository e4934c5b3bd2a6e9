#pragma once
// The inventory bar: a strip of six item icons a page that slides up from the bottom edge of the
// screen, with page buttons, a name plate over the selected icon, an optional combine switch and
// close-up examine pictures. The manager builds one and keeps it, asking it to refresh after every
// addition and removal, to update every frame and to select what a combination or split made;
// nothing in the game opens it, and while it is closed those calls do nothing.
#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "adventure/inventoryViews/horizontalSmallSettings.h"
#include "platform/core/transitions.h"
#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/text.h"

namespace adventure {

class Game;
class Inventory;

class InventoryBarView {
  public:
    using json = nlohmann::json;

    static constexpr int kItemsPerPage = 6;
    // The slots' x offsets from the bar's centre.
    static constexpr std::array<float, kItemsPerPage> kIconPositions{-112, -68, -23, 21, 66, 111};
    static constexpr float kButtonX = 154;

    InventoryBarView(Game& game, Inventory& inventory);
    ~InventoryBarView();
    InventoryBarView(const InventoryBarView&) = delete;
    InventoryBarView& operator=(const InventoryBarView&) = delete;

    // Both are refused while the bar slides; close(true) takes the bar away at once.
    void open();
    void close(bool immediate = false);
    bool isOpen() const { return opened_; }
    bool isSliding() const { return transitioning_; }

    void refresh();
    void update();
    // Selects the icon of that item when it is on the page; nothing otherwise.
    void selectItem(const std::string& id);
    // Closes the bar and shows the definition's close-up pictures.
    void examineItem(const json& definition);
    // The group of close-up pictures a photograph leaves out; the bar keeps none.
    platform::GroupPtr getExamineImages() const { return nullptr; }
    void removeExamineImages();

    // The name plate's width for a name `textWidth` wide: 1.2 times it, within the bounds.
    static float namePlateWidth(float textWidth, float minWidth, float maxWidth);

    // What the bar shows now.
    struct Icon {
        std::string item;
        int index = 0;  // the slot, from 1
        platform::ObjectPtr image;
    };
    int currentPage() const { return currentPage_; }
    int totalPages() const { return totalPages_; }
    const std::vector<Icon>& icons() const { return icons_; }
    const platform::GroupPtr& visual() const { return visual_; }
    const platform::ObjectPtr& barImage() const { return back_; }
    const platform::GroupPtr& nextButton() const { return nextButton_.group; }
    const platform::GroupPtr& previousButton() const { return previousButton_.group; }
    const platform::GroupPtr& combineButton() const { return combineButton_.group; }
    bool isNextLit() const { return nextButton_.lit(); }
    bool isPreviousLit() const { return previousButton_.lit(); }
    bool isCombineOn() const { return combineButton_.lit(); }
    const platform::GroupPtr& namePlate() const { return namePlate_; }
    const platform::ObjectPtr& namePlateBack() const { return namePlateBack_; }
    const std::shared_ptr<platform::TextObject>& namePlateText() const { return namePlateText_; }
    const platform::ObjectPtr& highlight() const { return highlight_; }
    const platform::ObjectPtr& examineImage() const { return examineImage_; }

  private:
    struct Button {
        platform::GroupPtr group;
        platform::ObjectPtr image, litImage;
        bool lit() const { return litImage && litImage->alpha() > 0; }
        void light(bool on) const {
            if (litImage) litImage->setAlpha(on ? 1.f : 0.f);
        }
    };

    void createVisual();
    void destroyVisual();
    void loadImageSheet();
    void destroyImageSheet();
    void destroyIcons();
    void createIcon(int slot, const std::string& id, const json& definition);
    // `step` is the page turn it makes: 1 for next, -1 for previous.
    Button createButton(const BarButtonSettings& settings, float x, int step, const std::string& name);
    void createCombineSwitch();
    void turnPage(int step);
    void slide(float toY, std::function<void()> onDone);

    void onIconTouched(Icon icon, const std::string& phase);
    void selectIcon(Icon icon);
    void deselectIcon();
    void createNamePlate(const json& definition);
    void removeNamePlate();
    // Removes the HUD's message only while it is the description this bar put there.
    void removeOwnMessage();

    void showExaminePicture(const json& picture, bool scattered);
    void listenToExaminePicture(const platform::ObjectPtr& picture, bool movable);
    void removeExaminePicture(const platform::ObjectPtr& picture);

    std::optional<std::string> selectedId() const;
    json definition(const std::string& id) const;
    // A debug line the first time each text comes up.
    void complain(const std::string& line);

    Game& game_;
    Inventory& inventory_;
    InventoryBarSettings settings_;
    int currentPage_ = 1, totalPages_ = 0;
    std::vector<Icon> icons_;
    std::shared_ptr<platform::ImageSheet> imageSheet_;
    float iconWidth_ = 0, iconHeight_ = 0;
    platform::GroupPtr visual_;
    platform::ObjectPtr back_;
    Button nextButton_, previousButton_, combineButton_;
    platform::GroupPtr namePlate_;
    platform::ObjectPtr namePlateBack_;
    std::shared_ptr<platform::TextObject> namePlateText_;
    platform::ObjectPtr highlight_;
    // The HUD's message bar while it shows the selected item's description.
    platform::Handle<platform::Group> ownMessage_;
    platform::ObjectPtr examineImage_;
    bool opened_ = false, transitioning_ = false;
    platform::TransitionId slide_ = 0;
    std::set<std::string> complained_;
    // Expires with the view: listeners and timers may outlive it on the stage.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace adventure
