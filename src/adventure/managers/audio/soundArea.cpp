/*
 * Runs a list of sound names as chains of plays in the effects channel group. play() asks the
 * primary scene for a timer; when it fires, start() checks the stop mark and the scene, then opens
 * one chain, or one per entry for a simultaneous area. A sound that runs its course starts the
 * next from its completion handler. Timers and completions hold the area weakly, so a late one
 * finds nothing to act on.
 */
#include "adventure/managers/audio/soundArea.h"

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/audio/areaData.h"
#include "adventure/managers/audio/core.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;

SoundArea::SoundArea(Game& game, Audio& audio, std::string name, json params)
    : game_(game), audio_(audio), name_(std::move(name)), params_(std::move(params)) {
    const json& type = Utils::member(params_, "type");
    type_ = type.is_string() ? type.get<std::string>() : std::string();
    sounds_ = areas::textList(Utils::member(params_, "sounds"));
    listener_ = listenToAdventureEvents(game_.events(), [this](const AdventureEvent& e) {
        if (e.is("scene", "loaded")) stopped_ = false;
    });
}

SoundArea::~SoundArea() { destroy(); }

bool SoundArea::shouldBePlaying(const std::optional<std::string>& scene) const {
    areas::SceneView view;
    view.inFrontEnd = Utils::truthy(Callbacks::Game_IsInFrontEnd());
    json alias = scene ? Callbacks::Scene_GetAlias(*scene) : Callbacks::Scene_GetCurrentSceneAlias();
    // When no alias is found for the given scene, its text is used as it stands, which lets a
    // caller pass an alias directly.
    if (alias.is_string())
        view.alias = alias.get<std::string>();
    else if (scene)
        view.alias = *scene;
    view.flag = [](const std::string& flag, const std::optional<std::string>& of) {
        return Callbacks::Scene_GetFlag(flag, of);
    };
    return areas::shouldBePlaying(name_, audio_.soundAreaScenes(), view);
}

void SoundArea::cancelPendingStart() {
    if (!playTimer_.is_null()) Callbacks::Scene_CancelTimer(playTimer_);
    playTimer_ = json();
}

void SoundArea::play(bool force) {
    if (playing_ || !listener_) return;
    cancelPendingStart();
    // The primary scene's timer: it dies with the scene, and with no scene nothing is scheduled.
    playTimer_ = Callbacks::Scene_NewTimer(1, [weak = std::weak_ptr<SoundArea*>(alive_), force] {
        if (auto self = weak.lock()) {
            (*self)->playTimer_ = json();
            (*self)->start(force);
        }
    });
}

void SoundArea::start(bool force) {
    // Judged when the timer fires, so the scene current then counts, not the one current at
    // play(). A forced start skips both tests.
    if (!force && (stopped_ || !shouldBePlaying())) return;
    playing_ = true;
    stopped_ = false;
    if (type_ == areas::Type::Simultaneous) {
        for (int i = 1; i <= static_cast<int>(sounds_.size()); ++i) playNextSound(i);
    } else {
        playNextSound(std::nullopt);
    }
}

void SoundArea::playNextSound(std::optional<int> position) {
    current_ = position ? *position
                        : areas::nextIndex(type_, static_cast<int>(sounds_.size()), current_,
                                           game_.runtime().system().random());
    // Positions count from 1; with an empty list every value fails here, which keeps the index
    // below in range.
    if (current_ < 1 || current_ > static_cast<int>(sounds_.size())) return;
    AudioOptions options;
    auto serial = std::make_shared<uint64_t>(0);
    options.onComplete = [weak = std::weak_ptr<SoundArea*>(alive_), position,
                          serial](const platform::AudioCompletion& done) {
        auto self = weak.lock();
        if (!self) return;
        (*self)->plays_.ended(*serial);
        // shouldBePlaying() is not asked again between sounds, so a change of scene does not by
        // itself end the chain here.
        if (done.completed) (*self)->playNextSound(position);
    };
    AudioPlay played =
        audio_.play(ChannelGroup::Sound, sounds_[static_cast<size_t>(current_ - 1)], std::move(options));
    if (!played) return;
    *serial = plays_.add(played.channel, played.handle);
    if (played.handle) handles_.insert(played.handle.id);
}

void SoundArea::stop() {
    // Done before the playing test, so a start still waiting is dropped too.
    cancelPendingStart();
    if (!playing_ || stopped_) return;
    stopped_ = true;
    playing_ = false;
    for (int c : plays_.takeLive(game_.runtime().audio())) audio_.stop(c);
}

void SoundArea::pause() {
    if (!playing_) return;
    paused_ = true;
    for (int c : plays_.live(game_.runtime().audio())) audio_.pause(c);
}

void SoundArea::resume() {
    // A paused area still counts as playing and passes this test.
    if (!playing_) return;
    paused_ = false;
    for (int c : plays_.live(game_.runtime().audio())) audio_.resume(c);
}

void SoundArea::destroy() {
    if (!listener_) return;
    // The channels are stopped before their handles go back. The listener_ cleared at the end
    // makes a second call, such as the destructor's after an explicit destroy(), return at once.
    stop();
    for (uint64_t id : handles_) audio_.release(platform::AudioHandle{id});
    handles_.clear();
    game_.events().removeListener(listener_);
    listener_ = 0;
}

}  // namespace adventure
