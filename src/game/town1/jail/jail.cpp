/*
 * Runs the jail, where the SheriffAsleep flag decides which animation loop plays, what the
 * prisoner says and whether he may be given things. Presses start conversation blocks, and the
 * reply functions chain from one block to the next. Drugged coffee puts the sheriff to sleep,
 * which frees the badge and lets the player trade the sharp file for the nail file. The animation
 * loops are timers that start again from their own callbacks, so onPreDestroy has to stop them.
 */
#include "game/town1/jail/jail.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kJailZedWidth = 42, kJailZedHeight = 40, kJailZedRiseMs = 5500;
// Half a second longer than the 3000 ms lines it follows, so he finishes speaking first.
constexpr double kJailNailFileAfterAnswerMs = 3500;

void sheriffSays(const std::string& key, double ms) { say(key, ms, "sheriff"); }
void prisonerSays(const std::string& key, double ms) { say(key, ms, "prisoner"); }

// Once he has had a plain cup this visit he greets the player wide awake.
std::string sheriffOpeningBlock() { return isSet("SheriffHasHadCoffee") ? "42" : "34"; }

// Declared early because onSheriffReply and startSheriffTalk call each other.
void startSheriffTalk();

// The voucher is on the desk for good from now on; it appears once he has found it in his drawer.
void handOverJailVoucher() {
    sheriffSays("Speech_Sheriff_HeresTheVoucher", 2000);
    // Set before the wait, so a player who leaves during it finds the voucher shown by onLoad next
    // time.
    setFlag("JailCoffeeVoucherShown", true);
    setFlag("JailCoffeeRequested", true);
    // The wait matches the sheriff's line. The voucher is looked up when the timer fires, so no
    // element is held meanwhile.
    Callbacks::Scene_NewTimer(2000, [] {
        if (auto voucher = Callbacks::Scene_GetElement("voucher")) voucher->show();
    });
}

// Takes the block just shown and the answer picked, counted from 1. It passes itself on with each
// new block, so the whole talk runs through here. An answer without a branch starts nothing
// further, and the talk ends.
void onSheriffReply(const std::string& block, int answer) {
    auto next = [](const std::string& id) { Callbacks::Dialogue_StartConversationBlock(id, onSheriffReply); };
    if (block == "34") {
        if (answer == 1) next("35");
        // While his coffee is still owed, 41 stands in for 37, so the voucher is not handed over a
        // second time.
        if (answer == 2) next(isSet("JailCoffeeRequested") ? "41" : "37");
        if (answer == 3) next("36");
        if (answer == 4) sheriffSays("Speech_Sheriff_BoringConversation", 2000);
    } else if (block == "35" || block == "38" || block == "39" || block == "40") {
        // The answer makes no difference in these blocks. The opening menu is chosen afresh, so it
        // is 42 if he has had his coffee by now.
        startSheriffTalk();
    } else if (block == "36") {
        static const char* const kTopics[] = {"38", "39", "40"};
        // The range test guards the array: answer 2 reads kTopics[1] and goes to block 39.
        if (answer >= 1 && answer <= 3) next(kTopics[answer - 1]);
    } else if (block == "37") {
        if (answer == 1) handOverJailVoucher();
        if (answer == 2) sheriffSays("Speech_Sheriff_NotVeryHelpfulAreYou", 2000);
        if (answer == 3) sheriffSays("Speech_Sheriff_WatchItBoy", 3000);
    } else if (block == "41") {
        if (answer == 1) sheriffSays("Speech_Sheriff_NeedCaffeine", 3000);
        if (answer == 2) sheriffSays("Speech_Sheriff_DidNotShootTheDeputy", 3000);
        if (answer == 3) startSheriffTalk();
    } else if (block == "42") {
        // This menu lacks the coffee question, so its answers 2 and 3 do what 3 and 4 do in block
        // 34.
        if (answer == 1) next("35");
        if (answer == 2) next("36");
        if (answer == 3) sheriffSays("Speech_Sheriff_BoringConversation", 2000);
    }
}

void startSheriffTalk() { Callbacks::Dialogue_StartConversationBlock(sheriffOpeningBlock(), onSheriffReply); }

// The prisoner's talk while the sheriff sleeps: three menus share one row of answers, and every
// way through ends with his hint that he would pay for help.
void onPrisonerReply(const std::string& block, int answer) {
    auto next = [](const std::string& id) {
        Callbacks::Dialogue_StartConversationBlock(id, onPrisonerReply);
    };
    if (block == "44" || block == "45" || block == "50") {
        if (answer == 1) next("49");
        // A roughly even draw between two replies, so the same question can go differently next
        // time.
        if (answer == 2) next(randomInt(1, 100) > 50 ? "47" : "48");
        if (answer == 3) next("46");
    } else if (block == "46" || block == "47") {
        if (answer == 1) next("49");
        // Block 45 is one of the shared menus, so the player can go round again until an answer
        // leads to 49.
        if (answer == 2) next("45");
    } else if (block == "48") {
        if (answer == 1) next("50");
        if (answer == 2) next("45");
    } else if (block == "49") {
        if (answer >= 1 && answer <= 3) prisonerSays("Speech_Prisoner_IfYouHelpMeIHaveSomething", 3000);
    }
}

// With the sheriff awake the prisoner only drops a hint, and hushes as soon as he has.
void onGuardedPrisonerReply(const std::string& block, int) {
    if (block == "106") Callbacks::Dialogue_StartConversationBlock("107", onGuardedPrisonerReply);
    if (block == "107") prisonerSays("Speech_Prisoner_Drugs3", 1000);
}

// The nail file comes a moment after his thanks; the teardown's safety net covers a player who
// leaves first.
void onNailFileReply(const std::string& block, int answer) {
    if (block != "51") return;
    if (answer == 1) prisonerSays("Speech_Prisoner_DidntThinkOfEscape", 3000);
    if (answer == 2 || answer == 3) prisonerSays("Speech_Prisoner_YoureWelcome", 3000);
    // Started whichever answer was picked, since the sharp file has already been taken in
    // exchange.
    Callbacks::Scene_NewTimer(kJailNailFileAfterAnswerMs, [] { Callbacks::Inventory_AddItem("nailFile"); });
}

}  // namespace

JailScript::JailScript() { Callbacks::Game_SetPreviousSceneName("outsideSaloon"); }

// Does nothing if the element or its picture is missing.
void JailScript::setAlpha(const std::string& name, double alpha) {
    auto element = scene->getElement(name);
    if (element && element->getVisual()) element->getVisual()->setAlpha(static_cast<float>(alpha));
}

void JailScript::onLoad() {
    // Plain coffee counts for one visit, so the flag is cleared on the way in as well as in
    // onDestroy.
    setFlag("SheriffHasHadCoffee", false);
    scene->hideElement("voucher");
    setAlpha("asleepFace", 0);
    if (isSet("JailCoffeeVoucherShown")) scene->showElement("voucher");
    if (everPickedUp("badge")) scene->hideElement("badge");
    if (isSet("SheriffAsleep")) setAlpha("asleepFace", 1);
}

void JailScript::onActivate() {
    // This returns at once when the sheriff sleeps, so the yawning and sleeping loops do not start
    // together.
    makeSheriffYawn();
    makePrisonerBlink();
    if (isSet("SheriffAsleep")) makeSheriffSleep();
}

void JailScript::makeSheriffYawn() {
    if (isSet("SheriffAsleep")) return;
    // A yawn takes two one-shot timers: a wait of 10 to 15 seconds, then one second with the tired
    // face, after which the loop starts over. Both are named "yawn", so stopSheriffYawning can
    // cancel whichever is pending.
    scene->newTimer(
        randomInt(10000, 15000),
        [this](const platform::TimerEvent&) {
            setAlpha("tiredFace", 1);
            Callbacks::Audio_PlaySound(randomInt(1, 100) > 50 ? "jailYawn1" : "jailYawn2");
            scene->cancelTimer("yawn");
            scene->newTimer(
                1000,
                [this](const platform::TimerEvent&) {
                    stopSheriffYawning();
                    // The call checks SheriffAsleep again, so the loop ends by itself once he has
                    // dropped off.
                    makeSheriffYawn();
                },
                1, "yawn");
        },
        1, "yawn");
}

void JailScript::stopSheriffYawning() {
    // 0.01, not 0: the face stays where the loop can bring it back.
    setAlpha("tiredFace", 0.01);
    scene->cancelTimer("yawn");
}

void JailScript::makeSheriffSleep() {
    // Both loops drive the tired face, so a yawn left running would change it in the middle of a
    // snore.
    stopSheriffYawning();
    snore();
}

// One half of the sleep loop: 2500 ms with the tired face, then breatheOut holds the sleeping face
// for 2000 ms and calls back here, 4.5 seconds a round. Both halves share the timer name
// "breathe", and cancelling it first keeps a repeated start from running two loops side by side.
void JailScript::snore() {
    scene->cancelTimer("breathe");
    Callbacks::Audio_PlaySound("jailSnore");
    setAlpha("tiredFace", 1);
    setAlpha("asleepFace", 0);
    scene->newTimer(
        2500, [this](const platform::TimerEvent&) { breatheOut(); }, 1, "breathe");
}

void JailScript::breatheOut() {
    Callbacks::Audio_PlaySound("jailBreatheOut");
    fireOffZed();
    // The later letters set off 500 and 1000 ms into the breath, before the next snore at 2000.
    fireOffZed(500);
    fireOffZed(1000);
    scene->cancelTimer("breathe");
    setAlpha("tiredFace", 0);
    setAlpha("asleepFace", 1);
    scene->newTimer(
        2000, [this](const platform::TimerEvent&) { snore(); }, 1, "breathe");
}

// Stops the loop alone; the faces stay as they are and letters already rising carry on.
void JailScript::stopSheriffSleeping() { scene->cancelTimer("breathe"); }

void JailScript::fireOffZed(double delayMs) {
    scene->newTimer(delayMs, [this](const platform::TimerEvent&) {
        auto* g = adventure::Game::instance();
        auto group = scene->getVisual();
        // Tested when the timer fires, since the room's picture may have gone during the delay.
        if (!g || !group) return;
        const std::string path = scene->getLayoutDirectory() + "z.png";
        auto zed = g->runtime().display().newImageRect(group.get(), path, kJailZedWidth, kJailZedHeight);
        if (!zed) return;
        float x = 0, y = 0;
        if (auto tired = scene->getElement("tiredFace"); tired && tired->getVisual()) {
            // The letter starts just off the tired face and drifts up to the right. With the face
            // at (200, 150) it goes from (198, 163) to (298, 63); with no face it starts from (0,
            // 0).
            x = tired->getVisual()->x() - 2;
            y = tired->getVisual()->y() + 13;
        }
        zed->setPosition(x, y);
        zed->setScale(0.01f, 0.01f);
        platform::TransitionParams rise;
        rise.values = {{"alpha", 0}, {"xScale", 2}, {"yScale", 2}, {"x", x + 100}, {"y", y - 100}};
        rise.time = kJailZedRiseMs;
        // A letter that has faded is gone: a long nap would otherwise pile thousands of invisible
        // pictures into the room.
        std::weak_ptr<platform::ImageObject> risen = zed;
        // The weak pointer keeps this callback from owning the letter, and does nothing if the
        // letter is already gone.
        rise.onComplete = [risen] {
            if (auto letter = risen.lock()) letter->removeSelf();
        };
        scene->newTransition(zed, std::move(rise));
    });
}

void JailScript::makePrisonerBlink() { blink_.start(*scene); }

void JailScript::stopPrisonerBlinking() { blink_.stop(*scene); }

void JailScript::onPreDestroy() {
    // tradeNailFile sets this flag as it takes the sharp file. Without this call, leaving before
    // the reply timer fires would cost the player both files.
    grantPromisedItem("PrisonerOfferedNailFile", "nailFile", true, true);
    stopSheriffYawning();
    stopPrisonerBlinking();
    stopSheriffSleeping();
}

void JailScript::onDestroy() { setFlag("SheriffHasHadCoffee", false); }

adventure::PressResult JailScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    const bool asleep = isSet("SheriffAsleep");
    if (name == "lock") {
        Callbacks::Audio_PlaySound("jailLockedCell");
        return handled();
    }
    if (name == "badge") {
        // The badge can be taken only while he sleeps; awake, he objects and it stays.
        if (!asleep) return handled("Speech_Sheriff_ThatsMyBadge", 2000, "sheriff");
        Callbacks::Inventory_AddItem("badge");
        element.hide();
        return handled();
    }
    if (name == "voucher") {
        if (isSet("JailCoffeeVoucherShown")) Callbacks::Game_ChangeScene("jailVoucher");
        return handled();
    }
    if (name == "sheriff") {
        if (asleep) return handled("Speech_Player_DontWakeSheriff", 4000);
        startSheriffTalk();
        return handled();
    }
    if (name == "prisoner") {
        // Three cases: with the sheriff awake he just hints, asleep with the nail file already
        // given he is busy, and otherwise the full talk begins.
        if (!asleep)
            Callbacks::Dialogue_StartConversationBlock("106", onGuardedPrisonerReply);
        else if (everPickedUp("nailFile"))
            return handled("Speech_Prisoner_WorkingOnCase", 2000, "prisoner");
        else
            Callbacks::Dialogue_StartConversationBlock("44", onPrisonerReply);
        return handled();
    }
    return {};
}

// Expects one of the three cups onItemUse lets through, so the last branch below means the drugged
// one. The thanks come at once and the verdict after 3 seconds. The prisoner's remark or the
// sheriff's sleep follows 4 seconds later, 7 seconds in all.
void JailScript::giveSheriffCoffee(const std::string& cup) {
    // A second cup given within those 3 seconds replaces the verdict still waiting on the first.
    scene->cancelTimer("message");
    sheriffSays("Speech_Sheriff_ThanksForTheCoffee", 2000);
    if (cup == "coffee") {
        setFlag("SheriffHasHadCoffee", true);
        // The yawning stays off for the rest of the visit, since nothing after this starts it
        // again.
        stopSheriffYawning();
    }
    scene->newTimer(
        3000,
        [this, cup](const platform::TimerEvent&) {
            if (cup == "coffee") {
                // The request is settled, so on a later visit the opening menu can lead to block
                // 37 and the voucher again.
                setFlag("JailCoffeeRequested", false);
                sheriffSays("Speech_Sheriff_ImAwakeNow", 3000);
                scene->newTimer(4000, [](const platform::TimerEvent&) {
                    prisonerSays("Speech_Prisoner_LetHimSleep", 3000);
                });
            } else if (cup == "decafCoffee") {
                sheriffSays("Speech_Sheriff_IsThisDecaf", 3000);
            } else {
                // Set 4 seconds before the snoring starts, so presses already treat him as asleep,
                // and a player who leaves now finds him sleeping on return.
                setFlag("SheriffAsleep", true);
                sheriffSays("Speech_Sheriff_CoffeeTastesFunny", 3000);
                scene->newTimer(4000, [this](const platform::TimerEvent&) { makeSheriffSleep(); });
            }
        },
        1, "message");
}

void JailScript::tradeNailFile() {
    Callbacks::Inventory_RemoveItem("sharpFile");
    // Marks the nail file as owed before the talk starts, so it can still be granted if the player
    // leaves halfway.
    setFlag("PrisonerOfferedNailFile", true);
    Callbacks::Dialogue_StartConversationBlock("51", onNailFileReply);
}

std::optional<adventure::ItemUseAnswer> JailScript::onItemUse(adventure::Element& element,
                                                              const adventure::HeldItem& item) {
    const std::string name = element.getName();
    const std::string& id = item.id;
    // Comes first, or the crowbar on the prisoner would draw the sheriff's line about giving him
    // things.
    if (id == "crowbar" && (name == "prisoner" || name == "lock"))
        return refuse("Speech_Player_CantUseCrowbar");
    if (name == "sheriff") {
        if (id == "coffee" || id == "decafCoffee" || id == "druggedCoffee") {
            scene->cancelTimer("coffee");
            Callbacks::Inventory_RemoveItem(id);
            // The id is copied into the callback, since the held item it refers to may be gone
            // half a second later.
            scene->newTimer(
                500, [this, id](const platform::TimerEvent&) { giveSheriffCoffee(id); }, 1, "coffee");
            return adventure::ItemUseAnswer::used();
        }
        // Jars get a line but stay in the inventory; a cup is what he drinks from.
        if (id == "coffeeJar" || id == "decafCoffeeJar") sheriffSays("Speech_Sheriff_CupNotJar", 3000);
        if (id == "druggedCoffeeJar") sheriffSays("Speech_Sheriff_CoffeeNotDrugs", 3000);
        return adventure::ItemUseAnswer::nothing();
    }
    if (name == "prisoner") {
        if (isSet("SheriffAsleep")) {
            // tradeNailFile removes the sharp file itself, so the answer below can still be
            // nothing().
            if (id == "sharpFile") tradeNailFile();
        } else {
            sheriffSays("Speech_Sheriff_NoGivingStuffToPrisoner", 3000);
        }
    }
    // Everything else here is taken silently: no line, and the item stays.
    return adventure::ItemUseAnswer::nothing();
}

}  // namespace game
