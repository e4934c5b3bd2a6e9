/*
 * Plays frame sequences from an image sheet, driven by the time passed to advance(). That time
 * becomes a target step, and the sprite walks towards it one step at a time, showing a frame and
 * telling its listeners at each. play() only marks a start; the next advance() ties it to the
 * clock. Listeners may call back into the sprite, so setSequence(), play(), pause() and setFrame()
 * bump change_, and advance() stops when it sees a new value.
 */
#include "platform/display/sprite.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/files.h"

namespace platform {

namespace {
// A step due at exactly a frame's time must not slip a frame through rounding.
constexpr double kStepSlack = 1e-6;

// A missing field and one of the wrong type look the same to the caller, which then uses its
// default.
std::optional<double> numberField(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}
}  // namespace

// Reads one record or an array of them. A faulty sequence is reported and left out while the
// others are still read; data of any other kind gives an empty list without a report.
std::vector<SpriteSequence> SpriteSequence::parse(const nlohmann::json& data,
                                                  std::vector<std::string>* problems) {
    std::vector<SpriteSequence> out;
    auto say = [problems](const std::string& line) {
        if (problems)
            problems->push_back(line);
        else
            debugLog(line);
    };
    if (!data.is_object() && !data.is_array()) return out;
    auto one = [&](const nlohmann::json& r) {
        if (!r.is_object()) return say("sprite: a sequence that is not a record is left out");
        SpriteSequence s;
        if (auto it = r.find("name"); it != r.end() && it->is_string()) s.name = it->get<std::string>();
        // A frames list takes precedence over start and count. Frame numbers begin at 1, and
        // fractions are cut off.
        if (auto it = r.find("frames"); it != r.end()) {
            if (!it->is_array() || it->empty()) return say("sprite: sequence '" + s.name + "' has no frames");
            for (auto& f : *it) {
                if (!f.is_number() || f.get<double>() < 1)
                    return say("sprite: sequence '" + s.name + "' lists a bad frame");
                s.frames.push_back(static_cast<int>(f.get<double>()));
            }
        } else {
            s.start = static_cast<int>(numberField(r, "start").value_or(1));
            s.count = static_cast<int>(numberField(r, "count").value_or(1));
            if (s.start < 1 || s.count < 1)
                return say("sprite: sequence '" + s.name + "' has a bad start or count");
        }
        // A time of zero or less makes each step last one clock frame, and a loopCount of zero or
        // less runs without end.
        s.time = std::max(0.0, numberField(r, "time").value_or(0));
        s.loopCount = std::max(0, static_cast<int>(numberField(r, "loopCount").value_or(0)));
        if (auto it = r.find("loopDirection"); it != r.end()) {
            if (*it == "bounce")
                s.direction = Direction::Bounce;
            else if (*it != "forward")
                say("sprite: sequence '" + s.name + "' has an unknown loopDirection; it runs forward");
        }
        out.push_back(std::move(s));
    };
    if (data.is_object())
        one(data);
    else
        for (auto& r : data) one(r);
    return out;
}

// Needs a sheet and at least one sequence, since show(0) reads both. The base class is initialised
// before the members, so it reads the sheet before the move empties the pointer.
SpriteObject::SpriteObject(std::shared_ptr<ImageSheet> sheet, std::vector<SpriteSequence> sequences)
    : ImageObject(ObjectKind::Sprite, sheet->texture, sheet->frameWidth, sheet->frameHeight),
      sheet_(std::move(sheet)),
      sequences_(std::move(sequences)) {
    show(0);
}

// Takes a position within the sequence, counted from 0, and clamps it. Sequences number sheet
// frames from 1, hence the subtraction: start 5 with index 2 is sheet frame 6 counted from 0.
void SpriteObject::show(int index) {
    const SpriteSequence& s = sequences_[seq_];
    index_ = std::clamp(index, 0, s.size() - 1);
    int sheetFrame = (s.frames.empty() ? s.start + index_ : s.frames[static_cast<size_t>(index_)]) - 1;
    float u0, v0, u1, v1;
    sheet_->frameRegion(sheetFrame, u0, v0, u1, v1);
    setRegion(u0, v0, u1, v1);
    setSize(sheet_->frameWidthOf(sheetFrame), sheet_->frameHeightOf(sheetFrame));
}

// Steps in one pass. A bounce over 4 frames shows 0 1 2 3 2 1, which is 6 steps, as neither end is
// shown twice in a row. A single frame has period 1, so the divisions by it stay valid.
long SpriteObject::period() const {
    const SpriteSequence& s = sequences_[seq_];
    long n = s.size();
    return s.direction == SpriteSequence::Direction::Bounce && n > 1 ? 2 * (n - 1) : n;
}

// Folds the way back of a bounce: with 4 frames and period 6, step 4 gives frame 2 and step 5
// gives frame 1.
int SpriteObject::indexAt(long step) const {
    long n = sequences_[seq_].size(), p = period(), r = step % p;
    return static_cast<int>(r < n ? r : p - r);
}

// The step a run ends on, or -1 for an endless one. Two forward passes over 4 frames end on step
// 7; two bounces end on step 12.
long SpriteObject::lastStep() const {
    const SpriteSequence& s = sequences_[seq_];
    if (s.loopCount == 0) return -1;
    // A bounce ends back on its first frame; a forward run on its last.
    bool bounce = period() != s.size();
    return bounce ? s.loopCount * period() : s.loopCount * period() - 1;
}

// The time covers the sequence's frames once, not a whole bounce: 1000 ms over 4 frames is 250 ms
// a step, so the 6 steps of a bounce take 1500 ms.
double SpriteObject::frameMs() const {
    const SpriteSequence& s = sequences_[seq_];
    return s.time > 0 ? s.time / s.size() : Clock::kFrameMs;
}

// Switches to the first sequence of that name and leaves it stopped on its first frame until
// play(). An unknown name changes nothing.
void SpriteObject::setSequence(const std::string& name) {
    for (size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].name != name) continue;
        ++change_;
        seq_ = i;
        step_ = 0, partialMs_ = 0;
        playing_ = pendingStart_ = ended_ = paused_ = false;
        show(0);
        return;
    }
    reportOnce("sprite: no sequence '" + name + "'");
}

void SpriteObject::play() {
    if (playing_ || removed()) return;
    ++change_;
    if (ended_) step_ = 0, partialMs_ = 0, ended_ = false, show(0);
    // A run says it began; one resumed after pause() just goes on.
    beganPending_ = !paused_;
    paused_ = false;
    playing_ = pendingStart_ = true;
}

// lastNowMs_ stands in for the current time. With 100 ms frames, a start at 1000 and step 3,
// pausing at 1340 keeps 40 ms. While a start is still pending startMs_ is out of date, so the part
// kept earlier stands.
void SpriteObject::pause() {
    if (!playing_) return;
    ++change_;
    playing_ = false;
    paused_ = !beganPending_;  // a run not yet begun still begins when played
    // Keep the part of the frame already shown, so pause and resume lose no time.
    partialMs_ = pendingStart_ ? partialMs_ : std::max(0.0, lastNowMs_ - (startMs_ + step_ * frameMs()));
    pendingStart_ = false;
}

void SpriteObject::setFrame(int n) {
    const SpriteSequence& s = sequences_[seq_];
    if (n < 1 || n > s.size())
        return reportOnce("sprite: frame " + std::to_string(n) + " is not in '" + s.name + "'");
    ++change_;
    // Keeps the count of finished passes, so a limited run still ends on time: on step 9 of a
    // 4-frame sequence, frame 3 becomes step 10. A finished run counts from its first pass again.
    long pass = ended_ ? 0 : step_ / period();
    ended_ = false;
    step_ = pass * period() + (n - 1), partialMs_ = 0;
    show(n - 1);
    if (playing_) pendingStart_ = true;  // the chosen frame gets its full time
}

void SpriteObject::advance(double nowMs) {
    lastNowMs_ = nowMs;
    if (!playing_ || removed()) return;
    double fm = frameMs();
    if (pendingStart_) {
        pendingStart_ = false;
        // Puts the start far enough back that the steps already taken count as elapsed: at 5000
        // with step 3, 100 ms frames and 40 ms kept, it is 4660.
        startMs_ = nowMs - step_ * fm - partialMs_;
        partialMs_ = 0;
        if (beganPending_) {
            beganPending_ = false;
            uint64_t before = change_;
            emit("began");
            if (change_ != before || !playing_) return;
        }
    }
    auto target = static_cast<long>(std::floor((nowMs - startMs_) / fm + kStepSlack));
    long last = lastStep(), p = period();
    // After a long stall (a suspended window) skip whole passes instead of replaying them.
    if (target - step_ > 2 * p) {
        // Skips whole passes, which keeps the place in the sequence, and leaves at least one pass
        // to play. With period 4, step 1 and target 30 it skips 24. A limited run skips no further
        // than its last step, so it still ends normally.
        long skip = ((target - step_) / p - 1) * p;
        if (last >= 0) skip = std::min(skip, std::max(0L, last - step_) / p * p);
        step_ += skip;
    }
    uint64_t before = change_;
    while (step_ < target) {
        ++step_;
        // The end comes one step late, so the last frame has had its full time. The state is
        // settled before the event, which lets a listener call play() again.
        if (last >= 0 && step_ > last) {
            step_ = last;
            playing_ = false, ended_ = true;
            emit("ended");
            return;
        }
        show(indexAt(step_));
        // The final step of a bounce also completes a pass, but no new one follows, so it is
        // reported as next.
        bool newPass = step_ % p == 0 && (last < 0 || step_ < last);
        bool turn = p != sequences_[seq_].size() && step_ % p == sequences_[seq_].size() - 1;
        emit(newPass ? "loop" : turn ? "bounce" : "next");
        // After a change by a listener the target and period may no longer apply; the next
        // advance() works them out afresh.
        if (change_ != before || removed()) return;
    }
}

void SpriteObject::reportOnce(const std::string& line) {
    if (reported_.insert(line).second) debugLog(line);
}

uint64_t SpriteObject::addSpriteListener(SpriteListener fn) {
    uint64_t id = nextListener_++;
    listeners_.emplace_back(id, std::make_shared<SpriteListener>(std::move(fn)));
    return id;
}

void SpriteObject::removeSpriteListener(uint64_t id) {
    std::erase_if(listeners_, [id](auto& e) { return e.first == id; });
}

void SpriteObject::emit(const char* phase) {
    if (listeners_.empty()) return;
    // Holds the sprite for the whole call, even if a listener drops the last other reference. The
    // sprite must therefore be owned by a shared_ptr.
    auto keep = shared_from_this();
    SpriteEvent e{phase, keep};
    auto snapshot = listeners_;  // listeners may add or remove listeners
    for (auto& [id, fn] : snapshot) {
        if (removed()) return;
        // A listener removed by an earlier one during this event is not called, and one added
        // during it waits for the next event.
        bool still =
            std::any_of(listeners_.begin(), listeners_.end(), [id = id](auto& l) { return l.first == id; });
        if (still) (*fn)(e);
    }
}

void SpriteObject::markRemoved() {
    playing_ = pendingStart_ = false;
    listeners_.clear();
    ImageObject::markRemoved();
}

}  // namespace platform
