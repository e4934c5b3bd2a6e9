#include "adventure/managers/effects/core.h"

#include "adventure/utils.h"
#include "platform/app/runtime.h"
#include "platform/core/files.h"

namespace adventure {

std::string Effects::texturePath(const std::string& textureFileName) {
    if (textureFileName.find(kPath) != std::string::npos) return textureFileName;
    return kPath + textureFileName;
}

// Highlights ask for their effect again and again; one line per file is enough.
void Effects::reportOnce(const std::string& file, const std::string& line) {
    if (reported_.insert(file).second) platform::debugLog(line);
}

platform::ObjectPtr Effects::newEmitter(const std::string& name) {
    // The name comes from layout data: it picks a file inside the effects folder and nothing else.
    auto file = Utils::pathInside(kPath, name + ".json");
    if (!file) {
        platform::debugLog("effects: refused effect name '" + name + "'");
        return nullptr;
    }
    nlohmann::json params = Utils::readInJson(runtime_.files(), *file);
    if (!params.is_object()) {
        // Broken JSON has been reported by the reader; only a missing file or a non-record is said here.
        if (params.is_null() && !Utils::fileExists(runtime_.files(), *file, platform::BaseDir::Resource))
            reportOnce(*file, "effects: no effect file '" + *file + "'");
        else if (!params.is_null())
            reportOnce(*file, "effects: '" + *file + "' is not a JSON record");
        return nullptr;
    }
    auto texture = params.find("textureFileName");
    if (texture == params.end() || !texture->is_string()) {
        reportOnce(*file, "effects: '" + *file + "' names no textureFileName");
        return nullptr;
    }
    *texture = texturePath(texture->get<std::string>());
    return runtime_.display().newEmitter(nullptr, params, "");
}

}  // namespace adventure
