/*
 * Keeps one save slot's flags in a box and moves its whole contents out and in as base64 text
 * through the network callbacks. load has to fetch the box first: without one, flags read as null,
 * writes are dropped and save answers false. Flags are stored under keys that carry the current
 * branch. Export and import hand their outcome to the callback given to them.
 */
#include "adventure/saveSlot.h"

#include <cctype>

#include "adventure/base64.h"
#include "adventure/callbacks.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {

std::optional<std::string> encodeTransform(std::string_view text) { return base64Encode(text); }
std::optional<std::string> decodeTransform(std::string_view text) { return base64Decode(text); }

}  // namespace

SaveSlot::SaveSlot(int index, SlotServices services) : index_(index), services_(std::move(services)) {}

bool SaveSlot::exists(const platform::Files& files, int index) {
    return Utils::fileExists(files, "boxes/" + boxName(index) + ".box");
}

// Accepts a lone digit from 1 to kPlayerSlots, with space around it trimmed: " 1 " gives 1, while
// "0" and "10" give nothing.
std::optional<int> SaveSlot::parsePlayerIndex(std::string_view text) {
    std::string t = Utils::trimString(text);
    if (t.size() != 1 || t[0] < '1' || t[0] > '0' + kPlayerSlots) return std::nullopt;
    return t[0] - '0';
}

// On the branch "default" the flag coins is kept as {default}coins, so branches do not overwrite
// each other's values.
std::string SaveSlot::flagKey(const std::string& name) const {
    std::string branch = services_.branch ? services_.branch() : std::string("default");
    return "{" + branch + "}" + name;
}

void SaveSlot::load() {
    box_ = services_.loadBox ? services_.loadBox(boxName(index_)) : nullptr;
    if (!box_) return;
    json created = getFlag("saveSlot-creationTime");
    setFlag("saveSlot-creationTime", created.is_null() ? json(services_.now()) : created);
    setFlag("saveSlot-index", index_);
    box_->setSync(false);
}

bool SaveSlot::save() {
    if (!box_) return false;
    long long now = services_.now();
    setFlag("saveSlot-modifiedTime", now);
    json created = getFlag("saveSlot-creationTime");
    setFlag("saveSlot-creationTime", created.is_null() ? json(now) : created);
    setFlag("saveSlot-index", index_);
    return box_->save();
}

void SaveSlot::reset() {
    if (!box_) return;
    box_->clear();
    // Set after the clear, which would otherwise wipe it, and before the save, so that it is
    // stored.
    setFlag("saveSlot-justReset", true);
    box_->save();
}

void SaveSlot::setFlag(const std::string& name, const json& value) {
    if (box_) box_->set(flagKey(name), value);
}

// A value kept under the bare name is taken over at its first read: if {default}coins is null and
// coins holds 5, then 5 is copied to the branch's key and returned. Reading can therefore write to
// the box, though the method is const.
json SaveSlot::getFlag(const std::string& name) const {
    if (!box_) return {};
    std::string key = flagKey(name);
    json v = box_->get(key);
    if (!v.is_null()) return v;
    v = box_->get(name);
    if (!v.is_null()) box_->set(key, v);
    return v;
}

// After trimming, a code is 1 to 64 letters, digits, hyphens or underscores; any other reply gives
// nothing.
std::optional<std::string> SaveSlot::codeFromReply(const json& reply) {
    if (!reply.is_string()) return std::nullopt;
    std::string code = Utils::trimString(reply.get<std::string>());
    if (code.empty() || code.size() > 64) return std::nullopt;
    for (char c : code) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return std::nullopt;
    }
    return code;
}

void SaveSlot::exportSlot(Reply onDone) {
    if (!box_ || !Utils::truthy(Callbacks::Network_CheckForConnection())) return;
    std::string text = box_->encode(encodeTransform);
    Callbacks::Network_UploadSaveData(text, [onDone = std::move(onDone)](const json& reply) {
        if (!onDone) return;
        auto code = codeFromReply(reply);
        // A plain false is taken as an ordinary refusal and is not logged.
        if (!code && !(reply.is_boolean() && !reply.get<bool>())) {
            platform::debugLog("the save service answered no code");
        }
        onDone(code ? json(*code) : json(false));
    });
}

bool SaveSlot::installTransferText(const std::optional<std::string>& text) {
    return box_ && box_->decode(decodeTransform, text);
}

void SaveSlot::importSlot(const std::string& code, Reply onDone) {
    if (!Utils::truthy(Callbacks::Network_CheckForConnection())) return;
    // A waiting download does not keep the slot alive; if the slot is gone when the reply comes,
    // the import is refused.
    std::weak_ptr<SaveSlot> weak = weak_from_this();
    int index = index_;
    Callbacks::Network_DownloadSaveData(code, [weak, index, onDone = std::move(onDone)](const json& reply) {
        auto self = weak.lock();
        bool ok = self && reply.is_string() && self->installTransferText(reply.get<std::string>());
        if (ok) {
            Callbacks::Game_Load(index);
            // The text may come from another slot and carry its id and index, so both are written
            // again for this one, after the load and before the save.
            Callbacks::Game_SetFlag("id", boxName(index));
            Callbacks::Game_SetFlag("saveSlot-index", index);
            // The slot's picture was of the game it held before, and a picture taken now would be
            // of the menu: the slot shows none until it is saved in play.
            if (auto path = Callbacks::Game_GetSaveImagePath(index);
                path.is_string() && self->services_.files)
                Utils::removeFile(*self->services_.files, path.get<std::string>());
            Callbacks::Game_Save(true);
        } else {
            platform::debugLog("import of slot " + std::to_string(index) + " refused");
        }
        if (onDone) onDone(ok);
    });
}

}  // namespace adventure
