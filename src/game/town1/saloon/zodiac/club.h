#pragma once
// The club behind the saloon's hallway: the singer performs to his own record, the eyes in the dark
// come and go, and stopping the record gets a word with him. The closet door and the guitar case
// are locks of their own.
#include <memory>
#include <string>

#include "adventure/sceneScript.h"

namespace game {

class SaloonZodiacScript : public adventure::SceneScript {
  public:
    SaloonZodiacScript();
    void onLoad() override;
    void onActivate() override;
    void onUpdate(const platform::Event& event) override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    void onPreDestroy() override;

    void startAnimatingFranc();
    void stopAnimatingFranc();
    void talkToFranc();

  private:
    void hideEyes();
    void singFrame(bool first);
    void eyesOff();
    void eyesOn();
    void onFrancReply(const std::string& block, int answer);
    void resumeSinging();

    int totalEyes_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
