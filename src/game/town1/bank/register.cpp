/*
 * Ties the layout paths of the bank and the desert to factories for their scripts. Close-ups that
 * need no more than a way back and perhaps a sound share one class and differ in its arguments.
 */
#include <memory>

#include "game/sceneScripts.h"
#include "game/town1/bank/bank.h"
#include "game/town1/bank/closeUps.h"
#include "game/town1/bank/desert.h"
#include "game/town1/bank/safe.h"

namespace game {

void registerBankScripts(adventure::SceneScriptRegistry& registry) {
    // Stops at the town, with a closing slash, because both "bank/" and "desert/" hang from it.
    const std::string base = "game/content/layouts/game/town1/";
    registry.add(base + "bank/scene", [] { return std::make_unique<BankScript>(); });
    // With no sound named, the cabinet loads silently, as the desert's sign does below.
    registry.add(base + "bank/cabinet/scene", [] { return std::make_unique<BankWayBackScript>("bank"); });
    registry.add(base + "bank/cabinet/manual/scene", [] { return std::make_unique<BankManualScript>(); });
    registry.add(base + "bank/safe/scene", [] { return std::make_unique<BankSafeScript>(); });
    registry.add(base + "bank/safe/open/scene",
                 [] { return std::make_unique<BankWayBackScript>("bank", "bankSafeOpen"); });
    registry.add(base + "bank/wageSlip/scene",
                 [] { return std::make_unique<BankWayBackScript>("bank", "genericPaper"); });
    registry.add(base + "desert/scene", [] { return std::make_unique<DesertScript>(); });
    registry.add(base + "desert/sign/scene", [] { return std::make_unique<BankWayBackScript>("desert"); });
}

}  // namespace game
