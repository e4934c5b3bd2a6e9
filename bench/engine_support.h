#pragma once
// The runtime the engine benchmarks measure: no window unless asked, quiet (the debug output
// would be timed along with the work), documents in a scratch folder of their own.
#include <cstdlib>
#include <filesystem>
#include <memory>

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

}  // namespace benchsupport
