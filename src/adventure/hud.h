#pragma once
// The in-game interface's controller. It owns the "hud" overlay scene and draws three things of its
// own into it: the message bar (one line of speech or description across the top, with an optional
// face), the dialogue options panel (a conversation's answers), and cinematic mode (black bars, no
// buttons, the room blocked). Everything else reaches it through the Hud_ operations of Callbacks.
//
// The message's timer and fade, and the bars' slides, are scene timers and transitions of the
// primary scene at the moment of the call, so a scene change ends them with the scene.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/events.h"
#include "platform/core/timers.h"
#include "platform/display/group.h"
#include "platform/display/text.h"

namespace adventure {

class Game;
class Scene;
class HudScript;

class Hud {
  public:
    using json = nlohmann::json;
    using Time = std::optional<double>;

    static constexpr double kShowDelay = 50;  // ms between show() and the HUD appearing

    // Loads the "hud" overlay (when it is not open already) and builds the HUD on it.
    explicit Hud(Game& game);
    ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    std::shared_ptr<Scene> scene() const { return scene_.lock(); }
    platform::GroupPtr visual() const;

    void hide();
    void show();
    // Up, or about to be (a show waiting out its delay).
    bool isShown() const;

    // The factor message times are scaled by: 0.5 fast, 1 medium, 2 slow (and anything else).
    void setTextSpeed(double speed);
    double getTextSpeed() const;

    // Replaces the message bar. `text` is a text key, plain text or a message record ({text,
    // fontSize}); a time above 0 makes the bar expire after time x text speed + textAdditionalTime;
    // otherwise it stays until touched or replaced. `onRemoved` runs when the bar expires or is
    // touched away, not when it is replaced or removed by code.
    void createMessage(const json& text, Time time = {}, platform::ObjectPtr icon = nullptr,
                       bool iconOnRight = false, std::function<void()> onRemoved = {});
    bool hasActiveMessage() const { return message_ != nullptr; }
    // Without a fade the bar goes at once; with one (0 included) it fades out first.
    void removeCurrentMessage(Time fade = {}, std::function<void()> onDone = {});
    void showElementDescription(const json& description, platform::ObjectPtr icon = nullptr);
    void showItemDescription(const json& text, platform::ObjectPtr icon = nullptr);

    // One row per answer; an answer that is a list shows one of its members at random. `onSelect`
    // gets the answer's position from 1.
    void showDialogueOptions(const json& answers, std::function<void(int)> onSelect);
    void removeCurrentDialogueOptions();

    void startCinematic(Time time = {});
    void stopCinematic(Time time = {});
    bool inCinematic() const { return inCinematic_; }

    void hideAllButtons(bool hidden) { hideAllButtons_ = hidden; }
    bool allButtonsHidden() const { return hideAllButtons_; }
    void enableCamera();
    void disableCamera();
    json cameraDisabled() const;
    void disableInput();
    void enableInput();
    void fadeNavigationsButtons(Time time, double alpha, Time delay);

    // Forwarded to the HUD overlay's script; nothing (and no answer) without it.
    void hideButton(const std::string& name);
    void showButton(const std::string& name);
    std::optional<bool> isButtonVisible(const std::string& name) const;
    void deactivateButton(const std::string& name);
    void activateButton(const std::string& name);
    std::optional<bool> isButtonActive(const std::string& name) const;

    // What decides which buttons show, read afresh from the game at every evaluation.
    struct ButtonInputs {
        bool cameraSection = false;  // the game configuration has a camera entry
        bool albumOpen = false;
        bool inventoryOpen = false;
        bool hasPreviousScene = false, hasLeftScene = false, hasRightScene = false;
        bool hintAccessDisabled = false;
        bool easyHintAccess = false;
        bool hideBackOnInventory = false;
        bool conversationActive = false;
        bool frontEnd = false;
        bool cameraDisabled = false;
        long photoCount = 0;
        bool alwaysShowAlbumButton = false;
    };
    ButtonInputs readButtonInputs() const;
    // The frame's pass: the button rules over what the game says now, the HUD raised, the tooltips.
    void update() { applyButtonRules(readButtonInputs()); }
    void applyButtonRules(const ButtonInputs& in);
    // Raises the HUD over the screen and the message bar over the buttons it then hides.
    void toFront();
    // The first-use hints: at most one tooltip shows, the first step the player has not taken.
    void updateTooltipVisibility();

    // What the scripted player and tests read: the bar's text as shown, the key or text it was
    // made from, and the options panel's rows.
    std::optional<std::string> messageText() const;
    std::optional<std::string> messageSource() const;
    const platform::ObjectPtr& messageIcon() const { return messageIcon_; }
    platform::GroupPtr messageBar() const { return message_; }
    const std::vector<std::shared_ptr<platform::TextObject>>& answerRows() const { return rows_; }

  private:
    void buildMessage(const json& text, Time time, platform::ObjectPtr icon, bool iconOnRight,
                      std::function<void()> onRemoved);
    void closeMessage(std::function<void()> onDone);
    json messageData(const std::string& key) const;
    void rebuildData();
    void setElementsVisible(const std::string& name, bool visible);
    HudScript* script() const;
    void runTooltipChain(bool albumOpen, bool inventoryOpen);
    void raise(bool messageShown);

    Game& game_;
    std::weak_ptr<Scene> scene_;
    json config_ = json::object();
    json allData_ = json::object();
    json data_ = json::object();
    platform::GroupPtr message_;
    platform::ObjectPtr messageIcon_;
    std::shared_ptr<platform::TextObject> messageText_;
    std::string messageSource_;
    platform::GroupPtr options_;
    std::vector<std::shared_ptr<platform::TextObject>> rows_;
    std::vector<float> blackBarPositions_;
    bool inCinematic_ = false;
    bool hideAllButtons_ = false;
    std::optional<platform::TimerId> showTimer_;
    platform::ListenerId listener_ = 0;
};

}  // namespace adventure
