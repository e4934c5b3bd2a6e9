#pragma once
// The house kitchen and its close-ups: the room that leads to the cabinet (locked or open), the
// bookcase whose books open as pages, the cabinet's card lock, its open view and the mortar that
// grinds flowers to flour.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adventure/sceneScript.h"
#include "platform/core/events.h"

namespace game {

class HouseKitchenScript : public adventure::SceneScript {
  public:
    HouseKitchenScript();
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

class HouseKitchenBookcaseScript : public adventure::SceneScript {
  public:
    HouseKitchenBookcaseScript();
    void onLoad() override;
    void onActivate() override;
    void onPreDestroy() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

    void openBook(int book);
    void closeCurrentBook();

  private:
    std::optional<int> currentBook_;
    std::optional<platform::ListenerId> listener_;
};

class HouseKitchenCabinetScript : public adventure::SceneScript {
  public:
    HouseKitchenCabinetScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

    void slideCard(int card, int position);
    void checkSequence();
    void onCorrectSequence();

  private:
    struct Card {
        std::shared_ptr<adventure::Element> element;
        int currentImage = 3, currentDirection = 1;
    };
    // The y of each position from the content centre, position 1 (lowest) first.
    const std::vector<float> cardPositions_{115, 53, -5, -63, -117};
    const std::vector<int> requiredSequence_{1, 4, 2, 3, 5};
    std::vector<Card> cards_;
    std::optional<float> centreY_;
};

class HouseKitchenCabinetOpenScript : public adventure::SceneScript {
  public:
    HouseKitchenCabinetOpenScript();
    void onLoad() override;
};

class HouseKitchenMortarScript : public adventure::SceneScript {
  public:
    HouseKitchenMortarScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
};

}  // namespace game
