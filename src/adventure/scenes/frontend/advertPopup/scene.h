#pragma once
// One cross-promotion advert over the main menu: the popup fetches the feed again, takes the first
// advert not yet shown (recording it as seen at once), shows its picture and, a second after it
// arrives, leads a tap to the advertised game's store page or web link.
#include <memory>
#include <nlohmann/json.hpp>

#include "adventure/scenes/frontend/common/screen.h"
#include "platform/display/image.h"

namespace adventure {

class AdvertPopupScript : public frontend::Screen {
  public:
    AdvertPopupScript() : Screen("advertPopup") {}
    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;
    void onDestroy() override;

    // Whether a tap on the picture leads anywhere yet (a second after it arrived).
    bool answersTaps() const { return answersTaps_; }

  private:
    void place(const std::shared_ptr<platform::ImageObject>& picture);
    void tapped() const;
    bool open() const;

    nlohmann::json entry_;
    std::shared_ptr<platform::ImageObject> picture_;
    bool answersTaps_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  protected:
    bool navigatesByKeys() const override { return true; }
};

}  // namespace adventure
