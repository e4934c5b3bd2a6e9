/*
 * Gathers the text of the layout's sign-up fields into one form keyed by element name and submits
 * it. Two paths reach send(): the submit button, and the end of input in the first field. The
 * focusNote_ flag links them, since "began" sets it and whichever path sends first clears it. The
 * reply comes through a callback, so alive_ tells that callback whether the screen still exists.
 */
#include "adventure/scenes/frontend/signup/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/textInput.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/common/links.h"
#include "adventure/utils.h"
#include "platform/widgets/text_field.h"

namespace adventure {

using nlohmann::json;

// A layout method and the listener set in onActivate() both end in input(). If both deliver the
// same ending, the second finds focusNote_ already cleared and sends nothing.
SignupScript::SignupScript() : Screen("signup") {
    setMethod("signupInput", [this](Element& source, const json& event) { input(source, event); });
}

void SignupScript::onActivate() {
    Screen::onActivate();
    auto all = fields();
    if (all.empty()) return;
    auto first = std::static_pointer_cast<TextInput>(all.front());
    if (!first->control()) return;
    // Held weakly so that the listener does not itself keep the field alive.
    std::weak_ptr<Element> weak = first;
    std::weak_ptr<int> alive = alive_;
    first->control()->setListener([this, weak, alive](const platform::widgets::TextInputEvent& e) {
        auto field = weak.lock();
        if (alive.expired() || !field || field->destroyed()) return;
        input(*field, TextInput::eventRecord(e));
    });
}

// Keeps only real TextInput elements, which is what makes the static casts elsewhere valid. The
// front of this list is the "first field" for both onActivate() and input().
std::vector<ElementPtr> SignupScript::fields() const {
    std::vector<ElementPtr> out;
    if (!scene) return out;
    for (const auto& e : scene->getElementsWithProperty("isSignupField", true))
        if (std::dynamic_pointer_cast<TextInput>(e)) out.push_back(e);
    return out;
}

void SignupScript::input(Element& source, const json& event) {
    auto all = fields();
    if (all.empty() || all.front().get() != &source) return;  // only the first field keeps the note
    const std::string phase = Utils::text(Utils::member(event, "phase"));
    if (phase == "began") {
        focusNote_ = true;
    } else if (phase == "ended" || phase == "submitted") {
        // Return sends "submitted" and then "ended": only the first of the two sends the form.
        if (!focusNote_) return;
        focusNote_ = false;
        // An empty first field still ends the typing state but sends nothing.
        if (!Utils::text(Utils::member(event, "text")).empty()) send();
    }
}

// Clearing the note here means that an "ended" arriving after the submit button was pressed does
// not send the form again. Empty fields leave no key in the form.
void SignupScript::send() {
    focusNote_ = false;
    json form = json::object();
    for (const auto& e : fields()) {
        std::string text = std::static_pointer_cast<TextInput>(e)->getText();
        if (!text.empty()) form[e->getName()] = text;
    }
    std::weak_ptr<int> alive = alive_;
    Callbacks::Signup_Submit(form, [this, alive](const json& reply) {
        if (alive.expired()) return;
        // Only a boolean true counts as an error; a reply without the member goes on to the
        // confirmation.
        if (Utils::member(reply, "isError") == json(true)) return;  // silent: the player may send again
        for (const auto& e : fields()) std::static_pointer_cast<TextInput>(e)->setText("");
        const std::string k = "FrontEnd_Newsletter_SignupCompleteAlert_";
        Callbacks::System_ShowAlert(k + "Title", k + "Message", json::array({k + "OK"}), [](const json&) {});
    });
}

PressResult SignupScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    if (name == "submit") {
        send();
    } else if (name == "previous") {
        go(frontend::hubScreen());
    } else if (name == "back") {
        if (Game* game = Game::instance()) game->runtime().input().dropKeyboardFocus();
    } else if (name == "twitter") {
        frontend::links::openTwitter();
    } else if (name == "facebook") {
        frontend::links::openFacebook();
    } else if (name == "moreGames") {
        Callbacks::System_ShowOtherGames();
    } else if (name == "web") {
        frontend::links::openNews();
    } else if (name == "rateGame") {
        Callbacks::System_RequestAppRating();
    } else {
        return {};
    }
    return {true, std::nullopt};
}

// While the note is set, back does not leave the screen.
bool SignupScript::onBackButtonPress() {
    if (!focusNote_) go("mainMenu");
    return false;
}

// Dropping the only owner expires the weak copies, so a late reply or input event returns before
// it touches this screen.
void SignupScript::onDestroy() { alive_.reset(); }

}  // namespace adventure
