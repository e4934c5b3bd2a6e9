// The settings controls over their placeholder elements on the sub-screens: built only where the
// layout has the placeholder, showing the stored value, and storing every change at once.
#include <gtest/gtest.h>

#include <functional>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/utils.h"
#include "frontend_settings_support.h"

using adventure::Callbacks;
using nlohmann::json;
using platform::widgets::Slider;
using platform::widgets::Switch;
using settingstest::box;
using settingstest::SettingsGame;

namespace {

// A placeholder is named after its setting plus "Slider" or "Switch", while the tests look
// controls up by the setting alone. Renaming a box here therefore takes its control off the
// screen.
std::map<std::string, json> settingsLayouts() {
    return {
        // No "voSlider": the voice volume is not offered.
        {"audio", json::array({box("sfxSlider", -100, -60, 260, 24), box("bgmSlider", -100, 0, 260, 24)})},
        {"display", json::array({box("brightnessSlider", 0, 0, 300, 30)})},
        {"camera",
         json::array(
             {box("pictureQualityLowSwitch", -300, -200, 40, 30),
              box("pictureQualityMediumSwitch", -200, -200, 40, 30),
              box("pictureQualityHighSwitch", -100, -200, 40, 30),
              box("showAnimationSwitch", -300, -120, 60, 30), box("showFlashSwitch", -200, -120, 60, 30),
              box("loadLastViewedPhotoSwitch", -100, -120, 60, 30),
              box("displayStatusTextSwitch", 0, -120, 60, 30), box("flashBrightnessSlider", -100, 0, 260, 24),
              box("photoScrollSpeedSlider", -100, 80, 260, 24)})},
        {"puzzles", json::array({box("showTooltipsSwitch", -300, -100, 60, 30),
                                 box("increasedDifficultySwitch", -200, -100, 60, 30),
                                 box("highlightPOISwitch", -100, -100, 60, 30),
                                 box("easierHintAccessSwitch", 0, -100, 60, 30),
                                 box("disableHintAccessSwitch", 100, -100, 60, 30),
                                 box("displayStatusTextSwitch", 200, -100, 60, 30)})},
        {"text",
         json::array({box("textSpeedFastSwitch", -100, 0, 40, 30), box("textSpeedMediumSwitch", 0, 0, 40, 30),
                      box("textSpeedSlowSwitch", 100, 0, 40, 30)})},
        {"newsletter", json::array()},
        {"brightness", json::array()},
    };
}

// Stored volumes lie between 0 and 1, so -1 for a missing one can never equal an expected value.
double orNaN(std::optional<double> v) { return v.value_or(-1); }

struct SliderCase {
    const char* screen;
    const char* setting;
    std::function<void(double)> set;
    std::function<double()> get;
};

// Callbacks that return a plain number are used directly. The volumes may be missing and the
// brightness comes as JSON, so those go through a small function that makes a double of them.
const SliderCase kSliders[] = {
    {"audio", "sfx", Callbacks::Audio_SetSoundVolume,
     [] { return orNaN(Callbacks::Audio_GetSoundVolume()); }},
    {"audio", "bgm", Callbacks::Audio_SetMusicVolume,
     [] { return orNaN(Callbacks::Audio_GetMusicVolume()); }},
    {"display", "brightness", [](double v) { Callbacks::Display_SetBrightness(v); },
     [] { return Callbacks::Display_GetBrightness().get<double>(); }},
    {"camera", "flashBrightness", Callbacks::PhotoAlbum_SetFlashBrightness,
     Callbacks::PhotoAlbum_GetFlashBrightness},
    {"camera", "photoScrollSpeed", Callbacks::PhotoAlbum_SetPhotoScrollSpeed,
     Callbacks::PhotoAlbum_GetPhotoScrollSpeed},
};

TEST(SettingsWidgets, ASliderShowsTheStoredValueAndStoresEveryMoveOverAHundred) {
    for (const SliderCase& c : kSliders) {
        SettingsGame g(settingsLayouts());
        // Stored before the screen opens, since the control takes its value when it is built. 0.2
        // has to show as 20 on the slider's scale of 0 to 100.
        c.set(0.2);
        g.open(c.screen);
        auto screen = g.screen(c.screen);
        ASSERT_TRUE(screen) << c.screen;
        auto slider = g.control<Slider>(*screen, c.setting);
        ASSERT_TRUE(slider) << c.setting;
        EXPECT_EQ(slider->value(), 20) << c.setting;
        // Laid over its placeholder: same place, the placeholder's size, just above it.
        auto placeholder = screen->getElement(std::string(c.setting) + "Slider")->getVisual();
        EXPECT_EQ(slider->x(), placeholder->x()) << c.setting;
        EXPECT_EQ(slider->y(), placeholder->y()) << c.setting;
        EXPECT_EQ(slider->sliderWidth(), placeholder->width()) << c.setting;
        ASSERT_EQ(slider->parent(), placeholder->parent()) << c.setting;
        // One index above the placeholder and no higher, so anything the layout puts over the
        // placeholder also stays over the slider.
        EXPECT_EQ(slider->parent()->indexOf(slider.get()), slider->parent()->indexOf(placeholder.get()) + 1);

        // A real drag. On a slider 260 wide and 24 high the thumb runs 236, so 37 lies at -118 +
        // 87.32 = -30.68 from the centre. The value is checked while the screen is still open, so
        // it must be stored by the move and not on leaving.
        g.slideTo(*slider, 37);
        EXPECT_EQ(slider->value(), 37) << c.setting;
        EXPECT_DOUBLE_EQ(c.get(), 0.37) << c.setting;
        // The ends are tested because they must come out as exactly 0 and 1, with nothing lost to
        // the thumb's own width.
        g.slideTo(*slider, 0);
        EXPECT_DOUBLE_EQ(c.get(), 0) << c.setting << ": the left end stores 0";
        g.slideTo(*slider, 100);
        EXPECT_DOUBLE_EQ(c.get(), 1) << c.setting << ": the right end stores 1";
    }
}

TEST(SettingsWidgets, ASettingWithoutItsPlaceholderIsNotOfferedAndAVolumeNeverSetShowsFull) {
    SettingsGame g(settingsLayouts());
    g.open("audio");
    auto screen = g.screen("audio");
    ASSERT_TRUE(screen);
    EXPECT_FALSE(g.control<Slider>(*screen, "vo"));
    // Shows that the lookup finds a control on this screen, so the missing "vo" above is not just
    // a failed search.
    ASSERT_TRUE(g.control<Slider>(*screen, "sfx"));
    // The configuration gives no volumes: nothing stored shows as full.
    if (!Callbacks::Audio_GetSoundVolume()) {
        EXPECT_EQ(g.control<Slider>(*screen, "sfx")->value(), 100);
    }
}

// `stored` asks the game and not the control, so the test can tell a switch that only looks
// changed from one that wrote its setting.
struct SwitchCase {
    const char* screen;
    const char* setting;
    bool startsOn;  // on a fresh slot
    std::function<bool()> stored;
};

// These queries return JSON that is null for a setting never made; truthy turns that into false,
// the same as off.
bool game(json (*query)()) { return adventure::Utils::truthy(query()); }

const SwitchCase kSwitches[] = {
    {"camera", "showAnimation", true, Callbacks::PhotoAlbum_IsPhotoAnimationEnabled},
    {"camera", "showFlash", true, Callbacks::PhotoAlbum_IsFlashEnabled},
    {"camera", "loadLastViewedPhoto", true, Callbacks::PhotoAlbum_IsLoadLastViewedPhotoEnabled},
    {"camera", "displayStatusText", true, Callbacks::PhotoAlbum_IsDisplayStatusTextEnabled},
    // Game settings never set read as nothing and start off.
    {"puzzles", "showTooltips", false, [] { return game(Callbacks::Game_AreTooltipsEnabled); }},
    {"puzzles", "increasedDifficulty", false,
     [] { return game(Callbacks::Game_IsIncreasedDifficutlyEnabled); }},
    {"puzzles", "highlightPOI", false, [] { return game(Callbacks::Game_IsPOIHighlightingEnabled); }},
    {"puzzles", "easierHintAccess", false, [] { return game(Callbacks::Game_IsEasyHintAccessEnabled); }},
    {"puzzles", "disableHintAccess", false, [] { return game(Callbacks::Game_IsHintAccessDisabled); }},
    {"puzzles", "displayStatusText", true, Callbacks::PhotoAlbum_IsDisplayStatusTextEnabled},
};

TEST(SettingsWidgets, ASwitchShowsTheStoredStateAndAPressStoresTheOpposite) {
    for (const SwitchCase& c : kSwitches) {
        // A new game for each row, so a switch pressed in one row cannot change the starting state
        // of the next.
        SettingsGame g(settingsLayouts());
        g.open(c.screen);
        auto screen = g.screen(c.screen);
        ASSERT_TRUE(screen) << c.screen;
        auto control = g.control<Switch>(*screen, c.setting);
        ASSERT_TRUE(control) << c.setting;
        EXPECT_EQ(control->id(), c.setting);
        EXPECT_EQ(control->isOn(), c.startsOn) << c.setting;
        // The first press has to move both the stored state and the shown one away from the start,
        // and the second has to bring both back.
        g.tapControl(*control);
        EXPECT_EQ(c.stored(), !c.startsOn) << c.setting;
        EXPECT_EQ(control->isOn(), !c.startsOn) << c.setting;
        // The press reads what is stored, not what the switch shows.
        g.tapControl(*control);
        EXPECT_EQ(c.stored(), c.startsOn) << c.setting;
        EXPECT_EQ(control->isOn(), c.startsOn) << c.setting;
    }
}

TEST(SettingsWidgets, TheCaptionSettingIsOneOnBothScreens) {
    SettingsGame g(settingsLayouts());
    g.open("camera");
    g.tapControl(*g.control<Switch>(*g.screen("camera"), "displayStatusText"));
    // The setting starts on, so one press stores 0 under a single flag. The puzzles screen opened
    // next has no copy of its own and must show it off.
    EXPECT_EQ(Callbacks::Game_GetFlag("photoAlbum-displayStatusTextEnabled"), 0);
    g.open("puzzles");
    EXPECT_FALSE(g.control<Switch>(*g.screen("puzzles"), "displayStatusText")->isOn());
}

TEST(SettingsWidgets, TheQualityRadiosShowTheBandOfTheStoredQualityAndStoreTheirOwn) {
    struct Case {
        double stored;
        const char* shown;
    };
    // The stored quality need not be one of the three values the radios write. 0.8 falls to low
    // and 2.5 to high, so every value lights exactly one radio.
    for (const Case& c :
         {Case{0.8, "pictureQualityLow"}, Case{1, "pictureQualityLow"}, Case{1.2, "pictureQualityMedium"},
          Case{2, "pictureQualityHigh"}, Case{2.5, "pictureQualityHigh"}}) {
        SettingsGame g(settingsLayouts());
        Callbacks::PhotoAlbum_SetPhotoQuality(c.stored);
        g.open("camera");
        auto screen = g.screen("camera");
        for (const char* name : {"pictureQualityLow", "pictureQualityMedium", "pictureQualityHigh"}) {
            auto radio = g.control<Switch>(*screen, name);
            ASSERT_TRUE(radio) << name;
            EXPECT_EQ(radio->style(), platform::widgets::SwitchStyle::Radio);
            EXPECT_EQ(radio->isOn(), std::string(name) == c.shown) << c.stored << " " << name;
        }
    }
    SettingsGame g(settingsLayouts());
    g.open("camera");
    auto screen = g.screen("camera");
    // What a press writes: each radio has one fixed value, whatever quality inside its band was
    // stored before.
    const std::pair<const char*, double> presses[] = {
        {"pictureQualityHigh", 2}, {"pictureQualityMedium", 1.5}, {"pictureQualityLow", 1}};
    for (const auto& [name, value] : presses) {
        g.tapControl(*g.control<Switch>(*screen, name));
        EXPECT_DOUBLE_EQ(Callbacks::PhotoAlbum_GetPhotoQuality(), value) << name;
        // Checks all three after every press, so the radio chosen before has to go off when
        // another comes on.
        for (const char* other : {"pictureQualityLow", "pictureQualityMedium", "pictureQualityHigh"})
            EXPECT_EQ(g.control<Switch>(*screen, other)->isOn(), std::string(other) == name) << other;
    }
}

TEST(SettingsWidgets, TextSpeedRadiosStoreTheirSpeedOnceThereIsAHud) {
    {
        // Before play there is no HUD: slow shows on and a press stores nothing.
        SettingsGame g(settingsLayouts());
        g.open("text");
        auto screen = g.screen("text");
        EXPECT_TRUE(g.control<Switch>(*screen, "textSpeedSlow")->isOn());
        EXPECT_FALSE(g.control<Switch>(*screen, "textSpeedFast")->isOn());
        // With no HUD there is nothing to take the speed. The flag must stay null and the radios
        // must fall back to slow instead of showing a choice that was not kept.
        g.tapControl(*g.control<Switch>(*screen, "textSpeedFast"));
        EXPECT_TRUE(Callbacks::Game_GetFlag("hud-textSpeed").is_null());
        EXPECT_TRUE(Callbacks::Hud_GetTextSpeed().is_null());
        EXPECT_TRUE(g.control<Switch>(*screen, "textSpeedSlow")->isOn()) << "the choice nothing kept";
        EXPECT_FALSE(g.control<Switch>(*screen, "textSpeedFast")->isOn());
    }
    SettingsGame g(settingsLayouts());
    g.game->createHud();
    // Clears any speed before the screen opens, so the 2 read below can only have been written by
    // the opening itself.
    Callbacks::Game_SetFlag("hud-textSpeed", nullptr);
    g.open("text");
    auto screen = g.screen("text");
    EXPECT_TRUE(g.control<Switch>(*screen, "textSpeedSlow")->isOn());
    EXPECT_EQ(Callbacks::Hud_GetTextSpeed(), 2) << "the shown speed is written back";
    // The numbers run against the names: fast is the smallest at 0.5 and slow the largest at 2.
    const std::pair<const char*, double> presses[] = {
        {"textSpeedFast", 0.5}, {"textSpeedMedium", 1}, {"textSpeedSlow", 2}};
    for (const auto& [name, value] : presses) {
        g.tapControl(*g.control<Switch>(*screen, name));
        EXPECT_EQ(Callbacks::Hud_GetTextSpeed(), value) << name;
        for (const char* other : {"textSpeedFast", "textSpeedMedium", "textSpeedSlow"})
            EXPECT_EQ(g.control<Switch>(*screen, other)->isOn(), std::string(other) == name) << other;
    }
}

// Leaving a settings screen saves the slot without a new picture; the sub-screen without settings
// saves nothing.
TEST(SettingsWidgets, ASettingsScreenSavesTheSlotWithoutAPictureWhenItGoes) {
    SettingsGame g(settingsLayouts());
    int saves = 0;
    // Counts finished saves by their event, whichever part of the game asked for them.
    auto id = adventure::listenToAdventureEvents(g.rt().events(), [&](const adventure::AdventureEvent& e) {
        if (e.type == "game" && e.phase == "saved") ++saves;
    });
    // Any screen change may save on its own; leaving a settings screen saves once more than that.
    for (const char* key : {"audio", "text", "display", "camera", "puzzles"}) {
        g.open(key);
        // Reset after the screen is open, so saves made on the way in are not counted as made on
        // leaving.
        saves = 0;
        g.open("newsletter");
        const int leavingSettings = saves;
        saves = 0;
        g.open("brightness");
        // Compares leaving a settings screen with leaving the newsletter, which has no settings.
        // If a plain change saves once, leaving "audio" has to save twice; the fixed number is not
        // assumed.
        EXPECT_EQ(leavingSettings, saves + 1) << key;
    }
    // None of the saves above may have made a save image for the slot in play.
    EXPECT_FALSE(g.rt().files().exists(g.game->getSaveImagePath(), platform::BaseDir::Documents));
    // `saves` is destroyed before `g`, so a listener still registered while the game shuts down
    // could count into a variable that no longer exists.
    g.rt().events().removeListener(id);
}

}  // namespace
