/*
 * Runs the shop counter: the keeper's talk, the display of his goods and the trades. Asking what
 * he sells sets TradeHasBeenSeen and starts a timer that fades the goods in; later loads read that
 * flag and show them at once. Using an item on a good or on the keeper takes the payment, adds the
 * purchase to the inventory and leaves the sound, the lines and the hiding of the good to
 * completeTrade. Candles differ: each box adds to a count kept in the flags, and the potato comes
 * only when the count is full.
 */
#include "game/town1/shop/counter.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kShopGoodLineMs = 3000, kShopReplyMs = 2000, kShopNextBlockMs = 2500,
                 kShopPickupLineMs = 2000;
constexpr double kShopFirstShowMs = 1000, kShopAgainShowMs = 500, kShopFadeMs = 500;
// Sixteen candles at four a box make four boxes, one for each id that isShopCandleBox accepts.
constexpr int kShopCandlesPerBox = 4, kShopCandlesForPotato = 16;

int shopCandlesGiven() {
    // A count that is unset or not a number reads as no candles.
    const json value = getFlag("TotalCandlesGiven");
    return value.is_number() ? value.get<int>() : 0;
}

// A good that is missing from the scene or has no visual is passed over.
void setShopGoodAlpha(adventure::Scene& scene, const char* name, float alpha) {
    if (auto element = scene.getElement(name))
        if (element->getVisual()) element->getVisual()->setAlpha(alpha);
}

// The keeper names the candles counted so far, one line per count short of the potato.
const char* shopOnlyHaveKey(int candles) {
    // Boxes raise the count in steps of four, so only 4, 8 and 12 need a line of their own; the
    // default serves a count of 0.
    switch (candles) {
        case 4:
            return "Speech_ShopKeeper_OnlyHave4Candles";
        case 8:
            return "Speech_ShopKeeper_OnlyHave8Candles";
        case 12:
            return "Speech_ShopKeeper_OnlyHave12Candles";
        default:
            return "Speech_ShopKeeper_OnlyHave0Candles";
    }
}

// Asked just after a box is accepted, so the count is 4, 8 or 12 here; at 16 onItemUse completes
// the trade instead.
const char* shopNowHaveKey(int candles) {
    switch (candles) {
        case 8:
            return "Speech_ShopKeeper_NowHave8Candles";
        case 12:
            return "Speech_ShopKeeper_NowHave12Candles";
        default:
            return "Speech_ShopKeeper_NowHave4Candles";
    }
}

bool isShopCandleBox(const std::string& item) {
    return item == "candleBox1" || item == "candleBox2" || item == "candleBox3" || item == "candleBox4";
}

}  // namespace

ShopCounterScript::ShopCounterScript() { Callbacks::Game_SetPreviousSceneName("shop"); }

void ShopCounterScript::onLoad() {
    // The goods start transparent rather than hidden, so that showItems can fade the same elements
    // in by their alpha.
    for (const char* name : {"potato", "screwdriver", "box", "wig"}) setShopGoodAlpha(*scene, name, 0);
    if (isSet("TradeHasBeenSeen")) {
        // The box is not among the trades, so it is shown without asking whether it was picked up.
        setShopGoodAlpha(*scene, "box", 1);
        for (const char* good : {"potato", "screwdriver", "wig"})
            if (!everPickedUp(good)) setShopGoodAlpha(*scene, good, 1);
    }
    defaultFlag("TotalCandlesGiven", 0);
}

void ShopCounterScript::showItems(double delayMs) {
    // A second request replaces a pending one, so the goods and their sound come once, timed from
    // the latest request.
    Callbacks::Scene_CancelTimer("shopGoods");
    Callbacks::Scene_NewTimer(
        delayMs,
        [this] {
            Callbacks::Audio_PlaySound("shopTradeShow");
            for (const char* name : {"potato", "screwdriver", "wig", "box"}) {
                // Checked when the timer fires and not when it is set, so a good bought during the
                // delay does not fade back in.
                if (std::string(name) != "box" && everPickedUp(name)) continue;
                auto element = scene->getElement(name);
                if (!element || !element->getVisual()) continue;
                platform::TransitionParams fade;
                fade.values["alpha"] = 1;
                fade.time = kShopFadeMs;
                Callbacks::Scene_NewTransition(element->getVisual(), fade, "to");
            }
        },
        1, "shopGoods");
}

// One handler for the keeper's whole talk: the first menu ("12", again "97") and the menu once
// the goods are out ("13", again "98") differ only in how soon the goods show.
void ShopCounterScript::onKeeperReply(const std::string& block, int answer) {
    const bool first = block == "12" || block == "97";
    if (!first && block != "13" && block != "98") return;
    const char* again = first ? "97" : "98";
    // Used by answers 2 to 4. The menu returns 2500 ms after the reply starts, half a second after
    // its 2000 ms line runs out. Block 97 or 98 comes back to this same handler, so the talk goes
    // round until an answer that does not ask again.
    auto askAgain = [this, again] {
        Callbacks::Scene_NewTimer(kShopNextBlockMs, [this, again] {
            Callbacks::Dialogue_StartConversationBlock(
                again, [this](const std::string& b, int a) { onKeeperReply(b, a); });
        });
    };
    switch (answer) {
        case 1:
            if (first) {
                say("Speech_ShopKeeper_SellAnythingReply1", kShopReplyMs, "django");
                showItems(kShopFirstShowMs);
                // Set on asking, not when the goods appear, so a player who leaves before the
                // timer fires finds them out on the next load.
                setFlag("TradeHasBeenSeen", true);
            } else {
                say("Speech_ShopKeeper_SellAnythingReply2", kShopReplyMs, "django");
                showItems(kShopAgainShowMs);
            }
            break;
        case 2:
            say("Speech_ShopKeeper_SpellItReply", kShopReplyMs, "django");
            askAgain();
            break;
        case 3:
            say("Speech_ShopKeeper_SunglassesReply", kShopReplyMs, "django");
            askAgain();
            break;
        case 4:
            say("Speech_ShopKeeper_MuleReply", kShopReplyMs, "django");
            askAgain();
            break;
        case 5:
            say("Speech_ShopKeeper_Goodbye", kShopReplyMs, "django");
            break;
        default:
            break;
    }
}

adventure::PressResult ShopCounterScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "potato") {
        // The first press explains the trade; later presses name the candles given so far.
        if (!isSet("FirstPotatoTradeMessageSeen")) {
            setFlag("FirstPotatoTradeMessageSeen", true);
            return handled("Speech_ShopKeeper_PotatoTrade", kShopGoodLineMs, "django");
        }
        return handled(shopOnlyHaveKey(shopCandlesGiven()), kShopGoodLineMs, "django");
    }
    if (name == "screwdriver")
        return handled("Speech_ShopKeeper_ScrewdriverTrade", kShopGoodLineMs, "django");
    if (name == "wig") return handled("Speech_ShopKeeper_WigTrade", kShopGoodLineMs, "django");
    if (name == "box") {
        if (isSet("ShopBoxOpened")) {
            Callbacks::Game_ChangeScene("shopCounterBoxOpen");
        } else {
            // Only answer 1 goes on to the puzzle; another answer leaves the player at the
            // counter.
            Callbacks::Dialogue_StartConversationBlock("14", [](const std::string&, int answer) {
                if (answer == 1) Callbacks::Game_ChangeScene("shopCounterBoxPuzzle");
            });
        }
        return handled();
    }
    if (name == "django") {
        // Once the goods have been asked for, the talk opens with the second menu, whose first
        // answer shows them sooner.
        const char* opening = isSet("TradeHasBeenSeen") ? "13" : "12";
        Callbacks::Dialogue_StartConversationBlock(
            opening, [this](const std::string& block, int answer) { onKeeperReply(block, answer); });
        return handled();
    }
    return {};
}

// The good, given silently, is the player's at once, whatever becomes of the lines. Its pick-up line
// would take the message bar from the keeper at once, so it waits for his line to go (timed out or
// tapped away).
void ShopCounterScript::completeTrade(const char* good) {
    Callbacks::Audio_PlaySound("shopTradeComplete");
    // Looked up now and copied into the callback, which runs after this method has returned. An
    // item whose definition has no pick-up text gets only the keeper's line.
    const json pickup = adventure::Utils::member(Callbacks::Inventory_GetItemDefinition(good), "pickup");
    Callbacks::Hud_CreateMessage("Speech_ShopKeeper_TradeComplete", kShopReplyMs, face("django"), [pickup] {
        if (!pickup.is_null()) Callbacks::Hud_CreateMessage(pickup, kShopPickupLineMs);
    });
    scene->hideElement(good);
}

// The trades hold whether or not the goods are out: the keeper takes gold or candles at any time.
std::optional<adventure::ItemUseAnswer> ShopCounterScript::onItemUse(adventure::Element& element,
                                                                     const adventure::HeldItem& item) {
    const std::string target = element.getName();
    const std::string& id = item.id;
    // Gold buys the screwdriver whether it is used on the good or handed to the keeper.
    if (id == "gold" && (target == "screwdriver" || target == "django")) {
        Callbacks::Inventory_RemoveItem("gold");
        // The true asks for a silent gift, as the pick-up line is left to completeTrade.
        Callbacks::Inventory_AddItem("screwdriver", true);
        completeTrade("screwdriver");
        return adventure::ItemUseAnswer::used();
    }
    if (target == "potato" || target == "django") {
        if (isShopCandleBox(id)) {
            // Past the potato there is no count left to name: a stray box stays with the player.
            if (shopCandlesGiven() >= kShopCandlesForPotato) return std::nullopt;
            Callbacks::Inventory_RemoveItem(id);
            const int candles = shopCandlesGiven() + kShopCandlesPerBox;
            setFlag("TotalCandlesGiven", candles);
            // Equality is enough, since the count climbs from 0 by fours and boxes are refused
            // from 16 on. With 12 given, one more box makes 16 and brings the potato; with 4 given
            // it makes 8, and the keeper only names the new count.
            if (candles == kShopCandlesForPotato) {
                Callbacks::Inventory_AddItem("potato", true);
                completeTrade("potato");
            } else {
                say(shopNowHaveKey(candles), kShopReplyMs, "django");
            }
            return adventure::ItemUseAnswer::used();
        }
        // Only the keeper takes the potato in this branch; the same trade made on the wig itself
        // is handled further down.
        if (id == "potato" && target == "django") {
            Callbacks::Inventory_RemoveItem("potato");
            Callbacks::Inventory_AddItem("wig", true);
            completeTrade("wig");
            return adventure::ItemUseAnswer::used();
        }
        // Nothing has been removed at this point, so an item that fits no trade stays with the
        // player.
        return std::nullopt;
    }
    if (id == "potato" && target == "wig") {
        Callbacks::Inventory_RemoveItem("potato");
        Callbacks::Inventory_AddItem("wig", true);
        completeTrade("wig");
        return adventure::ItemUseAnswer::used();
    }
    return std::nullopt;
}

}  // namespace game
