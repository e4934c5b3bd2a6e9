#pragma once
// What every room script shares: story flags read by the truth rule, the speakers' faces, lines in
// the message bar, refusals, the hurt flash, starting values written back at first read, kept
// random starts, the blink loop, the rolling keypad and the safety net for promised items.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "adventure/sceneScript.h"
#include "platform/display/object.h"

namespace adventure {
class Scene;
}

namespace game {

using json = nlohmann::json;

// A story flag counts as set when it holds anything but nothing or false: 0 and "" count.
bool isSet(const std::string& flag);
// Flags that hold 0 or 1 are compared with the number 1.
bool isOne(const std::string& flag);
json getFlag(const std::string& flag);
// Whether the item has ever been in the inventory, held now or not.
bool everPickedUp(const std::string& item);
void setFlag(const std::string& flag, const json& value);
// Writes `value` into the flag when it is unset (nothing or false) and answers what the flag holds
// afterwards, so every later reader sees the same starting value.
json defaultFlag(const std::string& flag, const json& value);

// A whole number from lo to hi, both included, from the runtime's seeded source (a scripted run
// with a seed repeats); lo without a running game.
int randomInt(int lo, int hi);
// The flag's value; the first time (flag unset) it is drawn by `draw` and written at once, so a
// lock looks the same on every later visit and after loading.
json keptRandom(const std::string& flag, const std::function<json()>& draw);

// A new 55 x 55 face of "images/faces/<speaker>.png"; null without a HUD to show it.
platform::ObjectPtr face(const std::string& speaker);
// A line in the message bar for `ms`, beside the speaker's face; "" shows no face.
void say(const std::string& key, double ms, const std::string& speaker = "player");
// The record form of a line, for a press that answers with a message.
adventure::HudMessageRecord line(const std::string& key, double ms, const std::string& speaker = "player");
// A press the room handled itself; with a key, the element shows that line.
adventure::PressResult handled();
adventure::PressResult handled(const std::string& key, double ms, const std::string& speaker = "player");
// A refusal of a dropped item with the room's own line (the inventory shows it 3500 ms, no face).
adventure::ItemUseAnswer refuse(const std::string& key);
// A refusal after the room has spoken already: no further line.
adventure::ItemUseAnswer refuseSilently();

// The player is hurt: the hurt picture over the screen for 500 ms, fading in 500 ms, and a
// vibration. The room's own line follows, as a rule.
void hurtFlash();

// Blinking: the closed eyes (an element kept at alpha 0) close twice, then rest 10 to 15 s. Every
// timer runs under one tag, and each step that schedules cancels the tag first, so starting the
// loop again while it runs still gives one chain. A layout without the eyes is left alone.
struct BlinkTimings {
    double openDelay = 100, secondCloseDelay = 300, secondOpenDelay = 100;
    double stopAlpha = 0;
};
class BlinkLoop {
  public:
    BlinkLoop(std::string eyes, std::string tag, BlinkTimings timings = {});
    void start(adventure::Scene& scene);
    void stop(adventure::Scene& scene);

  private:
    void step1(adventure::Scene* scene);
    void setEyes(adventure::Scene* scene, double alpha) const;
    std::string eyes_, tag_;
    BlinkTimings t_;
};

// A keypad that compares a rolling window of the last presses with its solution.
class RollingKeypad {
  public:
    explicit RollingKeypad(std::vector<int> solution) : solution_(std::move(solution)) {}
    // Appends the key (dropping the oldest past the solution's length); true when the window now
    // equals the solution.
    bool press(int key);
    const std::vector<int>& current() const { return current_; }
    void clear() { current_.clear(); }

  private:
    std::vector<int> solution_, current_;
};

// A keypad button's touch: raised to alpha 1 while the touch that began on it lasts, back to 0.01
// when it ends or is cancelled. Answers the phase's part: true on "began" (or on "ended" when
// `onEnd`), the moment the room registers the key.
bool keypadTouch(adventure::Element& button, const platform::TouchEvent& event, bool onEnd = false);

// The safety net of a promised item, for the room's teardown: when the promise flag is set and the
// item test fails, the item is given. `onlyIfNeverPickedUp` tests whether the item was ever picked
// up (a once-in-a-game gift); otherwise whether it is held now. `withdrawPromise` sets the flag
// to false before the item is given, for a room whose promise ends with the gift.
bool grantPromisedItem(const std::string& promiseFlag, const std::string& item, bool onlyIfNeverPickedUp,
                       bool withdrawPromise = false);

// The numeric `index` of an element's layout record, or 0.
int elementIndex(const adventure::Element& element);

}  // namespace game
