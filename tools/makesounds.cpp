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
                     "  writes the placeholder sounds into OUTDIR/sounds\n";
        return 2;
    }
    Writer out{argv[1]};
    out.save("sounds/beep.wav", wav(beep(150, 880)));
    out.save("sounds/beepLow.wav", wav(beep(300, 440)));
    out.save("sounds/click.wav", wav(click()));
    out.save("sounds/tune.wav", wav(tune()));
    return out.failed ? 1 : 0;
}
