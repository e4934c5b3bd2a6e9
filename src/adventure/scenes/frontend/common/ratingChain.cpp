/*
 * Decides when the player is asked to rate the game, from a counter kept in a documents file. Each
 * countDown lowers the number; once it is used up, the menu's input goes off and the first popup
 * opens half a second later. popupClosed turns the input on again when no other popup of the chain
 * is loaded. The word "no" in the file stops the counting, and unreadable text starts it again.
 */
#include "adventure/scenes/frontend/common/ratingChain.h"

#include <cctype>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/core/files.h"

namespace adventure::frontend::rating {

using nlohmann::json;

namespace {

bool onPhone() {
    return Utils::truthy(Callbacks::System_IsIOS()) || Utils::truthy(Callbacks::System_IsAndroid());
}

std::optional<long> wholeNumber(const std::string& text) {
    // Nine characters at most keep std::stol from overflowing even where long has 32 bits:
    // 999999999 still fits. The checks below refuse a lone "-" and trailing text such as "5x",
    // which stol would accept as 5.
    if (text.empty() || text.size() > 9) return std::nullopt;
    size_t at = text[0] == '-' ? 1 : 0;
    if (at == text.size()) return std::nullopt;
    for (size_t i = at; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    return std::stol(text);
}

// An address made only of the characters an address needs, so that the link cannot grow a query
// or another recipient from the setting.
bool plainAddress(const std::string& address) {
    size_t at = address.find('@');
    // Exactly one "@" with something on both sides: "a@b" passes, while "@b", "a@" and "a@b@c" do
    // not.
    if (at == std::string::npos || at == 0 || at + 1 == address.size() ||
        address.find('@', at + 1) != std::string::npos)
        return false;
    for (unsigned char c : address)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-' && c != '+' && c != '@') return false;
    return true;
}

}  // namespace

int frequency() {
    json value = Utils::member(Callbacks::Config_GetValue("game"), "ratingRequestFrequency");
    return value.is_number() ? value.get<int>() : 10;
}

std::optional<std::string> read() {
    json text = Callbacks::System_ReadFile(kFile, "documents");
    if (!text.is_string()) return std::nullopt;
    return text.get<std::string>();
}

void write(const std::string& value) {
    if (!Utils::truthy(Callbacks::System_WriteFile(kFile, value, "documents")))
        platform::debugLog(std::string("rating: cannot write ") + kFile);
}

void writeFrequency() { write(std::to_string(frequency())); }

void writeNever() { write("no"); }

void countDown(Scene& menu) {
    const int f = frequency();
    // A frequency of 0 or less turns the requests off, and the file is then neither read nor
    // written.
    if (f <= 0 || !onPhone()) return;
    auto text = read();
    if (text && *text != "no" && !wholeNumber(*text)) {
        static bool said = false;
        if (!said) {
            said = true;
            platform::debugLog(std::string("rating: ") + kFile +
                               " holds neither a number nor \"no\"; it starts again");
        }
        text.reset();
    }
    // The call that creates the file also counts. With a frequency of 3 it writes 3 and then 2,
    // the next two calls write 1 and 0, and the fourth opens the popup.
    if (!text) {
        writeFrequency();
        text = std::to_string(f);
    }
    if (*text == "no") return;
    long left = *wholeNumber(*text);
    if (left > 0) {
        write(std::to_string(left - 1));
        return;
    }
    // Checked before the input goes off: without the popup, no closing would follow to turn it on
    // again.
    if (!Callbacks::Game_DoesFrontEndSceneExist("enjoyingGamePopup")) return;
    // Off at once and not when the popup opens, so that no button can lead away from the menu
    // during the half second.
    menu.disableInput();
    menu.newTimer(500, [](const platform::TimerEvent&) {
        Callbacks::Game_LoadFrontEndScene("enjoyingGamePopup", std::nullopt, true);
    });
}

void popupClosed(const std::string& self) {
    // The closing popup names itself in `self` because it may still count as loaded at this
    // moment. Another one still open, such as the next in the chain, keeps the menu's input off.
    for (const char* popup : {"enjoyingGamePopup", "rateGamePopup", "provideFeedbackPopup"})
        if (popup != self && Callbacks::Game_IsOverlaySceneLoaded(popup)) return;
    Game* game = Game::instance();
    auto primary = game ? game->getCurrentScene() : nullptr;
    // The primary scene may have changed meanwhile, and a scene other than the main menu keeps its
    // own input state.
    if (primary && Callbacks::Game_GetCurrentSceneName() == "mainMenu") primary->enableInput();
}

std::optional<std::string> feedbackMailLink() {
    json address = Utils::member(Callbacks::Config_GetValue("game"), "supportEmail");
    if (!address.is_string() || !plainAddress(address.get<std::string>())) {
        platform::debugLog("rating: no usable game.supportEmail; the feedback mail is not opened");
        return std::nullopt;
    }
    std::string name = Utils::text(Callbacks::Language_GetString("GameName"));
    // Only the subject is encoded, since the game's name may hold any character; plainAddress has
    // already limited those in the address.
    return "mailto:" + address.get<std::string>() +
           "?subject=" + Utils::encodeUrlComponent("Problem with " + name);
}

}  // namespace adventure::frontend::rating
