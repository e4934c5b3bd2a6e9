#pragma once
// An animated sprite: an image that plays named sequences of an image sheet's frames on the
// engine clock. A sequence's `time` is how long its frames take once through, in milliseconds
// (a bouncing pass, there and back, takes about twice that); without it each frame shows for one
// frame of the engine (1000/60 ms). The display's first update after play() (which follows the
// timers in a frame) is the run's time zero, so on the virtual clock the frame shown after N
// frames is exact. A bounded run shows its last frame for its full time, then ends and keeps
// showing it.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/display/animated.h"
#include "platform/display/image.h"

namespace platform {

struct SpriteSequence {
    enum class Direction { Forward, Bounce };
    std::string name;
    int start = 1, count = 1;                  // sheet frames start .. start + count - 1, 1-based
    std::vector<int> frames;                   // listed sheet frames, 1-based; used when not empty
    double time = 0;                           // ms for the frames once through; 0: one engine frame each
    int loopCount = 0;                         // passes before the run ends; 0: endless
    Direction direction = Direction::Forward;  // "bounce": there and back is one pass
    int size() const { return frames.empty() ? count : static_cast<int>(frames.size()); }

    // One record or a list of them: {name, start, count} or {name, frames}, with `time`,
    // `loopCount`, `loopDirection` ("forward" or "bounce"). Malformed entries are left out with
    // a line in `problems` (or the debug output when null).
    static std::vector<SpriteSequence> parse(const nlohmann::json& data,
                                             std::vector<std::string>* problems = nullptr);
};

struct SpriteEvent {
    std::string phase;  // "began", "next", "bounce", "loop", "ended"
    std::weak_ptr<DisplayObject> target;
};
using SpriteListener = std::function<void(const SpriteEvent&)>;

class SpriteObject : public ImageObject, public Animated {
  public:
    // The sequences must hold at least one entry whose frames lie in the sheet (Display checks).
    SpriteObject(std::shared_ptr<ImageSheet> sheet, std::vector<SpriteSequence> sequences);

    // Switches to the named sequence (unknown names are ignored with a debug line), shows its
    // first frame and stops.
    void setSequence(const std::string& name);
    void play();
    void pause();
    // Shows frame n (1-based, within the sequence); a playing sprite goes on from there.
    void setFrame(int n);
    bool isPlaying() const { return playing_; }
    int frame() const { return index_ + 1; }
    const std::string& sequence() const { return sequences_[seq_].name; }
    int numFrames() const { return sequences_[seq_].size(); }
    const std::shared_ptr<ImageSheet>& sheet() const { return sheet_; }

    uint64_t addSpriteListener(SpriteListener fn);
    void removeSpriteListener(uint64_t id);

    void advance(double nowMs) override;

  protected:
    void markRemoved() override;

  private:
    void show(int index);  // 0-based within the sequence
    int indexAt(long step) const;
    long lastStep() const;  // -1: endless
    double frameMs() const;
    void emit(const char* phase);
    // A script that asks for a missing sequence every frame is told once.
    void reportOnce(const std::string& line);
    std::set<std::string> reported_;

    std::shared_ptr<ImageSheet> sheet_;
    std::vector<SpriteSequence> sequences_;
    size_t seq_ = 0;
    int index_ = 0;
    long period() const;
    bool playing_ = false, pendingStart_ = false, beganPending_ = false, ended_ = false, paused_ = false;
    double startMs_ = 0;  // engine time of step 0 of the run
    double lastNowMs_ = 0, partialMs_ = 0;
    long step_ = 0;        // steps taken in the run
    uint64_t change_ = 0;  // bumped by every operation, so a listener's change stops a catch-up
    std::vector<std::pair<uint64_t, std::shared_ptr<SpriteListener>>> listeners_;
    uint64_t nextListener_ = 1;
};

}  // namespace platform
