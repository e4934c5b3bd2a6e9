#pragma once
// One numbered save slot (0 = the front end's, 1 to 8 = the player's) holding every flag in its own
// box, under "{branch}name" keys so each branch keeps its own set.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "adventure/dataBox.h"
#include "platform/core/files.h"

namespace adventure {

// What a slot needs from around it.
struct SlotServices {
    const platform::Files* files = nullptr;
    std::function<std::string()> branch;                                  // current branch
    std::function<std::shared_ptr<DataBox>(const std::string&)> loadBox;  // null: no box
    std::function<long long()> now;                                       // seconds since the epoch
};

class SaveSlot : public std::enable_shared_from_this<SaveSlot> {
  public:
    using json = nlohmann::json;
    using Reply = std::function<void(const json&)>;
    static constexpr int kPlayerSlots = 8;

    SaveSlot(int index, SlotServices services);

    // Whether the box file of that slot exists.
    static bool exists(const platform::Files& files, int index);
    // A player slot index written as text ("saveslot", "slot.dat"): only a whole number 1 to 8,
    // optionally surrounded by white space; anything else is nothing.
    static std::optional<int> parsePlayerIndex(std::string_view text);
    static std::string boxName(int index) { return "slot-" + std::to_string(index); }

    // Reads a fresh box from storage; times and index are set in memory until the next save.
    void load();
    bool save();
    // Removes the flags of every branch, marks the slot just reset, and writes it.
    void reset();
    void destroy() { box_.reset(); }

    int getIndex() const { return index_; }
    json getCreationTime() const { return getFlag("saveSlot-creationTime"); }
    json getModifiedTime() const { return getFlag("saveSlot-modifiedTime"); }

    // Memory only; null removes the flag.
    void setFlag(const std::string& name, const json& value);
    // The branch's value (false included); else a value under the bare name, which is then also
    // kept under the branch's key; else null.
    json getFlag(const std::string& name) const;
    std::string flagKey(const std::string& name) const;
    const std::shared_ptr<DataBox>& box() const { return box_; }

    // Sends the slot as Base64 to the save-transfer service; onDone receives the service's code,
    // or false. A reply that does not look like a code is never passed on as one.
    void exportSlot(Reply onDone);
    // Fetches the slot by code and installs it; onDone receives true or false. A failed import
    // leaves the slot file and the current slot as they were.
    void importSlot(const std::string& code, Reply onDone);
    // The checks and the write of an import: Base64 of a JSON object, within the size cap.
    bool installTransferText(const std::optional<std::string>& text);
    // The code in an upload reply, when it has the shape of one.
    static std::optional<std::string> codeFromReply(const json& reply);

  private:
    int index_;
    SlotServices services_;
    std::shared_ptr<DataBox> box_;
};

}  // namespace adventure
