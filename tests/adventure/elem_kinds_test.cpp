// Construction of the static kinds: centre-relative positions and per-language values, colours and
// display properties, images and their variants, labels, shapes and sprites.
#include <gtest/gtest.h>

#include <fstream>

#include "adventure/elements/kindHelpers.h"
#include "adventure/elements/label.h"
#include "adventure/elements/sprite.h"
#include "adventure/layout.h"
#include "elem_support.h"

using elemtest::Fixture;
using nlohmann::json;

namespace {

// Builds a 10 by 10 shape. A null for x or y leaves the key out of the record altogether, which is
// how the absent case is made.
json shapeAt(const std::string& name, json x, json y = nullptr) {
    json v = {{"type", "shape"}, {"width", 10}, {"height", 10}};
    if (!x.is_null()) v["x"] = x;
    if (!y.is_null()) v["y"] = y;
    return {{"name", name}, {"visual", v}};
}

struct PositionCase {
    const char* what;
    std::string language;
    json x;
    // The distance from the centre of the content that the x must come to, not the position
    // itself.
    float expectedOffset;
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.what; }

class Positions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(Positions, CentreRelativeAndPerLanguage) {
    const PositionCase& c = GetParam();
    Fixture f;
    // Set before the layout is built, since the entry for the language is chosen when the element
    // is made.
    f.services.language = c.language;
    auto layout = f.layout(json::array({shapeAt("a", c.x, -7)}));
    auto p = layout->getElement("a")->getPosition();
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, f.cx() + c.expectedOffset) << c.what;
    EXPECT_FLOAT_EQ(p->y, f.cy() - 7) << c.what;
    // The element's data now holds the resolved position in place of what the record gave: a 12,
    // or a table of languages, has become the centre plus the offset.
    EXPECT_FLOAT_EQ(layout->getElement("a")->getData()["visual"]["x"].get<float>(),
                    f.cx() + c.expectedOffset);
}

// Whatever gives no number counts as 0 and leaves the element at the centre: a missing x, a table
// with neither the language nor a default, or a word.
INSTANTIATE_TEST_SUITE_P(
    Element, Positions,
    ::testing::Values(PositionCase{"a number", "english", 12, 12},
                      PositionCase{"absent", "english", nullptr, 0},
                      PositionCase{"the language's entry", "english", {{"english", 10}, {"default", 4}}, 10},
                      PositionCase{
                          "another language takes default", "french", {{"english", 10}, {"default", 4}}, 4},
                      PositionCase{"no entry and no default", "french", {{"english", 10}}, 0},
                      PositionCase{"not a number", "english", "left", 0}));

TEST(Element, GroupsKeepRawPositionsAndMembersMoveWithThem) {
    Fixture f;
    auto layout = f.layout(json::array(
        {{{"name", "g"}, {"visual", {{"type", "group"}, {"x", 5}, {"y", {{"default", -3}}}}}},
         {{"name", "m"},
          {"visual", {{"type", "shape"}, {"width", 4}, {"height", 4}, {"x", 1}, {"group", "g"}}}}}));
    auto g = layout->getElement("g")->getVisual();
    // A group is not moved to the centre; its x stays the 5 of the record. Adding the centre here
    // as well would shift each member by it twice.
    EXPECT_FLOAT_EQ(g->x(), 5);
    EXPECT_FLOAT_EQ(g->y(), -3);
    auto p = layout->getElement("m")->getPosition();
    // The member's own 1 is taken from the centre and the group's 5 is added on top. Its y is
    // absent, so there only the group's -3 counts.
    EXPECT_FLOAT_EQ(p->x, f.cx() + 1 + 5);
    EXPECT_FLOAT_EQ(p->y, f.cy() - 3);
    layout->getElement("m")->setPosition(100, 50);  // content coordinates, whatever the parent
    EXPECT_FLOAT_EQ(layout->getElement("m")->getPosition()->x, 100);
    // The group stands at 5, so content position 100 becomes 95 in the group's own coordinates.
    EXPECT_FLOAT_EQ(layout->getElement("m")->getVisual()->x(), 95);
}

TEST(Element, ABlankHasNoDisplayObjectAndReportsGroup) {
    Fixture f;
    // The record has no `visual` at all, which gives an element that only carries data.
    auto layout = f.layout(json::array({{{"name", "hotspotData"}, {"index", 3}}}));
    auto e = layout->getElement("hotspotData");
    EXPECT_EQ(e->getType(), "group");
    EXPECT_FALSE(e->getVisual());
    // The answer is empty and not false, so a caller can tell an element with nothing to show from
    // a hidden one.
    EXPECT_FALSE(e->isVisible().has_value());
    EXPECT_FALSE(e->getPosition().has_value());
    e->hide();  // nothing to hide, nothing breaks
    EXPECT_EQ(e->field("index"), 3);
    // Neither this key nor the next is in the record; they tell the folder and base directory that
    // the layout was loaded from.
    EXPECT_EQ(e->field("scenePath"), "scene");
    EXPECT_EQ(e->field("sceneBaseDir"), "documents");
}

TEST(Element, DisplayProperties) {
    Fixture f;
    auto layout = f.layout(
        json::array({{{"name", "a"},
                      {"visual",
                       {{"type", "shape"},
                        {"width", 10},
                        {"height", 10},
                        {"alpha", 0},
                        {"rotation", 30},
                        {"xScale", 2},
                        {"isVisible", false}}}},
                     {{"name", "b"},
                      {"visual", {{"type", "shape"}, {"width", 10}, {"height", 10}, {"isVisible", true}}}}}));
    auto a = layout->getElement("a")->getVisual();
    // An alpha of 0 has to be applied like any other number and must not be mistaken for a missing
    // one.
    EXPECT_FLOAT_EQ(a->alpha(), 0);
    EXPECT_FLOAT_EQ(a->rotation(), 30);
    EXPECT_FLOAT_EQ(a->xScale(), 2);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(layout->getElement("b")->getVisual()->isVisible());
}

TEST(Element, AnElementOfAnItemOnceTakenStartsHidden) {
    Fixture f;
    // Set before the layout is built, because the element is hidden as it is made. The match is on
    // `inventoryID`, and the rope, which was not picked up, shows that others stay visible.
    f.services.pickedUp.insert("key");
    auto layout2 = f.layout(json::array(
        {{{"name", "key"}, {"inventoryID", "key"}, {"visual", {{"type", "shape"}, {"radius", 3}}}},
         {{"name", "rope"}, {"inventoryID", "rope"}, {"visual", {{"type", "shape"}, {"radius", 3}}}}}));
    // The visibility is optional, so this comparison also fails if there is no value at all.
    EXPECT_EQ(layout2->getElement("key")->isVisible(), false);
    EXPECT_EQ(layout2->getElement("rope")->isVisible(), true);
}

struct ColourCase {
    const char* what;
    json visual;
    // The fill expected in the end, after names have been looked up and a missing alpha has been
    // filled in with 1.
    platform::Color fill;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.what; }

class Colours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(Colours, FillOfShapes) {
    const ColourCase& c = GetParam();
    Fixture f;
    f.services.colours["gold"] = {1, 0.8, 0, 1};
    json v = {{"type", "shape"}, {"width", 10}, {"height", 10}};
    // The case's keys are laid over a plain square, so a case names only the colours it is about.
    for (auto& [k, x] : c.visual.items()) v[k] = x;
    auto layout = f.layout(json::array({{{"name", "s"}, {"visual", v}}}));
    auto* s = dynamic_cast<platform::Shape*>(layout->getElement("s")->getVisual().get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->fill().color, c.fill) << c.what;
}

// A name that is not found falls back to white and not to an error, and `textColour` fills the
// shape only when there is no `fillColour`.
INSTANTIATE_TEST_SUITE_P(
    Element, Colours,
    ::testing::Values(
        ColourCase{"a list, alpha absent", {{"fillColour", {1, 0, 0}}}, {1, 0, 0, 1}},
        ColourCase{"a name", {{"fillColour", "gold"}}, {1, 0.8f, 0, 1}},
        ColourCase{"an unknown name leaves the default", {{"fillColour", "mauve"}}, {1, 1, 1, 1}},
        ColourCase{"text colour when no fill", {{"textColour", {0, 0, 1, 0.5}}}, {0, 0, 1, 0.5f}},
        ColourCase{"fill wins over text colour",
                   {{"fillColour", {0, 1, 0}}, {"textColour", {0, 0, 1}}},
                   {0, 1, 0, 1}}));

TEST(Element, GradientRunsUpByDefault) {
    Fixture f;
    auto layout = f.layout(json::array({{{"name", "sky"},
                                         {"visual",
                                          {{"type", "shape"},
                                           {"width", 10},
                                           {"height", 10},
                                           {"fillColour", {1, 0, 0}},
                                           {"gradient", {{"color1", {0, 0, 1}}, {"color2", {1, 1, 1}}}}}}}}));
    auto* s = dynamic_cast<platform::Shape*>(layout->getElement("sky")->getVisual().get());
    // The record has a plain fill as well, and the gradient wins over it.
    EXPECT_EQ(s->fill().type, platform::Paint::Type::Gradient);
    EXPECT_EQ(s->fill().direction, "up");
    // With a gradient the paint's plain colour holds `color1`, here blue, and not the red of
    // `fillColour`.
    EXPECT_EQ(s->fill().color, platform::Color::rgb(0, 0, 1));
}

TEST(Shape, KindsBySize) {
    Fixture f;
    // The keys given decide the kind: width and height make a rectangle, a corner radius rounds
    // it, a radius makes a circle and vertices a polygon.
    auto layout = f.layout(
        json::array({{{"name", "r"}, {"visual", {{"type", "shape"}, {"width", 10}, {"height", 10}}}},
                     {{"name", "rr"},
                      {"visual", {{"type", "shape"}, {"width", 10}, {"height", 10}, {"cornerRadius", 2}}}},
                     {{"name", "c"}, {"visual", {{"type", "shape"}, {"radius", 5}}}},
                     {{"name", "p"}, {"visual", {{"type", "shape"}, {"vertices", {0, 0, 10, 0, 5, 8}}}}},
                     {{"name", "none"}, {"visual", {{"type", "shape"}}}}}));
    EXPECT_EQ(layout->getElement("r")->getVisual()->kind(), platform::ObjectKind::Rect);
    EXPECT_EQ(layout->getElement("rr")->getVisual()->kind(), platform::ObjectKind::RoundedRect);
    EXPECT_EQ(layout->getElement("c")->getVisual()->kind(), platform::ObjectKind::Circle);
    EXPECT_EQ(layout->getElement("p")->getVisual()->kind(), platform::ObjectKind::Polygon);
    EXPECT_FALSE(layout->getElement("none")->getVisual());
    // The record without a size yields no display object, but its element still counts and can be
    // found by name.
    EXPECT_EQ(layout->getElements().size(), 5u);
}

TEST(Image, MissingFileGivesNoDisplayObject) {
    Fixture f;
    auto layout =
        f.layout(json::array({{{"name", "ghost"}, {"visual", {{"type", "image"}, {"path", "ghost.png"}}}}}));
    auto ghost = layout->getElement("ghost");
    ASSERT_TRUE(ghost);
    EXPECT_FALSE(ghost->getVisual());
    // The element would lie at the centre, yet it has no display object, so a search by position
    // does not find it.
    EXPECT_EQ(layout->getElementAtPosition(f.cx(), f.cy()), nullptr);
}

struct ImageCase {
    const char* what;
    std::vector<std::string> files;
    // The language code put into the file name, and the suffix that replaces the one in the
    // record; an empty suffix drops it.
    std::string code, suffix;
    bool absolute;
    std::string shown;  // "" = none
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.what; }

class ImageVariants : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageVariants, LanguageAndForcedSuffix) {
    const ImageCase& c = GetParam();
    Fixture f;
    f.services.code = c.code;
    f.services.suffix = c.suffix;
    for (auto& file : c.files) {
        if (c.absolute)
            f.picture("game/content/" + file, 16, 8, platform::BaseDir::Documents);
        else
            f.picture(file, 16, 8);
    }
    json v = {{"type", "image"}, {"path", "sign@2x.png"}};
    // With this flag the path is taken from the content directory instead of the scene's folder,
    // which is why the pictures of that case are made there.
    if (c.absolute) v["isAbsolutePath"] = true;
    auto layout = f.layout(json::array({{{"name", "sign"}, {"visual", v}}}));
    auto* image = dynamic_cast<platform::ImageObject*>(layout->getElement("sign")->getVisual().get());
    // The last case has no file at all, so there is nothing further to look at.
    if (c.shown.empty()) {
        EXPECT_EQ(image, nullptr) << c.what;
        return;
    }
    ASSERT_NE(image, nullptr) << c.what;
    // Only the file's name is compared, so one expected value serves for both folders.
    EXPECT_EQ(std::filesystem::path(image->path).filename().string(), c.shown) << c.what;
}

// The order of preference shows in the first two cases: the variant for the language wins where it
// exists, otherwise the plain file is shown.
INSTANTIATE_TEST_SUITE_P(
    Image, ImageVariants,
    ::testing::Values(
        ImageCase{"the language's variant",
                  {"sign-fr@2x.png", "sign@2x.png"},
                  "fr",
                  "@2x",
                  false,
                  "sign-fr@2x.png"},
        ImageCase{"the plain file without a variant", {"sign@2x.png"}, "fr", "@2x", false, "sign@2x.png"},
        ImageCase{"no forced suffix", {"sign.png"}, "fr", "", false, "sign.png"},
        ImageCase{"under the content directory", {"sign-fr@2x.png"}, "fr", "@2x", true, "sign-fr@2x.png"},
        ImageCase{"nothing there", {}, "fr", "", false, ""}));

TEST(Image, CachedSizeOverForcedScale) {
    Fixture f;
    f.picture("tree.png", 16, 8);
    // Answers every request for a cached size with 300 by 200, so that the bounds below can come
    // from nowhere else.
    struct Cache : elemtest::RecordingServices {
        using RecordingServices::RecordingServices;
        std::optional<platform::Point> cachedSize(const std::string&) override {
            return platform::Point{300, 200};
        }
    } services(f.rt());
    services.scale = 2;
    // Built by hand, because the layout needs these services in place of the fixture's. They are
    // declared first and so are destroyed after the layout that was handed their address.
    adventure::Layout layout(
        json::array({{{"name", "tree"},
                      {"visual", {{"type", "image"}, {"path", "tree.png"}, {"width", 5}, {"height", 5}}}}}),
        f.folder, platform::BaseDir::Documents, &f.scene, &services);
    auto b = layout.getElement("tree")->getBounds();
    // The cached 300 by 200 divided by the scale of 2 gives 150 by 100. Neither the 5 by 5 of the
    // record nor the 16 by 8 of the picture has a say.
    EXPECT_FLOAT_EQ(b->width(), 150);
    EXPECT_FLOAT_EQ(b->height(), 100);
}

TEST(Label, TextFontSizeAndWidth) {
    Fixture f;
    f.services.strings["Label_Hello"] = "Hello";
    auto layout = f.layout(json::array(
        {{{"name", "a"}, {"visual", {{"type", "label"}, {"text", "Label_Hello"}}}},
         {{"name", "b"},
          {"visual",
           {{"type", "label"},
            {"text", "Plain words"},
            {"size", {{"english", 20}, {"default", 9}}},
            {"width", "contentWidth~0.5"}}}},
         {{"name", "c"},
          {"visual",
           {{"type", "label"}, {"text", "x"}, {"fontSize", 11}, {"size", 30}, {"textColour", {1, 0, 0}}}}}}));
    auto a = std::static_pointer_cast<adventure::Label>(layout->getElement("a"));
    auto text = [&](const char* name) {
        return dynamic_cast<platform::TextObject*>(layout->getElement(name)->getVisual().get());
    };
    EXPECT_EQ(a->getText(), "Hello");
    // The size used when the record gives none.
    EXPECT_FLOAT_EQ(text("a")->options().fontSize, 13);
    // A text that is no key in the string table is kept as it stands.
    EXPECT_EQ(layout->getElement("b")->getData()["visual"]["text"], "Plain words");
    EXPECT_FLOAT_EQ(text("b")->options().fontSize, 20);
    EXPECT_FLOAT_EQ(text("b")->options().width, f.rt().content().contentWidth() / 2);
    // `fontSize` goes before `size` when both are given.
    EXPECT_FLOAT_EQ(text("c")->options().fontSize, 11);
    EXPECT_EQ(text("c")->options().color, platform::Color::rgb(1, 0, 0));
    // Text set later is shown as given, even if it looks like a key.
    a->setText("Label_Missing");
    EXPECT_EQ(a->getText(), "Label_Missing");
}

// A label's height makes a text box of that size, as its width does; without one the box is as tall
// as its lines.
TEST(Label, HeightMakesATextBoxOfThatSize) {
    Fixture f;
    const std::string words = "Many words that wrap onto more lines than the box can show at once.";
    auto layout = f.layout(json::array(
        {{{"name", "box"},
          {"visual", {{"type", "label"}, {"text", words}, {"width", 120}, {"height", "contentHeight~0.25"}}}},
         {{"name", "short"},
          {"visual", {{"type", "label"}, {"text", words}, {"width", 120}, {"height", 16}}}},
         {{"name", "free"}, {"visual", {{"type", "label"}, {"text", words}, {"width", 120}}}}}));
    // Gives null if the element is not a text or has no display object, so its first use is
    // checked below.
    auto text = [&](const char* name) {
        return dynamic_cast<platform::TextObject*>(layout->getElement(name)->getVisual().get());
    };
    const float quarter = f.rt().content().contentHeight() / 4;
    ASSERT_NE(text("box"), nullptr);
    EXPECT_FLOAT_EQ(text("box")->options().height, quarter);
    EXPECT_FLOAT_EQ(text("box")->height(), quarter);
    // The data holds the computed number and no longer the string "contentHeight~0.25".
    EXPECT_EQ(layout->getElement("box")->getData()["visual"]["height"], quarter);
    // The same words at the same width need more than 16, as the label without a height shows, so
    // the box cuts them off and does not grow.
    EXPECT_FLOAT_EQ(layout->getElement("short")->getBounds()->height(), 16);
    EXPECT_GT(text("free")->height(), 16) << "the words take several lines";
    // Zero in the options means that no height was set, and the object then measures as tall as
    // its lines.
    EXPECT_FLOAT_EQ(text("free")->options().height, 0);
}

struct FontCase {
    const char* what;
    json font;
    std::string language;
    std::string file;  // "" = the platform's default font
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.what; }

class Fonts : public ::testing::TestWithParam<FontCase> {};

// Labels and buttons take the registered font of the (per-language) name; the platform's own
// names and unknown ones give the default font.
TEST_P(Fonts, RegisteredPerLanguage) {
    const FontCase& c = GetParam();
    Fixture f;
    f.services.language = c.language;
    // "Gone" is registered, but no file is copied for it below, which makes the case of a font
    // that is known and cannot be loaded.
    f.services.fonts = {{"Title", "fonts/title.ttf"}, {"Body", "fonts/body.ttf"}, {"Gone", "fonts/gone.ttf"}};
    std::filesystem::create_directories(f.engine.resources / "fonts");
    // Both files are copies of one font, so the glyphs would look alike; the test has to compare
    // the path in the options.
    for (const char* file : {"title.ttf", "body.ttf"})
        std::filesystem::copy_file(ADVENTURE_FALLBACK_FONT, f.engine.resources / "fonts" / file);
    auto layout = f.layout(json::array(
        {{{"name", "label"}, {"visual", {{"type", "label"}, {"text", "x"}, {"font", c.font}}}},
         {{"name", "button"},
          {"visual",
           {{"type", "button"}, {"width", 40}, {"height", 20}, {"text", "x"}, {"font", c.font}}}}}));
    auto* label = dynamic_cast<platform::TextObject*>(layout->getElement("label")->getVisual().get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->options().font, c.file) << c.what;
    platform::TextObject* buttonLabel = nullptr;
    // The button's text is a child of its group, so it has to be searched for, unlike that of the
    // label, which is the display object itself.
    for (auto& child : dynamic_cast<platform::Group&>(*layout->getElement("button")->getVisual()).children())
        if (auto* t = dynamic_cast<platform::TextObject*>(child.get())) buttonLabel = t;
    ASSERT_NE(buttonLabel, nullptr);
    EXPECT_EQ(buttonLabel->options().font, c.file) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Label, Fonts,
    ::testing::Values(FontCase{"a registered name", "Title", "english", "fonts/title.ttf"},
                      FontCase{"the language's entry",
                               {{"english", "Title"}, {"default", "Body"}},
                               "english",
                               "fonts/title.ttf"},
                      FontCase{"another language takes default",
                               {{"english", "Title"}, {"default", "Body"}},
                               "french",
                               "fonts/body.ttf"},
                      FontCase{"a built-in name", "native.systemFontBold", "english", ""},
                      FontCase{"an unknown name", "Fancy", "english", ""},
                      FontCase{"a registered font whose file is missing", "Gone", "english", ""}));

struct PlatformCase {
    const char* what;
    bool desktop;
    // The system and store to pretend to run on, then the text that must be chosen.
    std::string os, store, expected;
};

void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.what; }

class PerPlatformText : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PerPlatformText, Choice) {
    const PlatformCase& c = GetParam();
    Fixture f;
    f.services.desktop = c.desktop;
    f.services.os = c.os;
    f.services.store = c.store;
    // There is no entry for either mobile system. Android with the google store finds one through
    // its store, while the other store and iOS fall back to `default`.
    json text = {{"desktop", "Click"}, {"google", "Tap (Google)"}, {"default", "Tap"}};
    EXPECT_EQ(adventure::kinds::perPlatform(text, f.services), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Label, PerPlatformText,
    ::testing::Values(PlatformCase{"desktop", true, "linux", "", "Click"},
                      PlatformCase{"android for that store", false, "android", "google", "Tap (Google)"},
                      PlatformCase{"android for another store", false, "android", "amazon", "Tap"},
                      PlatformCase{"ios", false, "ios", "apple", "Tap"}));

TEST(Label, SizeStrings) {
    EXPECT_EQ(adventure::kinds::contentSize("contentWidth~0.5", 480, 320), 240);
    EXPECT_EQ(adventure::kinds::contentSize("contentHeight~0.25", 480, 320), 80);
    EXPECT_EQ(adventure::kinds::contentSize(12, 480, 320), 12);
    EXPECT_FALSE(adventure::kinds::contentSize("wide", 480, 320));
    EXPECT_EQ(adventure::kinds::fileStem("bg@2x.large.png"), "bg");
    // The extension is the part after the first dot of the name, so a second one is left out.
    EXPECT_EQ(adventure::kinds::fileExtension("bg@2x.large.png"), "large");
}

// A file name with the parts it must split into and the name built from them.
struct FileNameCase {
    const char* name;
    const char* stem;
    const char* extension;
    const char* variant;  // with "-fr" and the forced suffix "@2x"
};

class FileNames : public ::testing::TestWithParam<FileNameCase> {};

// Only the file's own name has its stem and extension; a folder in front of it keeps its dots.
TEST_P(FileNames, StemExtensionAndVariant) {
    const FileNameCase& c = GetParam();
    EXPECT_EQ(adventure::kinds::fileStem(c.name), c.stem);
    EXPECT_EQ(adventure::kinds::fileExtension(c.name), c.extension);
    EXPECT_EQ(adventure::kinds::variantName(c.name, "-fr", "@2x"), c.variant);
}

void PrintTo(const FileNameCase& c, std::ostream* os) { *os << c.name; }

// Folders such as "../.." and "x.y" have dots of their own. Cutting at the first dot of the whole
// path would leave an empty stem or just a piece of the folder's name.
INSTANTIATE_TEST_SUITE_P(Image, FileNames,
                         ::testing::Values(FileNameCase{"sign@2x.png", "sign", "png", "sign-fr@2x.png"},
                                           FileNameCase{"bg@4x.large.png", "bg", "large", "bg-fr@2x.large"},
                                           FileNameCase{"../../images/button.png", "../../images/button",
                                                        "png", "../../images/button-fr@2x.png"},
                                           FileNameCase{"./x.y/sign@2x.jpg", "./x.y/sign", "jpg",
                                                        "./x.y/sign-fr@2x.jpg"},
                                           FileNameCase{"plain", "plain", "", "plain-fr@2x"}));

TEST(Image, APathThroughAnotherFolderIsShown) {
    Fixture f;
    f.picture("../shared/sign.png", 16, 8);
    auto layout = f.layout(
        json::array({{{"name", "sign"}, {"visual", {{"type", "image"}, {"path", "../shared/sign.png"}}}}}));
    auto* image = dynamic_cast<platform::ImageObject*>(layout->getElement("sign")->getVisual().get());
    ASSERT_NE(image, nullptr);
    // The picture made above is 16 wide, so this shows that the file itself was loaded.
    EXPECT_FLOAT_EQ(image->width(), 16);
}

TEST(Element, TheKeyframeAnimationIsReadFromTheContentData) {
    Fixture f;
    auto file = f.engine.resources / "game/content/data/animations.dat";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"bob": [{"time": 100, "y": 4}], "spin": []})";
    auto layout = f.layout(json::array(
        {{{"name", "a"}, {"visual", {{"type", "shape"}, {"radius", 3}, {"animation", "bob"}}}},
         {{"name", "b"}, {"visual", {{"type", "shape"}, {"radius", 3}, {"animation", "missing"}}}},
         {{"name", "c"}, {"visual", {{"type", "shape"}, {"radius", 3}}}}}));
    EXPECT_EQ(layout->getElement("a")->animation(), json::parse(R"([{"time": 100, "y": 4}])"));
    // A name that the file lacks gives null and no error, and the element is built all the same.
    EXPECT_TRUE(layout->getElement("b")->animation().is_null());
    // Only an element whose keyframes were found carries this property. The second record names an
    // animation too, but a missing one, and is not listed.
    auto animated = layout->getElementsWithProperty("_animation");
    ASSERT_EQ(animated.size(), 1u);
    EXPECT_EQ(animated[0]->getName(), "a");
}

TEST(Sprite, FromTheRegistryOrTheRecord) {
    Fixture f;
    f.picture("sheet.png", 64, 16);
    // The picture is 64 by 16, so cutting it into squares of 16 gives four frames. The path
    // contains the scene's folder because it is resolved from the documents directory.
    auto sheet = f.rt().display().newImageSheet("scene/sheet.png", 16, 16, 0, platform::BaseDir::Documents);
    ASSERT_TRUE(sheet);
    f.services.sheets["coins"] = sheet;
    // Starts at frame 2 and runs for three, so it uses frames 2 to 4, the last of the sheet.
    json sequences = json::array({{{"name", "spin"}, {"start", 2}, {"count", 3}}});
    // The first record's `name` is not registered, so the sprite is made from the sheet and
    // sequences given beside it. The second names a sheet that does not exist, which leaves an
    // element without a display object.
    auto layout = f.layout(json::array(
        {{{"name", "a"},
          {"visual",
           {{"type", "sprite"},
            {"name", "unknown"},
            {"imageSheet", "coins"},
            {"sequenceData", sequences},
            {"frame", 2}}}},
         {{"name", "b"},
          {"visual", {{"type", "sprite"}, {"imageSheet", "nothing"}, {"sequenceData", sequences}}}}}));
    ASSERT_TRUE(layout->getElement("a")->getVisual());
    EXPECT_FALSE(layout->getElement("b")->getVisual());
    auto a = std::static_pointer_cast<adventure::Sprite>(layout->getElement("a"));
    a->setFrame(1);
    a->setFrame(json());  // no frame: nothing
}

}  // namespace
