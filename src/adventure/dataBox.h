#pragma once
// A named, persistent key-value box: a map kept in memory and written, when asked, as one JSON
// file "boxes/<name>.box" in the documents directory. Values are JSON; null means absent.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/files.h"

namespace adventure {

class DataBox {
  public:
    using json = nlohmann::json;
    using Transform = std::function<std::optional<std::string>(std::string_view)>;

    // Nothing bigger than this is installed by decode: a box holds flags, not media.
    static constexpr size_t kMaxDecodedSize = 1 << 20;

    // With a name, the box file is read at once.
    DataBox(const platform::Files& files, std::string id);

    const std::string& id() const { return id_; }

    // Replaces the contents by the box file. A missing file leaves the contents as they are. A file
    // that is not a JSON object is kept beside the box as "<name>.corrupt-<seconds>" so the data
    // can be recovered, and the contents start empty.
    void load();
    // Writes the whole box through a temporary file and a rename; answers success.
    bool save() const;

    void set(const std::string& key, const json& value);  // null removes the key
    json get(const std::string& key) const;               // null when absent
    bool hasValue(const std::string& key) const;

    // A text `other` names another key of the box whose value is compared instead.
    bool isValueHigher(const std::string& key, const json& other) const;
    bool isValueLower(const std::string& key, const json& other) const;
    bool isValueEqual(const std::string& key, const json& other) const;
    void setIfNew(const std::string& key, const json& value);
    void setIfHigher(const std::string& key, const json& value);
    void setIfLower(const std::string& key, const json& value);
    void increment(const std::string& key, std::optional<double> amount = {});
    void decrement(const std::string& key, std::optional<double> amount = {});
    void clear();
    const json& contents() const { return contents_; }

    // Whether the file would go to a device cloud backup; the desktop has none to tell.
    void setSync(bool enabled) { sync_ = enabled; }
    bool getSync() const { return sync_; }
    // The resolved path and the documents-relative path of the box file.
    std::pair<std::string, std::string> getFilename() const;

    std::string encode(const Transform& transform) const;
    // Installs text from elsewhere as the box file: transformed, at most kMaxDecodedSize, a JSON
    // object, and only then written. The contents in memory stay as they were.
    bool decode(const Transform& transform, const std::optional<std::string>& text) const;
    void destroy() { clear(); }

    std::string relativePath() const { return "boxes/" + id_ + ".box"; }
    // Where a damaged box file was kept by the latest load, if anywhere.
    const std::optional<std::string>& keptCorruptFile() const { return keptCorrupt_; }

  private:
    void keepCorruptFile();
    std::optional<double> comparand(const json& other) const;

    const platform::Files& files_;
    std::string id_;
    json contents_ = json::object();
    bool sync_ = true;
    std::optional<std::string> keptCorrupt_;
};

}  // namespace adventure
