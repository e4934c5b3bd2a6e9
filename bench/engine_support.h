#pragma once
// The runtime the engine benchmarks measure: no window unless asked, quiet (the debug output
// would be timed along with the work), documents in a scratch folder of their own.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/runtime.h"

namespace benchsupport {

inline platform::RuntimeOptions runtimeOptions() {
    platform::RuntimeOptions o;
    o.headless = true;
    o.documents = std::filesystem::temp_directory_path() / "adventure-bench-docs";
    return o;
}

inline std::unique_ptr<platform::Runtime> makeRuntime(const platform::RuntimeOptions& o = runtimeOptions()) {
    setenv("ADVENTURE_QUIET", "1", 1);
    return platform::Runtime::create(o);
}

// A mix of what rooms hold: a third images, a third texts, a third shapes.
inline void populateRoom(platform::Runtime& rt, int count) {
    platform::Display& d = rt.display();
    platform::PixelBuffer pb{32, 32, std::vector<uint8_t>(32 * 32 * 4, 180), false};
    auto tex = rt.renderer().createTexture(pb);
    auto root = d.newGroup();
    for (int i = 0; i < count; ++i) {
        float x = static_cast<float>((i * 37) % 480), y = static_cast<float>((i * 53) % 320);
        switch (i % 3) {
            case 0:
                d.newImageFromTexture(root.get(), tex, 32, 32)->setPosition(x, y);
                break;
            case 1: {
                platform::TextOptions t;
                t.text = "Label " + std::to_string(i % 10);
                t.fontSize = 12;
                d.newText(root.get(), t)->setPosition(x, y);
                break;
            }
            default: {
                auto r = d.newRoundedRect(root.get(), x, y, 30, 20, 5);
                r->setFillColor({0.2f, 0.5f, 0.8f, 1});
                r->setStroke({1, 1, 1, 1}, 1);
            }
        }
    }
}

}  // namespace benchsupport
