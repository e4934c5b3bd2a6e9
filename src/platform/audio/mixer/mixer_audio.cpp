#include "platform/audio/mixer/mixer_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/audio/mixer/voice.h"
#include "platform/core/clock.h"

namespace platform {

namespace {

constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;

// SDL2_mixer keeps one device and one set of channels for the whole process, so only one engine at
// a time may own it; a second one runs silent rather than playing over the first one's channels.
std::atomic<bool> deviceTaken{false};

double clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }
int mixVolume(double v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }

}  // namespace

struct MixerAudio::Play {
    uint64_t id = 0;
    AudioHandle handle;
    Chunk chunk;
    int64_t length = 0;            // frames in one pass of the sound
    int loops = 0;                 // negative: forever
    int64_t pass = 0, offset = 0;  // the position: which pass, and frames into it
    int64_t played = 0;            // frames of playing time since the start
    int64_t limit = -1;            // the duration limit in played frames
    int64_t fadeOutEnd = -1;       // in played frames
    double stopAt = -1;            // engine milliseconds
    double last = 0;               // the engine time the position was last brought up to
    bool paused = false;
    std::function<void(const AudioCompletion&)> onComplete;
    std::unique_ptr<Voice> voice;

    bool reachedEnd() const {
        return length == 0 || (loops >= 0 && (pass > loops || (pass == loops && offset >= length)));
    }
};

MixerAudio::MixerAudio(const Clock& clock, const Files& files) : clock_(clock), files_(files) {
    volumes_.fill(1.0);
}

MixerAudio::~MixerAudio() { close(); }

void MixerAudio::report(const std::string& key, const std::string& line) {
    if (reported_.insert(key).second) debugLog(line);
}

bool MixerAudio::open() {
    if (state_ != State::Closed) return state_ == State::Open;
    state_ = State::Failed;
    if (deviceTaken.exchange(true)) {
        report("device", "audio: the audio device belongs to another engine in this process; sound is off");
        return false;
    }
    auto fail = [&](const std::string& what) {
        report("device", "audio: no audio device (" + what + ": " + SDL_GetError() + "); sound is off");
        deviceTaken = false;
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio");
    Mix_Init(MIX_INIT_OGG);
    // No format changes allowed: SDL converts to the device, and every chunk and voice can count on
    // signed 16-bit stereo at kFrequency.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("mixer");
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    frequency_ = freq > 0 ? freq : kFrequency;
    frameBytes_ = 2 * std::max(channels, 1);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(0);  // the mixer never picks a channel: this class always names one
    silentSamples_.assign(static_cast<size_t>(kBufferFrames) * frameBytes_, 0);
    silence_ = Mix_QuickLoad_RAW(silentSamples_.data(), static_cast<Uint32>(silentSamples_.size()));
    for (int c = 0; c < kChannels; ++c) Mix_Volume(c, mixVolume(volumes_[c]));
    Mix_MasterVolume(mixVolume(master_));
    state_ = State::Open;
    return true;
}

void MixerAudio::close() {
    if (state_ != State::Open) return;
    // Halting removes every voice from its channel under the mixer's lock; only then may they go.
    Mix_HaltChannel(-1);
    for (auto& play : channels_) play.reset();
    pending_.clear();  // nobody is left to hear of them: the frame loop is gone
    sources_.clear();
    if (silence_) Mix_FreeChunk(silence_);
    silence_ = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceTaken = false;
    state_ = State::Closed;
}

int64_t MixerAudio::framesFor(double ms) const {
    if (!std::isfinite(ms) || ms <= 0) return 0;
    return static_cast<int64_t>(std::llround(ms * frequency_ / 1000.0));
}

double MixerAudio::msFor(int64_t frames) const { return static_cast<double>(frames) * 1000.0 / frequency_; }

// --- Loading ------------------------------------------------------------------------------------

AudioHandle MixerAudio::loadSound(const std::string& file, const std::string& name, BaseDir base) {
    return load(file, name, base, false);
}

AudioHandle MixerAudio::loadStream(const std::string& file, const std::string& name, BaseDir base) {
    return load(file, name, base, true);
}

AudioHandle MixerAudio::load(const std::string& file, const std::string& name, BaseDir base, bool stream) {
    if (!open()) return {};
    auto path = files_.pathFor(file, base);
    std::error_code ec;
    if (!path) {
        report("path:" + file, "audio: refused \"" + file + "\": it leaves its folder");
        return {};
    }
    if (!std::filesystem::is_regular_file(*path, ec)) {
        report("missing:" + path->string(), "audio: missing " + path->string());
        return {};
    }
    Source source;
    source.name = name.empty() ? path->stem().string() : name;
    source.path = *path;
    source.stream = stream;
    if (stream) {
        // Only the header is read now; the samples are decoded when the stream is played.
        Mix_Music* music = Mix_LoadMUS(path->c_str());
        if (!music) {
            report("decode:" + path->string(),
                   "audio: cannot read " + path->string() + ": " + Mix_GetError());
            return {};
        }
        double seconds = Mix_MusicDuration(music);
        Mix_FreeMusic(music);
        source.durationMs = seconds > 0 ? seconds * 1000.0 : 0;
    } else {
        Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
        if (!chunk) {
            report("decode:" + path->string(),
                   "audio: cannot decode " + path->string() + ": " + Mix_GetError());
            return {};
        }
        source.chunk = Chunk(chunk, Mix_FreeChunk);
        source.durationMs = msFor(chunk->alen / frameBytes_);
    }
    AudioHandle handle{nextHandle_++};
    sources_.emplace(handle.id, std::move(source));
    return handle;
}

// A stream is decoded into a chunk when it is played, and its samples go when its last play ends.
// SDL2_mixer decodes incrementally only into its single music slot, and several streams must play
// at once; decoding here, on the main thread, keeps file reads and decoders off the audio thread and
// needs no worker. The price is one decode per play (a pause at the start of a long track) and the
// track's samples in memory while it plays.
MixerAudio::Chunk MixerAudio::samplesFor(Source& source) {
    if (!source.stream) return source.chunk;
    if (Chunk held = source.decoded.lock()) return held;
    Mix_Chunk* chunk = Mix_LoadWAV(source.path.c_str());
    if (!chunk) {
        report("decode:" + source.path.string(),
               "audio: cannot decode " + source.path.string() + ": " + Mix_GetError());
        return nullptr;
    }
    Chunk held(chunk, Mix_FreeChunk);
    source.decoded = held;
    source.durationMs = msFor(chunk->alen / frameBytes_);
    return held;
}

void MixerAudio::dispose(AudioHandle handle) {
    auto it = sources_.find(handle.id);
    if (it == sources_.end()) return;
    for (int c = 1; c <= kChannels; ++c)
        if (Play* p = active(c); p && p->handle == handle) end(c, false);
    sources_.erase(it);
}

std::string MixerAudio::name(AudioHandle handle) const {
    auto it = sources_.find(handle.id);
    return it == sources_.end() ? std::string() : it->second.name;
}

std::optional<double> MixerAudio::duration(AudioHandle handle) {
    auto it = sources_.find(handle.id);
    if (it == sources_.end()) return std::nullopt;
    return it->second.durationMs;
}

// --- Channels -----------------------------------------------------------------------------------

MixerAudio::Play* MixerAudio::active(int channel) const {
    if (channel < 1 || channel > kChannels) return nullptr;
    return channels_[channel - 1].get();
}

int MixerAudio::reserveChannels(int count) {
    reserved_ = std::clamp(count, 0, kChannels);
    return reserved_;
}

int MixerAudio::findFreeChannel() const {
    for (int c = reserved_ + 1; c <= kChannels; ++c)
        if (!active(c)) return c;
    return 0;
}

int MixerAudio::play(AudioHandle handle, AudioPlayOptions options) {
    if (!open()) return 0;
    auto it = sources_.find(handle.id);
    if (it == sources_.end()) return 0;
    int channel = options.channel == 0 ? findFreeChannel() : options.channel;
    if (channel < 1 || channel > kChannels) {
        if (options.channel != 0)
            report("channel:" + std::to_string(channel),
                   "audio: there is no channel " + std::to_string(channel));
        return 0;
    }
    Chunk chunk = samplesFor(it->second);
    if (!chunk) return 0;
    if (active(channel)) end(channel, false);

    auto play = std::make_unique<Play>();
    play->id = nextPlay_++;
    play->handle = handle;
    play->chunk = chunk;
    play->length = chunk->alen / frameBytes_;
    play->loops = options.loops < 0 ? -1 : options.loops;
    play->limit = options.durationMs >= 0 ? framesFor(options.durationMs) : -1;
    play->last = clock_.now();
    play->onComplete = std::move(options.onComplete);
    play->voice = std::make_unique<Voice>(chunk->abuf, chunk->alen, frameBytes_, play->loops,
                                          framesFor(options.fadeInMs));
    // The effect goes on before the play starts, so the voice hears every buffer of it; on an idle
    // channel the mixer keeps it until this play is halted.
    if (!Mix_RegisterEffect(channel - 1, Voice::effect, nullptr, play->voice.get())) {
        debugLog(std::string("audio: cannot play: ") + Mix_GetError());
        return 0;
    }
    if (Mix_PlayChannel(channel - 1, silence_, -1) < 0) {
        Mix_UnregisterEffect(channel - 1, Voice::effect);
        debugLog(std::string("audio: cannot play: ") + Mix_GetError());
        return 0;
    }
    channels_[channel - 1] = std::move(play);
    return channel;
}

void MixerAudio::advance(Play& p, double now) const {
    if (p.paused) {
        p.last = now;
        return;
    }
    auto at = [this](double ms) { return static_cast<int64_t>(std::llround(ms * frequency_ / 1000.0)); };
    int64_t delta = std::max<int64_t>(0, at(now) - at(p.last));
    p.last = now;
    if (delta == 0 || p.reachedEnd()) return;
    p.played += delta;
    p.offset += delta;
    while (p.length > 0 && p.offset >= p.length && (p.loops < 0 || p.pass < p.loops)) {
        int64_t passes = p.offset / p.length;
        if (p.loops >= 0) passes = std::min<int64_t>(passes, p.loops - p.pass);
        p.pass += passes;
        p.offset -= passes * p.length;
    }
    p.offset = std::min(p.offset, p.length);
}

void MixerAudio::end(int channel, bool completed) {
    std::unique_ptr<Play> play = std::move(channels_[channel - 1]);
    if (!play) return;
    Mix_HaltChannel(channel - 1);  // removes the voice under the mixer's lock
    pending_.push_back({{channel, play->handle, completed}, std::move(play->onComplete)});
}

void MixerAudio::update() {
    if (state_ == State::Open) {
        double now = clock_.now();
        for (int c = 1; c <= kChannels; ++c) {
            Play* p = active(c);
            if (!p) continue;
            advance(*p, now);
            bool ran = clock_.isVirtual() ? p->reachedEnd() : p->voice->finished();
            if (ran || (p->limit >= 0 && p->played >= p->limit))
                end(c, true);
            else if ((p->fadeOutEnd >= 0 && p->played >= p->fadeOutEnd) ||
                     (p->stopAt >= 0 && now + 1e-6 >= p->stopAt))
                end(c, false);
        }
    }
    // Those that end while these run are delivered next frame, so handlers that stop and start
    // sounds of each other cannot keep one frame going.
    std::vector<Pending> due;
    due.swap(pending_);
    for (auto& d : due)
        if (d.onComplete) d.onComplete(d.event);
}

int MixerAudio::pause(int channel) {
    Play* p = active(channel);
    if (!p || p->paused) return 0;
    advance(*p, clock_.now());
    p->paused = true;
    Mix_Pause(channel - 1);
    return 1;
}

int MixerAudio::resume(int channel) {
    Play* p = active(channel);
    if (!p || !p->paused) return 0;
    p->paused = false;
    p->last = clock_.now();
    Mix_Resume(channel - 1);
    return 1;
}

int MixerAudio::pauseAll() {
    int n = 0;
    for (int c = 1; c <= kChannels; ++c) n += pause(c);
    return n;
}

int MixerAudio::resumeAll() {
    int n = 0;
    for (int c = 1; c <= kChannels; ++c) n += resume(c);
    return n;
}

int MixerAudio::stop(int channel, double delayMs) {
    Play* p = active(channel);
    if (!p) return 0;
    if (std::isfinite(delayMs) && delayMs > 0) {
        double at = clock_.now() + delayMs;
        p->stopAt = p->stopAt >= 0 ? std::min(p->stopAt, at) : at;
    } else {
        end(channel, false);
    }
    return 1;
}

int MixerAudio::stopAll() {
    int n = 0;
    for (int c = 1; c <= kChannels; ++c) n += stop(c, 0);
    return n;
}

int MixerAudio::fadeOut(int channel, double ms) {
    Play* p = active(channel);
    if (!p) return 0;
    int64_t frames = framesFor(ms);
    if (frames <= 0) return stop(channel, 0);
    if (p->fadeOutEnd >= 0) return 1;  // the first fade runs its course
    advance(*p, clock_.now());
    p->fadeOutEnd = p->played + frames;
    p->voice->fadeOut(frames);
    return 1;
}

bool MixerAudio::seek(int channel, double ms) {
    Play* p = active(channel);
    if (!p) return false;
    advance(*p, clock_.now());
    p->offset = std::clamp<int64_t>(framesFor(ms), 0, p->length);
    p->voice->seek(p->offset);
    return true;
}

bool MixerAudio::seek(AudioHandle handle, double ms) {
    bool any = false;
    for (int c = 1; c <= kChannels; ++c)
        if (Play* p = active(c); p && p->handle == handle) any = seek(c, ms) || any;
    return any;
}

int MixerAudio::seekAll(double ms) {
    int n = 0;
    for (int c = 1; c <= kChannels; ++c) n += seek(c, ms) ? 1 : 0;
    return n;
}

std::optional<double> MixerAudio::position(int channel) const {
    Play* p = active(channel);
    if (!p) return std::nullopt;
    return msFor(p->offset);
}

// --- Queries ------------------------------------------------------------------------------------

bool MixerAudio::isPlaying(int channel) const {
    Play* p = active(channel);
    return p && !p->paused;
}

bool MixerAudio::isPaused(int channel) const {
    Play* p = active(channel);
    return p && p->paused;
}

bool MixerAudio::isPlaying(AudioHandle handle) const {
    for (int c = 1; c <= kChannels; ++c)
        if (Play* p = active(c); p && p->handle == handle && !p->paused) return true;
    return false;
}

bool MixerAudio::isPaused(AudioHandle handle) const {
    for (int c = 1; c <= kChannels; ++c)
        if (Play* p = active(c); p && p->handle == handle && p->paused) return true;
    return false;
}

AudioHandle MixerAudio::handleOn(int channel) const {
    Play* p = active(channel);
    return p ? p->handle : AudioHandle{};
}

std::vector<AudioChannelState> MixerAudio::activeChannels() const {
    std::vector<AudioChannelState> out;
    for (int c = 1; c <= kChannels; ++c)
        if (Play* p = active(c)) out.push_back({c, p->handle, name(p->handle), p->paused});
    return out;
}

// --- Volumes ------------------------------------------------------------------------------------

void MixerAudio::setVolume(int channel, double volume) {
    if (channel < 1 || channel > kChannels) return;
    volumes_[channel - 1] = clamp01(volume);
    if (state_ == State::Open) Mix_Volume(channel - 1, mixVolume(volume));
}

double MixerAudio::volume(int channel) const {
    if (channel < 1 || channel > kChannels) return 0;
    return volumes_[channel - 1];
}

void MixerAudio::setMasterVolume(double volume) {
    master_ = clamp01(volume);
    if (state_ == State::Open) Mix_MasterVolume(mixVolume(volume));
}

}  // namespace platform
