#pragma once
// Conversations. A block of "dialogues.dat" is one step of a conversation: lines spoken by the other
// character in the HUD's message bar, each with that character's face, then the player's answers in
// the options panel, with the room blocked meanwhile. The room's reply handler hears which answer
// was chosen and decides what follows, usually by starting another block.
//
// The counts of chosen answers per block live here while the program runs and in the slot's flag
// "dialogue-viewedConversations" between runs. The line and answer delays are scene timers of the
// primary scene, so a scene change ends a conversation without a reply or a count.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "adventure/managers/manager.h"
#include "platform/core/events.h"
#include "platform/display/object.h"

namespace adventure {

class Game;
class Scene;

class Dialogue : public Manager {
  public:
    using json = nlohmann::json;
    // The block's id and the position (from 1) of the chosen entry of its answers.
    using Reply = std::function<void(const std::string& blockId, int answer)>;

    static constexpr double kSentenceDelay = 2500;  // ms a line stays, before the text speed
    static constexpr double kOptionsDelay = 500;    // ms from the last line to the answers
    static constexpr float kFaceSize = 55;
    static constexpr const char* kViewedFlag = "dialogue-viewedConversations";
    static constexpr const char* kActiveFlag = "dialogue-conversationActive";

    explicit Dialogue(Game& game);
    ~Dialogue() override;

    // Ends the block that runs (its timers, panel, line and blocker) and plays this one. An id that
    // "dialogues.dat" lacks plays nothing.
    void startConversationBlock(const std::string& id, Reply onReply = {});
    // Nothing for an id that "dialogues.dat" lacks.
    std::optional<bool> hasConversationBeenSeen(const std::string& id) const;
    std::optional<int> getConversationSeenCount(const std::string& id) const;
    // The next line at once, its time starting afresh; after the last line, or in a block of one
    // question, the wait for the answers starts again. Nothing without a running block.
    void skipCurrentSentence();
    // Stops listening for the game's saves, resets and loads.
    void cleanUp();

    // What tests read.
    std::optional<std::string> currentBlockId() const;
    const json& blocks() const { return blocks_; }

  private:
    // Whether a block runs in the room it started in; one whose room has gone is forgotten here.
    bool running();
    void clearRunningState();
    // Takes down what a block left on screen: its panel, its line and the scene blocker.
    void takeDown();
    void showNextSentence();
    void showText(const json& text);
    // How long a line stays: the block's delay at its start's text speed, plus the HUD's extra.
    double lineTime() const;
    void showOptions();
    void pick(uint64_t generation, int answer);
    // Starts a one-shot timer of the primary scene under `key` that runs `step` if this block
    // still runs then.
    void later(const char* key, double ms, std::function<void()> step);
    platform::ObjectPtr newFace() const;
    void store();
    void restore();
    void reportOnce(const std::string& line);

    Game& game_;
    platform::ListenerId listener_ = 0;
    json blocks_ = json::object();
    std::map<std::string, int> viewed_;

    // The running block.
    std::optional<std::string> currentId_;
    Reply currentOnReply_;
    double currentSentenceDelay_ = 0;
    std::optional<std::string> currentFace_;  // the face's path in the resources
    std::optional<size_t> currentSentenceIndex_;
    std::weak_ptr<Scene> scene_;  // the primary scene it started in
    // Grows with every start, so that a step meant for an earlier block does nothing.
    uint64_t generation_ = 0;

    std::set<std::string> reported_;
};

}  // namespace adventure
