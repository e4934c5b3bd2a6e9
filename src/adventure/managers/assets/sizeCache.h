#pragma once
// The measured sizes of images, by the key the image element loads them under, so that an image
// is measured once. Read from the top of the resource folder; a development run on the simulator
// writes what it learnt to the top of the documents folder, for the game to ship.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/files.h"

namespace adventure {

class SizeCache {
  public:
    using json = nlohmann::json;
    static constexpr const char* kFile = "sizes.brantocache";

    // Replaces what is held by the resource folder's file. A missing file gives an empty cache;
    // one that is no JSON record gives an empty cache too, and says so once. Entries that are no
    // {width, height} of numbers are left out.
    void read(const platform::Files& files);
    // {width, height}, or null.
    json get(const std::string& key) const;
    void set(const std::string& key, double width, double height);
    // The whole cache into the documents folder, through a temporary file and a rename, so that a
    // failed or interrupted write leaves the earlier file whole. Answers whether it was written.
    bool write(const platform::Files& files) const;
    const json& all() const { return sizes_; }

  private:
    json sizes_ = json::object();
};

}  // namespace adventure
