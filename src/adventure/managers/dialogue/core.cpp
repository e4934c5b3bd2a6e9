#include "adventure/managers/dialogue/core.h"

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;

namespace {
constexpr const char* kDataFile = "game/content/data/dialogues.dat";
constexpr const char* kNextMessage = "nextMessage";
constexpr const char* kShowOptions = "showOptions";

bool hasAnswers(const json& block) {
    const json& answers = Utils::member(block, "answers");
    return answers.is_array() && !answers.empty();
}
}  // namespace

Dialogue::Dialogue(Game& game) : Manager("dialogue"), game_(game) {
    // A missing file is a game without conversations; a malformed one is reported by the reader.
    json all = Utils::readInJson(game_.files(), kDataFile);
    if (all.is_object()) {
        for (auto it = all.begin(); it != all.end(); ++it) {
            if (it.value().is_object())
                blocks_[it.key()] = it.value();
            else
                platform::debugLog("dialogue: block \"" + it.key() + "\" of " + kDataFile +
                                   " is not a record and is left out");
        }
    } else if (!all.is_null()) {
        platform::debugLog(std::string("dialogue: ") + kDataFile + " is not a record of blocks");
    }
    restore();
    listener_ = listenToAdventureEvents(game_.events(), [this](const AdventureEvent& e) {
        if (e.is("game", "saved")) {
            store();
        } else if (e.is("game", "reset")) {
            viewed_.clear();
            store();
        } else if (e.is("game", "loaded")) {
            restore();
        }
    });
}

Dialogue::~Dialogue() { cleanUp(); }

void Dialogue::cleanUp() {
    if (listener_) game_.events().removeListener(listener_);
    listener_ = 0;
}

std::optional<std::string> Dialogue::currentBlockId() const { return currentId_; }

bool Dialogue::running() {
    if (!currentId_) return false;
    auto scene = scene_.lock();
    if (scene && scene == game_.getCurrentScene() && !scene->isDestroyed()) return true;
    // The scene change that ended its timers ended the conversation too.
    clearRunningState();
    return false;
}

void Dialogue::clearRunningState() {
    currentId_.reset();
    currentOnReply_ = nullptr;
    currentSentenceDelay_ = 0;
    currentFace_.reset();
    currentSentenceIndex_.reset();
    scene_.reset();
}

void Dialogue::takeDown() {
    Callbacks::Hud_RemoveCurrentDialogueOptions();
    Callbacks::Hud_RemoveCurrentMessage();
    Callbacks::Game_RemoveSceneBlocker();
}

void Dialogue::startConversationBlock(const std::string& id, Reply onReply) {
    // A line or answer step still pending, whichever block or code started it, would otherwise
    // play into this block: advance its lines early or open its answers before their time.
    Callbacks::Scene_CancelTimer(kNextMessage);
    Callbacks::Scene_CancelTimer(kShowOptions);
    if (running()) takeDown();
    clearRunningState();
    ++generation_;

    auto found = blocks_.find(id);
    if (found == blocks_.end()) {
        reportOnce("dialogue: no block \"" + id + "\" in " + kDataFile);
        return;
    }
    auto primary = game_.getCurrentScene();
    if (!primary || primary->isDestroyed()) {
        reportOnce("dialogue: block \"" + id + "\" started without a room to play it in");
        return;
    }
    json& block = *found;
    block["id"] = id;
    Callbacks::Inventory_Close();
    currentId_ = id;
    currentOnReply_ = std::move(onReply);
    scene_ = primary;
    currentSentenceDelay_ = Utils::number(Utils::member(block, "sentenceDelay"), kSentenceDelay) *
                            Utils::number(Callbacks::Hud_GetTextSpeed(), 2);
    const json& face = Utils::member(block, "face");
    if (face.is_string()) {
        currentFace_ = Utils::pathInside(Callbacks::Game_GetContentDirectory() + "images/faces",
                                         face.get<std::string>());
        if (!currentFace_)
            reportOnce("dialogue: the face of block \"" + id +
                       "\" is not a file of images/faces: " + face.get<std::string>());
    }

    const json& question = Utils::member(block, "question");
    const json& questions = Utils::member(block, "questions");
    const bool oneOf = questions.is_array() && !questions.empty();
    if (question.is_null() && !oneOf) return;  // nothing to say: the inventory closed is all
    Callbacks::Game_CreateSceneBlocker();
    if (question.is_array()) return showNextSentence();
    json line = question;
    if (line.is_null()) {
        auto& random = game_.runtime().system().random();
        line = questions[static_cast<size_t>(random.between(0, static_cast<int64_t>(questions.size()) - 1))];
    }
    showText(line);
    if (hasAnswers(block))
        showOptions();
    else  // without answers the question is the block's last line, and gets a line's time
        later(kNextMessage, lineTime(), [this] { showOptions(); });
}

void Dialogue::showNextSentence() {
    if (!running()) return;
    const json& lines = Utils::member(blocks_[*currentId_], "question");
    const size_t index = currentSentenceIndex_.value_or(1);
    currentSentenceIndex_ = index + 1;
    if (!lines.is_array() || index > lines.size()) return showOptions();
    Callbacks::Scene_CancelTimer(kNextMessage);
    Callbacks::Hud_RemoveCurrentMessage();
    Callbacks::Inventory_Close();
    showText(lines[index - 1]);
    game_.setFlag(kActiveFlag, true);
    later(kNextMessage, lineTime(), [this] { showNextSentence(); });
}

double Dialogue::lineTime() const {
    return currentSentenceDelay_ +
           Utils::number(Utils::member(game_.getConfig().getValue("hud"), "textAdditionalTime"));
}

void Dialogue::showText(const json& text) { Callbacks::Hud_CreateMessage(text, 0.0, newFace()); }

void Dialogue::showOptions() {
    if (!running()) return;
    Callbacks::Scene_CancelTimer(kShowOptions);
    if (!hasAnswers(blocks_[*currentId_])) {
        // Nothing to choose: an empty panel would keep the line and the blocker up until the player
        // leaves the room. The block ends after its last line instead, with no reply and no count,
        // since no answer was chosen.
        takeDown();
        clearRunningState();
        return;
    }
    const uint64_t generation = generation_;
    later(kShowOptions, kOptionsDelay, [this, generation] {
        Callbacks::Hud_ShowDialogueOptions(
            Utils::member(blocks_[*currentId_], "answers"), [this, generation](const json& index) {
                pick(generation, index.is_number_integer() ? index.get<int>() : 0);
            });
    });
}

void Dialogue::pick(uint64_t generation, int answer) {
    Callbacks::Hud_RemoveCurrentDialogueOptions();
    if (generation != generation_ || !currentId_) return;  // the panel of a block that has ended
    Callbacks::Hud_RemoveCurrentMessage();
    Callbacks::Game_RemoveSceneBlocker();
    const std::string id = *currentId_;
    Reply reply = std::move(currentOnReply_);
    // The block ends with its answer, so a skip from here on has nothing to show again; the reply
    // may start the next block at once.
    clearRunningState();
    ++viewed_[id];
    if (reply) reply(id, answer);
}

void Dialogue::skipCurrentSentence() {
    if (!running()) return;
    if (Utils::member(blocks_[*currentId_], "question").is_array())
        showNextSentence();
    else
        showOptions();
}

void Dialogue::later(const char* key, double ms, std::function<void()> step) {
    const uint64_t generation = generation_;
    Callbacks::Scene_CancelTimer(key);
    Callbacks::Scene_NewTimer(
        ms,
        [this, generation, step = std::move(step)] {
            if (generation == generation_ && running()) step();
        },
        1, key);
}

platform::ObjectPtr Dialogue::newFace() const {
    // Without a HUD no bar would take the picture, and it would stay on the stage.
    if (!currentFace_ || !game_.getHud()) return nullptr;
    return game_.runtime().display().newImageRect(nullptr, *currentFace_, kFaceSize, kFaceSize,
                                                  platform::BaseDir::Resource);
}

std::optional<bool> Dialogue::hasConversationBeenSeen(const std::string& id) const {
    auto count = getConversationSeenCount(id);
    if (!count) return std::nullopt;
    return *count > 0;
}

std::optional<int> Dialogue::getConversationSeenCount(const std::string& id) const {
    if (!blocks_.contains(id)) return std::nullopt;
    auto it = viewed_.find(id);
    return it == viewed_.end() ? 0 : it->second;
}

void Dialogue::store() {
    json counts = json::object();
    for (const auto& [id, count] : viewed_) counts[id] = count;
    game_.setFlag(kViewedFlag, counts);
}

void Dialogue::restore() {
    viewed_.clear();
    const json counts = game_.getFlag(kViewedFlag);
    if (!counts.is_object()) return;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value().is_number() && it.value().get<double>() >= 1)
            viewed_[it.key()] = static_cast<int>(it.value().get<double>());
}

void Dialogue::reportOnce(const std::string& line) {
    if (reported_.insert(line).second) platform::debugLog(line);
}

}  // namespace adventure
