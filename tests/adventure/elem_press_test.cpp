// What a press does: the scene script first, then the record's navigation, pick-up and line; the
// `scenes` list chosen by flags; the touch and tap handlers around it.
#include <gtest/gtest.h>

#include "adventure/elements/element.h"
#include "adventure/elements/fieldReader.h"
#include "adventure/layout.h"
#include "elem_support.h"

using elemtest::Fixture;
namespace fields = adventure::fields;
using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

// A 40 by 40 hotspot at the centre, with the given record keys.
json hotspot(const std::string& name, json extra = json::object(), float x = 0, float y = 0) {
    // The position is an offset from the screen centre, so x = -100 puts the middle of the hotspot
    // at f.cx() - 100, and its 40-unit width reaches 20 to each side.
    json r = {{"name", name},
              {"visual", {{"type", "shape"}, {"width", 40}, {"height", 40}, {"x", x}, {"y", y}}}};
    // The extra keys land beside "visual", not inside it. An extra key called "visual" would
    // replace the shape, and the touches would then have nothing of known size to hit.
    for (auto& [k, v] : extra.items()) r[k] = v;
    return r;
}

// One row of the press table. `record` holds the keys merged into the hotspot, and `expected` is
// the complete services log in order, so an unexpected extra action fails the row as much as a
// missing one.
struct ActionCase {
    const char* what;
    json record;
    Lines expected;
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing row by its text;
// without it the struct would be printed as raw bytes.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.what; }

// The class holds no state: each row builds its own Fixture in the test body, so flags, items and
// logs cannot leak from one row to the next.
class PressActions : public ::testing::TestWithParam<ActionCase> {};

// Drives a whole tap through the input system instead of calling press(), so the order of the
// scene's hooks is checked together with the actions the record causes.
TEST_P(PressActions, FollowTheRecord) {
    const ActionCase& c = GetParam();
    Fixture f;
    // Only "key" has an item definition. The row that uses "rock" depends on that item staying
    // undefined.
    f.services.items["key"] = {{"description", "Description_Key"}};
    auto layout = f.layout(json::array({hotspot("spot", c.record)}));
    f.tap(f.cx(), f.cy());
    // A pick-up hides the element before the tap that follows the release can reach it.
    Lines hooks{"touch spot began", "touch spot ended", "press spot"};
    // An absent key and an explicit false both count as not picked up, so those rows still expect
    // the tap hook after the press.
    if (!fields::truthy(fields::member(c.record, "canBePickedUp"))) hooks.push_back("tap spot");
    EXPECT_EQ(f.scene.log, hooks) << c.what;
    EXPECT_EQ(f.services.log, c.expected) << c.what;
}

// The rows fix two separate orders. For navigation the first of scene, scenes, overlay and url
// wins, and a scenes list wins by being present, even with no match. For lines, speech beats
// description, and an item's own description comes before the element's. An empty description
// differs from a missing one: it silences the item's line too.
INSTANTIATE_TEST_SUITE_P(
    Table, PressActions,
    ::testing::Values(
        ActionCase{"nothing to do", json::object(), {}},
        ActionCase{"scene before overlay", {{"scene", "bank"}, {"overlay", "map"}}, {"scene bank"}},
        ActionCase{
            "overlay before url", {{"overlay", "map"}, {"url", "https://example.org"}}, {"overlay map"}},
        ActionCase{"url alone", {{"url", "https://example.org"}}, {"url https://example.org"}},
        ActionCase{
            "a scenes list that matches nothing still hides the overlay",
            {{"scenes", json::array({{{"flag", "F"}, {"value", 1}, {"name", "a"}}})}, {"overlay", "map"}},
            {}},
        ActionCase{"scene, then the item's description, then the element's",
                   {{"scene", "bank"}, {"inventoryID", "key"}, {"description", "Description_Door"}},
                   {"scene bank", "line Description_Key", "line Description_Door"}},
        ActionCase{"pick-up: item added, scene hook, then the speech",
                   {{"inventoryID", "key"}, {"canBePickedUp", true}, {"speech", "Speech_Got"}},
                   {"addItem key", "pickupHook key", "face Speech_Got"}},
        ActionCase{"speech wins over description",
                   {{"speech", "Speech_A"}, {"description", "Description_B"}},
                   {"face Speech_A"}},
        ActionCase{
            "an empty description silences the item's", {{"inventoryID", "key"}, {"description", ""}}, {}},
        ActionCase{"an item without a definition shows nothing", {{"inventoryID", "rock"}}, {}},
        ActionCase{"a timed description is handed on whole",
                   {{"description", {{"text", "Description_T"}, {"time", 900}}}},
                   {"line {\"text\":\"Description_T\",\"time\":900}"}},
        ActionCase{"canBePickedUp false describes instead",
                   {{"inventoryID", "key"}, {"canBePickedUp", false}},
                   {"line Description_Key"}}));

// One row for the answer of the scene's press hook: whether it claims the press, whether it
// carries a message, and the services log that must follow.
struct ResultCase {
    const char* what;
    bool handled;
    bool withMessage;
    Lines expected;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.what; }

class PressResults : public ::testing::TestWithParam<ResultCase> {};

// Calls press() directly, since only the hook's answer matters here and no touch or tap hooks are
// needed.
TEST_P(PressResults, ScriptAnswerDecides) {
    const ResultCase& c = GetParam();
    Fixture f;
    // The hook replaces the fixture's default answer. It captures by reference, which holds
    // because the parameter and the fixture both outlive the press.
    f.scene.onPress = [&](adventure::Element&) {
        adventure::PressResult r;
        r.handled = c.handled;
        if (c.withMessage) r.message = adventure::HudMessageRecord{"Speech_Locked", 2000.0, nullptr, {}};
        return r;
    };
    // The record has both a scene and a description, so if it acts when it should not, two extra
    // lines show up in the log.
    auto layout =
        f.layout(json::array({hotspot("door", {{"scene", "bank"}, {"description", "Description_Door"}})}));
    layout->getElement("door")->press();
    EXPECT_EQ(f.services.log, c.expected) << c.what;
    // The log shows only the message text, so its time is checked on the stored record: 2000 must
    // arrive unchanged.
    if (c.withMessage) {
        ASSERT_EQ(f.services.messages.size(), 1u);
        EXPECT_EQ(f.services.messages[0].time, 2000.0);
    }
}

// All four combinations of the two answers. The record acts only when the press is neither handled
// nor given a message; either one alone is enough to stop it.
INSTANTIATE_TEST_SUITE_P(
    Table, PressResults,
    ::testing::Values(
        ResultCase{"handled with a message", true, true, {"message Speech_Locked"}},
        ResultCase{"handled without a message", true, false, {}},
        ResultCase{"a message alone ends the press", false, true, {"message Speech_Locked"}},
        ResultCase{"neither: the record acts", false, false, {"scene bank", "line Description_Door"}}));

// One row for choosing from a `scenes` list. Both flags are JSON so that a row can tell true, 1
// and "true" apart, and null leaves that flag unset.
struct ScenesCase {
    const char* what;
    json flag;  // value of the game flag "Door" (null: never set)
    json sceneFlag;
    std::string expected;  // "" = no change
};

void PrintTo(const ScenesCase& c, std::ostream* os) { *os << c.what; }

class ScenesSelection : public ::testing::TestWithParam<ScenesCase> {};

TEST_P(ScenesSelection, FirstMatchingEntry) {
    const ScenesCase& c = GetParam();
    Fixture f;
    // A null is skipped rather than stored, so the row tests a flag that is really absent and not
    // one present with a null value.
    if (!c.flag.is_null()) f.services.flags["Door"] = c.flag;
    if (!c.sceneFlag.is_null()) f.services.sceneFlags["cellar/Lamp"] = c.sceneFlag;
    // The order of entries matters. Lamp is asked of the scene "cellar", hence the "cellar/Lamp"
    // key above, and it stands first, so with Lamp at 2 and Door true the result is "lit" and not
    // "open".
    json scenes = json::array({
        {{"flag", "Lamp"}, {"scene", "cellar"}, {"value", 2}, {"name", "lit"}},
        {{"flag", "Door"}, {"value", true}, {"name", "open"}},
        {{"flag", "Door"}, {"value", false}, {"name", "closed"}},
    });
    auto layout = f.layout(json::array({hotspot("door", {{"scenes", scenes}})}));
    layout->getElement("door")->press();
    Lines expected;
    if (!c.expected.empty()) expected.push_back("scene " + c.expected);
    EXPECT_EQ(f.services.log, expected) << c.what;
}

// Values compare by type as well as content, except that numbers compare by value: 2.0 matches 2,
// but 1 matches neither true nor false and leaves the player in place. With Lamp at 3 and Door
// unset, the first entry fails, Door reads as false and "closed" is chosen.
INSTANTIATE_TEST_SUITE_P(Table, ScenesSelection,
                         ::testing::Values(ScenesCase{"never set reads as false", nullptr, nullptr, "closed"},
                                           ScenesCase{"true", true, nullptr, "open"},
                                           ScenesCase{"false", false, nullptr, "closed"},
                                           ScenesCase{"the number 1 is not true", 1, nullptr, ""},
                                           ScenesCase{"the text true is not true", "true", nullptr, ""},
                                           ScenesCase{"a scene flag comes first", true, 2, "lit"},
                                           ScenesCase{"2.0 equals 2", true, 2.0, "lit"},
                                           ScenesCase{"a scene flag of another value", nullptr, 3,
                                                      "closed"}));

// The parameterised suite is registered with the Table prefix, so this plain test can share its
// name. The first press finds Seen absent and takes the entry without a value; once Seen is true
// that entry no longer matches and the second is taken.
TEST(ScenesSelection, EntryWithoutValueMatchesAnAbsentFlag) {
    Fixture f;
    json scenes = json::array(
        {{{"flag", "Seen"}, {"name", "first"}}, {{"flag", "Seen"}, {"value", true}, {"name", "again"}}});
    auto layout = f.layout(json::array({hotspot("door", {{"scenes", scenes}})}));
    layout->getElement("door")->press();
    f.services.flags["Seen"] = true;
    layout->getElement("door")->press();
    EXPECT_EQ(f.services.log, (Lines{"scene first", "scene again"}));
}

TEST(Press, FieldsChangedByScriptsTakeEffect) {
    Fixture f;
    auto layout = f.layout(json::array({hotspot("man", {{"speech", "Speech_Hello"}})}));
    auto man = layout->getElement("man");
    // The change is made after the layout is built, so the press has to read the field's current
    // value and not one kept from construction.
    man->setField("speech", "Speech_Again");
    man->press();
    EXPECT_EQ(f.services.log, (Lines{"face Speech_Again"}));
}

TEST(Press, PickUpHidesTheElementBeforeAddingTheItem) {
    Fixture f;
    auto layout = f.layout(json::array({hotspot("key", {{"inventoryID", "key"}, {"canBePickedUp", true}})}));
    auto key = layout->getElement("key");
    // A default result is neither handled nor a message, so the press goes on to the record's
    // pick-up.
    f.scene.onPress = [&](adventure::Element&) { return adventure::PressResult{}; };
    key->press();
    EXPECT_EQ(key->isVisible(), false);
    EXPECT_EQ(f.services.log, (Lines{"addItem key", "pickupHook key"}));
}

// Covers both ways in, a tap through the input system and a direct long press. The scene's own log
// must stay empty too, so the check for an inactive scene has to come before any hook is called.
TEST(Press, AnInactiveSceneSwallowsEverything) {
    Fixture f;
    f.scene.active = false;
    auto layout =
        f.layout(json::array({hotspot("door", {{"scene", "bank"}, {"onTap", {{"sounds", {"knock"}}}}})}));
    f.tap(f.cx(), f.cy());
    layout->getElement("door")->longPress();
    EXPECT_TRUE(f.scene.log.empty());
    EXPECT_TRUE(f.services.log.empty());
}

// With no HUD to take the line, nobody else would remove the face icon made for it, and it would
// stay on the display. The services keep a handle to the icon, so it can still be examined after
// its removal.
TEST(Press, WithoutAHudTheFaceIconIsReleased) {
    Fixture f;
    f.services.hud = false;
    auto layout = f.layout(json::array({hotspot("man", {{"speech", "Speech_Hello"}})}));
    layout->getElement("man")->press();
    ASSERT_EQ(f.services.icons.size(), 1u);
    EXPECT_TRUE(f.services.icons[0]->removed());
    EXPECT_FLOAT_EQ(f.services.icons[0]->width(), 55);
}

TEST(Press, WithoutAHudAMessageIconIsReleased) {
    Fixture f;
    f.services.hud = false;
    // Here the script makes the icon and passes it in the message. The test keeps its own handle
    // to see that the press removes an icon it did not create.
    auto icon = f.rt().display().newRect(nullptr, 0, 0, 55, 55);
    f.scene.onPress = [&](adventure::Element&) {
        return adventure::PressResult{true, adventure::HudMessageRecord{"Speech_X", {}, icon, {}}};
    };
    auto layout = f.layout(json::array({hotspot("man")}));
    layout->getElement("man")->press();
    EXPECT_TRUE(icon->removed());
}

// A script that changes scene from its hook destroys the layout, and the element with it, while
// the element's press is still running.
TEST(Press, SurvivesItsSceneBeingDestroyedByTheHook) {
    Fixture f;
    auto layout = f.layout(json::array({hotspot("key", {{"scene", "bank"},
                                                        {"inventoryID", "key"},
                                                        {"canBePickedUp", true},
                                                        {"description", "Description_Key"}})}));
    // Only a weak pointer is kept, because a shared one would hold the element alive and hide the
    // case under test.
    std::weak_ptr<adventure::Element> weak = layout->getElement("key");
    f.scene.onPress = [&](adventure::Element&) {
        // Drops the test's hold on the layout in the middle of the press. The press must keep
        // alive whatever it still uses until it returns.
        layout.reset();
        return adventure::PressResult{};
    };
    f.tap(f.cx(), f.cy());
    EXPECT_TRUE(weak.expired());
    // The rest of the record is still carried out in full after the destruction. No item is
    // defined in this fixture, so the one description line comes from the record itself.
    EXPECT_EQ(f.services.log, (Lines{"scene bank", "addItem key", "pickupHook key", "line Description_Key"}));
    EXPECT_EQ(f.scene.log, (Lines{"touch key began", "touch key ended", "press key"}));
}

// The shared pointer outlives the layout, as a script's might. A press then reports true, and
// neither the scene nor the services hear of it.
TEST(Press, PressOnADestroyedElementDoesNothing) {
    Fixture f;
    auto layout = f.layout(json::array({hotspot("door", {{"scene", "bank"}})}));
    auto door = layout->getElement("door");
    layout->destroy();
    EXPECT_TRUE(door->press());
    EXPECT_FALSE(door->getVisual());
    EXPECT_TRUE(f.scene.log.empty());
    EXPECT_TRUE(f.services.log.empty());
}

// The finger leaves the hotspot before it lifts, yet the element that got "began" keeps getting
// the touch by its id and presses at the end. No tap hook follows, unlike a release on the spot.
TEST(Touch, ATouchEndingElsewhereOrCancelledStillPresses) {
    for (const char* phase : {"ended", "cancelled"}) {
        Fixture f;
        auto layout = f.layout(json::array({hotspot("door", {{"scene", "bank"}})}));
        f.rt().input().touch("began", 3, f.cx(), f.cy());
        f.rt().input().touch("moved", 3, 10, 10);
        f.rt().input().touch(phase, 3, 10, 10);
        EXPECT_EQ(f.services.log, (Lines{"scene bank"})) << phase;
        EXPECT_EQ(f.scene.log, (Lines{"touch door began", "touch door moved",
                                      std::string("touch door ") + phase, "press door"}))
            << phase;
    }
}

// Both hotspots cover the same place, with the glass listed after the floor. The glass must leave
// no trace in the scene's log, not even a "began".
TEST(Touch, IgnoredByTouchLetsTheTouchThrough) {
    Fixture f;
    auto layout = f.layout(json::array({hotspot("floor", {{"scene", "cellar"}}),
                                        hotspot("glass", {{"ignoredByTouch", true}, {"scene", "bank"}})}));
    f.tap(f.cx(), f.cy());
    EXPECT_EQ(f.services.log, (Lines{"scene cellar"}));
    EXPECT_EQ(f.scene.log, (Lines{"touch floor began", "touch floor ended", "press floor", "tap floor"}));
}

TEST(Touch, TapPlaysItsSoundsInOrder) {
    Fixture f;
    // The record has nothing else to do on a press, so the log holds the sounds alone, in the
    // order of the list.
    auto layout = f.layout(json::array({hotspot("bell", {{"onTap", {{"sounds", {"ding", "dong"}}}}})}));
    f.tap(f.cx(), f.cy());
    EXPECT_EQ(f.services.log, (Lines{"sound ding", "sound dong"}));
}

// Half alpha marks the element while it is dragged, and the release restores it. The move equals
// the finger's travel, here 12.5 across and -4 down.
TEST(Touch, DebugDragMovesAndNeverPresses) {
    Fixture f;
    f.services.debugDrag = true;
    auto layout = f.layout(json::array({hotspot("door", {{"scene", "bank"}})}));
    auto visual = layout->getElement("door")->getVisual();
    f.rt().input().touch("began", 0, f.cx(), f.cy());
    EXPECT_FLOAT_EQ(visual->alpha(), 0.5f);
    f.rt().input().touch("moved", 0, f.cx() + 12.5f, f.cy() - 4);
    f.rt().input().touch("ended", 0, f.cx() + 12.5f, f.cy() - 4);
    EXPECT_FLOAT_EQ(visual->x(), f.cx() + 12.5f);
    EXPECT_FLOAT_EQ(visual->y(), f.cy() - 4);
    EXPECT_FLOAT_EQ(visual->alpha(), 1);
    EXPECT_TRUE(f.services.log.empty());
    // Only presses are counted, as the scene may still be told of the touches themselves.
    EXPECT_EQ(std::count(f.scene.log.begin(), f.scene.log.end(), "press door"), 0);
}

// The drag mode switched on while a finger is down: the element moves by the travel from then on
// without jumping, the release presses nothing, and neither does a later touch that ends on it.
TEST(Touch, DebugDragSwitchedOnMidTouch) {
    Fixture f;
    auto layout = f.layout(json::array({hotspot("door", {{"scene", "bank"}})}));
    auto visual = layout->getElement("door")->getVisual();
    f.rt().input().touch("began", 0, f.cx(), f.cy());
    f.rt().input().touch("moved", 0, f.cx() + 5, f.cy());
    f.services.debugDrag = true;
    // The first move in drag mode only sets the starting point, so the element stays put. The next
    // goes from 15 to 25, and the element shifts by 10, not by the 25 travelled since the touch
    // began.
    f.rt().input().touch("moved", 0, f.cx() + 15, f.cy());
    EXPECT_FLOAT_EQ(visual->x(), f.cx());
    f.rt().input().touch("moved", 0, f.cx() + 25, f.cy());
    f.rt().input().touch("ended", 0, f.cx() + 25, f.cy());
    EXPECT_FLOAT_EQ(visual->x(), f.cx() + 10);
    f.services.debugDrag = false;
    // A second finger starts away from the door and lifts on it at its new place. Any press state
    // left over from the drag would fire here.
    f.rt().input().touch("began", 1, 5, 5);
    f.rt().input().touch("ended", 1, f.cx() + 10, f.cy());
    EXPECT_TRUE(f.services.log.empty());
}

// The flag on the record turns dragging on for the door alone. At 100 to either side of the centre
// the two hotspots do not overlap, so each tap reaches one of them, and only the window navigates.
TEST(Touch, DebugDragOfOneElementOnly) {
    Fixture f;
    auto layout =
        f.layout(json::array({hotspot("door", {{"scene", "bank"}, {"debugDragEnabled", true}}, -100),
                              hotspot("window", {{"scene", "yard"}}, 100)}));
    f.tap(f.cx() - 100, f.cy());
    f.tap(f.cx() + 100, f.cy());
    EXPECT_EQ(f.services.log, (Lines{"scene yard"}));
}

}  // namespace
