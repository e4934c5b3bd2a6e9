// Writes the placeholder sounds the game and its tests play, so the repository holds no sound files
// of unknown origin. Usage: makesounds OUTDIR
//
// Each sound is computed sample by sample into 16-bit mono PCM and written as a plain WAV file: the
// same bytes every run. A file whose bytes would not change is left alone (its modification time
// too), and new files are written beside their target and renamed into place.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include "file_output.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Samples of `ms` milliseconds, each the value of `wave` at its time in seconds (-1..1).
std::vector<int16_t> render(double ms, const std::function<double(double)>& wave) {
    size_t n = static_cast<size_t>(std::llround(ms * kRate / 1000.0));
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        double v = std::clamp(wave(static_cast<double>(i) / kRate), -1.0, 1.0);
        out[i] = static_cast<int16_t>(std::lround(v * 32000));
    }
    return out;
}

// A short rise and fall at both ends, so a tone starts and stops without a click.
double envelope(double t, double length, double edge = 0.005) {
    return std::clamp(std::min(t, length - t) / edge, 0.0, 1.0);
}

std::vector<int16_t> beep(double ms, double hz) {
    double length = ms / 1000.0;
    return render(ms, [=](double t) { return 0.6 * envelope(t, length) * std::sin(2 * kPi * hz * t); });
}

// A sharp tick that dies away within a few milliseconds.
std::vector<int16_t> click() {
    return render(25, [](double t) { return 0.9 * std::exp(-t * 400) * std::sin(2 * kPi * 2000 * t); });
}

// Four seconds of a slow arpeggio, long enough to stand in for music.
std::vector<int16_t> tune() {
    const double notes[] = {261.63, 329.63, 392.00, 523.25, 392.00, 329.63, 293.66, 349.23};
    const double step = 0.5;
    return render(4000, [&](double t) {
        int i = std::min(static_cast<int>(t / step), 7);
        double local = t - i * step;
        double hz = notes[i];
        double tone = std::sin(2 * kPi * hz * t) + 0.3 * std::sin(2 * kPi * 2 * hz * t);
        return 0.4 * envelope(local, step, 0.02) * std::exp(-local * 2) * tone;
    });
}

// A deterministic white noise in -1..1 (a linear congruential generator), the same every run.
struct Noise {
    uint32_t state = 12345;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

// The game's effects are quiet and short: every one peaks at about a third of full scale.
constexpr double kQuiet = 0.3;

// A tone that starts at once and fades away; `hz1` glides the pitch there over the length.
std::vector<int16_t> blip(double ms, double hz, double hz1 = 0, double decay = 8) {
    double length = ms / 1000.0;
    if (hz1 <= 0) hz1 = hz;
    return render(ms, [=](double t) {
        // The phase of a linear glide: the integral of the frequency.
        double phase = 2 * kPi * (hz * t + (hz1 - hz) * t * t / (2 * length));
        return kQuiet * envelope(t, length) * std::exp(-t * decay) * std::sin(phase);
    });
}

// Notes one after another, each a blip of `ms`.
std::vector<int16_t> notes(std::initializer_list<double> pitches, double ms) {
    std::vector<int16_t> out;
    for (double hz : pitches) {
        auto one = blip(ms, hz, 0, 10);
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

// A burst of noise smoothed by a one-pole low-pass (`smooth` near 1 is duller), shaped by a rise
// over `attack` of the length and a fall over the rest, and brought to the quiet peak.
std::vector<int16_t> burst(double ms, double smooth, double attack = 0.05) {
    size_t n = static_cast<size_t>(std::llround(ms * kRate / 1000.0));
    Noise noise;
    double low = 0, peak = 1e-9;
    std::vector<double> raw(n);
    for (size_t i = 0; i < n; ++i) {
        low = smooth * low + (1 - smooth) * noise.next();
        double x = static_cast<double>(i) / static_cast<double>(n);
        double shape = x < attack ? x / attack : (1 - x) / (1 - attack);
        raw[i] = shape * shape * low;
        peak = std::max(peak, std::abs(raw[i]));
    }
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(std::lround(kQuiet * raw[i] / peak * 32000));
    return out;
}

std::vector<int16_t> join(std::initializer_list<std::vector<int16_t>> parts, double gapMs = 0) {
    std::vector<int16_t> out;
    auto gap = static_cast<size_t>(std::llround(gapMs * kRate / 1000.0));
    for (const auto& p : parts) {
        if (!out.empty()) out.insert(out.end(), gap, 0);
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// A small hand bell: inharmonic partials that ring out.
std::vector<int16_t> bell() {
    return render(900, [](double t) {
        double v = std::sin(2 * kPi * 1320 * t) * std::exp(-t * 4) +
                   0.5 * std::sin(2 * kPi * 1320 * 2.76 * t) * std::exp(-t * 7) +
                   0.25 * std::sin(2 * kPi * 1320 * 5.4 * t) * std::exp(-t * 11);
        return kQuiet * envelope(t, 0.9) * v / 1.75;
    });
}

// A frequency rounded so that it makes whole cycles in `seconds`, which lets a loop join itself
// without a click.
double looping(double hz, double seconds) { return std::round(hz * seconds) / seconds; }

// A soft pad of chords for a room, `seconds` long, that loops seamlessly: every partial and the
// slow swell complete whole cycles in the length. Chords are given as frequencies.
std::vector<int16_t> pad(double seconds, const std::vector<std::vector<double>>& chords, double level) {
    const double chordLength = seconds / static_cast<double>(chords.size());
    return render(seconds * 1000, [=](double t) {
        double v = 0;
        for (size_t i = 0; i < chords.size(); ++i) {
            // Each chord swells in and out over its share of the loop, overlapping its neighbours.
            double centre = (static_cast<double>(i) + 0.5) * chordLength;
            double d = std::remainder(t - centre, seconds);
            double weight = std::max(0.0, std::cos(kPi * d / (2 * chordLength)));
            if (weight <= 0) continue;
            for (double hz : chords[i]) {
                double f = looping(hz, seconds);
                v += weight * weight * (std::sin(2 * kPi * f * t) + 0.2 * std::sin(2 * kPi * 2 * f * t));
            }
        }
        double swell = 0.85 + 0.15 * std::sin(2 * kPi * t * 2 / seconds);
        return level * swell * v / 4;
    });
}

void put16(std::string& b, uint16_t v) { b += static_cast<char>(v & 255), b += static_cast<char>(v >> 8); }
void put32(std::string& b, uint32_t v) {
    put16(b, static_cast<uint16_t>(v & 0xffff));
    put16(b, static_cast<uint16_t>(v >> 16));
}

std::string wav(const std::vector<int16_t>& samples) {
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    std::string b = "RIFF";
    put32(b, 36 + data);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, kRate);
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, data);
    for (int16_t s : samples) put16(b, static_cast<uint16_t>(s));
    return b;
}

struct Writer {
    fs::path root;
    int failed = 0;

    void save(const std::string& relative, const std::string& bytes) {
        if (toolsupport::writeIfChanged(root / relative, bytes, "makesounds") == toolsupport::Outcome::Failed)
            ++failed;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).empty() || argv[1][0] == '-') {
        std::cerr << "usage: makesounds OUTDIR\n"
                     "  writes the placeholder sounds into OUTDIR/sounds and OUTDIR/streams\n";
        return 2;
    }
    Writer out{argv[1]};
    out.save("sounds/beep.wav", wav(beep(150, 880)));
    out.save("sounds/beepLow.wav", wav(beep(300, 440)));
    out.save("sounds/click.wav", wav(click()));
    out.save("sounds/tune.wav", wav(tune()));

    // What the framework plays, each under its own name.
    out.save("sounds/hudPressButton.wav", wav(blip(60, 1200, 0, 40)));
    out.save("sounds/hudBack.wav", wav(notes({880, 660}, 80)));
    out.save("sounds/hudTakePhoto.wav", wav(join({burst(40, 0.2, 0.02), burst(70, 0.4, 0.02)}, 50)));
    out.save("sounds/dialogueItemSelect.wav", wav(blip(90, 990, 0, 25)));
    out.save("sounds/inventoryOpen.wav", wav(blip(180, 400, 800, 6)));
    out.save("sounds/inventoryClose.wav", wav(blip(180, 800, 400, 6)));
    out.save("sounds/inventorySelectItem.wav", wav(blip(70, 1320, 0, 30)));
    out.save("sounds/inventoryChangePage.wav", wav(burst(160, 0.85, 0.4)));
    out.save("sounds/inventoryPickupItem.wav", wav(notes({660, 990}, 100)));
    out.save("sounds/photoAlbumOpen.wav", wav(notes({523.25, 659.25, 783.99}, 90)));
    out.save("sounds/photoAlbumClose.wav", wav(notes({783.99, 659.25, 523.25}, 90)));
    // The sample game's own effects.
    out.save("sounds/shopBell.wav", wav(bell()));
    out.save("sounds/lampSwitch.wav", wav(join({blip(15, 2400, 0, 200), burst(35, 0.95, 0.1)})));
    // Music: soft loops, one a room.
    out.save("streams/streetMusic.wav", wav(pad(8,
                                                {{220.00, 261.63, 329.63},
                                                 {174.61, 220.00, 261.63},
                                                 {196.00, 246.94, 293.66},
                                                 {164.81, 196.00, 246.94}},
                                                0.3)));
    out.save(
        "streams/atticMusic.wav",
        wav(pad(12, {{110.00, 164.81, 261.63}, {98.00, 146.83, 233.08}, {103.83, 155.56, 246.94}}, 0.3)));
    // The cellar's music follows its lamp: a low drone in the dark, a warmer one once it is lit.
    out.save("streams/cellarDarkMusic.wav",
             wav(pad(6, {{55.00, 82.41, 130.81}, {51.91, 77.78, 123.47}}, 0.3)));
    out.save("streams/cellarLitMusic.wav",
             wav(pad(6, {{130.81, 164.81, 196.00}, {146.83, 185.00, 220.00}}, 0.3)));
    return out.failed ? 1 : 0;
}
