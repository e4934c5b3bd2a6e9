/*
 * Runs the bar through a chain of conversation blocks: talk starts a block, reply receives the
 * chosen answer and either starts another block, speaks a line, serves a drink or sends the barman
 * away. Drinks waiting on the counter are tracked in two flags, SaloonDrinkReady and
 * SaloonDrinksReady, which the end of each slide updates and clearCounter resets. Delayed
 * callbacks that touch the script hold a weak pointer to alive_ and stop once it has expired.
 */
#include "game/town1/saloon/bar.h"

#include <array>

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

constexpr std::array<const char*, 5> kBarDrinks = {"quarrowRum", "wine", "appletini", "martini", "rum"};
constexpr std::array<const char*, 3> kRumIngredients = {"gunpowder", "blueFlour", "berries"};
// Where a served drink stops: the customer's end of the counter, right of the content centre.
constexpr float kServedOffset = 110;
constexpr double kSlideMs = 150;
constexpr float kWalkawayDistance = 250;
constexpr double kWalkMs = 250, kAwayMs = 10000;

bool isBarDrink(const std::string& name) {
    for (const char* drink : kBarDrinks)
        if (name == drink) return true;
    return false;
}

bool isRumIngredient(const std::string& name) {
    for (const char* item : kRumIngredients)
        if (name == item) return true;
    return false;
}

float barContentCentreX() {
    auto* g = adventure::Game::instance();
    // Falls back to 240 when there is no game instance, which puts a served drink at 240 + 110 =
    // 350.
    return g ? g->runtime().content().centerX() : 240.0f;
}

// Moves an element's picture to x over `ms`; the completion runs only when the move ends.
void slideElementTo(adventure::Element& element, float x, double ms, std::function<void()> onComplete,
                    const std::string& tag = {}) {
    auto visual = element.getVisual();
    // Without a visual nothing moves and onComplete does not run, so a step chained to the slide
    // does not follow.
    if (!visual) return;
    platform::TransitionParams params;
    params.values["x"] = x;
    params.time = ms;
    params.onComplete = std::move(onComplete);
    // An empty tag is passed as null; drinks pass a tag of their own so that returnDrink can
    // cancel their slide by name.
    Callbacks::Scene_NewTransition(visual, std::move(params), "to", tag.empty() ? json() : json(tag));
}

}  // namespace

SaloonBarScript::SaloonBarScript() : blink_("blink", "blink") {
    Callbacks::Game_SetPreviousSceneName("saloon");
}

// Resets the flags only; pictures, resting places and previousDrink_ are left to the callers.
// Dropping the smashed flag also lets the barman talk again, as a press on him is turned down
// while it is set.
void SaloonBarScript::clearCounter() {
    setFlag("SaloonDrinkReady", false);
    setFlag("SaloonDrinksReady", json());
    setFlag("SaloonDrinkSmashed", false);
}

void SaloonBarScript::onLoad() {
    clearCounter();
    if (everPickedUp("photo")) scene->hideElement("photo");
    // Brings the pictures in line with the flags just cleared: full drinks on show, broken glass
    // hidden.
    for (const char* drink : kBarDrinks) {
        scene->showElement(drink);
        scene->hideElement(std::string("glass-") + drink);
    }
    scene->hideElement("recipe");
    if (isSet("SaloonRecipeReplaced")) scene->showElement("recipe");
    scene->hideElement("largeRecipe");
}

void SaloonBarScript::onActivate() {
    stopBlinking();
    makeBlink();
    if (!isSet("SaloonBarmanChangingBarrel")) return;
    // The player left while the barman was away: he is back as soon as the player is.
    setFlag("SaloonBarrelUnplugged", false);
    // Cleared before the timer starts, so the barman already answers presses during the half
    // second before he speaks.
    setFlag("SaloonBarmanChangingBarrel", false);
    Callbacks::Scene_NewTimer(500, [this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) startReturnConversation();
    });
}

void SaloonBarScript::makeBlink() {
    if (scene) blink_.start(*scene);
}

void SaloonBarScript::stopBlinking() {
    if (scene) blink_.stop(*scene);
}

void SaloonBarScript::returnDrink(const std::string& drink) {
    auto element = scene->getElement(drink);
    if (!element) return;
    // Cancelled before the drink is put back, or a slide still running would carry it off again.
    Callbacks::Scene_CancelTransition("slide-" + drink);
    auto resting = restingX_.find(drink);
    // Holds a place only for drinks that have slid during this visit; any other is just shown
    // where it stands. The height is kept, as slides change x alone.
    if (resting != restingX_.end()) {
        if (auto at = element->getPosition()) element->setPosition(resting->second, at->y);
    }
    element->show();
}

void SaloonBarScript::slideInDrink(const std::string& drink) {
    auto element = scene ? scene->getElement(drink) : nullptr;
    if (!element) return;
    // The drink served last cannot be ordered again until a press on a drink or a pickup resets
    // previousDrink_.
    if (previousDrink_ == drink) {
        say("Speech_Barman_DrinkUpFirst", 2000, "barman");
        return;
    }
    Callbacks::Audio_PlaySound("saloonGlassSlide");
    // Noted before the slide starts, while the drink is still in its place; returnDrink and
    // smashDrinks put it back from here.
    if (auto at = element->getPosition()) restingX_[drink] = at->x;
    previousDrink_ = drink;
    slideElementTo(
        *element, barContentCentreX() + kServedOffset, kSlideMs,
        [this, drink, alive = std::weak_ptr<int>(alive_)] {
            if (alive.expired()) return;
            json waiting = getFlag("SaloonDrinksReady");
            // clearCounter and smashDrinks leave null behind, so the first drink after either
            // starts a new list.
            if (!waiting.is_array()) waiting = json::array();
            waiting.push_back(drink);
            setFlag("SaloonDrinksReady", waiting);
            // The flag still speaks of the drink before this one. With an empty counter, a martini
            // sets it and the list is martini; wine then arrives, the list is martini and wine,
            // and both break. The push has to come before this test, or smashDrinks would miss the
            // newcomer.
            if (isSet("SaloonDrinkReady")) {
                smashDrinks();
                setFlag("SaloonDrinkReady", false);
            } else {
                setFlag("SaloonDrinkReady", true);
            }
        },
        "slide-" + drink);
}

void SaloonBarScript::smashDrinks() {
    Callbacks::Audio_PlaySound("saloonGlassBreak");
    const json waiting = getFlag("SaloonDrinksReady");
    if (waiting.is_array()) {
        for (const json& entry : waiting) {
            // Entries that are not strings, or whose element is gone, are skipped without stopping
            // the others.
            if (!entry.is_string()) continue;
            const std::string name = entry.get<std::string>();
            auto element = scene->getElement(name);
            if (!element) continue;
            scene->showElement("glass-" + name);
            auto resting = restingX_.find(name);
            // The drink itself goes back to its place, leaving the broken glass where the layout
            // has it.
            if (resting != restingX_.end()) {
                if (auto at = element->getPosition()) element->setPosition(resting->second, at->y);
            }
        }
    }
    setFlag("SaloonDrinksReady", json());
    // Stays set until clearCounter runs; until then the barman only says that he needs to clean.
    setFlag("SaloonDrinkSmashed", true);
    say("Speech_Barman_BrokenGlasses", 2000, "barman");
}

adventure::PressResult SaloonBarScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    // The prefix is six characters long, so "glass-wine" leaves "wine" for the lookup.
    if (name.rfind("glass-", 0) == 0 && isBarDrink(name.substr(6))) {
        hurtFlash();
        say("Saloon_BrokenGlass_Description", 2000, "player");
        return handled();
    }
    const json& item = element.field("inventoryID");
    // Told by the inventory id, not the element's name. The drink is put back and the counter
    // cleared before the pickup, and onItemPickup repeats the same reset for the id it is given.
    if (item.is_string() && isBarDrink(item.get<std::string>()) &&
        scene->getElement(item.get<std::string>())) {
        returnDrink(item.get<std::string>());
        clearCounter();
        previousDrink_.reset();
        return {};  // the layout's pickup follows
    }
    if (name == "recipe") {
        scene->showElement("largeRecipe");
        return handled();
    }
    if (name == "largeRecipe") {
        scene->hideElement("largeRecipe");
        return handled();
    }
    if (adventure::Utils::truthy(element.field("isBrokenGlass"))) {
        Callbacks::System_Vibrate();
        return handled();
    }
    if (name == "photo") {
        Callbacks::Game_ChangeScene("saloonBarPhoto");
        return handled();
    }
    if (name == "barman") {
        // While he is away the press is swallowed without a word, so no conversation can start and
        // a second walk cannot begin.
        if (isSet("SaloonBarmanChangingBarrel")) return handled();
        if (isSet("SaloonDrinkSmashed")) {
            say("Speech_Barman_NeedToClean", 2000, "barman");
            return handled();
        }
        talk("1");
        return handled();
    }
    return {};
}

void SaloonBarScript::onItemPickup(const std::string& itemId) {
    if (!isBarDrink(itemId)) return;
    if (itemId == "quarrowRum") setFlag("QuarrowRumCollected", true);
    clearCounter();
    // Forgetting the last drink lets the same one be ordered again.
    previousDrink_.reset();
    // Every drink is on the shelf again at once, taken or not.
    returnDrink(itemId);
}

std::optional<adventure::ItemUseAnswer> SaloonBarScript::onItemUse(adventure::Element& element,
                                                                   const adventure::HeldItem& item) {
    if (element.getName() != "barman") return adventure::ItemUseAnswer::nothing();
    auto alive = std::weak_ptr<int>(alive_);
    if (item.id == "recipe") {
        // Set at once although the picture follows 1.5 seconds later: if the room is left in
        // between, onLoad shows the recipe from this flag.
        setFlag("SaloonRecipeReplaced", true);
        Callbacks::Inventory_RemoveItem("recipe");
        Callbacks::Scene_NewTimer(100, [] { say("Speech_Barman_RecipeReturned", 2000, "barman"); });
        Callbacks::Scene_NewTimer(1500, [this, alive] {
            if (!alive.expired()) scene->showElement("recipe");
        });
        return adventure::ItemUseAnswer::used();
    }
    // Ingredients count only once the recipe has been handed back; before that they fall through
    // to the last return and stay with the player.
    if (isSet("SaloonRecipeReplaced") && isRumIngredient(item.id)) {
        Callbacks::Inventory_RemoveItem(item.id);
        setFlag("SaloonRecipeItemSourced_" + item.id, true);
        bool all = true;
        // Each ingredient has a flag of its own, so the order of giving does not matter: with
        // gunpowder and berries already given, blueFlour completes the set.
        for (const char* ingredient : kRumIngredients)
            all = all && isSet(std::string("SaloonRecipeItemSourced_") + ingredient);
        if (all) {
            // From here on the second answer of block "1" serves the rum, so it can be ordered
            // again later.
            setFlag("SaloonRecipeReady", true);
            say("Speech_Barman_RecipeReady", 2000, "barman");
            Callbacks::Scene_NewTimer(1500, [this, alive] {
                if (!alive.expired()) slideInDrink("rum");
            });
            return adventure::ItemUseAnswer::nothing();
        }
        say("Speech_Barman_RecipeItemSourced", 2000, "barman");
        return adventure::ItemUseAnswer::used();
    }
    // Anything else is taken without a word and stays in the inventory.
    return adventure::ItemUseAnswer::nothing();
}

// The block's name comes back with the answer, which lets the one reply method serve every
// conversation here.
void SaloonBarScript::talk(const std::string& block) {
    Callbacks::Dialogue_StartConversationBlock(
        block, [this, alive = std::weak_ptr<int>(alive_)](const std::string& b, int a) {
            if (!alive.expired()) reply(b, a);
        });
}

void SaloonBarScript::startReturnConversation() { talk("112"); }

// One step of the conversation: the block just finished and the answer given decide what follows.
// A block or answer without a branch ends the talk. Blocks such as "2" and "112" go on in the same
// way whatever the answer.
void SaloonBarScript::reply(const std::string& block, int answer) {
    if (block == "1") {
        if (answer == 1) talk("7");
        if (answer == 2) {
            // Tested before SaloonRecipeReplaced, which is already set by the time the recipe is
            // ready; the other order would keep asking for ingredients.
            if (isSet("SaloonRecipeReady"))
                slideInDrink("rum");
            else if (isSet("SaloonRecipeReplaced"))
                say("Speech_Barman_RecipeItemsNeeded", 2000, "barman");
            else
                talk("6");
        }
        if (answer == 3) talk("121");
    } else if (block == "121") {
        if (answer == 1) {
            // An unplugged barrel leads to block "5", where answer 1 sends the barman off to
            // change it; otherwise the drink is served directly.
            if (isSet("SaloonBarrelUnplugged"))
                talk("5");
            else
                slideInDrink("quarrowRum");
        }
        // Answers 2 to 4 open the block of the same number, whose replies serve martini, wine and
        // appletini.
        if (answer >= 2 && answer <= 4) talk(std::to_string(answer));
    } else if (block == "2") {
        slideInDrink("martini");
    } else if (block == "3") {
        if (answer == 1 || answer == 3) slideInDrink("wine");
    } else if (block == "4") {
        slideInDrink("appletini");
    } else if (block == "5") {
        auto barman = scene->getElement("barman");
        auto arm = scene->getElement("arm");
        if (answer != 1)
            talk("1");
        else if (barman && arm)
            makeBarmanWalkaway(*barman, *arm);
    } else if (block == "6") {
        if (answer == 1) say("Speech_Barman_RecipeReply1", 2000, "barman");
        if (answer == 2) say("Speech_Barman_RecipeReply2", 2000, "barman");
    } else if (block == "7") {
        if (answer == 1) say("Speech_Barman_CadwenReply1", 2000, "barman");
        if (answer == 2) talk("122");
    } else if (block == "122") {
        say("Speech_Barman_CadwenReply1", 2000, "barman");
    } else if (block == "112") {
        talk("113");
    } else if (block == "113") {
        talk("114");
    } else if (block == "114") {
        say("Speech_Barman_ScrewQuestion4", 3000, "barman");
    }
}

// Three stages chained by callbacks: a quarter of a second to walk off 250 to the right, ten
// seconds away, and a quarter of a second back. barmanBack then undoes what is set here: the
// blinking and the flag for his absence.
void SaloonBarScript::makeBarmanWalkaway(adventure::Element& barman, adventure::Element& arm) {
    stopBlinking();
    Callbacks::Audio_PlaySound("saloonBarmanLeave");
    // Set before the walk, so presses on him are ignored from the first step, and onActivate can
    // tell that the player left while he was gone.
    setFlag("SaloonBarmanChangingBarrel", true);
    setFlag("SaloonBarmanHasGoneToChangeTheBarrel", true);
    auto barmanAt = barman.getPosition();
    auto armAt = arm.getPosition();
    if (!barmanAt || !armAt) return;
    // The starting places are kept so that the walk back ends exactly where the walk off began.
    const float barmanX = barmanAt->x, armX = armAt->x;
    // Looked up again at each step: the room may be left between them.
    const std::string barmanName = barman.getName(), armName = arm.getName();
    auto alive = std::weak_ptr<int>(alive_);
    // Captures names and no elements, and is itself copied into the later callbacks. It uses the
    // scene, so those callbacks test alive_ before calling it.
    auto walk = [this, barmanName, armName](float barmanTo, float armTo, std::function<void()> onArrived) {
        auto who = scene->getElement(barmanName);
        auto hand = scene->getElement(armName);
        if (!who || !hand) return;
        // Only the barman's own slide carries the next stage; the arm moves for the same time and
        // reports nothing, so the stage runs once.
        slideElementTo(*hand, armTo, kWalkMs, {});
        slideElementTo(*who, barmanTo, kWalkMs, std::move(onArrived));
    };
    walk(barmanX + kWalkawayDistance, armX + kWalkawayDistance, [this, alive, walk, barmanX, armX] {
        if (alive.expired()) return;
        Callbacks::Scene_NewTimer(kAwayMs, [this, alive, walk, barmanX, armX] {
            if (alive.expired()) return;
            Callbacks::Audio_PlaySound("saloonBarmanReturn");
            walk(barmanX, armX, [this, alive] {
                if (!alive.expired()) barmanBack();
            });
        });
    });
}

void SaloonBarScript::barmanBack() {
    makeBlink();
    setFlag("SaloonBarmanChangingBarrel", false);
    // With the barrel plugged again, quarrowRum can be ordered without another walk.
    setFlag("SaloonBarrelUnplugged", false);
    startReturnConversation();
}

void SaloonBarScript::onPreDestroy() { stopBlinking(); }

// The flags live in the game and outlast this script, so a drink left waiting must not be carried
// into the next visit.
void SaloonBarScript::onDestroy() { clearCounter(); }

}  // namespace game
