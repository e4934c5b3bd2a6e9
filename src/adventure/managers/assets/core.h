#pragma once
// The content loader: reads the content data files once at start-up and hands their entries to the
// registries that own them (sounds, music and voices to the audio manager first), again for the new
// branch whenever the branch changes. It defines the
// game's custom filters once, keeps the image sheets that "imagesheets.dat" names (building a new
// sheet on every request) and the cache of measured image sizes.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "adventure/callbacks.h"
#include "adventure/managers/assets/sizeCache.h"
#include "adventure/managers/manager.h"
#include "platform/core/events.h"

namespace adventure {

class Game;

class Assets : public Manager {
  public:
    using json = nlohmann::json;
    static constexpr const char* kFiltersFolder = "game/resources/filters";

    // An entry of "imagesheets.dat" as registered: its image below the content's "images/", the
    // whole entry (the sheet's options) and the frame size handed to callers.
    struct RegisteredSheet {
        std::string path;
        json data, width, height;
    };

    explicit Assets(Game& game);
    ~Assets() override;

    // Null for a name never registered, or when its image cannot be made into a sheet.
    std::optional<Callbacks::ImageSheetResult> getImageSheet(const std::string& name) const;
    json getCachedSize(const std::string& key) const { return sizes_.get(key); }
    void setCachedSize(const std::string& key, double width, double height);
    const std::map<std::string, RegisteredSheet>& imageSheets() const { return imageSheets_; }

    // A sheet's file name with the resolution suffix forced: the part before the first "." loses
    // every "@2x" and "@4x" and gains `forcedSuffix`, then "." and the part up to the next "."
    // (the way image elements name their variants).
    static std::string sheetFileName(const std::string& path, const std::string& forcedSuffix);

  private:
    // The filters "assets.dat" lists, defined with the engine once, only where shaders run.
    void load();
    // The registration pass: every entry of the default branch, then the current branch's.
    void loadBranch();
    void registerImageSheet(const std::string& name, const json& entry);
    // Sounds and sound groups, music, and voices (streams under "voice/").
    void registerAudio();

    Game& game_;
    json data_;
    std::map<std::string, RegisteredSheet> imageSheets_;
    SizeCache sizes_;
    json soundData_, musicData_, voiceData_;
    json languageData_, fontsData_, imagesheetsData_, spritesData_, puzzlesData_;
    std::set<std::string> reported_;  // sheets whose fault was said, once each
    platform::ListenerId listener_ = 0;
};

}  // namespace adventure
