#include "adventure/managers/assets/core.h"

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {
json readData(const Game& game, const std::string& name) {
    json data = Utils::readInJson(game.files(), Callbacks::Game_GetContentDirectory() + "data/" + name);
    return data.is_null() ? json::object() : data;
}

// The default branch's table, then the current branch's, so the branch's entries win.
template <class Fn>
void eachBranchEntry(const json& file, const std::string& branch, Fn fn) {
    for (const std::string& section : {std::string(Callbacks::Branch_GetDefaultBranchName()), branch}) {
        const json& table = Utils::member(file, section);
        if (table.is_object())
            for (auto it = table.begin(); it != table.end(); ++it) fn(it.key(), it.value());
        if (section == branch) break;  // the default branch's table is read once
    }
}
}  // namespace

Assets::Assets(Game& game) : Manager("assets"), game_(game) {
    soundData_ = readData(game_, "sounds.dat");
    musicData_ = readData(game_, "music.dat");
    voiceData_ = readData(game_, "voices.dat");
    languageData_ = readData(game_, "languages.dat");
    fontsData_ = readData(game_, "fonts.dat");
    spritesData_ = readData(game_, "sprites.dat");
    loadBranch();
    listener_ = listenToAdventureEvents(game_.events(), [this](const AdventureEvent& e) {
        if (e.is("branch", "set")) loadBranch();
    });
}

Assets::~Assets() { game_.events().removeListener(listener_); }

void Assets::registerAudio() {
    const std::string branch = game_.currentBranch();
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
    eachBranchEntry(voiceData_, branch, [](const std::string& name, const json& file) {
        if (file.is_string()) Callbacks::Audio_RegisterStream(name, "voice/" + file.get<std::string>());
    });
}

void Assets::loadBranch() {
    const std::string content = Callbacks::Game_GetContentDirectory();
    registerAudio();
    if (languageData_.is_array())
        for (const json& id : languageData_)
            if (id.is_string()) Callbacks::Language_Add(id.get<std::string>(), content + "text/");
    eachBranchEntry(fontsData_, game_.currentBranch(), [&](const std::string& name, const json& file) {
        if (file.is_string()) Callbacks::Fonts_AddFont(name, content + "fonts/" + file.get<std::string>());
    });
    eachBranchEntry(spritesData_, game_.currentBranch(), [](const std::string& name, const json& record) {
        Callbacks::Sprites_AddSprite(name, record);
    });
}

}  // namespace adventure
