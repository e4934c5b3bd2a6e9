#pragma once
// The club's smaller rooms: the closet behind the numeral door, the numeral lock on that door, the
// three-key lock of the guitar case and the open case. All of them keep the singer's record going.
#include <array>
#include <string>

#include "adventure/sceneScript.h"

namespace game {

// A room of the club with nothing to do but play the record and lead back to the club.
class SaloonZodiacSideScript : public adventure::SceneScript {
  public:
    SaloonZodiacSideScript();
    void onLoad() override;
    void onUpdate(const platform::Event& event) override;
};

// Eight slots of Roman numerals, each turning i, v, x at a press; the right row unlocks the door.
class SaloonZodiacDoorLockScript : public SaloonZodiacSideScript {
  public:
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

    void updateSlotVisual(int slot);
    bool checkSequence() const;
    void onCorrectSequence();

  private:
    const std::array<const char*, 8> requiredSequence_ = {"v", "x", "i", "v", "i", "i", "i", "x"};
};

// The guitar case takes its three keys in any order, on any visit; the last one opens it.
class SaloonZodiacGuitarCaseLockScript : public SaloonZodiacSideScript {
  public:
    void onLoad() override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

    bool checkKeys() const;
    void onAllKeysInserted();
};

}  // namespace game
