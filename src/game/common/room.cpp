/*
 * Helpers that room code uses to read and write flags, draw random values, show messages with a
 * speaker's picture, answer presses and item uses, and handle keypads. Flags and inventory are
 * reached through Callbacks, so these functions keep no state of their own. BlinkLoop is a chain
 * of scene timers in which each step sets the next; its callbacks hold plain pointers to the loop
 * and the scene, so both must stay in place while a timer is pending.
 */
#include "game/common/room.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/hud.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace game {

using adventure::Callbacks;

bool isSet(const std::string& flag) { return adventure::Utils::truthy(Callbacks::Game_GetFlag(flag)); }

bool everPickedUp(const std::string& item) {
    return adventure::Utils::truthy(Callbacks::Inventory_HasItemBeenPickedUp(item));
}

// Stricter than isSet(): the flag must hold a number equal to 1, so true and the string "1" do not
// count.
bool isOne(const std::string& flag) {
    const json value = Callbacks::Game_GetFlag(flag);
    return value.is_number() && value.get<double>() == 1;
}

json getFlag(const std::string& flag) { return Callbacks::Game_GetFlag(flag); }

void setFlag(const std::string& flag, const json& value) { Callbacks::Game_SetFlag(flag, value); }

json defaultFlag(const std::string& flag, const json& value) {
    json held = Callbacks::Game_GetFlag(flag);
    // Any value that truthy() rejects is overwritten with the default, whereas keptRandom() below
    // keeps a stored 0.
    if (adventure::Utils::truthy(held)) return held;
    Callbacks::Game_SetFlag(flag, value);
    return value;
}

int randomInt(int lo, int hi) {
    auto* g = adventure::Game::instance();
    // Without a game there is no random source, and the answer is simply the lower bound.
    if (!g) return lo;
    return static_cast<int>(g->runtime().system().random().between(lo, hi));
}

json keptRandom(const std::string& flag, const std::function<json()>& draw) {
    json held = Callbacks::Game_GetFlag(flag);
    // A stored 0 or "" is a stored state: only nothing (or false) draws.
    if (!held.is_null() && held != false) return held;
    // The draw is stored, so later calls return the same value. A draw that yields null or false
    // does not stick and is repeated on the next call.
    json value = draw();
    Callbacks::Game_SetFlag(flag, value);
    return value;
}

platform::ObjectPtr face(const std::string& speaker) {
    auto* g = adventure::Game::instance();
    // Without a HUD no message bar would take the picture, and it would stay on the stage.
    if (!g || !g->getHud() || speaker.empty()) return nullptr;
    constexpr float kSize = 55;
    return g->runtime().display().newImageRect(
        nullptr, Callbacks::Game_GetContentDirectory() + "images/faces/" + speaker + ".png", kSize, kSize,
        platform::BaseDir::Resource);
}

void say(const std::string& key, double ms, const std::string& speaker) {
    Callbacks::Hud_CreateMessage(key, ms, face(speaker));
}

// Only builds the record; unlike say(), it shows nothing itself. handled() uses it to pass a
// message back inside the press result.
adventure::HudMessageRecord line(const std::string& key, double ms, const std::string& speaker) {
    return adventure::HudMessageRecord{key, ms, face(speaker), {}};
}

adventure::PressResult handled() { return {true, std::nullopt}; }

adventure::PressResult handled(const std::string& key, double ms, const std::string& speaker) {
    return {true, line(key, ms, speaker)};
}

adventure::ItemUseAnswer refuse(const std::string& key) { return adventure::ItemUseAnswer::refused(key); }

adventure::ItemUseAnswer refuseSilently() { return adventure::ItemUseAnswer::refused(""); }

void hurtFlash() {
    auto* g = adventure::Game::instance();
    if (!g) return;
    auto picture = g->runtime().display().newImageRect(
        nullptr, Callbacks::Game_GetContentDirectory() + "images/flashes/hurt.png", 570, 360,
        platform::BaseDir::Resource);
    Callbacks::Game_FlashCurrentScene(500.0, 500.0, picture);
    Callbacks::System_Vibrate();
}

BlinkLoop::BlinkLoop(std::string eyes, std::string tag, BlinkTimings timings)
    : eyes_(std::move(eyes)), tag_(std::move(tag)), t_(timings) {}

// The element is looked up on every call, so a missing element or visual just skips the change.
// Alpha 1 shows the closed-eyes picture and 0 hides it, which leaves the eyes open.
void BlinkLoop::setEyes(adventure::Scene* scene, double alpha) const {
    if (!scene || scene->isDestroyed()) return;
    auto element = scene->getElement(eyes_);
    if (!element || !element->getVisual()) return;
    element->getVisual()->setAlpha(static_cast<float>(alpha));
}

// The loop's timers are the room's own, so they end with it even when it is not the primary
// scene. The first opening waits under a tag of its own: it is no step that a restart cancels,
// but a stop must reach it, or the eyes would still open after the loop was stopped.
namespace {
std::string blinkOpeningTag(const std::string& tag) { return tag + "/opening"; }
}  // namespace

void BlinkLoop::start(adventure::Scene& scene) {
    adventure::Scene* s = &scene;
    s->newTimer(
        500, [this, s](const platform::TimerEvent&) { step1(s); }, 1, tag_);
}

void BlinkLoop::step1(adventure::Scene* s) {
    setEyes(s, 1);
    // Clearing both tags first means that if start() was called twice, the first step to fire
    // cancels the other and one loop remains.
    s->cancelTimer(tag_);
    s->cancelTimer(blinkOpeningTag(tag_));
    s->newTimer(
        t_.openDelay, [this, s](const platform::TimerEvent&) { setEyes(s, 0); }, 1, blinkOpeningTag(tag_));
    // Set at the same moment as the opening timer, so secondCloseDelay counts from the first
    // closing and not from the opening.
    s->newTimer(
        t_.secondCloseDelay,
        [this, s](const platform::TimerEvent&) {
            setEyes(s, 1);
            s->cancelTimer(tag_);
            s->newTimer(
                t_.secondOpenDelay,
                [this, s](const platform::TimerEvent&) {
                    setEyes(s, 0);
                    // The random pause keeps the blinks from falling into a fixed rhythm. After
                    // it, stop() applies stopAlpha and start() begins the next round with its own
                    // delay of 500.
                    s->newTimer(
                        randomInt(10000, 15000),
                        [this, s](const platform::TimerEvent&) {
                            s->cancelTimer(tag_);
                            stop(*s);
                            start(*s);
                        },
                        1, tag_);
                },
                1, tag_);
        },
        1, tag_);
}

void BlinkLoop::stop(adventure::Scene& scene) {
    setEyes(&scene, t_.stopAlpha);
    scene.cancelTimer(tag_);
    scene.cancelTimer(blinkOpeningTag(tag_));
}

// Compares the latest keys with the solution, so no reset is needed after a mistake. With solution
// 1, 2, 3 the presses 9, 1, 2, 3 succeed: the fourth pushes the 9 out. Until enough keys are in,
// the lengths differ and the answer is false.
bool RollingKeypad::press(int key) {
    current_.push_back(key);
    while (current_.size() > solution_.size()) current_.erase(current_.begin());
    return current_ == solution_;
}

// Answers true for the one phase that counts as the press: "began", or "ended" when onEnd is set.
// A cancelled touch restores the look but does not count.
bool keypadTouch(adventure::Element& button, const platform::TouchEvent& event, bool onEnd) {
    auto visual = button.getVisual();
    if (event.phase == "began") {
        if (visual) visual->setAlpha(1);
        return !onEnd;
    }
    if (event.phase == "ended" || event.phase == "cancelled") {
        if (visual) visual->setAlpha(0.01f);
        return onEnd && event.phase == "ended";
    }
    return false;
}

bool grantPromisedItem(const std::string& promiseFlag, const std::string& item, bool onlyIfNeverPickedUp,
                       bool withdrawPromise) {
    if (!isSet(promiseFlag)) return false;
    // The flag chooses between "was ever picked up" and "is held now". With the second test, an
    // item that has since left the inventory can be granted again.
    const bool had = onlyIfNeverPickedUp ? everPickedUp(item)
                                         : adventure::Utils::truthy(Callbacks::Inventory_HasItem(item));
    // The promise stays set in this case, even with withdrawPromise.
    if (had) return false;
    if (withdrawPromise) setFlag(promiseFlag, false);
    Callbacks::Inventory_AddItem(item);
    return true;
}

int elementIndex(const adventure::Element& element) {
    const json& index = element.field("index");
    // A fractional number is cut to its whole part, so 2.7 gives 2.
    if (index.is_number()) return index.get<int>();
    if (index.is_string()) {
        try {
            // stoi reads leading digits, so "3a" gives 3; text without a number, or one too large
            // for int, throws and ends as 0, the same answer as for a missing index.
            return std::stoi(index.get<std::string>());
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

}  // namespace game
