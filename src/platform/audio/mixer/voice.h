#pragma once
// One play's samples as the audio thread reads them. The mixer's channel plays a silent loop and
// this voice, registered as the channel's effect, writes the play's own samples over it: so a play
// can seek, loop and fade by a cursor of its own, which the mixer's chunks cannot.
//
// Threads: the constructor and the request calls run on the main thread; fill() runs on the audio
// thread under the mixer's lock. Requests cross by atomics. The main thread frees a voice only after
// halting its channel, which removes the effect under that same lock.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace platform {

class Voice {
  public:
    // `data` holds signed 16-bit samples in frames of `frameBytes`; it must outlive the voice.
    // `loops`: 0 once, n extra times, negative forever.
    Voice(const uint8_t* data, size_t bytes, int frameBytes, int loops, int64_t fadeInFrames);

    // Audio thread: writes the next `len` bytes of the play into `out` (silence once it has ended).
    void fill(uint8_t* out, int len);
    // The mixer's effect entry point; `udata` is the voice.
    static void effect(int channel, void* stream, int len, void* udata);

    // Main thread.
    void seek(int64_t frame) { seekTo_.store(frame, std::memory_order_release); }
    void fadeOut(int64_t frames) { fadeOutRequest_.store(frames, std::memory_order_release); }
    // Whether the samples ran out (after the loops); the main thread ends the play on this in a
    // window, where the audio thread's pace is the true one.
    bool finished() const { return finished_.load(std::memory_order_acquire); }

  private:
    void applyGain(uint8_t* out, int len);

    const uint8_t* data_;
    size_t bytes_;
    int frameBytes_;
    int64_t loopsLeft_;
    int64_t fadeInFrames_;
    // Audio thread only.
    size_t cursor_ = 0;
    int64_t written_ = 0;  // frames written so far, the clock of the fades
    int64_t fadeOutStart_ = -1, fadeOutFrames_ = 0;
    // Requests from the main thread.
    std::atomic<int64_t> seekTo_{-1};
    std::atomic<int64_t> fadeOutRequest_{0};
    std::atomic<bool> finished_{false};
};

}  // namespace platform
