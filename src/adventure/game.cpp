#include "adventure/game.h"

#include <chrono>

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/environment.h"
#include "adventure/hud.h"
#include "adventure/managers/branch/core.h"
#include "adventure/managers/data/core.h"
#include "adventure/managers/language/core.h"
#include "adventure/scene.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

Game* Game::instance_ = nullptr;

namespace {

constexpr const char* kLanguageFile = "language";
constexpr const char* kSaveSlotFile = "saveslot";
constexpr const char* kLastSlotFile = "slot.dat";

long long secondsSinceEpoch() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string languageOr(const json& first, const json& fallback) {
    if (first.is_string() && !first.get<std::string>().empty()) return first.get<std::string>();
    if (fallback.is_string() && !fallback.get<std::string>().empty()) return fallback.get<std::string>();
    return "english";
}

}  // namespace

const std::vector<std::string>& Game::serviceManagerNames() {
    static const std::vector<std::string> names = {
        "system", "display", "scene",      "audio",  "language", "analytics",  "adverts",   "cursor",
        "fonts",  "sprites", "assets",     "data",   "effects",  "colour",     "inventory", "dialogue",
        "puzzle", "signup",  "pasteboard", "shaker", "network",  "gameObjects"};
    return names;
}

const std::vector<std::string>& Game::builtInFrontEndScreens() {
    static const std::vector<std::string> keys = {
        "splashScreen",      "watermarkScreen", "warningScreen", "tapToContinue",
        "saveSelection",     "saveImportPopup", "mainMenu",      "options",
        "otherGames",        "hints",           "hintsPopup",    "credits",
        "languageSelection", "audio",           "camera",        "text",
        "newsletter",        "signup"};
    return keys;
}

Game* Game::instance() { return instance_; }

Game::Game(platform::Runtime& runtime, GameOptions options)
    : runtime_(runtime),
      trace_(std::move(options.trace)),
      registry_(options.managers ? std::move(*options.managers) : coreManagerRegistry()),
      gameObjectClasses_(std::move(options.gameObjects)),
      timers_([this](const std::string& name) {
          announce(events(), "timer", "ended", {{"timer", name}});
      }) {
    // Published first: managers created below already reach the game through the facade.
    instance_ = this;
    inFrontEnd_ = true;

    // A run killed while it saved leaves the atomic writer's temporary files beside the boxes and
    // the documents; nothing else clears them, so they would pile up run after run.
    for (const char* folder : {"boxes", ""})
        files().removeStaleTemporaries(folder, platform::BaseDir::Documents);

    // The branch comes before the configuration, which asks for it.
    loadManager("branch");
    config_ = std::make_unique<Config>(files(), events(), [this] { return currentBranch(); });
    trace("config");
    // Native properties and the Android system bars have nothing to act on in this build; their
    // configuration is read but changes nothing.

    for (const auto& name : serviceManagerNames()) loadManager(name);

    // The front-end slot; the managers loaded so far hear its "loaded".
    load(0);

    // The configuration has read the game's data file already; a second read would report a broken
    // file twice.
    data_ = config_->gameData();

    startPhysics();
    // Pictures may ship as WebP twins of the names the data gives; the web platform has no decoder.
    runtime_.display().setWebpSubstitution(Utils::member(config_->game(), "useWebP") == true &&
                                           Callbacks::System_IsWeb() != true);

    json& input = config_->section("input");
    if (!input.contains("type")) input["type"] = "touch";

    // The environment overlay is the first scene of the run.
    trace("overlay environment");
    environment_ = std::make_unique<Environment>(*this);

    // The photo album needs a current slot, opened above.
    loadManager("photoAlbum");

    fillConfigurationDefaults();

    trace("frontend splashScreen");
    loadFrontendScene("splashScreen");

    subscribe();

    for (int index = 1; index <= SaveSlot::kPlayerSlots; ++index) {
        auto slot = std::make_shared<SaveSlot>(index, slotServices());
        slot->load();
        saveSlots_.push_back(std::move(slot));
        trace("slot " + std::to_string(index));
    }
    trace("ready");
}

Game::~Game() {
    hud_.reset();
    environment_.reset();
    for (auto id : listeners_) events().removeListener(id);
    listeners_.clear();
    activeScenes_.clear();
    overlays_.clear();
    primaryScene_.reset();
    saveSlots_.clear();
    saveSlot_.reset();
    // Managers go in the reverse order of their creation; later ones may lean on earlier ones.
    for (auto it = managerOrder_.rbegin(); it != managerOrder_.rend(); ++it) managers_.erase(*it);
    config_.reset();
    // The bodies belonged to this game's scenes; a game made later on the same engine starts afresh.
    if (physicsStarted_) runtime_.physics().stop();
    if (instance_ == this) instance_ = nullptr;
}

// --- managers and configuration -----------------------------------------------------------------

void Game::loadManager(const std::string& name) {
    auto manager = registry_.create(name, *this);
    if (!manager) {
        // A manager that failed while being set up has said so already.
        if (!registry_.has(name)) platform::debugLog("no manager is registered as " + name);
        return;
    }
    managers_[name] = std::move(manager);
    managerOrder_.push_back(name);
    trace("manager " + name);
}

Manager* Game::getManager(const std::string& name) const {
    auto it = managers_.find(name);
    return it == managers_.end() ? nullptr : it->second.get();
}

std::string Game::currentBranch() const {
    auto branch = getManager<Branch>("branch");
    return branch ? branch->get() : std::string(Branch::DEFAULT);
}

void Game::startPhysics() {
    const json& section = Utils::member(config_->game(), "physics");
    if (section.is_null()) return;
    platform::Physics& physics = runtime_.physics();
    physics.start(Utils::truthy(Utils::member(section, "preventSleeping")));
    // A component left out keeps what the engine has, so a game can change only the vertical pull.
    if (const json& gravity = Utils::member(section, "gravity"); !gravity.is_null()) {
        platform::Point g = physics.gravity();
        const json& x = Utils::member(gravity, "x");
        const json& y = Utils::member(gravity, "y");
        if (x.is_number()) g.x = x.get<float>();
        if (y.is_number()) g.y = y.get<float>();
        physics.setGravity(g);
    }
    const json& mode = Utils::member(section, "drawMode");
    physics.setDrawMode(mode.is_string() ? mode.get<std::string>() : std::string("normal"));
    physicsStarted_ = true;
}

void Game::fillConfigurationDefaults() {
    json& game = config_->section("game");
    if (!game.contains("camera")) game["camera"] = {{"enabled", false}};

    buildFrontEndLayoutTable();

    config_->section("build");

    // Only an existing horizontal bar view gets its item-name bounds; nothing else is created.
    if (json* inventory = config_->find("inventory")) {
        json* views =
            inventory->is_object() && inventory->contains("views") ? &(*inventory)["views"] : nullptr;
        if (views && views->is_object() && views->contains("horizontalSmall") &&
            (*views)["horizontalSmall"].is_object()) {
            json& small = (*views)["horizontalSmall"];
            if (!small.contains("itemName") || !small["itemName"].is_object())
                small["itemName"] = json::object();
            json& itemName = small["itemName"];
            if (!itemName.contains("minWidth")) itemName["minWidth"] = 200;
            if (!itemName.contains("maxWidth")) itemName["maxWidth"] = 350;
        }
    }

    // A list is a colour: its first four components.
    const json& defaults = Utils::member(game, "displayDefaults");
    if (defaults.is_object()) {
        for (auto it = defaults.begin(); it != defaults.end(); ++it) {
            json value = *it;
            if (value.is_array() && value.size() > 4) value.erase(value.begin() + 4, value.end());
            runtime_.display().setDefault(it.key(), value);
        }
    } else if (!defaults.is_null()) {
        platform::debugLog("game.displayDefaults is not a record; no display default is set");
    }

    json& hud = config_->section("hud");
    if (!hud.contains("messageDisplayTime")) hud["messageDisplayTime"] = 3000;
    if (!hud.contains("textAdditionalTime")) hud["textAdditionalTime"] = 0;
}

void Game::buildFrontEndLayoutTable() {
    json& frontEnd = config_->section("frontEnd");
    json& layouts = frontEnd["layouts"];
    if (!layouts.is_object()) layouts = json::object();
    for (const auto& key : builtInFrontEndScreens()) {
        if (!layouts.contains(key)) layouts[key] = "-";
    }
    json table = json::object();
    for (auto it = layouts.begin(); it != layouts.end(); ++it) {
        std::string value = Utils::text(*it, "-");
        if (value == "-") {
            table[it.key()] = "adventure/scenes/frontend/" + it.key();
        } else if (auto folder = Utils::pathInside("game/content/layouts/frontEnd", value)) {
            table[it.key()] = *folder;
        } else {
            platform::debugLog("front-end layout " + it.key() + " names no folder inside the layouts");
        }
    }
    layouts = std::move(table);
}

bool Game::doesFrontEndSceneExist(const std::string& key) const {
    return frontEndLayoutFolder(key).has_value();
}

std::optional<std::string> Game::frontEndLayoutFolder(const std::string& key) const {
    const json& layouts = Utils::member(config_->getValue("frontEnd"), "layouts");
    const json& folder = Utils::member(layouts, key);
    if (!folder.is_string()) return std::nullopt;
    return folder.get<std::string>();
}

std::optional<std::string> Game::layoutFolderFor(const std::string& sceneName) {
    return Utils::pathInside(Callbacks::Game_GetLayoutsDirectory(), sceneName);
}

json Game::getData(const std::optional<std::string>& key) const {
    if (!key) return data_;
    return Utils::member(data_, *key);
}

json Game::getName() const { return Utils::member(config_->game(), "name"); }
json Game::getFPS() const { return Utils::member(config_->game(), "fps"); }

json Game::getVersion() const {
    const json& v = Utils::member(config_->getValue("build"), "version");
    return v.is_null() ? json(0) : v;
}

json Game::getBuild() const {
    const json& v = Utils::member(config_->getValue("build"), "build");
    return v.is_null() ? json(0) : v;
}

json Game::getAppID(const std::string& store) const {
    return Utils::member(Utils::member(config_->getValue("build"), "appIDs"), store);
}

json Game::getSupportedStores() const { return Utils::member(config_->getValue("build"), "supportedStores"); }
json Game::getInputType() const { return Utils::member(config_->getValue("input"), "type"); }

// --- flags and save slots -----------------------------------------------------------------------

SlotServices Game::slotServices() const {
    SlotServices s;
    s.files = &runtime_.files();
    s.branch = [this] { return currentBranch(); };
    s.loadBox = [this](const std::string& name) -> std::shared_ptr<DataBox> {
        auto data = getManager<Data>("data");
        return data ? data->loadBox(name) : nullptr;
    };
    s.now = secondsSinceEpoch;
    return s;
}

void Game::setFlag(const std::string& name, const json& value, bool silent) {
    if (!saveSlot_) return;
    saveSlot_->setFlag(name, value);
    if (!silent) announce(runtime_.events(), "flag", "set", {{"key", name}, {"value", value}});
}

json Game::getFlag(const std::string& name, std::optional<int> slotIndex) const {
    if (!saveSlot_) return {};
    if (slotIndex) {
        SaveSlot stored(*slotIndex, slotServices());
        stored.load();
        return stored.getFlag(name);
    }
    return saveSlot_->getFlag(name);
}

bool Game::save(bool skipPhoto) {
    if (!saveSlot_) return false;
    announce(events(), "game", "saved");
    json visited = json::object();
    for (const auto& name : visitedScenes_) visited[name] = true;
    setFlag("game-visitedScenes", visited);
    setFlag("game-currentLanguage", Callbacks::Language_GetCurrent());
    if (getManager("photoAlbum")) Callbacks::PhotoAlbum_Save();
    saveTimers();
    callPrimarySceneOnGameSave();
    bool written = saveSlot_->save();
    // The slot's picture shows where play was left: a save made on a menu keeps the one it has.
    if (!skipPhoto && !isInFrontEnd())
        Callbacks::PhotoAlbum_TakePhoto(true, true, "saveImage.jpg", std::nullopt, true);
    return written;
}

void Game::load(int index) {
    trace("load " + std::to_string(index));
    saveSlot_ = std::make_shared<SaveSlot>(index, slotServices());
    currentSaveSlotIndex_ = index;
    saveSlot_->load();
    if (getManager("photoAlbum")) Callbacks::PhotoAlbum_Load();

    visitedScenes_.clear();
    const json visited = getFlag("game-visitedScenes");
    if (visited.is_object()) {
        for (auto it = visited.begin(); it != visited.end(); ++it) {
            if (Utils::truthy(*it)) visitedScenes_.insert(it.key());
        }
    }

    const json& initial = Utils::member(config_->game(), "initialLanguage");
    if (index == 0) {
        Callbacks::Language_SetCurrent(languageOr(registeredLanguageInFile(), initial));
    } else {
        Callbacks::Language_SetCurrent(languageOr(getFlag("game-currentLanguage"), initial));
        json current = Callbacks::Language_GetCurrent();
        if (current.is_string()) writeDocumentsFile(kLanguageFile, current.get<std::string>());
        writeDocumentsFile(kSaveSlotFile, std::to_string(index));
    }

    loadTimers();
    announce(events(), "game", "loaded", {{"index", index}});
    trace("loaded " + std::to_string(index));
}

void Game::reset() {
    if (!saveSlot_) return;
    json playedBefore = Callbacks::Game_HasPlayerPlayedAQuarrowGameBefore();
    if (playedBefore.is_null()) playedBefore = true;
    json languageFile = registeredLanguageInFile();

    visitedScenes_.clear();
    setFlag("game-visitedScenes", json::object());
    runtime_.files().remove(getSaveImagePath(), platform::BaseDir::Documents);
    announce(events(), "game", "reset");
    saveSlot_->reset();
    saveSlot_->save();

    Callbacks::Language_SetCurrent(
        languageOr(languageFile, Utils::member(config_->game(), "initialLanguage")));
    Callbacks::Game_SetPlayedAQuarrowGameBefore(playedBefore);
}

void Game::createHud() {
    if (hud_) return;
    Callbacks::Cursor_Hide();
    hud_ = std::make_unique<Hud>(*this);
    hud_->hide();
}

json Game::registeredLanguageInFile() const {
    auto file = readDocumentsFile(kLanguageFile);
    if (!file) return nullptr;
    std::string id = Utils::trimString(*file);
    // A file left by another version of the game, or edited by hand, must not choose a language
    // that has no strings: every text would show its key.
    auto* language = getManager<Language>("language");
    if (!language || !language->isRegistered(id)) {
        platform::debugLog("game: the language file names \"" + id +
                           "\", which is not a language of the game");
        return nullptr;
    }
    return id;
}

bool Game::canLoad(int index) const { return SaveSlot::exists(files(), index); }

bool Game::atleastOneSaveExists() const {
    for (int i = 1; i <= SaveSlot::kPlayerSlots; ++i) {
        if (canLoad(i)) return true;
    }
    return false;
}

std::shared_ptr<SaveSlot> Game::getSaveSlot(std::optional<int> index) const {
    if (!index) return saveSlot_;
    if (*index < 1 || *index > static_cast<int>(saveSlots_.size())) return nullptr;
    return saveSlots_[*index - 1];
}

std::string Game::getSaveImagePath(std::optional<int> index) const {
    return "photos/" + std::to_string(index.value_or(currentSaveSlotIndex_)) + "/full/saveImage.jpg";
}

void Game::deleteSaveSlot() {
    // A slot keeps no state outside its box; deleting it means emptying the box on disk.
    if (!saveSlot_ || !saveSlot_->box()) return;
    saveSlot_->box()->clear();
    saveSlot_->box()->save();
}

void Game::saveLastSaveSlot() {
    if (!saveSlot_ || currentSaveSlotIndex_ == 0 || isInFrontEnd()) return;
    writeDocumentsFile(kLastSlotFile, std::to_string(currentSaveSlotIndex_));
}

std::optional<int> Game::getLastSaveSlot() const {
    auto text = readDocumentsFile(kLastSlotFile);
    return text ? SaveSlot::parsePlayerIndex(*text) : std::nullopt;
}

void Game::clearLastSaveSlot() { runtime_.files().remove(kLastSlotFile, platform::BaseDir::Documents); }

std::optional<int> Game::getSavedSlotFileIndex() const {
    auto text = readDocumentsFile(kSaveSlotFile);
    return text ? SaveSlot::parsePlayerIndex(*text) : std::nullopt;
}

void Game::writeDocumentsFile(const std::string& name, const std::string& text) const {
    Utils::writeFile(files(), name, text);
}

std::optional<std::string> Game::readDocumentsFile(const std::string& name) const {
    return Utils::readFile(files(), name);
}

json Game::currentSlotFlags() const {
    json flags = json::object();
    if (!saveSlot_ || !saveSlot_->box()) return flags;
    const std::string prefix = "{" + currentBranch() + "}";
    const json& contents = saveSlot_->box()->contents();
    for (auto it = contents.begin(); it != contents.end(); ++it) {
        const std::string& key = it.key();
        if (key.rfind(prefix, 0) == 0) {
            flags[key.substr(prefix.size())] = *it;
        } else if (key.empty() || key[0] != '{') {
            // A bare name counts until the branch holds its own value.
            if (!contents.contains(prefix + key)) flags[key] = *it;
        }
    }
    return flags;
}

void Game::suspend() { runtime_.sendSystemEvent("applicationSuspend"); }
void Game::resume() { runtime_.sendSystemEvent("applicationResume"); }

void Game::saveTimers() { setFlag("game-timers", timers_.records()); }

void Game::loadTimers() {
    json records = getFlag("game-timers");
    timers_.restore(records.is_array() ? records : json::array());
}

bool Game::isInFrontEnd() const {
    json name = getCurrentSceneName();
    if (!name.is_string()) return inFrontEnd_;
    return doesFrontEndSceneExist(name.get<std::string>());
}

// --- engine events ------------------------------------------------------------------------------

void Game::subscribe() {
    auto& bus = events();
    listeners_.push_back(bus.addListener("enterFrame", [this](const platform::Event& e) {
        enterFrame(e);
        return false;
    }));
    listeners_.push_back(bus.addListener("system", [this](const platform::Event& e) {
        onSystemEvent(e);
        return false;
    }));
    listeners_.push_back(bus.addListener("key", [this](const platform::Event& e) { return onKeyEvent(e); }));
    trace("subscribed");
}

void Game::enterFrame(const platform::Event& event) {
    trace("frame overlays");
    raiseOverlays();
    trace("frame scenes");
    updateActiveScenes(event);
    trace("frame floating");
    cleanFloatingDisplayObjects();
    trace("frame environment");
    // The ambient effects lie above the floating objects raised just now.
    if (environment_) environment_->update();
    for (const char* name : {"photoAlbum", "inventory", "cursor", "gameObjects"}) {
        if (auto manager = getManager(name)) {
            if (trace_) trace(std::string("frame manager ") + name);
            manager->update();
        }
    }
    trace("frame flashes");
    raiseFlashes();
    trace("frame timers");
    updateTimers();
    trace("frame hud");
    if (hud_) hud_->update();
    if (isActive_) {
        json frames = getFlag("game-activeFrames");
        json next = frames.is_number_integer() ? json(frames.get<long long>() + 1)
                    : frames.is_number()       ? json(frames.get<double>() + 1)
                                               : json(1);
        setFlag("game-activeFrames", next);
        trace("frame activeFrames");
    }
    // Releases are deterministic here; the frame's collection step has nothing left to do.
}

void Game::onSystemEvent(const platform::Event& event) {
    std::string type = Utils::text(Utils::member(event.data, "type"));
    trace("system " + type);
    if (type == "applicationSuspend") {
        setFlag("saveSlot-justReset", false);
        suspendSaveFailed_ = isLoaded() && !save(isInFrontEnd());
        Callbacks::PhotoAlbum_Close();
        // Quitting on suspend is a phone's behaviour; a desktop window keeps running.
    } else if (type == "applicationResume") {
        // Reading the slot back would replace the play that suspend could not write by older data.
        if (suspendSaveFailed_) {
            platform::debugLog("slot " + std::to_string(currentSaveSlotIndex_) +
                               " was not written on suspend; it stays as it is in memory");
        } else {
            load(currentSaveSlotIndex_);
        }
        suspendSaveFailed_ = false;
    } else if (type == "applicationExit") {
        setFlag("saveSlot-justReset", false);
        save(isInFrontEnd());
    } else if (type == "applicationOpen") {
        save(true);
    }
}

void Game::releaseBackKey() {
    if (Utils::truthy(Callbacks::Game_BackKeyDisabled())) return;
    if (offerBackKeyToScenes()) return;
    if (!isInFrontEnd()) {
        trace("key back previousScene");
        goToPreviousScene(config_->sceneTransitionTime());
    }
    setLeftGameTemporarily(false);
    Callbacks::Audio_PlaySound("hudBack");
}

bool Game::onKeyEvent(const platform::Event& event) {
    std::string name = Utils::text(Utils::member(event.data, "name"));
    std::string phase = Utils::text(Utils::member(event.data, "phase"));
    bool pressed = phase == "down", released = phase == "up";
    bool simulator = Utils::truthy(Callbacks::System_IsSimulator());

    if (name == "z" && simulator) {
        if (pressed && !debugDragModeEnabled_) enableDebugDragMode();
        if (released) disableDebugDragMode();
        return false;
    }
    if (name == "s" && simulator) {
        if (pressed) Callbacks::System_NewScreenshot();
        return false;
    }
    if (name == "back") {
        if (Utils::truthy(Callbacks::Game_BackKeyDisabled())) return false;
        if (released) releaseBackKey();
        return true;
    }
    // Leaving for the menu tears the room down before it loads the menu, and no load can start
    // while another is under way, so Escape waits until the running load has finished.
    if (name == "escape" && released && !isInFrontEnd() && !isLoadingScene_) {
        // An open photo viewer takes Escape as its way out, as it takes the back key, unless a
        // popup over it has marked its input as off.
        // A front-end popup over play (a question over the deck, say) takes Escape as its own back
        // key and closes; the same release must not go on to leave play as well.
        for (const auto& [overlayName, scene] : Callbacks::Game_GetAllOverlayScenes())
            if (scene && !scene->isDestroyed() && Callbacks::Game_DoesFrontEndSceneExist(overlayName))
                return false;
        for (const char* viewer : {"photoAlbum", "photoDeck"}) {
            auto scene = getOverlayScene(viewer);
            if (scene && !scene->isDestroyed() && scene->inputEnabled() && scene->onBackButtonPress())
                return true;
        }
        trace("key escape mainMenu");
        showMainMenu();
    }
    return false;
}

}  // namespace adventure
