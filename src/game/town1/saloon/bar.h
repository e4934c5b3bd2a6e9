#pragma once
// The saloon bar: the barman serves drinks that slide along the counter, takes the recipe and its
// three ingredients for the special rum, and walks off to change an unplugged barrel.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "adventure/sceneScript.h"
#include "game/common/room.h"

namespace game {

class SaloonBarScript : public adventure::SceneScript {
  public:
    SaloonBarScript();

    void onLoad() override;
    void onActivate() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    void onItemPickup(const std::string& itemId) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
    void onPreDestroy() override;
    void onDestroy() override;

    // Slides the drink of that name to the customer's end of the counter; a second drink arriving
    // while one still waits breaks both.
    void slideInDrink(const std::string& drink);
    void smashDrinks();
    void makeBarmanWalkaway(adventure::Element& barman, adventure::Element& arm);
    void makeBlink();
    void stopBlinking();

  private:
    void clearCounter();
    // Puts a drink that slid out during this visit back where it rests, and shows it.
    void returnDrink(const std::string& drink);
    void reply(const std::string& block, int answer);
    void talk(const std::string& block);
    void startReturnConversation();
    void barmanBack();

    std::optional<std::string> previousDrink_;
    std::map<std::string, float> restingX_;
    BlinkLoop blink_;
    // Conversations outlive nothing of the room: their replies check this before touching it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
