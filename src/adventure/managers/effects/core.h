#pragma once
// Particle emitters from effect files: "effects/<name>.json" in the content directory holds the
// engine's emitter parameters, with the particle image named relative to the effects folder.
#include <set>
#include <string>

#include "adventure/managers/manager.h"
#include "platform/display/object.h"

namespace platform {
class Runtime;
}

namespace adventure {

class Effects : public Manager {
  public:
    static constexpr const char* kPath = "game/content/effects/";
    explicit Effects(platform::Runtime& runtime) : Manager("effects"), runtime_(runtime) {}

    // A new running emitter on the stage (the caller moves it where it belongs and owns it); null
    // when the file is missing or not valid JSON, or the engine cannot build it. Nothing is
    // cached: every call reads the file again.
    platform::ObjectPtr newEmitter(const std::string& name);
    // The texture file as the engine is to load it: inside the effects folder unless it names
    // that folder already.
    static std::string texturePath(const std::string& textureFileName);

  private:
    void reportOnce(const std::string& file, const std::string& line);
    platform::Runtime& runtime_;
    std::set<std::string> reported_;
};

}  // namespace adventure
