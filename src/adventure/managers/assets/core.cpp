/*
 * Reads the game's asset tables once and registers their contents with the audio, language, font,
 * sprite and puzzle services through the facade. Shader effects are defined only at construction,
 * while `loadBranch` runs then and again after each "branch" "set" event, working from the tables
 * already in memory. Named entries are registered for the default branch first and the current
 * branch second, so the order of the two passes decides which one wins.
 */
#include "adventure/managers/assets/core.h"

#include "adventure/adventureEvent.h"
#include "adventure/game.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {
// A file that yields null becomes an empty object, in which later lookups find no section. Other
// JSON is returned as it is, since the languages file holds a list.
json readData(const Game& game, const std::string& name) {
    json data = Utils::readInJson(game.files(), Callbacks::Game_GetContentDirectory() + "data/" + name);
    return data.is_null() ? json::object() : data;
}

// The default branch's table, then the current branch's, so the branch's entries win.
template <class Fn>
void eachBranchEntry(const json& file, const std::string& branch, Fn fn) {
    // If the default table has a and b and the branch's has b, `fn` is called for a, b and then
    // the branch's b. `fn` must therefore let a later call replace an earlier one.
    for (const std::string& section : {std::string(Callbacks::Branch_GetDefaultBranchName()), branch}) {
        const json& table = Utils::member(file, section);
        if (table.is_object())
            for (auto it = table.begin(); it != table.end(); ++it) fn(it.key(), it.value());
        if (section == branch) break;  // the default branch's table is read once
    }
}

// Positions count from 1 within each list.
void addPuzzles(const json& list) {
    if (!list.is_array()) return;
    int position = 1;
    for (const json& definition : list) Callbacks::Game_AddPuzzle(position++, definition);
}
}  // namespace

// `load` needs `data_`, and `loadBranch` needs the tables read before it. The listener is added
// last, so an event cannot start a reload while tables are still missing.
Assets::Assets(Game& game) : Manager("assets"), game_(game) {
    data_ = readData(game_, "assets.dat");
    sizes_.read(game_.files());
    load();
    soundData_ = readData(game_, "sounds.dat");
    musicData_ = readData(game_, "music.dat");
    voiceData_ = readData(game_, "voices.dat");
    languageData_ = readData(game_, "languages.dat");
    fontsData_ = readData(game_, "fonts.dat");
    imagesheetsData_ = readData(game_, "imagesheets.dat");
    spritesData_ = readData(game_, "sprites.dat");
    puzzlesData_ = readData(game_, "puzzles.dat");
    loadBranch();
    listener_ = listenToAdventureEvents(game_.events(), [this](const AdventureEvent& e) {
        if (e.is("branch", "set")) loadBranch();
    });
}

// The listener captures `this`, so it has to go before the manager does; the game's event source
// must still exist here.
Assets::~Assets() { game_.events().removeListener(listener_); }

void Assets::registerAudio() {
    const std::string branch = game_.currentBranch();
    // A text value is one sound and a list is a group under one name; list items that are not text
    // are left out.
    eachBranchEntry(soundData_, branch, [](const std::string& name, const json& value) {
        if (value.is_string()) {
            Callbacks::Audio_RegisterSound(name, value.get<std::string>());
        } else if (value.is_array()) {
            std::vector<std::string> files;
            for (const json& file : value)
                if (file.is_string()) files.push_back(file.get<std::string>());
            Callbacks::Audio_RegisterSoundGroup(name, files);
        }
    });
    eachBranchEntry(musicData_, branch, [](const std::string& name, const json& file) {
        if (file.is_string()) Callbacks::Audio_RegisterStream(name, file.get<std::string>());
    });
    // Voices share the stream registration with music and differ only in the "voice/" prefix on
    // the file.
    eachBranchEntry(voiceData_, branch, [](const std::string& name, const json& file) {
        if (file.is_string()) Callbacks::Audio_RegisterStream(name, "voice/" + file.get<std::string>());
    });
}

void Assets::load() {
    const json& filters = Utils::member(data_, "filters");
    if (!filters.is_array()) {
        if (!filters.is_null()) platform::debugLog("assets: assets.dat's filters are not a list");
        return;
    }
    // Without shader support no definition is read at all.
    if (!Utils::truthy(Callbacks::System_ShadersSupported())) return;
    std::set<std::string> defined;
    for (const json& name : filters) {
        // `insert` reports false for a name already met, so a repeated name is neither defined nor
        // complained about twice. Items that are not text fall through to the refusal below.
        if (name.is_string() && !defined.insert(name.get<std::string>()).second) continue;  // listed twice
        // The name picks a file inside the filters folder and nothing else.
        auto file = name.is_string() ? Utils::pathInside(kFiltersFolder, name.get<std::string>() + ".json")
                                     : std::nullopt;
        if (!file) {
            platform::debugLog("assets: refused filter name " + name.dump());
            continue;
        }
        json definition = Utils::readInJson(game_.files(), *file);
        // Null means either a missing or a broken file; only the missing one still needs a
        // message.
        if (definition.is_null()) {
            // Broken JSON has been reported by the reader.
            if (!Utils::fileExists(game_.files(), *file, platform::BaseDir::Resource))
                platform::debugLog("assets: no filter definition " + *file);
            continue;
        }
        game_.runtime().display().defineEffect(definition);  // a bad definition says why itself
    }
}

void Assets::loadBranch() {
    const std::string content = Callbacks::Game_GetContentDirectory();
    registerAudio();
    const std::string branch = game_.currentBranch();
    // The language list has no branch sections, so the same ids are added on each branch change.
    if (languageData_.is_array())
        for (const json& id : languageData_)
            if (id.is_string()) Callbacks::Language_Add(id.get<std::string>(), content + "text/");
    eachBranchEntry(fontsData_, branch, [&](const std::string& name, const json& file) {
        if (file.is_string()) Callbacks::Fonts_AddFont(name, content + "fonts/" + file.get<std::string>());
    });
    eachBranchEntry(imagesheetsData_, branch,
                    [this](const std::string& name, const json& entry) { registerImageSheet(name, entry); });
    eachBranchEntry(spritesData_, branch, [](const std::string& name, const json& record) {
        Callbacks::Sprites_AddSprite(name, record);
    });
    // The branch's puzzles follow the default ones; they do not replace them.
    Callbacks::Game_ClearPuzzles();
    const std::string defaultBranch = Callbacks::Branch_GetDefaultBranchName();
    // Default puzzles numbered 1 to 3 and two branch puzzles numbered 1 and 2 are added in that
    // order. The comparison below keeps the default list from being added twice when it is also
    // the current branch.
    addPuzzles(Utils::member(puzzlesData_, defaultBranch));
    if (branch != defaultBranch) addPuzzles(Utils::member(puzzlesData_, branch));
}

void Assets::registerImageSheet(const std::string& name, const json& entry) {
    const json& path = Utils::member(entry, "path");
    if (!path.is_string()) {
        // `loadBranch` meets the same entry again on every branch change, so each name is reported
        // once. A sheet registered earlier under this name stays in place.
        if (reported_.insert(name).second) platform::debugLog("assets: image sheet " + name + " has no path");
        return;
    }
    imageSheets_[name] = {path.get<std::string>(), entry, Utils::member(entry, "width"),
                          Utils::member(entry, "height")};
}

void Assets::setCachedSize(const std::string& key, double width, double height) {
    sizes_.set(key, width, height);
    // The size takes effect in memory everywhere, but the file is written only in the simulator.
    if (Utils::truthy(Callbacks::System_IsSimulator())) sizes_.write(game_.files());
}

}  // namespace adventure
