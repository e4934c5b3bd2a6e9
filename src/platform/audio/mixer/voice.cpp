/*
 * Feeds one play's samples to the mixer, a buffer at a time: pending seek and fade requests are
 * taken first, then samples are copied from a byte cursor that wraps for loops, then the fades
 * scale the result. Requests come in, and the end of the samples goes out, through atomics.
 */
#include "platform/audio/mixer/voice.h"

#include <algorithm>
#include <cstring>

namespace platform {

// Trailing bytes short of a whole frame are dropped, so a loop never wraps mid-frame: 4103 bytes
// at 4 per frame become 4100.
Voice::Voice(const uint8_t* data, size_t bytes, int frameBytes, int loops, int64_t fadeInFrames)
    : data_(data),
      bytes_(bytes - bytes % static_cast<size_t>(std::max(frameBytes, 1))),
      frameBytes_(std::max(frameBytes, 1)),
      loopsLeft_(loops < 0 ? -1 : loops),
      fadeInFrames_(std::max<int64_t>(fadeInFrames, 0)) {}

void Voice::effect(int, void* stream, int len, void* udata) {
    static_cast<Voice*>(udata)->fill(static_cast<uint8_t*>(stream), len);
}

void Voice::fill(uint8_t* out, int len) {
    if (int64_t to = seekTo_.exchange(-1, std::memory_order_acq_rel); to >= 0)
        cursor_ = std::min(bytes_, static_cast<size_t>(to) * static_cast<size_t>(frameBytes_));
    if (fadeOutStart_ < 0) {
        if (int64_t frames = fadeOutRequest_.load(std::memory_order_acquire); frames > 0)
            fadeOutStart_ = written_, fadeOutFrames_ = frames;
    }
    size_t want = len > 0 ? static_cast<size_t>(len) : 0, done = 0;
    while (done < want) {
        if (cursor_ >= bytes_) {
            // Without the check for an empty sound, a looping one would copy nothing and spin here
            // forever.
            if (loopsLeft_ != 0 && bytes_ > 0 && !finished_.load(std::memory_order_relaxed)) {
                cursor_ = 0;
                if (loopsLeft_ > 0) --loopsLeft_;
            } else {
                finished_.store(true, std::memory_order_release);
                std::memset(out + done, 0, want - done);
                break;
            }
        }
        size_t n = std::min(want - done, bytes_ - cursor_);
        std::memcpy(out + done, data_ + cursor_, n);
        cursor_ += n, done += n;
    }
    applyGain(out, len);
    // Moves only after the gain, which reads it as the buffer's first frame; seeks leave it alone,
    // so fades keep their timing.
    written_ += len / frameBytes_;
}

void Voice::applyGain(uint8_t* out, int len) {
    int64_t frames = len / frameBytes_;
    bool fadingIn = written_ < fadeInFrames_;
    bool fadingOut = fadeOutStart_ >= 0;
    if (!fadingIn && !fadingOut) return;
    int samplesPerFrame = frameBytes_ / 2;
    for (int64_t f = 0; f < frames; ++f) {
        int64_t at = written_ + f;
        float gain = 1;
        if (at < fadeInFrames_) gain = static_cast<float>(at) / static_cast<float>(fadeInFrames_);
        if (fadingOut) {
            // A 1000-frame fade begun at frame 5000 gives 0.75 at frame 5250; beyond 6000 the
            // clamp holds silence.
            float left = 1 - static_cast<float>(at - fadeOutStart_) / static_cast<float>(fadeOutFrames_);
            gain *= std::max(0.f, left);
        }
        auto* s = reinterpret_cast<int16_t*>(out + f * frameBytes_);
        for (int i = 0; i < samplesPerFrame; ++i)
            s[i] = static_cast<int16_t>(static_cast<float>(s[i]) * gain);
    }
}

}  // namespace platform
