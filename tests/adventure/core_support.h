#pragma once
// Doubles and fixtures for the core tests: temporary file roots, a headless game on its own
// resources and documents, and a recorder of trace lines and announcements.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "adventure/adventureEvent.h"
#include "adventure/game.h"
#include "platform/core/files.h"
#include "support/headless.h"

namespace coretest {

using nlohmann::json;
namespace fs = std::filesystem;

using testsupport::writeText;

inline std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// File roots of their own, removed afterwards.
struct TempFiles {
    fs::path root = testsupport::freshDir("core");
    platform::Files files{{root / "res", root / "docs", root / "tmp", root / "caches"}};
    ~TempFiles() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path docs() const { return root / "docs"; }
    fs::path res() const { return root / "res"; }
};

// The framework's managers with a scene manager that builds no scenes, for tests that steer the
// front-end mark themselves.
inline adventure::ManagerRegistry withoutScenes() {
    auto registry = adventure::coreManagerRegistry();
    registry.add("scene", [](adventure::Game&) { return std::make_unique<adventure::Manager>("scene"); });
    return registry;
}

// A headless engine with a resource folder holding the given configuration and game data.
struct GameWorld {
    testsupport::Headless engine;
    std::vector<std::string> lines;  // trace lines and announcements, in order
    platform::ListenerId recorder = 0;
    std::unique_ptr<adventure::Game> game;

    explicit GameWorld(const json& config = json::object(), const json& gameData = json::object())
        : engine(960, 640) {
        if (!config.is_null()) writeText(engine.resources / "game/config", config.dump());
        if (!gameData.is_null()) writeText(engine.resources / "game/content/data/game.dat", gameData.dump());
        recorder = adventure::listenToAdventureEvents(
            engine.rt->events(), [this](const adventure::AdventureEvent& e) {
                std::string line = "event " + e.type + "/" + e.phase;
                if (e.payload.contains("index")) line += " " + e.payload["index"].dump();
                if (e.payload.contains("key")) line += " " + e.payload["key"].get<std::string>();
                lines.push_back(line);
            });
    }
    ~GameWorld() {
        game.reset();
        if (engine.rt) engine.rt->events().removeListener(recorder);
        std::error_code ec;
        fs::remove_all(engine.resources, ec);
    }

    adventure::Game& start(adventure::GameOptions options = {}) {
        if (!options.trace) options.trace = [this](std::string_view l) { lines.emplace_back(l); };
        game = std::make_unique<adventure::Game>(*engine.rt, std::move(options));
        return *game;
    }
    adventure::Game& start(adventure::ManagerRegistry managers) {
        adventure::GameOptions options;
        options.managers = std::move(managers);
        return start(std::move(options));
    }
    platform::Runtime& rt() { return *engine.rt; }
    fs::path docs() const { return engine.documents; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.rt->step();
    }
    // Index of the first line equal to `line`, or -1.
    int indexOf(const std::string& line) const {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == line) return static_cast<int>(i);
        }
        return -1;
    }
    std::vector<std::string> linesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        }
        return out;
    }
    json box(int slot) const {
        auto file = docs() / "boxes" / ("slot-" + std::to_string(slot) + ".box");
        if (!fs::exists(file)) return nullptr;
        return json::parse(readText(file), nullptr, false);
    }
};

}  // namespace coretest
