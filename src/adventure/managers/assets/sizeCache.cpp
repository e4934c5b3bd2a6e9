/*
 * Keeps a JSON record of image sizes in memory, keyed by image. Reading fills it from the resource
 * folder, writing puts the whole record in the documents folder, so what one run writes is not
 * what `read` finds next. Lookups and updates in between touch memory alone.
 */
#include "adventure/managers/assets/sizeCache.h"

#include "adventure/utils.h"

namespace adventure {

namespace {
bool isSize(const nlohmann::json& entry) {
    return Utils::member(entry, "width").is_number() && Utils::member(entry, "height").is_number();
}
}  // namespace

void SizeCache::read(const platform::Files& files) {
    // Emptied before the early returns, so a missing or unusable file leaves no entries from an
    // earlier read.
    sizes_ = json::object();
    if (!files.exists(kFile, platform::BaseDir::Resource)) return;
    // Text that is no JSON at all has been reported by the reader.
    json stored = Utils::readInJson(files, kFile, platform::BaseDir::Resource);
    if (stored.is_null()) return;
    if (!stored.is_object()) {
        platform::debugLog(std::string("assets: ") + kFile +
                           " is not a JSON record; images are measured anew");
        return;
    }
    size_t dropped = 0;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        // Copies just the two numbers: an entry with width 10, height 20 and a further key is kept
        // as width 10, height 20.
        if (isSize(*it))
            sizes_[it.key()] = {{"width", (*it)["width"]}, {"height", (*it)["height"]}};
        else
            ++dropped;
    }
    if (dropped)
        platform::debugLog(std::string("assets: ") + kFile + ": " + std::to_string(dropped) +
                           " entries are no {width, height}; those images are measured anew");
}

nlohmann::json SizeCache::get(const std::string& key) const { return Utils::member(sizes_, key); }

void SizeCache::set(const std::string& key, double width, double height) {
    sizes_[key] = {{"width", width}, {"height", height}};
}

bool SizeCache::write(const platform::Files& files) const {
    bool written = Utils::writeOutJson(files, sizes_, kFile, platform::BaseDir::Documents);
    if (!written) platform::debugLog(std::string("assets: cannot write ") + kFile + " to the documents");
    return written;
}

}  // namespace adventure
