// Building a layout: drawing order and groups, the data record, queries and the hit rules,
// destruction.
#include <gtest/gtest.h>

#include <fstream>

#include "adventure/elements/element.h"
#include "adventure/layout.h"
#include "elem_support.h"

using elemtest::Fixture;
using nlohmann::json;
using Names = std::vector<std::string>;

namespace {

// Builds one shape record for a layout array; `x` and `y` are offsets that the tests measure from
// the centre `f.cx()`, `f.cy()`, so 0, 0 is the middle.
json rect(const std::string& name, float x, float y, float w = 20, float h = 20,
          json extra = json::object()) {
    json r = {{"name", name},
              {"visual", {{"type", "shape"}, {"width", w}, {"height", h}, {"x", x}, {"y", y}}}};
    // Assignment replaces a whole top-level key and merges nothing. An `extra` holding `visual`
    // therefore drops the size and position built above, which is why the callers that add a
    // `group` spell out type, width and height again; those records end up with no `x` or `y` at
    // all.
    for (auto& [k, v] : extra.items()) r[k] = v;
    return r;
}

// Keeps the order and any duplicates of the list, so one comparison checks both which elements a
// query found and in what sequence. The pointers must not be null.
Names names(const std::vector<adventure::ElementPtr>& list) {
    Names out;
    for (auto& e : list) out.push_back(e->getName());
    return out;
}

// Names of the elements whose display objects are children of `group`, bottom first.
Names drawOrder(const adventure::Layout& layout, const platform::Group& group) {
    // Goes through the direct children only and matches each to an element by the identity of its
    // display object. A member of a nested group is missing from the result for the outer group,
    // and a child that belongs to no element is passed over.
    Names out;
    for (auto& child : group.children())
        for (auto& e : layout.getElements())
            if (e->getVisual() == child) out.push_back(e->getName());
    return out;
}

TEST(LayoutBuild, ReadsTheFileAndDrawsInFileOrder) {
    Fixture f;
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before the layout reads it.
    std::ofstream(f.engine.documents / f.folder / "scene.layout")
        << R"([{"name":"a","visual":{"type":"shape","width":5,"height":5}},
               {"name":"b","visual":{"type":"shape","radius":3}}])";
    // The layout is given pointers to the fixture's scene and services. Being declared after `f`,
    // it is destroyed before them.
    adventure::Layout layout(f.folder, platform::BaseDir::Documents, &f.scene, &f.services);
    EXPECT_EQ(names(layout.getElements()), (Names{"a", "b"}));
    EXPECT_EQ(drawOrder(layout, *layout.getVisual()), (Names{"a", "b"}));
    EXPECT_TRUE(layout.getVisual()->inTree());
}

TEST(LayoutBuild, MissingOrBrokenFilesGiveAnEmptyLayout) {
    Fixture f;
    adventure::Layout missing("nowhere", platform::BaseDir::Documents, &f.scene, &f.services);
    EXPECT_TRUE(missing.getElements().empty());
    // This is valid JSON with the wrong top-level type: an object where an array of records is
    // needed. It ends like the missing file, with no elements and null data.
    std::ofstream(f.engine.documents / f.folder / "scene.layout") << R"({"name": "not an array"})";
    adventure::Layout broken(f.folder, platform::BaseDir::Documents, &f.scene, &f.services);
    EXPECT_TRUE(broken.getElements().empty());
    EXPECT_TRUE(broken.getData().is_null());
}

TEST(LayoutBuild, SkipsRecordsWithoutAKind) {
    Fixture f;
    // Three of the five records are dropped: a visual without a type, a type that is not known and
    // an entry that is not an object. A record with no visual at all is kept and counts as a
    // group, and "later" stays an element although its emitter has no display object yet.
    auto layout = f.layout(json::array({{{"name", "typeless"}, {"visual", {{"x", 1}}}},
                                        {{"name", "odd"}, {"visual", {{"type", "hologram"}}}},
                                        "not a record",
                                        {{"name", "plain"}},
                                        {{"name", "later"}, {"visual", {{"type", "emitter"}}}}}));
    EXPECT_EQ(names(layout->getElements()), (Names{"plain", "later"}));
    EXPECT_EQ(layout->getElement("plain")->getType(), "group");
    EXPECT_EQ(layout->getElement("later")->getType(), "emitter");
    EXPECT_FALSE(layout->getElement("later")->getVisual());
}

// A group record, then an image, then a member of the group: the group, with its member, is drawn
// above the image.
TEST(LayoutGroups, AGroupRisesWithItsNewestMember) {
    Fixture f;
    // Traced: "first" goes into "box", "picture" is drawn above "box", then "member" joins "box"
    // and lifts it over "picture". The expected order is therefore picture, box, although the file
    // names the box first. "stray" appears in neither list.
    auto layout = f.layout(json::array(
        {{{"name", "box"}, {"visual", {{"type", "group"}, {"x", 5}}}},
         rect("first", 0, 0, 10, 10,
              {{"visual", {{"type", "shape"}, {"width", 10}, {"height", 10}, {"group", "box"}}}}),
         rect("picture", 0, 0),
         rect("member", 0, 0, 10, 10,
              {{"visual", {{"type", "shape"}, {"width", 10}, {"height", 10}, {"group", "box"}}}}),
         rect("stray", 0, 0, 10, 10,
              {{"visual", {{"type", "shape"}, {"width", 10}, {"height", 10}, {"group", "nothing"}}}})}));
    EXPECT_EQ(drawOrder(*layout, *layout->getVisual()), (Names{"picture", "box"}));
    auto* box = dynamic_cast<platform::Group*>(layout->getElement("box")->getVisual().get());
    // The cast gives null if the visual is not a group, and the next line dereferences it, so the
    // test has to stop here on failure.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(drawOrder(*layout, *box), (Names{"first", "member"}));
    // A member keeps its centre-based position inside the raw position of its group.
    EXPECT_FLOAT_EQ(layout->getElement("member")->getPosition()->x, f.cx() + 5);
    // A group name that names no earlier group leaves the object outside the layout's group.
    auto stray = layout->getElement("stray")->getVisual();
    EXPECT_NE(stray->parent(), layout->getVisual().get());
    // "stray" is not a child of the layout's group, so removing that group would not take it
    // along. Destruction has to reach each element's own display object.
    layout->destroy();
    EXPECT_TRUE(stray->removed());
}

TEST(LayoutGroups, ANestedGroupStaysInItsParent) {
    Fixture f;
    // Adding "leaf" to "inner" must raise the outermost group, not pull "inner" up into the
    // layout. "outer" ends above "picture", and "inner" still has "outer" as its parent.
    auto layout = f.layout(json::array(
        {{{"name", "outer"}, {"visual", {{"type", "group"}}}},
         {{"name", "inner"}, {"visual", {{"type", "group"}, {"group", "outer"}}}},
         rect("picture", 0, 0),
         rect("leaf", 0, 0, 10, 10,
              {{"visual", {{"type", "shape"}, {"width", 10}, {"height", 10}, {"group", "inner"}}}})}));
    auto inner = layout->getElement("inner")->getVisual();
    EXPECT_EQ(inner->parent(), layout->getElement("outer")->getVisual().get());
    EXPECT_EQ(drawOrder(*layout, *layout->getVisual()), (Names{"picture", "outer"}));
}

// A group that names no group of its own lies outside the layout; its first member brings it in.
TEST(LayoutGroups, AGroupOutsideTheLayoutJoinsItWithItsMember) {
    Fixture f;
    // While "box" is outside, the layout holds only "picture". "member" then brings "box" in on
    // top, giving picture, box.
    auto layout = f.layout(json::array(
        {{{"name", "box"}, {"visual", {{"type", "group"}, {"group", "nothing"}}}},
         rect("picture", 0, 0),
         rect("member", 0, 0, 10, 10,
              {{"visual", {{"type", "shape"}, {"width", 10}, {"height", 10}, {"group", "box"}}}})}));
    EXPECT_EQ(drawOrder(*layout, *layout->getVisual()), (Names{"picture", "box"}));
}

TEST(LayoutData, MergesDataRecordsAndSetsTheFrontEndMark) {
    Fixture f;
    // Items merge key by key and later values win: `slide` goes from 300 to 500, `easing` is
    // added, and `inFrontEnd` survives from the first record because the second does not name it.
    auto layout = f.layout(json::array(
        {{{"name", "data"}, {"items", {{"slide", 300}, {"inFrontEnd", true}, {"previousScene", "street"}}}},
         rect("a", 0, 0),
         {{"name", "data"}, {"items", {{"slide", 500}, {"easing", "outQuad"}}}}}));
    EXPECT_EQ(layout->getData("slide"), 500);
    EXPECT_EQ(layout->getData("easing"), "outQuad");
    EXPECT_EQ(layout->getData("inFrontEnd"), true);
    EXPECT_TRUE(layout->getData("missing").is_null());
    EXPECT_EQ(f.services.previousScenes, (std::vector<json>{"street"}));
    // The mark is set once per data record from that record's own items, not from the merged data.
    // The second record lacks `inFrontEnd` and so sends false, even though `getData` still answers
    // true.
    EXPECT_EQ(f.services.frontEndMarks, (std::vector<bool>{true, false}));  // the later record wins
    auto data = layout->getElements("data");
    // Data records are also ordinary elements, of type group and without a visual. The count is
    // asserted because the next line indexes the list.
    ASSERT_EQ(data.size(), 2u);
    EXPECT_FALSE(data[0]->getVisual());
    EXPECT_EQ(names(layout->getElementsOfType("group")), (Names{"data", "data"}));
}

TEST(LayoutData, WithoutADataRecordTheMarkIsLeftAlone) {
    Fixture f;
    auto layout = f.layout(json::array({rect("a", 0, 0)}));
    // No data record means no call at all, which differs from a call with false: a mark set
    // earlier would stay as it was.
    EXPECT_TRUE(f.services.frontEndMarks.empty());
    EXPECT_TRUE(layout->getData().is_null());
}

TEST(LayoutData, InFrontEndFalseOrAbsentClearsTheMark) {
    Fixture f;
    // The second record has no `items` whatever and still sends false, so two records give two
    // marks.
    auto layout =
        f.layout(json::array({{{"name", "data"}, {"items", {{"inFrontEnd", false}}}}, {{"name", "data"}}}));
    EXPECT_EQ(f.services.frontEndMarks, (std::vector<bool>{false, false}));
}

TEST(LayoutQueries, DuplicateNamesAndProperties) {
    Fixture f;
    auto layout = f.layout(json::array({rect("key", -100, 0, 20, 20, {{"index", 1}}),
                                        rect("key", 100, 0, 20, 20, {{"index", 2}}),
                                        rect("lamp", 0, 0, 20, 20, {{"index", 0}, {"lit", false}}),
                                        {{"name", "data"}},
                                        {{"name", "box"}, {"visual", {{"type", "group"}}}}}));
    // For a shared name the singular calls act on the first element in file order, and the plural
    // ones on every element of that name.
    EXPECT_EQ(layout->getElement("key")->field("index"), 1);
    EXPECT_EQ(layout->getElements("key").size(), 2u);
    layout->hideElement("key");
    // The answer is an optional, and an empty optional does not equal false. This therefore proves
    // that the element was found and is hidden, not merely that no answer came back.
    EXPECT_EQ(layout->isElementVisible("key"), false);
    EXPECT_EQ(layout->getElements("key")[1]->isVisible(), true);
    layout->hideElements("key");
    EXPECT_EQ(layout->getElements("key")[1]->isVisible(), false);
    // Called without a name, it reaches the elements hidden above.
    layout->showElements();
    EXPECT_EQ(layout->getElements("key")[0]->isVisible(), true);
    // There is no answer in two cases: no element has the name, or the element has no visual, as
    // with the data record.
    EXPECT_FALSE(layout->isElementVisible("nobody").has_value());
    EXPECT_FALSE(layout->isElementVisible("data").has_value());

    EXPECT_EQ(names(layout->getElementsWithProperty("index")), (Names{"key", "key", "lamp"}));
    // Passing false means the same as passing no value: any element that has the property matches.
    // A value of 0 is a real value, so the query for 0 below finds only "lamp".
    EXPECT_EQ(names(layout->getElementsWithProperty("index", false)), (Names{"key", "key", "lamp"}));
    EXPECT_EQ(names(layout->getElementsWithProperty("index", 2)), (Names{"key"}));
    EXPECT_EQ(names(layout->getElementsWithProperty("index", 0)), (Names{"lamp"}));
    // Having the property is enough; its value here is false and "lamp" is still found.
    EXPECT_EQ(names(layout->getElementsWithProperty("lit")), (Names{"lamp"}));
    EXPECT_EQ(names(layout->getElementsOfType("group")), (Names{"data", "box"}));
    EXPECT_EQ(names(layout->getElementsOfType("shape")), (Names{"key", "key", "lamp"}));
}

TEST(LayoutQueries, MoveToFrontRaisesEveryElementOfTheName) {
    Fixture f;
    auto layout = f.layout(json::array({rect("a", 0, 0), rect("b", 0, 0), rect("a", 0, 0), rect("c", 0, 0)}));
    // Both "a" elements leave places 1 and 3 and end on top, while "b" and "c" keep their order
    // below.
    layout->moveElementsToFront("a");
    EXPECT_EQ(drawOrder(*layout, *layout->getVisual()), (Names{"b", "c", "a", "a"}));
}

// One row of the hit table: the state given to the shape, the point tested and whether it should
// be hit.
struct HitCase {
    const char* what;
    float alpha;
    bool visible;
    float x, y;  // offsets from the centre
    bool hit;
};

// Lets the test framework print a failing row by its description. It must sit in the namespace of
// `HitCase` to be found by argument-dependent lookup.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.what; }

class HitRules : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitRules, Table) {
    const HitCase& c = GetParam();
    Fixture f;
    // The shape is 40 by 20 around the centre, so it reaches 20 sideways and 10 up and down.
    // Offset 20, 10 is its corner and counts as a hit; 20.5, 0 is half a unit too far.
    auto layout = f.layout(json::array({rect("spot", 0, 0, 40, 20)}));
    auto spot = layout->getElement("spot");
    spot->getVisual()->setAlpha(c.alpha);
    spot->getVisual()->setVisible(c.visible);
    // With a single element in the layout, the single query and the list query must agree on every
    // row.
    EXPECT_EQ(layout->getElementAtPosition(f.cx() + c.x, f.cy() + c.y) == spot, c.hit) << c.what;
    EXPECT_EQ(layout->getElementsAtPosition(f.cx() + c.x, f.cy() + c.y).size(), c.hit ? 1u : 0u) << c.what;
}

// Only an alpha of exactly 0 rules a shape out in these rows; 0.01 can still be hit.
INSTANTIATE_TEST_SUITE_P(Layout, HitRules,
                         ::testing::Values(HitCase{"inside", 1, true, 5, 5, true},
                                           HitCase{"on the edge", 1, true, 20, 10, true},
                                           HitCase{"just outside", 1, true, 20.5f, 0, false},
                                           HitCase{"nearly transparent", 0.01f, true, 0, 0, true},
                                           HitCase{"transparent", 0, true, 0, 0, false},
                                           HitCase{"hidden", 1, false, 0, 0, false}));

TEST(LayoutHits, TopmostFirstAndGroupsCount) {
    Fixture f;
    auto layout = f.layout(
        json::array({rect("floor", 0, 0, 100, 100),
                     {{"name", "box"}, {"visual", {{"type", "group"}}}},
                     rect("chest", 0, 0, 30, 30,
                          {{"visual", {{"type", "shape"}, {"width", 30}, {"height", 30}, {"group", "box"}}}}),
                     {{"name", "empty"}, {"visual", {{"type", "group"}}}},
                     rect("coin", 40, 40, 10, 10)}));
    // The list runs from the top down, and a member comes before the group that holds it. "box" is
    // hit through "chest", while "empty" is drawn above both but has no content to hit, so it is
    // absent.
    EXPECT_EQ(names(layout->getElementsAtPosition(f.cx(), f.cy())), (Names{"chest", "box", "floor"}));
    // "floor" reaches 50 from the centre and covers this point too; "coin" wins because it is
    // drawn later.
    EXPECT_EQ(layout->getElementAtPosition(f.cx() + 40, f.cy() + 40)->getName(), "coin");
    // An element hidden in a visible group is never found; its group has nothing left to be hit by.
    layout->getElement("chest")->hide();
    EXPECT_EQ(names(layout->getElementsAtPosition(f.cx(), f.cy())), (Names{"floor"}));
    EXPECT_EQ(layout->getElementAtPosition(-500, -500), nullptr);
}

TEST(LayoutHits, CirclesOnlyForTheListQuery) {
    Fixture f;
    auto layout =
        f.layout(json::array({{{"name", "ball"}, {"visual", {{"type", "shape"}, {"radius", 10}}}}}));
    // The offset 9, 9 lies about 12.7 from the centre, beyond the radius of 10, yet within the box
    // that reaches 10 each way. The single query goes by the box and finds the ball; the list
    // query measures the circle and does not. At 6, 6 the distance is about 8.5, so the list finds
    // it as well.
    float cornerX = f.cx() + 9, cornerY = f.cy() + 9;  // in the bounding box, outside the circle
    EXPECT_EQ(layout->getElementAtPosition(cornerX, cornerY)->getName(), "ball");
    EXPECT_TRUE(layout->getElementsAtPosition(cornerX, cornerY).empty());
    EXPECT_EQ(layout->getElementsAtPosition(f.cx() + 6, f.cy() + 6).size(), 1u);
}

TEST(LayoutEdges, ScreenEdgesGoThroughTheScene) {
    Fixture f;
    // The edges of the data record never reach the scene, since that element has no visual to
    // place. "back" gives one call per edge.
    auto layout =
        f.layout(json::array({rect("back", 0, 0, 20, 20, {{"screenEdges", {{"left", 10}, {"top", 4}}}}),
                              {{"name", "data"}, {"screenEdges", {{"left", 3}}}}}));
    EXPECT_EQ(f.scene.log, (std::vector<std::string>{"edge back left 10", "edge back top 4"}));
}

TEST(LayoutCamera, ListsTheElementsIgnoredByTheCamera) {
    Fixture f;
    auto layout = f.layout(json::array({rect("a", 0, 0, 20, 20, {{"ignoredByCamera", true}}),
                                        rect("b", 0, 0),
                                        rect("c", 0, 0, 20, 20, {{"ignoredByCamera", true}}),
                                        {{"name", "data"}, {"ignoredByCamera", true}}}));
    // The data record carries the flag too but has no display object, so it is left out.
    EXPECT_EQ(names(layout->getElementsIgnoredByCamera()), (Names{"a", "c"}));
}

TEST(LayoutFade, FadesTheFirstElementThroughTheScene) {
    Fixture f;
    auto layout = f.layout(json::array({rect("ghost", 0, 0), rect("ghost", 50, 0)}));
    bool done = false;
    // No duration is passed, so the default of 500 checked below applies. The callback writes to a
    // local by reference, so the fade has to finish while `done` is still in scope.
    layout->fadeElement("ghost", 0.25, std::nullopt, [&] { done = true; });
    ASSERT_EQ(f.services.transitions.size(), 1u);
    EXPECT_EQ(f.services.transitions[0].time, 500);
    // The fade advances only as the runtime is stepped; 40 steps are enough to reach the final
    // alpha and run the callback.
    for (int i = 0; i < 40; ++i) f.rt().step();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(layout->getElements("ghost")[0]->getVisual()->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(layout->getElements("ghost")[1]->getVisual()->alpha(), 1);
}

// Points of interest get one highlight each, on the stage at the element's position plus its
// `poiOffset`, while highlighting is on; switching it off keeps them, destroying the layout ends them.
TEST(LayoutHighlights, PointsOfInterestGetOneHighlightEach) {
    Fixture f;
    auto layout = f.layout(json::array({rect("coin", 40, -20, 10, 10, {{"poiOffset", {{"x", 3}, {"y", -4}}}}),
                                        rect("key", -40, 0),
                                        {{"name", "hidden"}, {"inventoryID", "rope"}}}));
    auto coin = layout->getElement("coin"), key = layout->getElement("key");
    // The services decide what is a point of interest. "hidden" is listed but has no visual, and
    // "key" has a visual but is not listed, so only "coin" meets both conditions.
    f.services.points = {coin, layout->getElement("hidden")};
    platform::Event frame{"enterFrame"};
    layout->update(frame);
    EXPECT_FALSE(coin->poiHighlight());  // highlighting is off

    f.services.poi = true;
    // Updating twice shows that a second frame reuses the existing highlight; the log further down
    // would otherwise hold two entries.
    layout->update(frame);
    layout->update(frame);
    auto highlight = coin->poiHighlight();
    ASSERT_TRUE(highlight);
    // The highlight hangs on the stage and not in the layout's group, so it does not vanish with
    // that group and must be removed by the layout's destruction.
    EXPECT_EQ(highlight->parent(), &f.rt().display().stage());
    // The offset is added to the element's position: 40 + 3 = 43 right of the centre, and -20 - 4
    // = -24 on the vertical axis.
    EXPECT_FLOAT_EQ(highlight->x(), f.cx() + 40 + 3);
    EXPECT_FLOAT_EQ(highlight->y(), f.cy() - 20 - 4);
    EXPECT_FALSE(key->poiHighlight());                                     // not a point
    EXPECT_EQ(f.services.log, (std::vector<std::string>{"emitter poi"}));  // once; none without a visual
    // The highlight also answers to property queries under this name, although no record contains
    // it.
    EXPECT_EQ(names(layout->getElementsWithProperty("_poiHighlight")), (Names{"coin"}));

    f.services.poi = false;
    layout->update(frame);
    EXPECT_EQ(coin->poiHighlight(), highlight);
    layout->destroy();
    EXPECT_TRUE(highlight->removed());
    EXPECT_FALSE(coin->poiHighlight());
}

TEST(LayoutDestroy, LastFirstAndTheGroupGoes) {
    Fixture f;
    auto layout = f.layout(json::array({rect("a", 0, 0), rect("b", 0, 0), {{"name", "data"}}}));
    auto group = layout->getVisual();
    // `auto` copies the list, so the elements can still be asked for their state after the layout
    // has emptied its own.
    auto all = layout->getElements();
    layout->destroy();
    for (auto& e : all) EXPECT_TRUE(e->destroyed());
    EXPECT_TRUE(group->removed());
    EXPECT_TRUE(layout->getElements().empty());
    EXPECT_EQ(layout->getElement("a"), nullptr);
    layout->destroy();  // twice is harmless
}

// A long press that changes scene frees the layout in the middle of its own update.
TEST(LayoutUpdate, StopsWhenAnElementFreesTheLayout) {
    Fixture f;
    auto layout = f.layout(json::array(
        {{{"name", "hold"}, {"visual", {{"type", "button"}, {"width", 40}, {"height", 40}}}},
         {{"name", "hold2"}, {"visual", {{"type", "button"}, {"width", 40}, {"height", 40}, {"x", 100}}}}}));
    // The callback runs inside `layout->update`, so the layout is gone while its loop over the
    // elements is still on the call stack. After an element's update returns, the loop must learn
    // that the layout has ended without reading its members.
    f.scene.onLongPress = [&](adventure::Element&) { layout.reset(); };
    f.rt().input().touch("began", 0, f.cx(), f.cy());
    // Both buttons are held by separate touches from the start, so "hold2" would be due for its
    // own long press. Its absence from the log shows that the update stopped after "hold".
    f.rt().input().touch("began", 1, f.cx() + 100, f.cy());
    platform::Event frame{"enterFrame"};
    // The limit of 30 frames ends the test even if no long press comes. The check on `layout` is
    // needed because the callback empties the pointer during the loop.
    for (int i = 0; i < 30 && layout; ++i) layout->update(frame);
    EXPECT_EQ(layout, nullptr);
    EXPECT_EQ(f.scene.log, (std::vector<std::string>{"longPress hold"}));
}

}  // namespace
