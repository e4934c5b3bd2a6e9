#include "adventure/callbacks.h"

#include "adventure/environment.h"
#include "adventure/game.h"
#include "adventure/hud.h"
#include "adventure/saveSlot.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {

// May be null, so callers test the result before using it. It is fetched anew in each operation
// rather than cached, which keeps the facade from holding on to a Game that has been replaced.
Game* game() { return Game::instance(); }

// Turning a switch off stores false instead of null, so an explicit "off" stays distinct from a
// flag without a value. The write is not silent, because the default of Game_SetFlag applies.
void setSwitch(const char* flag, bool value) { Callbacks::Game_SetFlag(flag, value); }

}  // namespace

// --- paths --------------------------------------------------------------------------------------

std::string Callbacks::Game_GetContentDirectory(bool withoutSlash) {
    return withoutSlash ? "game/content" : "game/content/";
}

// Relies on the default argument, which keeps the trailing slash: the result is
// "game/content/layouts/".
std::string Callbacks::Game_GetLayoutsDirectory() { return Game_GetContentDirectory() + "layouts/"; }

std::string Callbacks::Game_GetBaseDirectory() {
    auto g = game();
    return g ? g->files().root(platform::BaseDir::Resource).string() : std::string();
}

std::string Callbacks::Game_GetResourcesDirectory() {
    auto g = game();
    // The fallback is a dotted prefix, not a file path, and must end in a dot because names are
    // appended directly: the scenes prefix then becomes "game.resources.scenes.".
    return g ? g->getResourcesDirectory() : std::string("game.resources.");
}

std::string Callbacks::Game_GetScenesDirectory() { return Game_GetResourcesDirectory() + "scenes."; }

Manager* Callbacks::Game_GetInventory() {
    auto g = game();
    // Null can mean that there is no game or that the game answered no manager of that name, so
    // callers must test the pointer in either case.
    return g ? g->getManager("inventory") : nullptr;
}

// --- scenes -------------------------------------------------------------------------------------

void Callbacks::Game_LoadScene(const std::string& name, Time fadeTime, bool isOverlay,
                               const std::optional<std::string>& layoutPath) {
    if (auto g = game()) g->loadScene(name, fadeTime, isOverlay, layoutPath);
}

void Callbacks::Game_LoadFrontEndScene(const std::string& key, Time fadeTime, bool asOverlay) {
    if (auto g = game()) g->loadFrontendScene(key, fadeTime, asOverlay);
}

bool Callbacks::Game_DoesFrontEndSceneExist(const std::string& key) {
    auto g = game();
    return g && g->doesFrontEndSceneExist(key);
}

void Callbacks::Game_LoadOverlayScene(const std::string& name, Time fadeTime,
                                      const std::optional<std::string>& layoutPath,
                                      const std::optional<std::string>& scriptPath) {
    if (auto g = game()) g->loadOverlayScene(name, fadeTime, layoutPath, scriptPath);
}

void Callbacks::Game_CloseOverlayScene(const std::string& name, Time fadeTime,
                                       std::function<void()> onClosed) {
    // Without a game onClosed is never run, so a caller must not make essential work depend on it.
    if (auto g = game()) g->closeOverlayScene(name, fadeTime, std::move(onClosed));
}

bool Callbacks::Game_IsOverlaySceneLoaded(const std::string& name) {
    auto g = game();
    return g && g->isOverlaySceneLoaded(name);
}

void Callbacks::Game_GoToPreviousScene(Time transitionTime) {
    if (auto g = game()) g->goToPreviousScene(transitionTime);
}

std::shared_ptr<Scene> Callbacks::Game_GetCurrentScene() {
    auto g = game();
    return g ? g->getCurrentScene() : nullptr;
}

json Callbacks::Game_GetCurrentSceneName() {
    auto g = game();
    return g ? g->getCurrentSceneName() : json();
}

platform::GroupPtr Callbacks::Game_GetCurrentSceneVisual() {
    auto g = game();
    return g ? g->getCurrentSceneVisual() : nullptr;
}

json Callbacks::Game_GetLastVisitedSceneName() {
    auto g = game();
    return g ? g->getLastVisitedSceneName() : json();
}

// Getter and setter in one: null reads the mark, while any other value, false included, sets it.
// Passing null therefore cannot clear the mark.
json Callbacks::Game_IsInFrontEnd(const json& value) {
    auto g = game();
    if (!g) return {};
    if (!value.is_null()) {
        g->setInFrontEnd(Utils::truthy(value));
        return {};
    }
    return g->isInFrontEnd();
}

// --- flags and save slots -----------------------------------------------------------------------

void Callbacks::Game_SetFlag(const std::string& name, const json& value, bool silent) {
    if (auto g = game()) g->setFlag(name, value, silent);
}

json Callbacks::Game_GetFlag(const std::string& name, Index slotIndex) {
    auto g = game();
    return g ? g->getFlag(name, slotIndex) : json();
}

void Callbacks::Game_Save(bool skipPhoto) {
    if (auto g = game()) g->save(skipPhoto);
}

void Callbacks::Game_Load(int index) {
    if (auto g = game()) g->load(index);
}

bool Callbacks::Game_CanLoad(int index) {
    auto g = game();
    return g && g->canLoad(index);
}

bool Callbacks::Game_IsLoaded() {
    auto g = game();
    return g && g->isLoaded();
}

bool Callbacks::Game_AtleastOneSaveExists() {
    auto g = game();
    return g && g->atleastOneSaveExists();
}

void Callbacks::Game_Reset(const json&) {
    if (auto g = game()) g->reset();
}

std::shared_ptr<SaveSlot> Callbacks::Game_GetSaveSlot(Index index) {
    auto g = game();
    return g ? g->getSaveSlot(index) : nullptr;
}

json Callbacks::Game_GetSaveSlotIndex() {
    // Asked without an index, which leaves the choice of slot to the game. The answer is a JSON
    // number, whereas Game_GetLastSaveSlot answers text.
    auto slot = Game_GetSaveSlot();
    return slot ? json(slot->getIndex()) : json();
}

json Callbacks::Game_GetSaveImagePath(Index index) {
    auto g = game();
    return g ? json(g->getSaveImagePath(index)) : json();
}

void Callbacks::Game_ExportSaveSlot(Index index, Reply onDone) {
    // An export without a slot ends here and onDone is not called. The test on the index below
    // asks whether one was given, not whether it is non-zero, so slot 0 is reloaded too.
    auto slot = Game_GetSaveSlot(index);
    if (!slot) return;
    // The player slots are read at start-up: what was saved since would otherwise not go up.
    if (index) slot->load();
    slot->exportSlot(std::move(onDone));
}

void Callbacks::Game_ImportSaveSlot(Index index, const std::string& code, Reply onDone) {
    // Unlike the export, nothing is reloaded first. Without a slot the code is ignored and onDone
    // stays uncalled.
    if (auto slot = Game_GetSaveSlot(index)) slot->importSlot(code, std::move(onDone));
}

void Callbacks::Game_SaveLastSaveSlot() {
    if (auto g = game()) g->saveLastSaveSlot();
}

json Callbacks::Game_GetLastSaveSlot() {
    auto g = game();
    auto index = g ? g->getLastSaveSlot() : std::nullopt;
    // The number is turned into text, so slot 2 is answered as "2". Comparing it directly with the
    // number from Game_GetSaveSlotIndex would fail, since JSON text and numbers are never equal.
    return index ? json(std::to_string(*index)) : json();
}

void Callbacks::Game_ClearLastSaveSlot() {
    if (auto g = game()) g->clearLastSaveSlot();
}

// --- configuration ------------------------------------------------------------------------------

json Callbacks::Game_GetName() {
    auto g = game();
    return g ? g->getName() : json();
}

json Callbacks::Game_GetFPS() {
    auto g = game();
    return g ? g->getFPS() : json();
}

json Callbacks::Game_GetVersion() {
    auto g = game();
    // Version and build fall back to 0 where the neighbouring queries answer null, so a caller
    // always gets a value here even before a game exists.
    return g ? g->getVersion() : json(0);
}

json Callbacks::Game_GetBuild() {
    auto g = game();
    return g ? g->getBuild() : json(0);
}

json Callbacks::Game_GetAppID(const std::string& store) {
    auto g = game();
    return g ? g->getAppID(store) : json();
}

json Callbacks::Game_GetSupportedStores() {
    auto g = game();
    return g ? g->getSupportedStores() : json();
}

json Callbacks::Game_GetInputType() {
    auto g = game();
    return g ? g->getInputType() : json();
}

// Compares JSON values, so the null answered without a game is simply unequal to "touch" and gives
// false instead of an error.
bool Callbacks::Game_IsInputTypeTouch() { return Game_GetInputType() == json("touch"); }

json Callbacks::Game_GetData(const std::optional<std::string>& key) {
    auto g = game();
    return g ? g->getData(key) : json();
}

void Callbacks::Game_ClearPuzzles() {
    if (auto g = game()) g->clearPuzzles();
}
void Callbacks::Game_AddPuzzle(int index, const json& record) {
    if (auto g = game()) g->addPuzzle(index, record);
}
std::vector<std::shared_ptr<Puzzle>> Callbacks::Game_GetPuzzles() {
    auto g = game();
    return g ? g->getPuzzles() : std::vector<std::shared_ptr<Puzzle>>{};
}
std::shared_ptr<Puzzle> Callbacks::Game_GetPuzzle(const json& id) {
    auto g = game();
    // A null pointer covers both a missing game and an id the game has no puzzle for.
    return g ? g->getPuzzle(id) : nullptr;
}

json Callbacks::Config_GetValue(const std::string& key) {
    auto g = game();
    return g ? g->getConfig().getValue(key) : json();
}

// --- flow and play state ------------------------------------------------------------------------

void Callbacks::Game_ShowMainMenu() {
    if (auto g = game()) g->showMainMenu();
}

// The null test comes before the truth test because false is a valid value to set: passing false
// deactivates the game, while passing nothing only asks.
json Callbacks::Game_IsActive(const json& value) {
    auto g = game();
    if (!g) return {};
    if (value.is_null()) return g->isActive();
    g->setActive(Utils::truthy(value));
    return {};
}

// Follows the same rule as Game_IsActive: null reads, anything else sets and answers null.
json Callbacks::Game_HaveLeftGameTemporarily(const json& value) {
    auto g = game();
    if (!g) return {};
    if (value.is_null()) return g->haveLeftGameTemporarily();
    g->setLeftGameTemporarily(Utils::truthy(value));
    return {};
}

bool Callbacks::Game_IsDebugDragModeEnabled() {
    auto g = game();
    return g && g->isDebugDragModeEnabled();
}

void Callbacks::Game_EnableDebugDragMode() {
    if (auto g = game()) g->enableDebugDragMode();
}

void Callbacks::Game_DisableDebugDragMode() {
    if (auto g = game()) g->disableDebugDragMode();
}

// --- game timers --------------------------------------------------------------------------------

void Callbacks::Game_StartTimer(const std::string& name, double frames, const json& iterations, bool paused,
                                std::function<void()> onComplete) {
    // The callback is moved into the timer. Without a game no timer exists and onComplete never
    // runs.
    if (auto g = game()) g->timers().start(name, frames, iterations, paused, std::move(onComplete));
}

void Callbacks::Game_CancelTimer(const std::string& name) {
    if (auto g = game()) g->timers().cancel(name);
}

void Callbacks::Game_PauseTimer(const std::string& name) {
    if (auto g = game()) g->timers().pause(name);
}

void Callbacks::Game_ResumeTimer(const std::string& name) {
    if (auto g = game()) g->timers().resume(name);
}

json Callbacks::Game_IsTimerActive(const std::string& name) {
    auto g = game();
    // Three answers are possible: true, false, or null when there is no game to ask. Code that
    // treats null as false loses that difference.
    return g ? g->timers().isActive(name) : json();
}

json Callbacks::Game_GetRemainingTimeOnTimer(const std::string& name, bool inSeconds, int decimals) {
    auto g = game();
    if (!g) return {};
    // Timers count frames, so the frame rate goes along for the answer in seconds, with 60 to fall
    // back on when the game's value is not a number.
    return g->timers().remaining(name, inSeconds, decimals, Utils::number(g->getFPS(), 60));
}

json Callbacks::Game_GetTimer(const std::string& name) {
    auto g = game();
    auto t = g ? g->timers().get(name) : nullptr;
    // Hands out the timer's record as JSON rather than the timer itself; pausing, resuming and
    // cancelling go by name. An unknown name gives null.
    return t ? t->record() : json();
}

json Callbacks::Game_GetTimers() {
    auto g = game();
    // An empty array instead of null, so callers can loop over the answer without a test.
    return g ? g->timers().records() : json::array();
}

// --- switches -----------------------------------------------------------------------------------

void Callbacks::Game_DisableSceneTransitions() { setSwitch("game-sceneTransitionsDisabled", true); }
// This flag records the disabled state, so enabling writes false. The back key and hint access
// switches are inverted in the same way, while tooltips, difficulty, highlighting and easy hints
// store the enabled state.
void Callbacks::Game_EnableSceneTransitions() { setSwitch("game-sceneTransitionsDisabled", false); }
json Callbacks::Game_AreSceneTransitionsDisabled() { return Game_GetFlag("game-sceneTransitionsDisabled"); }
void Callbacks::Game_DisableBackKey() { setSwitch("game-backKeyDisabled", true); }
void Callbacks::Game_EnableBackKey() { setSwitch("game-backKeyDisabled", false); }
json Callbacks::Game_BackKeyDisabled() { return Game_GetFlag("game-backKeyDisabled"); }
void Callbacks::Game_EnableTooltips() { setSwitch("game-tooltipsEnabled", true); }
void Callbacks::Game_DisableTooltips() { setSwitch("game-tooltipsEnabled", false); }
json Callbacks::Game_AreTooltipsEnabled() { return Game_GetFlag("game-tooltipsEnabled"); }
void Callbacks::Game_EnableIncreasedDifficutly() { setSwitch("game-increasedDifficutlyEnabled", true); }
void Callbacks::Game_DisableIncreasedDifficutly() { setSwitch("game-increasedDifficutlyEnabled", false); }
json Callbacks::Game_IsIncreasedDifficutlyEnabled() {
    // Setter and getter must use the key exactly as spelled here; changing it in one place would
    // separate them, and values already stored under it would no longer be found.
    return Game_GetFlag("game-increasedDifficutlyEnabled");
}
void Callbacks::Game_EnablePOIHighlighting() { setSwitch("game-poiHighlighting", true); }
void Callbacks::Game_DisablePOIHighlighting() { setSwitch("game-poiHighlighting", false); }
json Callbacks::Game_IsPOIHighlightingEnabled() { return Game_GetFlag("game-poiHighlighting"); }
void Callbacks::Game_EnableEasyHintAccess() { setSwitch("game-easyHintAccess", true); }
void Callbacks::Game_DisableEasyHintAccess() { setSwitch("game-easyHintAccess", false); }
json Callbacks::Game_IsEasyHintAccessEnabled() { return Game_GetFlag("game-easyHintAccess"); }
// Enabling writes false because the flag means "disabled". Game_IsHintAccessDisabled returns the
// raw flag, so its truth is the opposite of access being available.
void Callbacks::Game_EnableHintAccess() { setSwitch("game-hintAccessDiabled", false); }
void Callbacks::Game_DisableHintAccess() { setSwitch("game-hintAccessDiabled", true); }
json Callbacks::Game_IsHintAccessDisabled() { return Game_GetFlag("game-hintAccessDiabled"); }

// Stores the answer, then chooses the preset from what was stored. For false, 0 is stored and read
// back as false, so tooltips and highlighting go on and increased difficulty goes off. For true, 1
// is stored and the opposite is applied.
void Callbacks::Game_SetPlayedAQuarrowGameBefore(const json& answer) {
    json stored = answer;
    // Only booleans are converted; numbers, null and other values are stored as given, so a plain
    // 0 has the same effect as false.
    if (answer.is_boolean()) stored = answer.get<bool>() ? 1 : 0;
    Game_SetFlag("game-playedAQuarrowGameBefore", stored);
    json readBack = Game_HasPlayerPlayedAQuarrowGameBefore();
    // Only a definite false counts as a newcomer. If the read gives null, as it does without an
    // answer or a game, the else branch applies the experienced player's preset.
    bool newcomer = readBack.is_boolean() && !readBack.get<bool>();
    if (newcomer) {
        Game_EnableTooltips();
        Game_DisableIncreasedDifficutly();
        Game_EnablePOIHighlighting();
    } else {
        Game_DisableTooltips();
        Game_EnableIncreasedDifficutly();
        Game_DisablePOIHighlighting();
    }
    // Both hint switches are set the same way for either preset, overriding whatever the player
    // had chosen before.
    Game_EnableEasyHintAccess();
    Game_EnableHintAccess();
}

// Undoes the 1 and 0 encoding of the setter. Anything else passes through unchanged, so null still
// means that the question has no stored answer and must not be read as a no.
json Callbacks::Game_HasPlayerPlayedAQuarrowGameBefore() {
    json v = Game_GetFlag("game-playedAQuarrowGameBefore");
    if (v.is_number() && v.get<double>() == 1) return true;
    if (v.is_number() && v.get<double>() == 0) return false;
    return v;
}

// --- HUD and environment: without them every operation finds no target --------------------------

namespace {
// Null both without a game and while the game has no HUD yet, so the operations below need a
// single test for either case.
Hud* hud() {
    auto g = game();
    return g ? g->getHud() : nullptr;
}
}  // namespace

void Callbacks::Hud_SetTextSpeed(double speed) {
    if (auto h = hud()) h->setTextSpeed(speed);
}
json Callbacks::Hud_GetTextSpeed() {
    auto h = hud();
    // Before play first made the HUD there is no speed to read: the front end's text-speed
    // choices then show none of the three on, rather than a speed nothing would apply.
    return h ? json(h->getTextSpeed()) : json();
}
void Callbacks::Hud_CreateMessage(const json& text, Time time, platform::ObjectPtr icon,
                                  std::function<void()> onRemoved) {
    // This overload has no side to choose and passes false for onRight; callers who want the icon
    // on the right use the one taking MessageIconOptions.
    if (auto h = hud()) h->createMessage(text, time, std::move(icon), false, std::move(onRemoved));
}
void Callbacks::Hud_CreateMessage(const json& text, Time time, const MessageIconOptions& icon,
                                  std::function<void()> onRemoved) {
    // The options arrive by const reference, so the icon is copied here and the caller's options
    // remain usable.
    if (auto h = hud()) h->createMessage(text, time, icon.object, icon.onRight, std::move(onRemoved));
}
void Callbacks::Hud_ShowItemDescription(const json& text, platform::ObjectPtr icon) {
    if (auto h = hud()) h->showItemDescription(text, std::move(icon));
}
void Callbacks::Hud_ShowElementDescription(const json& description, platform::ObjectPtr icon) {
    if (auto h = hud()) h->showElementDescription(description, std::move(icon));
}
void Callbacks::Hud_RemoveCurrentMessage() {
    if (auto h = hud()) h->removeCurrentMessage();
}
json Callbacks::Hud_HasActiveMessage() {
    auto h = hud();
    return h ? json(h->hasActiveMessage()) : json();
}
void Callbacks::Hud_ShowDialogueOptions(const json& options, std::function<void(const json&)> onSelect) {
    if (auto h = hud())
        h->showDialogueOptions(options, [onSelect](int index) {
            // The HUD reports a plain int, which becomes a JSON number for the script. The test is
            // needed because calling an empty std::function throws, and options may be shown
            // without a listener.
            if (onSelect) onSelect(index);
        });
}
void Callbacks::Hud_RemoveCurrentDialogueOptions() {
    if (auto h = hud()) h->removeCurrentDialogueOptions();
}
void Callbacks::Hud_DeactivateButton(const std::string& name) {
    if (auto h = hud()) h->deactivateButton(name);
}
void Callbacks::Hud_ActivateButton(const std::string& name) {
    if (auto h = hud()) h->activateButton(name);
}
void Callbacks::Hud_HideButton(const std::string& name) {
    if (auto h = hud()) h->hideButton(name);
}
void Callbacks::Hud_ShowButton(const std::string& name) {
    if (auto h = hud()) h->showButton(name);
}
json Callbacks::Hud_IsButtonVisible(const std::string& name) {
    auto h = hud();
    auto visible = h ? h->isButtonVisible(name) : std::nullopt;
    // Null means that there is no HUD or that it has no answer for this name; false is a definite
    // "not visible". Hud_IsButtonActive keeps the same distinction.
    return visible ? json(*visible) : json();
}
json Callbacks::Hud_IsButtonActive(const std::string& name) {
    auto h = hud();
    auto active = h ? h->isButtonActive(name) : std::nullopt;
    return active ? json(*active) : json();
}
void Callbacks::Hud_HideAllButtons(bool hidden) {
    if (auto h = hud()) h->hideAllButtons(hidden);
}
void Callbacks::Hud_Hide() {
    if (auto h = hud()) h->hide();
}
void Callbacks::Hud_Show() {
    if (auto h = hud()) h->show();
}
void Callbacks::Hud_FadeInNavigationButtons(Time time, Time delay) {
    // Both fades use one HUD call with the target level between the time and the delay: 1 here,
    // 0.01 for the fade out, which therefore never asks for exactly 0.
    if (auto h = hud()) h->fadeNavigationsButtons(time, 1, delay);
}
void Callbacks::Hud_FadeOutNavigationButtons(Time time, Time delay) {
    if (auto h = hud()) h->fadeNavigationsButtons(time, 0.01, delay);
}
void Callbacks::Hud_StartCinematic(Time time) {
    if (auto h = hud()) h->startCinematic(time);
}
void Callbacks::Hud_StopCinematic(Time time) {
    if (auto h = hud()) h->stopCinematic(time);
}
json Callbacks::Hud_CameraDisabled() {
    auto h = hud();
    return h ? h->cameraDisabled() : json();
}
void Callbacks::Hud_EnableCamera() {
    if (auto h = hud()) h->enableCamera();
}
void Callbacks::Hud_DisableCamera() {
    if (auto h = hud()) h->disableCamera();
}
void Callbacks::Hud_DisableInput() {
    if (auto h = hud()) h->disableInput();
}
void Callbacks::Hud_EnableInput() {
    if (auto h = hud()) h->enableInput();
}
void Callbacks::Game_ShowFirstGameScene() {
    if (auto g = game()) g->showFirstGameScene();
}
void Callbacks::Game_ShowHints() {
    if (auto g = game()) g->showHints();
}
void Callbacks::Game_ShowSettings() {
    if (auto g = game()) g->showSettings();
}
void Callbacks::Game_CreateHud() {
    // Until this has made a HUD, the Hud_ operations above find no target, so messages or button
    // changes sent earlier are lost rather than queued.
    if (auto g = game()) g->createHud();
}

namespace {
// Plays the part hud() has above: one null result for a missing game or a missing environment.
Environment* environment() {
    auto g = game();
    return g ? g->getEnvironment() : nullptr;
}
}  // namespace

json Callbacks::Environment_IsEffectActive(const std::string& name) {
    auto e = environment();
    auto mark = e ? e->isEffectActive(name) : std::nullopt;
    // Unwraps the optional so that false stays a definite "inactive", while null means that there
    // was no environment or no mark for that name.
    return mark ? json(*mark) : json();
}
void Callbacks::Environment_ActivateEffect(const std::string& name) {
    if (auto e = environment()) e->activateEffect(name);
}
void Callbacks::Environment_DeactivateEffect(const std::string& name) {
    if (auto e = environment()) e->deactivateEffect(name);
}
void Callbacks::Environment_DeactivateAllEffects() {
    if (auto e = environment()) e->deactivateAllEffects();
}
void Callbacks::Environment_HideEffect(const std::string& name) {
    if (auto e = environment()) e->hideEffect(name);
}
void Callbacks::Environment_ShowEffect(const std::string& name) {
    if (auto e = environment()) e->showEffect(name);
}
void Callbacks::Environment_Hide() {
    if (auto e = environment()) e->hide();
}
void Callbacks::Environment_Show() {
    if (auto e = environment()) e->show();
}

}  // namespace adventure
