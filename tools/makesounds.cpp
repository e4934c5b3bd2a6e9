// Writes the sounds the game and its tests play, so the repository holds no sound files of unknown
// origin: the placeholders made here, and those described in SOUNDDIR/**/*.json.
// Usage: makesounds OUTDIR [SOUNDDIR]
//
// Each sound is computed sample by sample into 16-bit mono PCM and written as a plain WAV file: the
// same bytes every run. A file whose bytes would not change is left alone (its modification time
// too), and new files are written beside their target and renamed into place. A description that
// cannot be made (bad JSON, an unknown wave) stops the tool before it writes anything, with a
// message naming the file and the entry.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "description.h"
#include "file_output.h"

namespace fs = std::filesystem;
using nlohmann::json;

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

// One cycle of a wave at `phase` (in cycles): the shapes a description can name.
enum class Wave { Sine, Square, Saw, Noise };

double waveAt(Wave wave, double phase) {
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Square:
            return p < 0.5 ? 1 : -1;
        case Wave::Saw:
            return 2 * p - 1;
        default:
            return std::sin(2 * kPi * phase);
    }
}

// A soft pad of chords that loops seamlessly over `seconds`: every partial and the slow swell
// complete whole cycles in the length, and the last chord fades into the first across the loop's
// end. Chords are given as frequencies; the value is unscaled.
std::function<double(double)> padWave(double seconds, const std::vector<std::vector<double>>& chords,
                                      Wave wave = Wave::Sine) {
    const double chordLength = seconds / static_cast<double>(chords.size());
    return [=](double t) {
        double v = 0;
        for (size_t i = 0; i < chords.size(); ++i) {
            // Each chord swells in and out over its share of the loop, overlapping its neighbours.
            double centre = (static_cast<double>(i) + 0.5) * chordLength;
            double d = std::remainder(t - centre, seconds);
            double weight = std::max(0.0, std::cos(kPi * d / (2 * chordLength)));
            if (weight <= 0) continue;
            for (double hz : chords[i]) {
                double f = looping(hz, seconds);
                v += weight * weight * (waveAt(wave, f * t) + 0.2 * waveAt(wave, 2 * f * t));
            }
        }
        double swell = 0.85 + 0.15 * std::sin(2 * kPi * t * 2 / seconds);
        return swell * v;
    };
}

std::vector<int16_t> pad(double seconds, const std::vector<std::vector<double>>& chords, double level) {
    auto wave = padWave(seconds, chords);
    return render(seconds * 1000, [=](double t) { return level * wave(t) / 4; });
}

// Samples of `ms` milliseconds of `wave`, scaled so that the loudest reaches `peak` (0..1).
std::vector<int16_t> normalised(double ms, const std::function<double(double)>& wave, double peak) {
    size_t n = static_cast<size_t>(std::llround(ms * kRate / 1000.0));
    std::vector<double> raw(n);
    double loudest = 1e-9;
    for (size_t i = 0; i < n; ++i)
        loudest = std::max(loudest, std::abs(raw[i] = wave(static_cast<double>(i) / kRate)));
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(raw[i] / loudest * peak, -1.0, 1.0) * 32000));
    return out;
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
    std::set<std::string> described;  // files a description makes, which the placeholders leave alone
    int failed = 0;

    void save(const std::string& relative, const std::string& bytes) {
        if (described.count(relative)) return;
        put(relative, bytes);
    }

    void put(const std::string& relative, const std::string& bytes) {
        if (toolsupport::writeIfChanged(root / relative, bytes, "makesounds") == toolsupport::Outcome::Failed)
            ++failed;
    }
};

// --- Described sounds ------------------------------------------------------------------------------

// A sound or a piece of music from a description, checked and ready to make.
struct Described {
    std::string output;  // "sounds/<file>" or "streams/<file>"
    std::string file, where;
    bool music = false;
    Wave wave = Wave::Sine;
    double ms = 0, volume = 0.3;
    bool glide = false, decay = false;
    std::vector<double> notes;
    std::vector<std::vector<double>> chords;
};

// Notes in turn, each its share of the length with soft edges, or one glide through them all.
// Noise is white, or darkened to about the note when one is given.
std::vector<int16_t> effect(const Described& d) {
    const double length = d.ms / 1000;
    const size_t count = std::max<size_t>(1, d.notes.size());
    const double share = length / static_cast<double>(count);
    Noise noise;
    double phase = 0, low = 0;
    return normalised(
        d.ms,
        [&, noise, phase, low](double t) mutable {
            double hz = d.notes.empty() ? 0 : d.notes[0], local = t, span = length;
            if (d.glide && d.notes.size() > 1) {
                double at = std::clamp(t / length, 0.0, 1.0) * static_cast<double>(d.notes.size() - 1);
                size_t k = std::min(d.notes.size() - 2, static_cast<size_t>(at));
                hz = d.notes[k] + (d.notes[k + 1] - d.notes[k]) * (at - static_cast<double>(k));
            } else if (!d.notes.empty()) {
                size_t k = std::min(count - 1, static_cast<size_t>(t / share));
                hz = d.notes[k], local = t - static_cast<double>(k) * share, span = share;
            }
            double v;
            if (d.wave == Wave::Noise) {
                double white = noise.next();
                double keep = hz > 0 ? std::exp(-2 * kPi * hz / kRate) : 0;
                v = low = keep * low + (1 - keep) * white;
            } else {
                v = waveAt(d.wave, phase);
                phase += hz / kRate;  // the phase runs on through a change of note: no click
            }
            double fade = d.decay ? std::exp(-4 * local / span) : 1;
            return v * fade * envelope(local, span, std::min(0.005, span / 4));
        },
        d.volume);
}

std::vector<int16_t> music(const Described& d) {
    // The loop is a whole number of samples long, and its partials complete whole cycles in it.
    double samples = std::round(d.ms * kRate / 1000.0);
    return normalised(d.ms, padWave(samples / kRate, d.chords, d.wave), d.volume);
}

class SoundReader {
  public:
    SoundReader(std::string file, std::vector<toolsupport::DescriptionError>& errors)
        : file_(std::move(file)), errors_(errors) {}

    void read(const json& doc, std::vector<Described>& out) {
        if (!doc.is_object())
            return fail("", "the description must be a JSON object with \"sounds\" and/or \"music\"");
        for (const char* list : {"sounds", "music"}) {
            auto it = doc.find(list);
            if (it == doc.end()) continue;
            if (!it->is_array()) {
                fail("", std::string("\"") + list + "\" must be a list");
                continue;
            }
            for (size_t i = 0; i < it->size(); ++i) entry((*it)[i], std::string(list) == "music", i, out);
        }
    }

  private:
    void fail(const std::string& where, const std::string& what) { errors_.push_back({file_, where, what}); }

    std::optional<double> number(const json& e, const char* key, double lowest, double highest,
                                 std::optional<double> otherwise, const std::string& where) {
        auto it = e.find(key);
        if (it == e.end()) {
            if (!otherwise) fail(where, std::string("needs \"") + key + "\"");
            return otherwise;
        }
        if (!it->is_number() || it->get<double>() < lowest || it->get<double>() > highest) {
            fail(where, std::string("\"") + key + "\" must be a number from " + shown(lowest) + " to " +
                            shown(highest) + ": " + it->dump());
            return std::nullopt;
        }
        return it->get<double>();
    }

    std::optional<bool> flag(const json& e, const char* key, const std::string& where) {
        auto it = e.find(key);
        if (it == e.end()) return false;
        if (!it->is_boolean()) {
            fail(where, std::string("\"") + key + "\" must be true or false: " + it->dump());
            return std::nullopt;
        }
        return it->get<bool>();
    }

    // Frequencies in Hz, each audible and below what the sample rate can carry.
    bool pitches(const json& v, const std::string& where, const char* key, std::vector<double>& out) {
        bool ok = v.is_array() && !v.empty() && std::all_of(v.begin(), v.end(), [](const json& n) {
                      return n.is_number() && n.get<double>() >= 20 && n.get<double>() <= kRate / 2.0;
                  });
        if (!ok) {
            fail(where, std::string("\"") + key + "\" must be a list of frequencies from 20 to " +
                            std::to_string(kRate / 2) + " Hz: " + v.dump());
            return false;
        }
        for (const auto& n : v) out.push_back(n.get<double>());
        return true;
    }

    static std::string shown(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

    void entry(const json& e, bool isMusic, size_t index, std::vector<Described>& out) {
        std::string where = std::string(isMusic ? "music " : "sound ") + std::to_string(index + 1);
        if (!e.is_object()) return fail(where, "an entry must be a JSON object");
        auto file = e.find("file");
        if (file == e.end() || !file->is_string()) return fail(where, "needs a \"file\" string");
        Described d;
        d.file = file_;
        d.music = isMusic;
        d.output = std::string(isMusic ? "streams/" : "sounds/") + file->get<std::string>();
        where += " (" + file->get<std::string>() + ")";
        d.where = where;
        if (auto bad = toolsupport::checkOutputPath(file->get<std::string>(), {".wav"}))
            return fail(where, *bad);
        bool ok = true;
        d.wave = Wave::Sine;
        if (auto w = e.find("wave"); w != e.end()) {
            const std::string name = w->is_string() ? w->get<std::string>() : "";
            if (name == "sine")
                d.wave = Wave::Sine;
            else if (name == "square")
                d.wave = Wave::Square;
            else if (name == "saw")
                d.wave = Wave::Saw;
            else if (name == "noise" && !isMusic)
                d.wave = Wave::Noise;
            else {
                fail(where, std::string("unknown wave ") + w->dump() + ": it must be " +
                                (isMusic ? "\"sine\", \"square\" or \"saw\""
                                         : "\"sine\", \"square\", \"saw\" or \"noise\""));
                ok = false;
            }
        }
        auto volume = number(e, "volume", 0, 1, isMusic ? 0.25 : 0.3, where);
        ok = ok && volume;
        d.volume = volume.value_or(0);
        if (isMusic) {
            auto seconds = number(e, "seconds", 0.5, 600, std::nullopt, where);
            ok = ok && seconds;
            d.ms = seconds.value_or(0) * 1000;
            auto chords = e.find("chords");
            if (chords == e.end() || !chords->is_array() || chords->empty()) {
                fail(where, "needs \"chords\": a list of chords, each a list of frequencies");
                ok = false;
            } else {
                for (const auto& chord : *chords) {
                    d.chords.emplace_back();
                    ok = pitches(chord, where, "chords", d.chords.back()) && ok;
                }
            }
        } else {
            auto ms = number(e, "ms", 1, 60000, std::nullopt, where);
            ok = ok && ms;
            d.ms = ms.value_or(0);
            auto notes = e.find("notes");
            if (notes != e.end())
                ok = pitches(*notes, where, "notes", d.notes) && ok;
            else if (d.wave != Wave::Noise) {
                fail(where, "needs \"notes\": the frequencies it plays");
                ok = false;
            }
            auto glide = flag(e, "glide", where), decay = flag(e, "decay", where);
            ok = ok && glide && decay;
            d.glide = glide.value_or(false), d.decay = decay.value_or(false);
        }
        if (ok) out.push_back(std::move(d));
    }

    std::string file_;
    std::vector<toolsupport::DescriptionError>& errors_;
};

}  // namespace

int main(int argc, char** argv) {
    auto usable = [](const char* arg) { return arg[0] != '\0' && arg[0] != '-'; };
    if (argc < 2 || argc > 3 || !usable(argv[1]) || (argc == 3 && !usable(argv[2]))) {
        std::cerr << "usage: makesounds OUTDIR [SOUNDDIR]\n"
                     "  writes the placeholder sounds, and those described in SOUNDDIR/**/*.json, into\n"
                     "  OUTDIR/sounds and OUTDIR/streams\n";
        return 2;
    }
    // The descriptions are read whole first: a broken one stops the build before anything is written.
    std::vector<Described> described;
    if (argc == 3) {
        std::vector<toolsupport::DescriptionError> errors;
        for (const auto& file : toolsupport::descriptionFiles(argv[2])) {
            std::string shown = file.generic_string();
            if (auto doc = toolsupport::readDescription(file, shown, errors))
                SoundReader(shown, errors).read(*doc, described);
        }
        std::map<std::string, const Described*> owners;
        for (const auto& d : described) {
            auto [it, fresh] = owners.emplace(d.output, &d);
            if (!fresh)
                errors.push_back({d.file, d.where,
                                  "makes " + d.output + ", which " + it->second->file + " (" +
                                      it->second->where + ") makes too"});
        }
        if (!errors.empty()) {
            for (const auto& e : errors) std::cerr << "makesounds: " << e.message() << "\n";
            std::cerr << "makesounds: " << errors.size() << (errors.size() == 1 ? " problem" : " problems")
                      << " in the sound descriptions under " << argv[2] << "; nothing was written\n";
            return 1;
        }
    }
    Writer out{argv[1], {}};
    for (const auto& d : described) out.described.insert(d.output);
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
    // The described sounds last: one of the same name as a placeholder takes its place.
    for (const auto& d : described) out.put(d.output, wav(d.music ? music(d) : effect(d)));
    if (argc == 3)
        std::cout << "makesounds: " << described.size() << " described sounds in " << argv[1] << "\n";
    return out.failed ? 1 : 0;
}
