// The front end by keyboard: Escape goes the back key's way on every screen that has a way back,
// the arrows and Enter reach the buttons, and the overlay rules a keyboard or a quick tap meets
// (stacked popups, a screen without a fade).
#include <gtest/gtest.h>

#include "adventure/elements/textInput.h"
#include "frontend_extras_support.h"
#include "platform/widgets/text_field.h"

using adventure::Callbacks;
using extrastest::buttons;
using extrastest::ExtrasGame;
using nlohmann::json;

namespace {

std::map<std::string, json> screens() {
    return {{"brightness", buttons({"accept"})},
            {"languageSelection", buttons({"language", "previous"})},
            {"playedBeforePopup", buttons({"no", "yes"})},
            {"otherGames", buttons({"currentGames", "futureGames", "previous"})},
            {"signup", buttons({"submit", "previous"})},
            {"credits", buttons({"previous"})},
            {"options", buttons({"credits", "previous"}, -250)},
            {"enjoyingGamePopup", buttons({"yes", "no"})},
            {"rateGamePopup", buttons({"yes", "no", "later"})},
            {"provideFeedbackPopup", buttons({"yes", "no", "neverAgain"})},
            {"advertPopup", buttons({"close"})}};
}


// A touch on the centre of the primary screen's element.
void tapPrimary(ExtrasGame& g, const std::string& name) {
    auto e = g.game->getCurrentScene()->getElement(name);
    ASSERT_TRUE(e) << name;
    auto b = *e->getBounds();
    g.tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    g.ms(300);
}

TEST(FrontEndOverlays, TheScreenBelowStaysBlockedUntilTheLastOfTwoPopupsCloses) {
    auto layouts = screens();
    layouts["mainMenu"] = json::array({extrastest::shapeRecord("options", 0, 0, 60, 40)});
    ExtrasGame g(layouts);
    g.show("mainMenu");
    // The rating question and an advert can be open over the menu at once.
    Callbacks::Game_LoadFrontEndScene("enjoyingGamePopup", std::nullopt, true);
    Callbacks::Game_LoadFrontEndScene("advertPopup", std::nullopt, true);
    g.frames(3);
    Callbacks::Game_CloseOverlayScene("advertPopup");
    g.frames(2);
    ASSERT_TRUE(g.open("enjoyingGamePopup"));
    tapPrimary(g, "options");
    EXPECT_EQ(g.primary(), "mainMenu") << "the question is still open over the menu";
    Callbacks::Game_CloseOverlayScene("enjoyingGamePopup");
    g.frames(2);
    tapPrimary(g, "options");
    EXPECT_EQ(g.primary(), "options");
}


}  // namespace
