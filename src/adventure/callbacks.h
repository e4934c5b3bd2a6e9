#pragma once
// The facade through which scene scripts, elements, the HUD, managers and screens reach the rest of
// the system. Operations are named area_operation; each looks its target up at the moment of the
// call (the current Game and, through it, the scene, HUD, environment, slot or manager) and does
// nothing, answering null, when that target does not exist.
//
// Values are JSON; null means absent and is distinct from false, 0 and "".
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "adventure/heldItem.h"
#include "adventure/managers/audio/options.h"
#include "platform/core/transitions.h"
#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/object.h"

namespace adventure {

class DataBox;
class Manager;
class SaveSlot;
class Scene;
class Element;
class Puzzle;
class GameObject;

class Callbacks {
  public:
    using json = nlohmann::json;
    using Reply = std::function<void(const json&)>;
    using Time = std::optional<double>;
    using Index = std::optional<int>;

    // Paths.
    static std::string Game_GetContentDirectory(bool withoutSlash = false);
    static std::string Game_GetLayoutsDirectory();
    static std::string Game_GetBaseDirectory();
    static std::string Game_GetResourcesDirectory();
    static std::string Game_GetScenesDirectory();
    static Manager* Game_GetInventory();

    // Scenes, overlays and navigation.
    static void Game_LoadScene(const std::string& name, Time fadeTime = {}, bool isOverlay = false,
                               const std::optional<std::string>& layoutPath = {});
    static void Game_LoadFrontEndScene(const std::string& key, Time fadeTime = {}, bool asOverlay = false);
    static bool Game_DoesFrontEndSceneExist(const std::string& key);
    static void Game_LoadOverlayScene(const std::string& name, Time fadeTime = {},
                                      const std::optional<std::string>& layoutPath = {},
                                      const std::optional<std::string>& scriptPath = {});
    static void Game_CloseOverlayScene(const std::string& name, Time fadeTime = {},
                                       std::function<void()> onClosed = {});
    static bool Game_IsOverlaySceneLoaded(const std::string& name);
    static void Game_GoToPreviousScene(Time transitionTime = {});
    static std::shared_ptr<Scene> Game_GetCurrentScene();
    static json Game_GetCurrentSceneName();
    static platform::GroupPtr Game_GetCurrentSceneVisual();
    static json Game_GetLastVisitedSceneName();
    // With a value, sets the front-end mark and answers null; without, answers it.
    static json Game_IsInFrontEnd(const json& value = {});

    // Flags, save slots, saving and loading.
    static void Game_SetFlag(const std::string& name, const json& value, bool silent = false);
    static json Game_GetFlag(const std::string& name, Index slotIndex = {});
    static void Game_Save(bool skipPhoto = false);
    static void Game_Load(int index);
    static bool Game_CanLoad(int index);
    static bool Game_IsLoaded();
    static bool Game_AtleastOneSaveExists();
    static void Game_Reset(const json& branchName = {});
    static std::shared_ptr<SaveSlot> Game_GetSaveSlot(Index index = {});
    static json Game_GetSaveSlotIndex();
    static json Game_GetSaveImagePath(Index index = {});
    static void Game_ExportSaveSlot(Index index, Reply onDone);
    static void Game_ImportSaveSlot(Index index, const std::string& code, Reply onDone);
    static void Game_SaveLastSaveSlot();
    static json Game_GetLastSaveSlot();
    static void Game_ClearLastSaveSlot();

    // Configuration and build values.
    static json Game_GetName();
    static json Game_GetFPS();
    static json Game_GetVersion();
    static json Game_GetBuild();
    static json Game_GetAppID(const std::string& store);
    static json Game_GetSupportedStores();
    static json Game_GetInputType();
    static bool Game_IsInputTypeTouch();
    static json Game_GetData(const std::optional<std::string>& key = {});
    static bool Game_IsDebugEnabled() { return false; }
    static bool Game_IsTestingEnabled() { return false; }

    // The puzzle list of the current branch (filled by the content loader).
    static void Game_ClearPuzzles();
    static void Game_AddPuzzle(int index, const json& record);
    static std::vector<std::shared_ptr<Puzzle>> Game_GetPuzzles();
    static std::shared_ptr<Puzzle> Game_GetPuzzle(const json& id);  // null for an unknown id

    // Game flow.
    static void Game_ShowMainMenu();
    // Makes the HUD (and its overlay) on the way into play; nothing when it exists.
    static void Game_CreateHud();
    static void Game_ShowFirstGameScene();
    // Leave play for the hints screen or the options screen, which then offer a way back to play.
    static void Game_ShowHints();
    static void Game_ShowSettings();

    // Play state and debug drag mode. With a value these set and answer null.
    static json Game_IsActive(const json& value = {});
    static json Game_HaveLeftGameTemporarily(const json& value = {});
    static bool Game_IsDebugDragModeEnabled();
    static void Game_EnableDebugDragMode();
    static void Game_DisableDebugDragMode();

    // Game timers, counted in frames.
    static void Game_StartTimer(const std::string& name, double frames, const json& iterations = {},
                                bool paused = false, std::function<void()> onComplete = {});
    static void Game_CancelTimer(const std::string& name);
    static void Game_PauseTimer(const std::string& name);
    static void Game_ResumeTimer(const std::string& name);
    static json Game_IsTimerActive(const std::string& name);
    static json Game_GetRemainingTimeOnTimer(const std::string& name, bool inSeconds = false,
                                             int decimals = 0);
    static json Game_GetTimer(const std::string& name);
    static json Game_GetTimers();

    // Switches of the current slot.
    static void Game_DisableSceneTransitions();
    static void Game_EnableSceneTransitions();
    static json Game_AreSceneTransitionsDisabled();
    static void Game_DisableBackKey();
    static void Game_EnableBackKey();
    static json Game_BackKeyDisabled();
    static void Game_EnableTooltips();
    static void Game_DisableTooltips();
    static json Game_AreTooltipsEnabled();
    static void Game_EnableIncreasedDifficutly();
    static void Game_DisableIncreasedDifficutly();
    static json Game_IsIncreasedDifficutlyEnabled();
    static void Game_EnablePOIHighlighting();
    static void Game_DisablePOIHighlighting();
    static json Game_IsPOIHighlightingEnabled();
    static void Game_EnableEasyHintAccess();
    static void Game_DisableEasyHintAccess();
    static json Game_IsEasyHintAccessEnabled();
    static void Game_EnableHintAccess();
    static void Game_DisableHintAccess();
    static json Game_IsHintAccessDisabled();
    // Stores true as 1 and false as 0 (null removes the answer) and applies the matching preset.
    static void Game_SetPlayedAQuarrowGameBefore(const json& answer = {});
    static json Game_HasPlayerPlayedAQuarrowGameBefore();

    // HUD; everything does nothing and answers null while there is no HUD.
    static void Hud_SetTextSpeed(double speed);
    static json Hud_GetTextSpeed();
    static void Hud_CreateMessage(const json& text, Time time = {}, platform::ObjectPtr icon = nullptr,
                                  std::function<void()> onRemoved = {});
    // The icon with its side: `onRight` as the message bar reads it.
    struct MessageIconOptions {
        platform::ObjectPtr object;
        bool onRight = false;
    };
    static void Hud_CreateMessage(const json& text, Time time, const MessageIconOptions& icon,
                                  std::function<void()> onRemoved = {});
    static void Hud_ShowItemDescription(const json& text, platform::ObjectPtr icon = nullptr);
    static void Hud_ShowElementDescription(const json& description, platform::ObjectPtr icon = nullptr);
    static void Hud_RemoveCurrentMessage();
    static json Hud_HasActiveMessage();
    static void Hud_ShowDialogueOptions(const json& options, std::function<void(const json&)> onSelect);
    static void Hud_RemoveCurrentDialogueOptions();
    static void Hud_DeactivateButton(const std::string& name);
    static void Hud_ActivateButton(const std::string& name);
    static void Hud_HideButton(const std::string& name);
    static void Hud_ShowButton(const std::string& name);
    static json Hud_IsButtonVisible(const std::string& name);
    static json Hud_IsButtonActive(const std::string& name);
    static void Hud_HideAllButtons(bool hidden = true);
    static void Hud_Hide();
    static void Hud_Show();
    static void Hud_FadeInNavigationButtons(Time time = {}, Time delay = {});
    static void Hud_FadeOutNavigationButtons(Time time = {}, Time delay = {});
    static void Hud_StartCinematic(Time time = {});
    static void Hud_StopCinematic(Time time = {});
    static json Hud_CameraDisabled();
    static void Hud_EnableCamera();
    static void Hud_DisableCamera();
    static void Hud_DisableInput();
    static void Hud_EnableInput();

    // Scene timer on the primary scene; null (nothing started) without one.
    static json Scene_NewTimer(double delay, std::function<void()> listener, int iterations = 1,
                               const json& key = {});

    // Configuration.
    static json Config_GetValue(const std::string& key);

    // Environment; everything does nothing and answers null while there is no environment.
    static json Environment_IsEffectActive(const std::string& name);
    static void Environment_ActivateEffect(const std::string& name);
    static void Environment_DeactivateEffect(const std::string& name);
    static void Environment_DeactivateAllEffects();
    static void Environment_HideEffect(const std::string& name);
    static void Environment_ShowEffect(const std::string& name);
    static void Environment_Hide();
    static void Environment_Show();

    // Branch manager.
    static void Branch_Set(const json& name = {});
    static json Branch_Get();
    static std::string Branch_GetDefaultBranchName();
    static void Branch_Reset(const json& name = {});

    // Data manager.
    static std::shared_ptr<DataBox> Data_LoadBox(const std::string& name);

    // Language manager.
    // The text of a key in the current language (or the one named): the branch's string, the
    // default branch's, the key itself, or null when the language has no strings for its branch.
    static json Language_GetString(const std::string& key, const json& languageId = {});
    static void Language_SetCurrent(const json& id);
    // The current language once a slot is loaded; before that, what the documents file says.
    static json Language_GetCurrent();
    static void Language_Add(const std::string& id, const json& folder = {});
    static json Language_GetName();
    static std::string Language_GetCode();

    // Fonts and colours.
    static void Fonts_AddFont(const std::string& name, const std::string& path);
    static json Fonts_GetFont(const std::string& name);  // the file, or null
    // [r, g, b, a], or with `asList` the stored list itself; null for an unknown name or palette.
    static json Colour_GetColourFromName(const std::string& name, bool asList = false,
                                         const json& palette = {});

    // Audio manager. Names come from the content loader; an unknown name plays nothing and answers
    // no channel. A target is a sound name (its latest play's channel) or a channel number.
    static void Audio_RegisterSound(const std::string& name, const std::string& file);
    static void Audio_RegisterStream(const std::string& name, const std::string& file);
    static void Audio_RegisterSoundGroup(const std::string& group, const std::vector<std::string>& files);
    static AudioPlay Audio_PlaySound(const std::string& name, AudioOptions options = {});
    static AudioPlay Audio_PlayMusic(const std::string& name, AudioOptions options = {});
    static AudioPlay Audio_PlayVoice(const std::string& name, AudioOptions options = {});
    static AudioPlay Audio_PlaySoundFromGroup(const std::string& group, int index, AudioOptions options = {});
    static AudioPlay Audio_PlayRandomSoundFromGroup(const std::string& group, AudioOptions options = {});
    static bool Audio_RewindVoice(const std::string& name);
    static std::optional<double> Audio_GetDuration(const std::string& name);  // milliseconds
    static std::optional<double> Audio_GetSoundDuration(const std::string& name);
    // These answer how many channels changed; Toggle answers -1 for an idle channel.
    static int Audio_Pause(const AudioTarget& target);
    static int Audio_Resume(const AudioTarget& target);
    static int Audio_Toggle(int channel);
    static void Audio_Stop(const AudioTarget& target);
    static void Audio_StopChannel(const AudioTarget& target);
    static void Audio_StopAllChannels();
    // Without a target, every channel; a loaded handle acts on its plays.
    static int Audio_Rewind(const std::optional<AudioTarget>& target = {});
    static int Audio_Seek(double ms, const std::optional<AudioTarget>& target = {});
    static bool Audio_IsChannelPlaying(Index channel);
    static bool Audio_IsChannelPaused(Index channel);
    static bool Audio_IsChannelActive(Index channel);
    // Levels 0..1: the slot's flag, else the configured default, else absent.
    static void Audio_SetSoundVolume(double level);
    static void Audio_SetMusicVolume(double level);
    static void Audio_SetVoiceVolume(double level);
    static std::optional<double> Audio_GetSoundVolume();
    static std::optional<double> Audio_GetMusicVolume();
    static std::optional<double> Audio_GetVoiceVolume();
    // Keeps the music level in "music-originalVolume" and lowers it; the reset puts it back (1
    // when none was kept). The two do not nest.
    static void Audio_ReduceMusicVolumeByFactor(std::optional<double> factor = {});
    static void Audio_ResetMusicVolumeToNormal();

    // ---- Music and sound areas (managers/audio/areas.cpp): named playlists of the content data.
    // An operation on a name that has no area does nothing and answers nothing ----
    static void Audio_PlayMusicArea(const std::string& name, const json& unused = {},
                                    std::optional<double> volume = {}, bool restart = false);
    static void Audio_StopMusicArea(const std::string& name, Time fade = {});
    static void Audio_PauseMusicArea(const std::string& name);
    static void Audio_ResumeMusicArea(const std::string& name);
    static void Audio_CrossfadeMusicAreas(const std::string& from, const std::string& to, Time time = {});
    static void Audio_DestroyMusicArea(const std::string& name);
    static void Audio_StopAllMusicAreas(Time fade = {}, const std::vector<std::string>& except = {});
    static void Audio_DestroyAllMusicAreas();
    // The time only delays the pause: levels are not ramped.
    static void Audio_FadeOutMusicArea(const std::string& name, Time time = {});
    static void Audio_FadeInMusicArea(const std::string& name, Time time = {});
    static void Audio_SetMusicAreaVolume(const std::string& name, double level);
    static void Audio_SeekMusicArea(const std::string& name, double ms);
    static void Audio_SeekMusicAreaRandomly(const std::string& name);
    // Also while paused; false before the first start and for a name without area.
    static bool Audio_IsMusicAreaPlaying(const std::string& name);
    // Starts the area when it should be playing in the current scene, or when forced.
    static void Audio_PlaySoundArea(const std::string& name, bool force = false);
    static void Audio_StopSoundArea(const std::string& name);
    static void Audio_PauseSoundArea(const std::string& name);
    static void Audio_ResumeSoundArea(const std::string& name);
    static void Audio_StopAllSoundAreas();
    static void Audio_DestroySoundArea(const std::string& name);
    static void Audio_DestroyAllSoundAreas();
    // In the given scene (name or alias), else the current one; null for a name without area.
    static json Audio_ShouldSoundAreaBePlaying(const std::string& name,
                                               const std::optional<std::string>& scene = {});
    static json Audio_GetSoundAreaScenes();
    static std::vector<std::string> Audio_GetSoundAreaNames();
    // `onClosed` runs once the overlay is gone.
    static void Inventory_Close(std::function<void()> onClosed = {});
    static void Inventory_Open();
    static void Inventory_Toggle();
    static json Inventory_IsOpen();  // null while there is no inventory
    // True once the item was ever held; null while there is no inventory.
    static json Inventory_HasItemBeenPickedUp(const std::string& itemId);
    // `silent`: no message, animation or sound.
    static void Inventory_AddItem(const std::string& itemId, bool silent = false);
    // ---- end of the area and inventory operations ----

    // The rest of the inventory (managers/inventory/callbacks.cpp); without its manager each does
    // nothing and answers null. Open and close also tell the current scene (onInventoryOpened,
    // onInventoryClosed), whether or not there was an overlay to open or close.
    static void Inventory_AddAllItems();
    static void Inventory_RemoveItem(const std::string& itemId);
    static json Inventory_HasItem(const std::string& itemId);
    // The selection is an item id. A definition record given to the setter stands for its `id`,
    // null clears it, anything else is refused.
    static json Inventory_GetCurrentlySelectedItem();
    static void Inventory_SetCurrentlySelectedItem(const json& item);
    static json Inventory_GetItemDefinition(const std::string& itemId);
    static std::vector<HeldItem> Inventory_GetItems();  // newest first
    static json Inventory_GetCollectedItemCount();
    static json Inventory_GetHeldItemCount();
    static platform::GroupPtr Inventory_GetExamineImages();
    static void Inventory_SelectItem(const std::string& itemId);
    // Definitions in; the rule's `create` value (or the split's list) out, null when nothing changed.
    static json Inventory_CombineItems(const json& applied, const json& target);
    static json Inventory_SplitItem(const json& definition);
    // A new image of the item's icon on the stage for the caller to place; null without one.
    static platform::ObjectPtr Inventory_GetItemIcon(const std::string& itemId);

    // Dialogue manager. A block of "dialogues.dat" plays its lines and offers its answers; the
    // reply hears the block's id and the chosen answer's position from 1, and may start the next
    // block. The two queries answer null for an id that "dialogues.dat" lacks.
    using ConversationReply = std::function<void(const std::string& blockId, int answer)>;
    static void Dialogue_StartConversationBlock(const std::string& id, ConversationReply onReply = {});
    static json Dialogue_HasConversationBeenSeen(const std::string& id);
    static json Dialogue_GetConversationSeenCount(const std::string& id);
    // The HUD's "skipDialogue" button shows the running block's next line.
    static void Dialogue_SkipCurrentSentence();

    // Photo album manager.
    static void PhotoAlbum_Save();
    static void PhotoAlbum_Load();
    static void PhotoAlbum_TakePhoto(bool flashHidden = false, bool animationHidden = false,
                                     const std::optional<std::string>& fileName = {},
                                     const std::optional<std::string>& folder = {}, bool saveImage = false);
    static void PhotoAlbum_Close();
    // Opens the viewer when none is open: the HUD puts its camera and navigation away first.
    static void PhotoAlbum_Open();
    static void PhotoAlbum_Toggle();
    static json PhotoAlbum_IsOpen();
    // The camera switches; a fresh slot stores them as on (1) at the first read.
    static bool PhotoAlbum_IsFlashEnabled();
    static bool PhotoAlbum_IsPhotoAnimationEnabled();
    // The photographs of the current slot, its save image not counted.
    static json PhotoAlbum_GetPhotoCount();
    // True when the current slot holds a photograph of the scene of that alias, otherwise null.
    static json PhotoAlbum_HasPhotoBeenTakenInScene(const std::string& alias);
    static json PhotoAlbum_IsDeckOpen();
    // The viewers' overlays ("photoAlbum", then "photoDeck") marked as taking no controller input.
    static void PhotoAlbum_DisableInput();
    static void PhotoAlbum_EnableInput();
    // Every photograph, thumbnail and notes layer of the current slot (its save image too).
    static void PhotoAlbum_DeleteAllPhotos();
    // {fullPath, notesPath, thumbnailsPath, full, notes, thumbnails}: sorted names, oldest first,
    // without the save image and hidden files; null without the manager.
    static json PhotoAlbum_GetPhotos();
    // A prepared picture "images/photos/<image>" of the content folder as a photograph of `time`
    // (now when absent), with its notes layer, entered as `locked` in the slot's "locked.dat".
    static void PhotoAlbum_AddPhoto(const std::string& image, const std::optional<std::string>& notesImage = {},
                                    std::optional<long long> time = {}, bool locked = false);
    // The camera's settings, flags of the slot: a first read stores the default (quality: the
    // configuration's "photoQuality", else 1; brightness and scroll speed 1; the switches on).
    static double PhotoAlbum_GetPhotoQuality();
    static void PhotoAlbum_SetPhotoQuality(double quality);
    static void PhotoAlbum_EnablePhotoAnimation();
    static void PhotoAlbum_DisablePhotoAnimation();
    static void PhotoAlbum_EnableFlash();
    static void PhotoAlbum_DisableFlash();
    static bool PhotoAlbum_IsLoadLastViewedPhotoEnabled();
    static void PhotoAlbum_EnableLoadLastViewedPhoto();
    static void PhotoAlbum_DisableLoadLastViewedPhoto();
    static bool PhotoAlbum_IsDisplayStatusTextEnabled();
    static void PhotoAlbum_EnableDisplayStatusText();
    static void PhotoAlbum_DisableDisplayStatusText();
    static void PhotoAlbum_SetFlashBrightness(double brightness);
    static double PhotoAlbum_GetFlashBrightness();
    static void PhotoAlbum_SetPhotoScrollSpeed(double speed);
    static double PhotoAlbum_GetPhotoScrollSpeed();
    // The open viewer's "close" elements (the album before the deck); nothing with neither open.
    static void PhotoAlbum_HideCloseButton();
    static void PhotoAlbum_ShowCloseButton();
    // Sharing: the photo at `path` (documents) with its notes layer, the filter and the border,
    // saved into the pictures folder or handed to the share and mail popups. The callback hears
    // {success, message (a language key, on failure)} from the routes that report.
    static void PhotoAlbum_SavePhotoToDisk(const std::string& path, const json& notesPath = {},
                                           Reply callback = {});
    static void PhotoAlbum_SharePhotoOnFacebook(const std::string& path, const json& notesPath = {},
                                                Reply callback = {});
    static void PhotoAlbum_SharePhotoOnTwitter(const std::string& path, const json& notesPath = {},
                                               Reply callback = {});
    static void PhotoAlbum_SharePhotoInEmail(const std::string& path, const json& notesPath = {},
                                             Reply callback = {});
    static void PhotoAlbum_SharePhotoViaAndroid(const std::string& path, const json& notesPath = {},
                                                Reply callback = {});

    // Network manager.
    static json Network_CheckForConnection();
    static void Network_UploadSaveData(const std::string& body, Reply callback = {});
    static void Network_DownloadSaveData(const std::string& code, Reply callback = {});
    // The reply decoded as JSON (null when it is none), or false when the request failed.
    static void Network_DownloadJSONData(const std::string& url, Reply callback = {});
    // The picture as an image at 50, 50 of the stage for the caller to place, or null.
    using ImageReply = std::function<void(const std::shared_ptr<platform::ImageObject>&)>;
    static void Network_DownloadImage(const std::string& url, ImageReply callback = {});

    // Sign-up manager: posts the fields (name -> text) to the newsletter sign-up; the callback
    // hears the reply when it is a JSON object, otherwise {isError true, errorCode (the HTTP
    // status, 0 without one), errorMessage ""}. Nothing is sent, and nothing called back, when
    // `fields` is null; without a configured site nothing is sent and a failure is called back.
    static void Signup_Submit(const json& fields, Reply callback = {});

    // ---- System services, the cursor and the clipboard (managers/system, cursor, pasteboard) ----
    // Without their manager every operation does nothing and answers null.
    // Platform and build. This build is the Linux desktop: platform "linux", name "Linux".
    static json System_GetInfo(const std::string& key);
    static json System_GetPlatformName();
    static json System_GetPlatform();
    static json System_GetEnvironment();
    static json System_IsSimulator();
    static json System_IsDesktop();
    static json System_IsWindows();
    static json System_IsOSX();
    static json System_IsIOS();
    static json System_IsAndroid();
    static json System_IsAppleTV();
    static json System_IsWeb();
    static json System_GetAppStore();
    static json System_IsMacAppStore();
    static json System_GetAppName();
    static json System_GetVersionString();
    static json System_ShadersSupported();
    // A drawn alert; title (the game's name when null), message and labels pass through the
    // language. The listener hears {action "clicked", index (1-based)} on a later frame. Answers
    // the alert's id.
    static json System_ShowAlert(const json& title = {}, const json& message = {}, const json& buttons = {},
                                 Reply listener = {});
    static void System_ShowActivityIndicator();
    static void System_HideActivityIndicator();
    static void System_Vibrate();
    // Asks the desktop to open the link (http, https and mailto only); answers whether it could.
    static json System_OpenUrl(const std::string& url);
    static void System_ShowOtherGames();
    static void System_ShowNewsletter();
    // Kinds "mail", "social", "twitter", "rateApp", "appStore". Share and mail listeners hear
    // {action, success, message (a language key on failure), files}.
    static void System_ShowPopup(const std::string& kind, const json& options = {}, Reply listener = {});
    static json System_CanShowPopup(const std::string& kind, const json& service = {});
    static void System_SendEmail(const json& to, const json& subject = {}, const json& body = {},
                                 bool isHtml = false, const json& attachment = {}, Reply listener = {});
    static void System_SendTweet(const json& message, const json& image = {}, const json& url = {},
                                 Reply listener = {});
    static void System_PostFacebookStatus(const json& message, const json& image = {}, const json& url = {},
                                          Reply listener = {});
    static void System_ShareOnAndroid(const json& message, const json& image = {}, const json& url = {},
                                      Reply listener = {});
    static void System_RequestAppRating();
    static void System_RequestAppStore(const json& options = {});
    static json System_GetAppStoreLink();
    // "screenshot-<seconds>.png" in a documents folder, else into the photo library.
    static void System_NewScreenshot(const json& directory = {});
    // Directories: "documents" (when null), "temporary", "caches", "resource" (read only).
    static json System_ReadFile(const std::string& name, const json& directory = {});
    // A plain file name only; the file is replaced whole. Answers whether it was written.
    static json System_WriteFile(const std::string& name, const json& text = {}, const json& directory = {});
    static void System_RequestExit();
    // Saves the current slot's number ("slot.dat") and ends the process at once.
    static void System_ForceExit();

    // The mouse cursor.
    static void Cursor_SetMode(const std::string& mode);
    static json Cursor_GetMode();
    static void Cursor_Show();
    static void Cursor_Hide();
    static json Cursor_IsVisible();
    static void Cursor_SetPosition(double x, double y);
    static json Cursor_GetPosition();  // [x, y] of a drawn cursor, null otherwise
    static json Cursor_UsingCustomCursor();

    // The clipboard (the desktop's, type "string" only).
    static void Pasteboard_Copy(const std::string& type, const json& value, const json& options = {});
    // The listener hears {string, url}, both the clipboard's text.
    static void Pasteboard_Paste(Reply listener);
    static void Pasteboard_Clear();
    static json Pasteboard_GetType();
    static void Pasteboard_SetAllowedTypes(const json& types);
    // ---- end of system services ----

    // ---- Analytics and the puzzle facade (managers/analytics, managers/puzzle) ----
    // Events go to the configured provider unchanged; without one (none configured, or one this
    // build does not know) they are dropped.
    static void Analytics_LogEvent(const std::vector<json>& arguments);
    static void Analytics_LogScreenName(const std::string& name);
    // The first puzzle of that id; an id with no puzzle changes nothing and answers null.
    static void Puzzle_MarkComplete(const json& id);
    static void Puzzle_MarkIncomplete(const json& id);
    static json Puzzle_IsComplete(const json& id);  // re-evaluates and records the completion
    static json Puzzle_IsStepComplete(const json& id, int step);
    // ---- end of analytics and the puzzle facade ----

    // ---- Shaker, effects, sprites and display settings (managers/<name>/callbacks.cpp) ----
    // Shakes the stage for `durationMs` (without one, until the shaker is stopped), then calls
    // `onComplete`. A power given without a value keeps that axis still.
    static void Shaker_ShakeScene(Time durationMs = {}, std::function<void()> onComplete = {});
    static void Shaker_SetPower(std::optional<double> x, std::optional<double> y);
    // The live game object of that name (built from "gameObjects.dat" for the branch), or null.
    static std::shared_ptr<GameObject> GameObjects_GetObject(const std::string& name);
    // A new emitter of the effect's file, on the stage for the caller to place; null when the file
    // is missing or broken.
    static platform::ObjectPtr Effects_NewEmitter(const std::string& name);
    static void Sprites_AddSprite(const std::string& name, const json& record);
    static json Sprites_GetSprite(const std::string& name);  // null when never registered
    // Brightness 0..1 (with `mapped` true, on the configured range); a value-less set stores the
    // current one again.
    static json Display_GetBrightness(const json& mapped = {});
    static void Display_SetBrightness(const json& value = {});
    static json Display_GetForcedSuffix();
    static json Display_GetForcedScale();           // 1 without a suffix, null when not a number
    static json Display_GetForcedScaleMultipler();  // 1 over the scale

    // Content loader (managers/assets/callbacks.cpp). A sheet is built anew on every call, from
    // the registered entry's image with the forced suffix; null for a name never registered.
    struct ImageSheetResult {
        std::shared_ptr<platform::ImageSheet> sheet;
        json width, height;  // the entry's frame size, as registered
    };
    static std::optional<ImageSheetResult> Assets_GetImageSheet(const std::string& name);
    static json Assets_GetCachedSize(const std::string& key);  // {width, height}, or null
    static void Assets_SetCachedSize(const std::string& key, double width, double height);
    // ---- end of shaker, effects, sprites and display settings ----

    // ---- Scene layer (defined in managers/scene/callbacks.cpp) ----
    // Scenes, overlays and navigation.
    static void Game_ChangeScene(const std::string& name, Time transitionTime = {});
    static void Game_CloseAllOverlayScenes(Time fadeTime = {},
                                           const std::vector<std::string>& exceptNames = {});
    static std::vector<std::pair<std::string, std::shared_ptr<Scene>>> Game_GetAllOverlayScenes();
    static std::vector<platform::GroupPtr> Game_GetAllOverlaySceneVisuals();
    static std::shared_ptr<Scene> Game_GetOverlayScene(const std::string& name);
    static void Game_GoToLeftScene(Time transitionTime = {});
    static void Game_GoToRightScene(Time transitionTime = {});
    static void Game_SetPreviousSceneName(const json& name);
    static json Game_GetPreviousSceneName();
    static void Game_SetLeftSceneName(const json& name);
    static json Game_GetLeftSceneName();
    static void Game_SetRightSceneName(const json& name);
    static json Game_GetRightSceneName();
    static void Game_SetSceneToLoadOnResume(const json& name);
    static json Game_GetSceneToLoadOnResume();
    // True or null.
    static json Game_HasSceneBeenVisited(const std::string& alias);
    static json Game_GetCurrentSceneAlias();

    // Flashes, the scene blocker, floating display objects and tracked transitions.
    static void Game_FlashCurrentScene(Time delay = {}, Time time = {},
                                       platform::ObjectPtr displayObject = nullptr,
                                       std::optional<double> alpha = {});
    static void Game_CreateSceneBlocker();
    static void Game_RemoveSceneBlocker();
    static void Game_AddFloatingDisplayObject(const platform::ObjectPtr& object);
    static void Game_RemoveFloatingDisplayObject(const platform::ObjectPtr& object);
    static void Game_RemoveAllFloatingDisplayObjects(bool immediately = false);
    static void Game_SetPrimaryFloatingDisplayObject(const platform::ObjectPtr& object);
    static std::vector<platform::ObjectPtr> Game_GetFloatingDisplayObjects();
    static void Game_HideFloatingDisplayObjects();
    static void Game_ShowFloatingDisplayObjects();
    static void Game_MoveFloatingDisplayObjectsToFront();
    // Keys are texts, or the handle a keyless start answered.
    static json Game_NewTransition(const platform::ObjectPtr& target, platform::TransitionParams params,
                                   const std::string& kind = "to", const json& key = {});
    static json Game_GetTransition(const json& key);
    static void Game_CancelTransition(const json& key);
    static void Game_CancelTransitions();

    // Scene aliases and the current scene's services; without a current scene they do nothing.
    static json Scene_GetAlias(const std::string& sceneName);
    static json Scene_GetSceneFromAlias(const std::string& alias);
    static json Scene_GetSceneVerboseName(const std::string& alias);
    static json Scene_GetCurrentSceneAlias();
    static json Scene_GetTimer(const json& key);
    static void Scene_CancelTimer(const json& key);
    static json Scene_PauseTimer(const json& key);
    static json Scene_ResumeTimer(const json& key);
    static void Scene_CancelTimers();
    static json Scene_NewTransition(const platform::ObjectPtr& target, platform::TransitionParams params,
                                    const std::string& kind = "to", const json& key = {});
    static json Scene_GetTransition(const json& key);
    static void Scene_CancelTransition(const json& key);
    static void Scene_CancelTransitions();
    static void Scene_MoveElementToScreenEdge(const std::string& elementName, const std::string& edge,
                                              double offset = 0);
    static void Scene_MoveElementToScreenEdge(const std::shared_ptr<Element>& element,
                                              const std::string& edge, double offset = 0);
    static json Scene_GetLayoutDirectory(const std::optional<std::string>& alias = {});
    static platform::GroupPtr Scene_GetVisual();
    static void Scene_SetFlag(const std::string& flag, const json& value,
                              const std::optional<std::string>& alias = {}, bool silent = false);
    static json Scene_GetFlag(const std::string& flag, const std::optional<std::string>& alias = {});
    static std::shared_ptr<Element> Scene_GetElement(const std::string& name);
    static std::vector<std::shared_ptr<Element>> Scene_GetElementsWithProperty(const std::string& key,
                                                                               const json& value = {});
    static void Scene_ShowElement(const std::string& name);
    static void Scene_HideElement(const std::string& name);
    static json Scene_GetData(const std::optional<std::string>& key = {});
    static void Scene_SkipPuzzle();
    static void Scene_AddPointOfInterest(const std::string& elementName);
    static void Scene_AddPointOfInterest(const std::shared_ptr<Element>& element);
    static void Scene_RemovePointOfInterest(const std::string& elementName);
    static void Scene_RemovePointOfInterest(const std::shared_ptr<Element>& element);
    static void Scene_ClearPointsOfInterest();
    static std::shared_ptr<Element> Scene_GetPointOfInterest(size_t position);
    static std::vector<std::shared_ptr<Element>> Scene_GetPointsOfInterest();
    static json Scene_CountPointsOfInterest();
    // ---- end of the scene layer ----
};

}  // namespace adventure
