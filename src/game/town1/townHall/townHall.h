#pragma once
// The town hall, its street front, the notice board with the tear-off puns, and the box shut by
// eight flip bars with its open form.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "adventure/sceneScript.h"

namespace game {

class TownHallScript : public adventure::SceneScript {
  public:
    TownHallScript();
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

class TownHallBoardScript : public adventure::SceneScript {
  public:
    TownHallBoardScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

class TownHallBoxScript : public adventure::SceneScript {
  public:
    TownHallBoxScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

  private:
    void flipBar(adventure::Element& bar);
    bool checkCurrentSequence() const;
    void onCorrectSequence();
    // Bar n's vertical scale by number: 1 up, -1 flipped.
    const std::array<int, 8> requiredScales_ = {1, 1, -1, 1, -1, -1, -1, -1};
    std::vector<std::shared_ptr<adventure::Element>> bars_;
};

class TownHallBoxOpenScript : public adventure::SceneScript {
  public:
    TownHallBoxOpenScript();
    void onLoad() override;
};

class TownHallWayBackScript : public adventure::SceneScript {
  public:
    explicit TownHallWayBackScript(const std::string& previousScene);
};

}  // namespace game
