#pragma once
// A record cabinet of the records office. Its record files carry a `person` field in the layout;
// one file at a time may be out, across both cabinets, and the flag "HoldingFile" alone says whose,
// so each visit rebuilds the cabinet's display from it.
#include <memory>
#include <optional>
#include <string>

#include "adventure/elements/element.h"
#include "adventure/sceneScript.h"

namespace game {

class RecordsCabinetScript : public adventure::SceneScript {
  public:
    RecordsCabinetScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

    // This cabinet's file of the person held out; null when none is out or it is the other
    // cabinet's.
    std::shared_ptr<adventure::Element> getFile() const;
    void hideFile();
    void showFile();
    void pickUpFile(const std::string& person);
    void putDownFile();

  private:
    // Whether the item is the record file of one of this cabinet's people.
    bool isOwnFile(const std::string& itemId) const;

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
