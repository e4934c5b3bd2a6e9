// The game's content checked against itself as the build laid it out: every scene a layout or a
// script leads to exists, every item, language key, sound, music file, face and picture that the
// data or the scripts name is there, and every hint step of the puzzles names what the game has.
// Each test lists every problem it finds, each naming its file and the key, so that one run shows
// all that a room still lacks.
//
// It reads the built resources of the game (ADVENTURE_GAME_RESOURCES, else ADVENTURE_RESOURCES),
// the layouts under layouts/game/, and the scripts under src/game/ (ADVENTURE_SOURCE_DIR).
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads the bytes unchanged, so offsets and line counts fit the file. A file that cannot be opened
// gives an empty text, which read() then reports as invalid JSON.
std::string contentFileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sample keeps only 1x pictures (the game draws each of its own at 1x, @2x and @4x), so its
// layouts are held to the 1x file alone.
bool sampleLayout(const std::string& shown) { return shown.rfind("layouts/game/sample/", 0) == 0; }

// A name from the data stays inside the folder it is looked up in: relative, without "..".
bool staysInside(const std::string& name) {
    // Tests the text, not the path's segments, so "a..b" is refused as well as "../a". "town/bar"
    // passes and "/town/bar" does not. An empty name passes too, and the file check after it has
    // to turn that down.
    return name.find("..") == std::string::npos && !fs::path(name).is_absolute();
}

// What the content holds, read once, and the problems found on the way.
struct GameContent {
    // Both stay empty until load() is called, which is how ready() tells loaded content from none.
    fs::path content, sources;
    // Filled while reading, and turned into problems by scenesAndLinks() alone, so a broken file
    // is reported once and not by each check.
    std::vector<std::string> readProblems;
    // After load() each of the data files has an entry, even one that could not be read, whose
    // value is then null. The checks may therefore use at() for these names.
    std::map<std::string, json> data;  // "scenes.dat" -> its JSON
    // The names defined in any section of their file, merged: an item known only to a branch
    // counts as defined for the whole game.
    std::set<std::string> aliases, items, keys, sounds, music, blocks, animations;
    std::set<std::string> writtenFlags;   // the flags some script of src/game writes
    std::map<std::string, json> layouts;  // "layouts/game/<scene>/scene.layout" -> its JSON

    // Gives null JSON for a missing or broken file and notes the problem under the name `shown`,
    // so loading goes on and one run reports several broken files.
    json read(const fs::path& file, const std::string& shown) {
        std::error_code ec;
        if (!fs::exists(file, ec)) {
            readProblems.push_back(shown + ": missing");
            return json();
        }
        // The last argument turns exceptions off: a syntax error comes back as a discarded value,
        // which is swapped for null below.
        json j = json::parse(contentFileText(file), nullptr, false);
        if (j.is_discarded()) readProblems.push_back(shown + ": not valid JSON");
        return j.is_discarded() ? json() : j;
    }

    // The entries of every section ("default" and the branches) of a data file.
    template <class Each>
    static void eachSectionEntry(const json& file, const Each& each) {
        // Whatever is not an object is skipped quietly, both the file and its sections. In the
        // language file this passes over the plain "name" beside "default". A key found in two
        // sections is reported twice, each time with its section.
        if (!file.is_object()) return;
        for (const auto& [section, entries] : file.items())
            if (entries.is_object())
                for (const auto& [key, value] : entries.items()) each(section, key, value);
    }

    // `resources` holds game/content, `sourceTree` src/game.
    void load(const fs::path& resources, const fs::path& sourceTree) {
        // Fills the sets before any check runs, because the checks refer to each other's files: a
        // layout names items, and a puzzle names scenes, flags and dialogue blocks.
        content = resources / "game/content";
        sources = sourceTree / "src/game";
        for (const char* name :
             {"scenes.dat", "inventory.dat", "dialogues.dat", "sounds.dat", "music.dat", "musicAreas.dat",
              "game.dat", "animations.dat", "imagesheets.dat", "puzzles.dat"})
            data[name] = read(content / "data" / name, std::string("data/") + name);
        // Not kept in `data`, since only the names of its keys are needed later.
        json language = read(content / "text/english.language", "text/english.language");

        // Gathers the aliases' names without looking at their folders. An alias whose folder is
        // gone still counts as a scene, so it is reported at its definition and not at each link
        // to it.
        eachSectionEntry(data["scenes.dat"], [&](const std::string&, const std::string& part, const json& v) {
            if (part == "aliases" && v.is_object())
                for (const auto& [alias, folder] : v.items()) aliases.insert(alias);
        });
        eachSectionEntry(data["inventory.dat"],
                         [&](const std::string&, const std::string& id, const json&) { items.insert(id); });
        eachSectionEntry(language,
                         [&](const std::string&, const std::string& key, const json&) { keys.insert(key); });
        eachSectionEntry(data["sounds.dat"],
                         [&](const std::string&, const std::string& n, const json&) { sounds.insert(n); });
        eachSectionEntry(data["music.dat"],
                         [&](const std::string&, const std::string& n, const json&) { music.insert(n); });
        // Blocks and animations stand at the top level of their files, without sections, so their
        // ids are read directly and not through eachSectionEntry.
        if (data["dialogues.dat"].is_object())
            for (const auto& [id, block] : data["dialogues.dat"].items()) blocks.insert(id);
        if (data["animations.dat"].is_object())
            for (const auto& [id, frames] : data["animations.dat"].items()) animations.insert(id);

        std::error_code ec;
        const fs::path root = content / "layouts/game";
        // The error code keeps a missing folder from throwing. It is tested first in the
        // condition, so an error ends the walk.
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() != "scene.layout") continue;
            // The path relative to the content folder, with forward slashes, such as
            // "layouts/game/town/bar/scene.layout". It is both the key of the map and the name
            // shown in problems, and filesAndPictures() joins it to `content` again to find the
            // layout's folder.
            std::string shown = fs::relative(it->path(), content).generic_string();
            layouts[shown] = read(it->path(), shown);
        }
        // Needs `sources`, which is set at the top of load().
        readWrittenFlags();
    }

    // A flag counts as written when a script hands it, as a literal or as a named constant of
    // src/game, to one of the calls that write flags. Names built at run time are not seen.
    void readWrittenFlags();

    // False when the environment did not name the folders and load() was not called.
    bool ready() const { return !content.empty() && !sources.empty(); }

    // A scene a link can name: an alias, or a folder of layouts with its scene.layout.
    bool sceneExists(const std::string& name) const {
        // An alias is looked up before the disk. Otherwise the name is a path below layouts:
        // "game/town/bar" needs layouts/game/town/bar/scene.layout.
        std::error_code ec;
        return aliases.count(name) ||
               (staysInside(name) && fs::exists(content / "layouts" / name / "scene.layout", ec));
    }

    // Asks for a regular file, so an empty name from the data, which leads to the folder itself,
    // does not count as found. Errors give false and do not throw.
    bool fileExists(const fs::path& file) const {
        std::error_code ec;
        return fs::is_regular_file(file, ec);
    }
};

// The game's built content, read once.
const GameContent& gameContent() {
    // The initializer runs on the first call, and the tests of this process share its result. The
    // object is not deleted, so the reference stays valid until the process ends.
    static GameContent* loaded = [] {
        auto* c = new GameContent();
        const char* game = std::getenv("ADVENTURE_GAME_RESOURCES");
        const char* any = std::getenv("ADVENTURE_RESOURCES");
        const char* source = std::getenv("ADVENTURE_SOURCE_DIR");
        // The game's own variable wins over the general one. Without a resource folder or without
        // the source folder nothing is loaded, and the fixture fails on ready().
        if ((game || any) && source) c->load(game ? game : any, source);
        return c;
    }();
    return *loaded;
}

// The checks, each adding what it finds to `problems`.
class ContentChecker {
  public:
    // Keeps a reference, not a copy, so the content must outlive the checker.
    explicit ContentChecker(const GameContent& content) : content_(content) {}

    // The five checks do not depend on one another and can run in any order. Each appends to
    // problems_ and goes on after a finding, so one run gathers what is wrong in different places.
    void scenesAndLinks();
    void itemsAndText();
    void filesAndPictures();
    void scriptsAgainstData();
    void puzzles();

    std::vector<std::string> problems_;

  private:
    // Checks a single step of a puzzle; `where` already names the section, the puzzle and the
    // step's number.
    void puzzleStep(const std::string& where, const json& step);
    const GameContent& c() const { return content_; }
    void problem(const std::string& text) { problems_.push_back(text); }

    // Accepts whatever is neither a text nor a list, so callers can pass an optional field as it
    // is, with null for "not there". An empty text passes too.
    void needKey(const std::string& where, const json& key) {
        if (key.is_string()) {
            if (!key.get<std::string>().empty() && !c().keys.count(key.get<std::string>()))
                problem(where + ": the language key " + key.get<std::string>() +
                        " is not in english.language");
        } else if (key.is_array()) {  // lines in turn, or a list of variants to choose from
            // Lists may be nested: for [["Answer_A", "Answer_B"]] the call goes down twice and
            // checks the two keys one by one.
            for (const auto& k : key) needKey(where, k);
        }
    }

    // Ignores an id that is not a text, which lets callers hand in absent fields. Callers that
    // require an id, such as puzzleStep, test its type themselves.
    void needItem(const std::string& where, const json& id) {
        if (id.is_string() && !c().items.count(id.get<std::string>()))
            problem(where + ": the item " + id.get<std::string>() + " is not defined in inventory.dat");
    }

    // A hint's text is a language key, or a sentence shown as it is: a text without a space is
    // meant as a key.
    void needHintText(const std::string& where, const json& text) {
        // "Hint_Bar_Glass" has no space and is looked up, while "Just a sentence" is left alone. A
        // misspelled key is found for that reason, but a single word meant as plain text would be
        // reported too.
        if (text.is_string() && text.get<std::string>().find(' ') == std::string::npos) needKey(where, text);
    }

    // Like needItem it passes over values that are no text, so an optional link needs no test
    // before the call.
    void needScene(const std::string& where, const json& name) {
        if (name.is_string() && !c().sceneExists(name.get<std::string>()))
            problem(where + ": the scene " + name.get<std::string>() +
                    " is neither an alias of scenes.dat nor a folder of layouts with a scene.layout");
    }

    const GameContent& content_;
};

// Calls every object of a layout's tree (elements, their visuals, the children of groups).
template <class Each>
void eachLayoutObject(const json& node, const Each& each) {
    // Goes into each value and not just the fields known today, so objects nested at any depth are
    // reached. A parent is handed over before its children. A visual is therefore seen twice: as a
    // field of its element, and as an object of its own.
    if (node.is_object()) {
        each(node);
        for (const auto& [key, value] : node.items()) eachLayoutObject(value, each);
    } else if (node.is_array()) {
        for (const auto& value : node) eachLayoutObject(value, each);
    }
}

void ContentChecker::scenesAndLinks() {
    // The problems of reading are added here, so this test is the one that fails for a missing or
    // broken file. The other checks find null in its place and have nothing to go through.
    for (const auto& p : c().readProblems) problem(p);
    GameContent::eachSectionEntry(
        c().data.at("scenes.dat"),
        [&](const std::string& section, const std::string& part, const json& entries) {
            if (!entries.is_object()) return;
            for (const auto& [alias, value] : entries.items()) {
                const std::string where = "data/scenes.dat: " + section + "." + part + "." + alias;
                if (part == "aliases") {
                    // The order of the conditions matters: the type is tested first, then the
                    // path, and only a text that stays inside reaches the disk. The message uses
                    // dump(), which can print a value of the wrong type as well.
                    if (!value.is_string() || !staysInside(value.get<std::string>()) ||
                        !c().fileExists(c().content / "layouts" / value.get<std::string>() / "scene.layout"))
                        problem(where + ": the folder " + value.dump() + " has no scene.layout");
                } else if (part == "names") {
                    // A scene's name is shown to the player and must be a language key; names for
                    // scenes without an alias are checked as well.
                    needKey(where, value);
                }
            }
        });
    for (const auto& [shown, layout] : c().layouts) {
        eachLayoutObject(layout, [&](const json& o) {
            // Names the element only where the object has a name; a problem in a nameless object
            // carries the layout's path alone.
            const std::string where =
                shown + (o.contains("name") ? ": element " + o["name"].dump() : std::string());
            // "scene" and "overlay" are single links. The list under "scenes" holds records, each
            // naming its scene in "name", and it gets its own mark in the message.
            if (auto it = o.find("scene"); it != o.end() && it->is_string()) needScene(where, *it);
            if (auto it = o.find("overlay"); it != o.end() && it->is_string()) needScene(where, *it);
            if (auto it = o.find("scenes"); it != o.end() && it->is_array())
                for (const auto& entry : *it)
                    if (entry.is_object()) needScene(where + " (scenes)", entry.value("name", json()));
        });
    }
}

void ContentChecker::itemsAndText() {
    GameContent::eachSectionEntry(c().data.at("inventory.dat"), [&](const std::string& section,
                                                                    const std::string& id, const json& item) {
        const std::string where = "data/inventory.dat: " + section + "." + id;
        // The fields are optional: a missing one arrives as null and needKey accepts it.
        for (const char* key : {"name", "description", "pickup"}) needKey(where, item.value(key, json()));
        // A rule names two items, the one combined "with" and the one it should "create". Both
        // calls belong to the one statement under the if, joined by a comma.
        if (auto it = item.find("combine"); it != item.end() && it->is_array())
            for (const auto& rule : *it)
                if (rule.is_object())
                    needItem(where + " (combine)", rule.value("with", json())),
                        needItem(where + " (combine)", rule.value("create", json()));
        // The items left after a split are listed by id. In the broken game below, "glass" splits
        // into "shard", which no section defines.
        if (auto it = item.find("split"); it != item.end() && it->is_array())
            for (const auto& part : *it) needItem(where + " (split)", part);
    });
    // Items the player starts with can come from any section, and so can their definitions.
    GameContent::eachSectionEntry(c().data.at("game.dat"),
                                  [&](const std::string& section, const std::string& key, const json& value) {
                                      if (key == "initialItems" && value.is_array())
                                          for (const auto& id : value)
                                              needItem("data/game.dat: " + section + ".initialItems", id);
                                  });
    for (const auto& [shown, layout] : c().layouts) {
        eachLayoutObject(layout, [&](const json& o) {
            const std::string where =
                shown + (o.contains("name") ? ": element " + o["name"].dump() : std::string());
            // An element that gives an item names it here, so a wrong id would show only when the
            // player picks it up.
            if (auto it = o.find("inventoryID"); it != o.end()) needItem(where, *it);
            for (const char* key : {"speech", "description"})
                if (auto it = o.find(key); it != o.end()) needKey(where, *it);
            // A label shows its text as a key's sentence, or as it is when no key has that name; a
            // text shaped like a key (words joined by "_") is meant as one.
            if (auto visual = o.find("visual");
                visual != o.end() && visual->is_object() && visual->value("type", "") == "label") {
                // "Text_Bar_Sign" has an underscore and no space or punctuation, so it is checked
                // as a key. "SALOON, open" has no underscore and is taken as plain text.
                const json text = visual->value("text", json());
                if (text.is_string() && text.get<std::string>().find('_') != std::string::npos &&
                    text.get<std::string>().find_first_of(" .,!?'") == std::string::npos)
                    needKey(where + " (label)", text);
            }
        });
    }
    if (c().data.at("dialogues.dat").is_object())
        for (const auto& [id, block] : c().data.at("dialogues.dat").items()) {
            // Reported here alone; filesAndPictures() skips such a block without a word, so the
            // fault does not appear twice.
            if (!block.is_object()) {
                problem("data/dialogues.dat: " + id + ": not a block");
                continue;
            }
            // A question may be a single key or a list, and the answers a list of lists; needKey
            // handles these shapes the same way.
            for (const char* key : {"question", "questions", "answers"})
                needKey("data/dialogues.dat: " + id + "." + key, block.value(key, json()));
        }
}

void ContentChecker::filesAndPictures() {
    // Shared by sounds and music, whose files have the same shape: a name and its file. `dat` is
    // the data file that holds the list and `folder` the place below the content where the files
    // lie.
    auto files = [&](const char* dat, const char* folder) {
        GameContent::eachSectionEntry(
            c().data.at(dat), [&](const std::string& section, const std::string& name, const json& file) {
                const std::string where = std::string("data/") + dat + ": " + section + "." + name;
                // Stops at the first failing condition, so get() is reached only for a text and
                // the disk only for a path inside the folder.
                if (!file.is_string() || !staysInside(file.get<std::string>()) ||
                    !c().fileExists(c().content / folder / file.get<std::string>()))
                    problem(where + ": the file " + std::string(folder) + "/" +
                            (file.is_string() ? file.get<std::string>() : file.dump()) + " is missing");
            });
    };
    files("sounds.dat", "sounds");
    // The music files lie in "streams", not in a folder named like their data file.
    files("music.dat", "streams");
    GameContent::eachSectionEntry(
        c().data.at("musicAreas.dat"),
        [&](const std::string& section, const std::string& area, const json& entry) {
            // Looking up "music" in an entry that is no object gives end(), so the order of the
            // tests does no harm. The names are compared with the entries of music.dat, whose
            // files were checked just above.
            if (auto it = entry.find("music"); entry.is_object() && it != entry.end() && it->is_array())
                for (const auto& name : *it)
                    if (name.is_string() && !c().music.count(name.get<std::string>()))
                        problem("data/musicAreas.dat: " + section + "." + area + ": the music " +
                                name.get<std::string>() + " is not in music.dat");
        });

    GameContent::eachSectionEntry(
        c().data.at("imagesheets.dat"),
        [&](const std::string& section, const std::string& sheet, const json& entry) {
            // An entry that is no object, or one without a path, becomes null here and is reported
            // like a missing picture.
            const json path = entry.is_object() ? entry.value("path", json()) : json();
            if (!path.is_string() || !staysInside(path.get<std::string>()) ||
                !c().fileExists(c().content / "images" / path.get<std::string>()))
                problem("data/imagesheets.dat: " + section + "." + sheet + ": the sheet images/" +
                        (path.is_string() ? path.get<std::string>() : path.dump()) + " is missing");
        });
    // Each item's icon frame lies inside the icon sheet (its frames fill the picture row by row).
    const json sheet =
        c().data.at("imagesheets.dat").value("default", json::object()).value("inventoryIcons", json());
    // Runs only when the icon sheet has an entry with a path; whether that picture exists was
    // checked above.
    if (sheet.is_object() && sheet.value("path", json()).is_string()) {
        SDL_Surface* picture = IMG_Load((c().content / "images" / sheet["path"].get<std::string>()).c_str());
        const int fw = sheet.value("width", 0), fh = sheet.value("height", 0);
        // Whole frames only. A picture of 128 by 64 with frames of 64 by 64 gives 2 * 1 = 2. An
        // unreadable picture or a size of zero gives 0, which also avoids a division by zero.
        int frames = picture && fw > 0 && fh > 0 ? (picture->w / fw) * (picture->h / fh) : 0;
        // The engine refuses a sheet whose entry counts more frames than its picture holds.
        const int counted = sheet.value("numFrames", 0);
        if (picture && counted > frames)
            problem("data/imagesheets.dat: default.inventoryIcons: numFrames " + std::to_string(counted) +
                    " is more than the " + std::to_string(frames) + " frames of images/" +
                    sheet["path"].get<std::string>());
        // A sheet may declare fewer frames than fit in its picture, and the smaller number is the
        // limit for icons. With 256 declared and 2 present the limit stays 2.
        if (counted > 0) frames = std::min(frames, counted);
        // The size has been read by now, so the picture can go. SDL accepts a null pointer here,
        // which covers a picture that failed to load.
        SDL_FreeSurface(picture);
        GameContent::eachSectionEntry(
            c().data.at("inventory.dat"),
            [&](const std::string& section, const std::string& id, const json& item) {
                const json frame = item.is_object() ? item.value("frame", json()) : json();
                // Frames count from 1, so with two frames 1 and 2 are valid and 40 is reported. An
                // item without a frame is reported too. When the limit is 0 the items are left
                // alone, since one bad sheet would otherwise cause a problem for each of them.
                if (frames > 0 &&
                    (!frame.is_number_integer() || frame.get<int>() < 1 || frame.get<int>() > frames))
                    problem("data/inventory.dat: " + section + "." + id + ": the icon frame " + frame.dump() +
                            " is not one of the icon sheet's " + std::to_string(frames));
            });
    }

    if (c().data.at("dialogues.dat").is_object())
        for (const auto& [id, block] : c().data.at("dialogues.dat").items()) {
            if (!block.is_object()) continue;
            const std::string where = "data/dialogues.dat: " + id;
            const json face = block.value("face", json());
            // A block with a question needs a face for the speaker. One that holds answers alone
            // does not, but a face it does name must exist.
            bool speaks = block.contains("question") || block.contains("questions");
            if (face.is_string()) {
                if (!staysInside(face.get<std::string>()) ||
                    !c().fileExists(c().content / "images/faces" / face.get<std::string>()))
                    problem(where + ": the face images/faces/" + face.get<std::string>() + " is missing");
            } else if (speaks) {
                problem(where + ": the block has lines but no \"face\"");
            }
        }

    for (const auto& [shown, layout] : c().layouts) {
        // Pictures are looked up beside the layout by default, so its own folder is the base. For
        // "layouts/game/town/bar/scene.layout" and "rel.png" this is
        // layouts/game/town/bar/rel.png.
        const fs::path folder = (c().content / shown).parent_path();
        eachLayoutObject(layout, [&](const json& o) {
            auto visual = o.find("visual");
            if (visual == o.end() || !visual->is_object()) return;
            const std::string where =
                shown + (o.contains("name") ? ": element " + o["name"].dump() : std::string());
            // Checked before the type, so an animation is looked up for visuals of any type and
            // not just for images.
            if (auto anim = visual->find("animation");
                anim != visual->end() && anim->is_string() && !c().animations.count(anim->get<std::string>()))
                problem(where + ": the animation " + anim->get<std::string>() + " is not in animations.dat");
            auto path = visual->find("path");
            if (visual->value("type", "") != "image" || path == visual->end() || !path->is_string()) return;
            const std::string name = path->get<std::string>();
            // The flag changes the base folder, not the kind of path: the name is then relative to
            // the content folder and must still stay inside it.
            const bool absolute = visual->value("isAbsolutePath", false) == true;
            const fs::path file = (absolute ? c().content : folder) / name;
            // After a missing picture the function returns, or the same mistake would bring two
            // more problems for its larger versions.
            if (!staysInside(name) || !c().fileExists(file)) {
                problem(where + ": the picture " + name + " is missing" +
                        (absolute ? "" : " beside the layout"));
                return;
            }
            if (sampleLayout(shown)) return;
            for (const char* suffix : {"@2x", "@4x"}) {
                fs::path variant =
                    file.parent_path() / (file.stem().string() + suffix + file.extension().string());
                if (!c().fileExists(variant))
                    problem(where + ": the picture " + name + " has no " + suffix + " beside it (" +
                            variant.filename().string() + ")");
            }
        });
    }
}

// --- The scripts against the data ----------------------------------------------------------------

// The string literals of a C++ source, each with its line.
struct SourceLiteral {
    // The contents without the quotes. An escape keeps just the character after the backslash, so
    // \" becomes a quote and \n the letter n; that is enough for comparing names.
    std::string text;
    int line;
    // Identifies the literal: scriptsAgainstData() collects offsets of its own from the same text
    // and matches them with this one.
    size_t at;  // the offset of its opening quote
};

// One pass over the text that knows comments, character literals and strings. It works on the
// source as it stands, comments included, so that lines and offsets fit the file.
std::vector<SourceLiteral> sourceLiterals(const std::string& code) {
    std::vector<SourceLiteral> out;
    int line = 1;
    for (size_t i = 0; i < code.size(); ++i) {
        char ch = code[i];
        if (ch == '\n') ++line;
        if (ch == '/' && i + 1 < code.size() && code[i + 1] == '/') {  // a comment to the end of the line
            while (i < code.size() && code[i] != '\n') ++i;
            // Steps back to just before the line break, so the loop's own increment lands on it
            // and the line is counted. Without this the later line numbers would be one short for
            // each such comment.
            --i;
        } else if (ch == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            // `end` is put on the closing slash, and the loop moves past it. A comment that is not
            // closed runs to the end of the text.
            size_t end = code.find("*/", i + 2);
            end = end == std::string::npos ? code.size() : end + 1;
            // The loop does not see the breaks inside the comment it jumps over, so they are
            // counted here.
            line += static_cast<int>(
                std::count(code.begin() + static_cast<long>(i), code.begin() + static_cast<long>(end), '\n'));
            i = end;
        } else if (ch == '\'') {  // a character literal, which may be a quote
            // Moves to the closing quote: two places for 'a', three for an escape such as '\n'.
            // Otherwise the quote in '"' would open a string and turn the rest of the file inside
            // out.
            i += code[i + 1] == '\\' ? 3 : 2;
        } else if (ch == '"') {
            size_t start = i;
            std::string text;
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                if (code[i] == '\\' && i + 1 < code.size())
                    text += code[++i];
                else
                    text += code[i];
            }
            // The line and the offset are those of the opening quote.
            out.push_back({text, line, start});
        }
    }
    return out;
}

// The source without its comments, string literals kept whole.
std::string withoutComments(const std::string& code) {
    // Used for finding flags by pattern, where a call inside a comment must not count. Offsets do
    // not fit the file any more, so it is not used where lines are reported.
    std::string out;
    out.reserve(code.size());
    for (size_t i = 0; i < code.size(); ++i) {
        const char ch = code[i];
        if (ch == '"' || ch == '\'') {  // a literal, copied to its closing quote
            // Copying literals as a whole keeps the "//" of an address from being taken for a
            // comment. The character after a backslash is skipped, so an escaped quote does not
            // end the literal.
            const size_t start = i;
            for (++i; i < code.size() && code[i] != ch; ++i)
                if (code[i] == '\\') ++i;
            out.append(code, start, i - start + 1);
        } else if (ch == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            while (i < code.size() && code[i] != '\n') ++i;
            // Puts back the line break that the skipped comment ended with, so the code of two
            // lines does not run together.
            out += '\n';
        } else if (ch == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            const size_t end = code.find("*/", i + 2);
            i = end == std::string::npos ? code.size() : end + 1;
        } else {
            out += ch;
        }
    }
    return out;
}

void GameContent::readWrittenFlags() {
    // The sources are kept because they are searched twice. The constants of all files must be
    // known before the calls are looked at, as a call may use one defined in another file or
    // further down in its own.
    std::vector<std::string> codes;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(sources, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".cpp" || it->path().extension() == ".h")
            codes.push_back(withoutComments(contentFileText(it->path())));
    // A constant is a name given one literal (`kOpen = "DoorOpen";`, `kOpen{"DoorOpen"}`); a
    // writing call takes the flag's name as its whole first argument.
    static const std::regex constant(R"re(\b(\w+)\s*(?:=|\{)\s*"([^"\\]*)"\s*[;},])re");
    // The comma after the argument matters: setFlag("Lit", true) matches by its literal and
    // setFlag(kDoorOpen, true) by its name, while in setFlag("Built_" + name, true) a plus follows
    // the literal and there is no match.
    static const std::regex call(
        R"re(\b(?:setFlag|defaultFlag|keptRandom|Game_SetFlag)\(\s*(?:"([^"\\]*)"|(\w+))\s*,)re");
    // A name may be defined in several files with different texts. The set keeps each of them, and
    // a call using the name then counts as writing them all.
    std::map<std::string, std::set<std::string>> constants;
    for (const auto& code : codes)
        for (std::sregex_iterator m(code.begin(), code.end(), constant), end; m != end; ++m)
            constants[(*m)[1]].insert((*m)[2]);
    for (const auto& code : codes)
        for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) {
            // Just one of the two groups takes part in a match: the first holds a literal, the
            // second a name. The value written is not looked at, so clearing a flag counts as
            // writing it too.
            if ((*m)[1].matched) writtenFlags.insert((*m)[1]);
            if (auto named = constants.find((*m)[2]); (*m)[2].matched && named != constants.end())
                writtenFlags.insert(named->second.begin(), named->second.end());
        }
}

void ContentChecker::scriptsAgainstData() {
    // The calls whose first argument names something of the data, and what it names.
    enum class Names { Block, Scene, Item, Sound };
    // A call is found by its name followed by an opening parenthesis, so a qualifier such as
    // Callbacks:: in front makes no difference. A new entry needs a kind that the switch below
    // handles.
    const std::pair<const char*, Names> calls[] = {
        {"Dialogue_StartConversationBlock", Names::Block},
        {"Game_ChangeScene", Names::Scene},
        {"Inventory_AddItem", Names::Item},
        {"Audio_PlaySound", Names::Sound},
    };
    // Literals that start with one of these are held to be language keys wherever they stand in a
    // script. Keys with another beginning, such as "Hint_", are not looked for here.
    const char* keyPrefixes[] = {"Speech_", "Description_", "Item_", "Answer_", "Dialogue_", "Scene_"};

    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(c().sources, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".cpp" || it->path().extension() == ".h") files.push_back(it->path());
    // A directory walk promises no order, and sorting makes the report the same from run to run.
    std::sort(files.begin(), files.end());
    // An empty or wrong folder would otherwise pass, with nothing looked at.
    if (files.empty()) problem(c().sources.generic_string() + ": no scripts");

    for (const auto& file : files) {
        // The text is not stripped of comments, since lines and offsets are needed.
        // sourceLiterals() leaves comments out by itself.
        const std::string code = contentFileText(file);
        const std::string shown = "src/game/" + fs::relative(file, c().sources).generic_string();
        const auto literals = sourceLiterals(code);
        for (const auto& lit : literals) {
            const std::string where = shown + ":" + std::to_string(lit.line);
            // A key: one of the prefixes and a name after it (a bare prefix builds keys at run time).
            for (const char* prefix : keyPrefixes) {
                const std::string p = prefix;
                // Three shapes are left out: the bare prefix, a text ending in "_", to which a
                // script adds the rest, and one with a space or format sign. "Speech_Player_Hm" is
                // checked; "Speech_Player_" is not.
                if (lit.text.size() > p.size() && lit.text.compare(0, p.size(), p) == 0 &&
                    lit.text.back() != '_' && lit.text.find_first_of(" %{}") == std::string::npos &&
                    !c().keys.count(lit.text))
                    problem(where + ": the language key " + lit.text + " is not in english.language");
            }
        }
        for (const auto& [call, names] : calls) {
            const std::string name = call;
            // Also finds calls inside comments, but these come to nothing: their literals are
            // missing from `literals`, so no offset matches.
            for (size_t at = code.find(name + "("); at != std::string::npos;
                 at = code.find(name + "(", at + 1)) {
                // The first argument's own literals, up to the first comma or closing parenthesis at
                // its own depth: a choice "a ? \"x\" : \"y\"" names both, while the literals of a
                // call inside it (isSet(\"Flag\") ? ...) name something else.
                const size_t open = at + name.size();
                std::set<size_t> own;  // where they open
                int depth = 0;
                for (size_t end = open + 1; end < code.size(); ++end) {
                    const char ch = code[end];
                    if (ch == '"') {  // literals hold no parentheses or commas that count
                        // Only literals at the argument's own level are noted. In
                        // isSet("CellarLit") ? "bar" : "attic" the first stands at depth 1 and is
                        // passed over, and the other two are kept.
                        if (depth == 0) own.insert(end);
                        end = code.find('"', end + 1);
                        // Must leave the loop here: the increment would wrap the "not found" value
                        // round to 0 and the scan would start again at the beginning of the file.
                        if (end == std::string::npos) break;
                        continue;
                    }
                    // Tested before the depth changes, so the parenthesis that closes the call
                    // itself ends the scan and one that closes an inner call does not.
                    if ((ch == ',' || ch == ')') && depth == 0) break;
                    if (ch == '(') ++depth;
                    if (ch == ')') --depth;
                }
                // The line is counted from the breaks before the call, plus one because lines
                // start at 1.
                const int line = 1 + static_cast<int>(std::count(code.begin(),
                                                                 code.begin() + static_cast<long>(at), '\n'));
                const std::string where = shown + ":" + std::to_string(line) + ": " + name;
                for (const auto& lit : literals) {
                    // A first argument without literals, such as a variable, leaves `own` empty,
                    // and nothing is checked for that call.
                    if (!own.count(lit.at)) continue;
                    const std::string& v = lit.text;
                    switch (names) {
                        case Names::Block:
                            if (!c().blocks.count(v))
                                problem(where + ": the block " + v + " is not in dialogues.dat");
                            break;
                        case Names::Scene:
                            needScene(where, v);
                            break;
                        case Names::Item:
                            needItem(where, v);
                            break;
                        case Names::Sound:
                            if (!c().sounds.count(v))
                                problem(where + ": the sound " + v + " is not in sounds.dat");
                            break;
                    }
                }
            }
        }
    }
}

// --- The puzzles of the hint screens ---------------------------------------------------------------

void ContentChecker::puzzles() {
    const json& file = c().data.at("puzzles.dat");
    if (!file.is_object()) return;  // a missing or broken file is a read problem already
    // Kept aside for its length, which shifts the preview numbers of the other sections.
    const json base = file.value("default", json::array());
    for (const auto& [section, list] : file.items()) {
        const std::string inFile = "data/puzzles.dat: " + section;
        // Goes on with the next section, so one malformed branch does not hide the problems of the
        // others.
        if (!list.is_array()) {
            problem(inFile + ": not a list of puzzles");
            continue;
        }
        // A branch's puzzles follow the default ones on the hints screen, and so do their numbers.
        const size_t offset = section == "default" || !base.is_array() ? 0 : base.size();
        for (size_t i = 0; i < list.size(); ++i) {
            const json& puzzle = list[i];
            const json id = puzzle.is_object() ? puzzle.value("id", json()) : json();
            // The number is the place in the section's own list, counted from 1. It is given even
            // when the id is missing, so a nameless puzzle can still be found.
            const std::string where = inFile + "[" + std::to_string(i + 1) + "]" +
                                      (id.is_string() ? " " + id.get<std::string>() : "");
            // When the id is no text the second test is not made, so value() is not called on
            // something that is no object. Such a puzzle is not checked further.
            if (!id.is_string() || !puzzle.value("name", json()).is_string()) {
                problem(where + ": a puzzle needs an \"id\" and a \"name\"");
                continue;
            }
            // The folder is the section's own but the number runs on: with three default puzzles
            // the first puzzle of a branch needs 4.jpg in that branch's folder.
            const std::string preview =
                "layouts/frontEnd/hints/puzzles/" + section + "/" + std::to_string(offset + i + 1) + ".jpg";
            if (!staysInside(section) || !c().fileExists(c().content / preview))
                problem(where + ": the preview " + preview + " is missing");
            // A puzzle without "steps" counts as one with an empty list and is no problem; a value
            // of another type is.
            const json steps = puzzle.value("steps", json::array());
            if (!steps.is_array()) {
                problem(where + ": \"steps\" is not a list");
                continue;
            }
            for (size_t k = 0; k < steps.size(); ++k)
                puzzleStep(where + " step " + std::to_string(k + 1), steps[k]);
        }
    }
}

// Checks first what the steps have in common, then what the type asks for. A missing text does not
// end the check, so one step can give several problems.
void ContentChecker::puzzleStep(const std::string& where, const json& step) {
    if (!step.is_object()) return problem(where + ": not a step record");
    if (!step.value("text", json()).is_string()) problem(where + ": the step has no \"text\"");
    // The two substep fields are optional, and a missing one passes as null.
    for (const char* field : {"text", "substep", "substepButton"})
        needHintText(where, step.value(field, json()));
    // The value is kept as JSON beside the text, so the last message can show a type that is
    // missing or no text. Both end in the branch for unknown types.
    const json typeField = step.value("type", json());
    const std::string type = typeField.is_string() ? typeField.get<std::string>() : "";
    // For lists of ids. An entry that is no text is reported here, because needItem would pass
    // over it silently.
    auto items = [&](const json& ids) {
        if (!ids.is_array()) return problem(where + ": the " + type + " step names no item");
        for (const auto& item : ids)
            item.is_string() ? needItem(where, item) : problem(where + ": an item id is no text");
    };
    if (type == "item") {
        const json itemId = step.value("id", json());
        // An "item" step may name one item or a list of them, while an "items" step, below, must
        // have a list in "ids".
        itemId.is_string() ? needItem(where, itemId) : items(itemId);
    } else if (type == "items") {
        items(step.value("ids", json()));
    } else if (type == "flag") {
        const json name = step.value("name", json());
        if (!name.is_string()) return problem(where + ": the flag step names no flag");
        // A scene's own flag: only its scene is checked here.
        if (step.contains("scene")) return needScene(where, step["scene"]);
        // Needs readWrittenFlags() to have run, which load() sees to. A flag that is only read, or
        // written only in a comment, is reported: no step of the game could then fulfil the hint.
        if (!c().writtenFlags.count(name.get<std::string>()))
            problem(where + ": the flag " + name.get<std::string>() + " is written by no script of src/game");
    } else if (type == "photo" || type == "scene") {
        // A "photo" step names its scene in "scene". A "scene" step uses "name" if it has one,
        // else the list "names".
        const json scenes = type == "photo"         ? step.value("scene", json())
                            : step.contains("name") ? step["name"]
                                                    : step.value("names", json());
        if (!scenes.is_string() && !scenes.is_array())
            return problem(where + ": the " + type + " step names no scene");
        // A single name is wrapped in a list, so both shapes go through the same loop.
        for (const auto& scene : scenes.is_array() ? scenes : json::array({scenes})) needScene(where, scene);
    } else if (type == "conversation") {
        const json block = step.value("id", json());
        if (!block.is_string() || !c().blocks.count(block.get<std::string>()))
            problem(where + ": the block " + block.dump() + " is not in dialogues.dat");
    } else if (type != "none") {
        // "none" is a valid type that asks for nothing more than the text. A step without a type
        // ends up here and is shown as null.
        problem(where + ": the step type " + typeField.dump() + " is none that the hint screens know");
    }
}

// --- The tests ---------------------------------------------------------------------------------------

class ContentGame : public ::testing::Test {
  protected:
    // GTEST_FAIL is fatal, and after a fatal failure in SetUp the body of the test is not run, so
    // the checks do not meet empty content.
    void SetUp() override {
        // Not a skip: a checker that quietly checks nothing would pass with the content broken.
        if (!gameContent().ready())
            GTEST_FAIL()
                << "ADVENTURE_GAME_RESOURCES (or ADVENTURE_RESOURCES) and ADVENTURE_SOURCE_DIR must be set";
    }
    // Puts the problems into one message, a line for each, since a single run is meant to show the
    // whole list.
    static void expectNoProblems(const ContentChecker& checker) {
        std::string list;
        for (const auto& p : checker.problems_) list += "  " + p + "\n";
        EXPECT_TRUE(checker.problems_.empty()) << checker.problems_.size() << " problems:\n" << list;
    }
};

// Also the test that reports missing and unreadable files. Each test has its own checker, so the
// lists stay apart, while the content is read once for all of them.
TEST_F(ContentGame, EveryAliasAndSceneLinkLeadsToALayout) {
    ContentChecker checker(gameContent());
    checker.scenesAndLinks();
    expectNoProblems(checker);
}

TEST_F(ContentGame, EveryItemAndLanguageKeyTheDataNamesIsDefined) {
    ContentChecker checker(gameContent());
    checker.itemsAndText();
    expectNoProblems(checker);
}

TEST_F(ContentGame, EverySoundMusicFileFaceAndPictureIsThere) {
    ContentChecker checker(gameContent());
    checker.filesAndPictures();
    expectNoProblems(checker);
}

// Covers the calls and key prefixes listed in the checker; names that a script builds while it
// runs are not seen.
TEST_F(ContentGame, TheScriptsNameOnlyWhatTheDataDefines) {
    ContentChecker checker(gameContent());
    checker.scriptsAgainstData();
    expectNoProblems(checker);
}

TEST_F(ContentGame, EveryPuzzleStepNamesWhatTheGameHasAndEveryHintReads) {
    ContentChecker checker(gameContent());
    checker.puzzles();
    expectNoProblems(checker);
}

// The checker itself, on a small game with one fault of each kind: each is found and named.
TEST(ContentChecker, NamesEveryProblemOfABrokenGameWithItsFileAndKey) {
    std::string pattern = (fs::temp_directory_path() / "content_check_XXXXXX").string();
    // mkdtemp replaces the X's in the given buffer, so `pattern` holds the real folder's name
    // afterwards. It needs writable memory, hence data().
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    // Makes the folders on the way, so the files below can be written in any order. The stream is
    // a temporary, so the file is closed at the end of the statement.
    auto put = [&](const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << text;
    };
    const std::string data = "game/content/data/";
    // The alias "bar" gets its layout further down and "ghost" gets none. The right entry beside
    // the wrong one lets the test prove that it is not reported.
    put(data + "scenes.dat",
        R"({"default": {"aliases": {"bar": "game/town/bar", "ghost": "game/town/none"}, "names": {"bar": "Scene_Bar"}}})");
    // "glass" has a valid frame but an unknown name and split; "hat" has frame 40 on a sheet of
    // two. "hat" has no name, which is allowed and must not be reported.
    put(data + "inventory.dat",
        R"({"default": {"glass": {"name": "Item_Glass_Name", "frame": 1, "split": ["shard"]}, "hat": {"frame": 40}}})");
    // "talk" names a face that is not written, and "mute" speaks without naming one. "Answer_A" is
    // defined and "Answer_B" is not, so the two show that nested answers are checked one by one.
    put(data + "dialogues.dat",
        R"({"talk": {"face": "barman.png", "question": ["Speech_Barman_Hi"], "answers": [["Answer_A", "Answer_B"]]},)"
        R"( "mute": {"question": "Speech_X"}})");
    put(data + "sounds.dat", R"({"default": {"bell": "bell.wav"}})");
    put(data + "music.dat", R"({"default": {"tune": "tune.wav"}})");
    put(data + "musicAreas.dat", R"({"default": {"a": {"music": ["nope"]}}})");
    put(data + "game.dat", R"({"default": {"initialItems": ["boot"]}})");
    put(data + "animations.dat", "{}");
    // Two sound puzzles and one of a fault of each kind, its preview missing: the flags of the
    // sound ones are written by a literal and by a constant of the scripts.
    put(data + "puzzles.dat",
        R"({"default": [{"id": "door", "name": "Door", "steps": [{"type": "flag", "name": "Lit", "text": "Answer_A"},)"
        R"( {"type": "flag", "name": "DoorOpen", "text": "Just a sentence, shown as it is."}]},)"
        R"( {"id": "bar", "name": "Bar", "steps": [{"type": "item", "id": ["glass", "mug"], "text": "Answer_A"},)"
        R"( {"type": "items", "ids": ["glass"], "text": "Hint_Bar_Glass", "substep": "Hint_Bar_More",)"
        R"( "substepButton": "Answer_A"}, {"type": "flag", "name": "Unheard", "text": "Answer_A"},)"
        R"( {"type": "flag", "name": "Local", "scene": "bar", "text": "Answer_A"},)"
        R"( {"type": "scene", "names": ["bar", "attic"], "text": "Answer_A"},)"
        R"( {"type": "photo", "scene": "vault", "text": "Answer_A"},)"
        R"( {"type": "conversation", "id": "gossip", "text": "Answer_A"},)"
        R"( {"type": "riddle", "text": "Answer_A"}, {"type": "none"}]},)"
        R"( {"id": "lamp", "name": "Lamp", "steps": [{"type": "conversation", "id": "talk", "text": "Answer_A"}]}]})");
    // Empty files are enough, since the check asks only whether a preview exists. The second
    // puzzle gets none.
    put("game/content/layouts/frontEnd/hints/puzzles/default/1.jpg", "");
    put("game/content/layouts/frontEnd/hints/puzzles/default/3.jpg", "");
    put(data + "imagesheets.dat",
        R"({"default": {"inventoryIcons": {"path": "inventory/icons.png", "width": 64, "height": 64, "numFrames": 256},)"
        R"( "other": {"path": "inventory/none.png", "width": 64, "height": 64}}})");
    // An icon sheet of two frames.
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 128, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(strip, nullptr);
    // Made by hand because the icon sheet is written by SDL and not by put(), and saving a picture
    // does not create folders.
    fs::create_directories(root / "game/content/images/inventory");
    ASSERT_EQ(IMG_SavePNG(strip, (root / "game/content/images/inventory/icons.png").c_str()), 0);
    SDL_FreeSurface(strip);
    // Just two keys are defined, so the other key-like names in this game have to be reported.
    put("game/content/text/english.language", R"({"default": {"Scene_Bar": "The bar", "Answer_A": "A"}})");
    // The picture and its @2x version exist and the @4x one does not: one problem is expected for
    // the latter and none for the former.
    put("game/content/images/town/bar.png", "");
    put("game/content/images/town/bar@2x.png", "");
    put("game/content/layouts/game/town/bar/scene.layout",
        R"([{"name": "bg", "visual": {"type": "image", "path": "images/town/bar.png", "isAbsolutePath": true,)"
        R"( "animation": "fly"}}, {"name": "door", "scene": "street", "scenes": [{"flag": "f", "value": true,)"
        R"( "name": "nowhere"}]}, {"name": "glass", "inventoryID": "bottle", "speech": "Speech_Nope",)"
        R"( "visual": {"type": "image", "path": "rel.png"}}, {"name": "sign", "visual": {"type": "label",)"
        R"( "text": "Text_Bar_Sign"}}, {"name": "plain", "visual": {"type": "label", "text": "SALOON, open"}}])");
    put("src/game/town/bar.cpp",
        "void f() {\n"
        "    // \"Speech_InAComment\" is not looked at\n"
        "    Callbacks::Dialogue_StartConversationBlock(again ? \"talkAgain\" : \"talk\", reply);\n"
        "    Callbacks::Game_ChangeScene(\"cellar\");\n"
        "    Callbacks::Game_ChangeScene(isSet(\"CellarLit\") ? \"bar\" : \"attic\");\n"
        "    Callbacks::Inventory_AddItem(\"glass\");\n"
        "    Callbacks::Inventory_AddItem(\"key\");\n"
        "    Callbacks::Audio_PlaySound(\"whistle\");\n"
        "    say(\"Speech_Player_Hm\");\n"
        "    say(std::string(\"Speech_Player_\") + name);\n"
        "    setFlag(\"Lit\", true);\n"
        "    setFlag(kDoorOpen, true);\n"
        "    setFlag(\"Built_\" + name, true);\n"
        "    // setFlag(\"Unheard\", true);\n"
        "}\n"
        "constexpr const char* kDoorOpen = \"DoorOpen\";\n");

    GameContent broken;
    // One folder serves as both roots, because the content lies under game/content and the scripts
    // under src/game. The environment is not used, so this test needs no built game.
    broken.load(root, root);
    ContentChecker checker(broken);
    // One checker runs the five checks, so its list holds the problems of the whole game, to be
    // compared as one text.
    checker.scenesAndLinks();
    checker.itemsAndText();
    checker.filesAndPictures();
    checker.scriptsAgainstData();
    checker.puzzles();
    std::string all;
    for (const auto& p : checker.problems_) all += p + "\n";
    // Each entry is searched for as a part of the report, so several give only the beginning of a
    // message. Where two faults read alike, the file, element or step in front keeps them apart.
    const char* expected[] = {
        "data/scenes.dat: default.aliases.ghost: the folder \"game/town/none\" has no scene.layout",
        "layouts/game/town/bar/scene.layout: element \"door\": the scene street is neither",
        "layouts/game/town/bar/scene.layout: element \"door\" (scenes): the scene nowhere is neither",
        "data/inventory.dat: default.glass: the language key Item_Glass_Name is not in english.language",
        "data/inventory.dat: default.glass (split): the item shard is not defined",
        "data/game.dat: default.initialItems: the item boot is not defined",
        "layouts/game/town/bar/scene.layout: element \"glass\": the item bottle is not defined",
        "layouts/game/town/bar/scene.layout: element \"glass\": the language key Speech_Nope",
        "layouts/game/town/bar/scene.layout: element \"sign\" (label): the language key Text_Bar_Sign",
        "data/dialogues.dat: talk.question: the language key Speech_Barman_Hi",
        "data/dialogues.dat: talk.answers: the language key Answer_B",
        "data/dialogues.dat: mute.question: the language key Speech_X",
        "data/sounds.dat: default.bell: the file sounds/bell.wav is missing",
        "data/music.dat: default.tune: the file streams/tune.wav is missing",
        "data/musicAreas.dat: default.a: the music nope is not in music.dat",
        "data/imagesheets.dat: default.other: the sheet images/inventory/none.png is missing",
        "data/imagesheets.dat: default.inventoryIcons: numFrames 256 is more than the 2 frames of "
        "images/inventory/icons.png",
        "data/inventory.dat: default.hat: the icon frame 40 is not one of the icon sheet's 2",
        "data/dialogues.dat: mute: the block has lines but no \"face\"",
        "data/dialogues.dat: talk: the face images/faces/barman.png is missing",
        "element \"bg\": the animation fly is not in animations.dat",
        "element \"bg\": the picture images/town/bar.png has no @4x beside it",
        "element \"glass\": the picture rel.png is missing beside the layout",
        "src/game/town/bar.cpp:3: Dialogue_StartConversationBlock: the block talkAgain is not in "
        "dialogues.dat",
        "src/game/town/bar.cpp:4: Game_ChangeScene: the scene cellar is neither",
        "src/game/town/bar.cpp:5: Game_ChangeScene: the scene attic is neither",
        "src/game/town/bar.cpp:7: Inventory_AddItem: the item key is not defined",
        "src/game/town/bar.cpp:8: Audio_PlaySound: the sound whistle is not in sounds.dat",
        "src/game/town/bar.cpp:9: the language key Speech_Player_Hm is not in english.language",
        "data/puzzles.dat: default[2] bar: the preview layouts/frontEnd/hints/puzzles/default/2.jpg is "
        "missing",
        "data/puzzles.dat: default[2] bar step 1: the item mug is not defined",
        "data/puzzles.dat: default[2] bar step 2: the language key Hint_Bar_Glass is not in english.language",
        "data/puzzles.dat: default[2] bar step 2: the language key Hint_Bar_More is not in english.language",
        "data/puzzles.dat: default[2] bar step 3: the flag Unheard is written by no script of src/game",
        "data/puzzles.dat: default[2] bar step 5: the scene attic is neither",
        "data/puzzles.dat: default[2] bar step 6: the scene vault is neither",
        "data/puzzles.dat: default[2] bar step 7: the block \"gossip\" is not in dialogues.dat",
        "data/puzzles.dat: default[2] bar step 8: the step type \"riddle\" is none that the hint screens "
        "know",
        "data/puzzles.dat: default[2] bar step 9: the step has no \"text\"",
    };
    for (const char* e : expected) EXPECT_NE(all.find(e), std::string::npos) << e << "\nnot among:\n" << all;
    // Nothing that is right is reported: the defined block, item, scene and keys, a flag read inside
    // the scene's choice, a comment, a built key, the right puzzles and their flags.
    for (const char* fine : {"block talk ", "item glass ", "scene bar ", "CellarLit", "Speech_InAComment",
                             "Speech_Player_ ", "Answer_A", "Scene_Bar", "@2x beside", "default[1]",
                             "default[3]", "DoorOpen", "Local", "Just a sentence"})
        EXPECT_EQ(all.find(fine), std::string::npos) << fine << " reported in:\n" << all;
    // The searches above show that the expected problems are present; the equal number shows that
    // there are no others. A fault added to the small game therefore needs its entry in the list.
    EXPECT_EQ(checker.problems_.size(), std::size(expected)) << all;
    std::error_code ec;
    // With an error code a folder that cannot be removed does not throw, so cleaning up cannot
    // fail the test.
    fs::remove_all(root, ec);
}

}  // namespace
