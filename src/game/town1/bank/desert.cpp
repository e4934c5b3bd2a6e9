/*
 * Lets scissors harvest flowers that grow back, and answers a press on the cactus with a flash and
 * a line. A cut marks the flower in growing_, hides it and starts two timers: one gives the item,
 * the other shows the flower again and grows it to full size. The mark is lifted at the end of
 * that growth, and until then the flower cannot be cut again.
 */
#include "game/town1/bank/desert.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

// A cut flower is away for 500 ms and then grows for 1000, so it can be cut again after about 1500
// ms.
constexpr double kDesertAwayMs = 500, kDesertRegrowMs = 1000;

}  // namespace

DesertScript::DesertScript() { Callbacks::Game_SetPreviousSceneName("outsideTownHall"); }

void DesertScript::onLoad() {
    // A flower whose item was picked up before still grows here.
    for (const auto& flower : scene->getElements("flower"))
        if (flower) flower->show();
}

adventure::PressResult DesertScript::onElementPress(adventure::Element& element) {
    if (element.getName() == "cactus") {
        hurtFlash();
        say("Description_Desert_Cactus", 2000);
        return handled();
    }
    return {};
}

std::optional<adventure::ItemUseAnswer> DesertScript::onItemUse(adventure::Element& element,
                                                                const adventure::HeldItem& item) {
    if (element.getName() != "flower") return adventure::ItemUseAnswer::nothing();
    if (item.id == "knife") {
        say("Speech_Player_KnifeTooBlunt", 3000);
        return refuseSilently();
    }
    // A flower still growing back is not cut twice, but the scissors are answered as used all the
    // same, as is any other item but the knife.
    if (item.id == "scissors" && !growing_.count(&element)) cut(element);
    return adventure::ItemUseAnswer::used();
}

void DesertScript::cut(adventure::Element& flower) {
    auto visual = flower.getVisual();
    // A flower without a text inventoryID still goes and grows back; the empty id makes the first
    // timer give nothing.
    const std::string itemId = flower.field("inventoryID").is_string()
                                   ? flower.field("inventoryID").get<std::string>()
                                   : std::string();
    // Held weakly: the timers and the regrowth outlive nothing but the visit, and the key of the
    // growing-back mark is only compared, never followed.
    std::weak_ptr<adventure::Element> kept;
    for (const auto& candidate : scene->getElements("flower"))
        if (candidate.get() == &flower) kept = candidate;
    const adventure::Element* mark = &flower;
    growing_.insert(&flower);
    // Shrunk before it is hidden, so that when it is shown again it starts tiny and the transition
    // has something to grow.
    if (visual) visual->setScale(0.001f, 0.001f);
    flower.hide();
    Callbacks::Audio_PlaySound("desertFlowerCut");
    // Scene timers end with the visit: leaving before they fire gives nothing.
    Callbacks::Scene_NewTimer(kDesertAwayMs, [itemId] {
        if (itemId.empty()) return;
        // Asked when the timer fires, not at the cut: two flowers with the same item, cut in quick
        // succession, do not give it twice.
        if (!adventure::Utils::truthy(Callbacks::Inventory_HasItem(itemId)))
            Callbacks::Inventory_AddItem(itemId);
    });
    Callbacks::Scene_NewTimer(kDesertAwayMs, [this, kept, mark, visual] {
        auto back = kept.lock();
        if (back) back->show();
        // No transition will run in this case, so the mark is lifted here; otherwise the flower
        // could not be cut for the rest of the visit.
        if (!back || !visual) {
            growing_.erase(mark);
            return;
        }
        platform::TransitionParams grow;
        grow.values = {{"xScale", 1}, {"yScale", 1}};
        grow.time = kDesertRegrowMs;
        grow.onComplete = [this, mark] { growing_.erase(mark); };
        Callbacks::Scene_NewTransition(visual, std::move(grow));
    });
}

}  // namespace game
