/*
 * Keeps a JSON object in memory and moves it to and from a file only on request. Changes made
 * through set() and the methods built on it reach the disk only with save(), and load() swaps in
 * what the file holds. Comparisons and conditional setters read through get(), so an absent key
 * shows up as null and is handled there. encode() and decode() pass the JSON text through a
 * caller's transform; decode() writes the file without touching memory.
 */
#include "adventure/dataBox.h"

#include <chrono>

namespace adventure {

using json = nlohmann::json;

DataBox::DataBox(const platform::Files& files, std::string id) : files_(files), id_(std::move(id)) {
    if (!id_.empty()) load();
}

void DataBox::load() {
    keptCorrupt_.reset();
    auto text = files_.readText(relativePath(), platform::BaseDir::Documents);
    if (!text) return;
    json parsed = platform::parseJson(*text, relativePath());
    if (parsed.is_discarded() || !parsed.is_object()) {
        keepCorruptFile();
        contents_ = json::object();
        return;
    }
    contents_ = std::move(parsed);
}

void DataBox::keepCorruptFile() {
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::string base = "boxes/" + id_ + ".corrupt-" + std::to_string(seconds);
    std::string target = base;
    // Two damaged files within one second would share a name, so a counter is added until the name
    // is free: "a.corrupt-100", then "a.corrupt-100-1", then "a.corrupt-100-2".
    for (int n = 1; files_.exists(target, platform::BaseDir::Documents); ++n) {
        target = base + "-" + std::to_string(n);
    }
    if (files_.rename(relativePath(), target, platform::BaseDir::Documents)) {
        keptCorrupt_ = target;
        platform::debugLog("box " + id_ + " could not be read; kept as " + target);
    } else {
        platform::debugLog("box " + id_ + " could not be read nor moved aside");
    }
}

bool DataBox::save() const {
    bool ok = files_.writeAtomic(relativePath(), contents_.dump(), platform::BaseDir::Documents);
    if (!ok) platform::debugLog("box " + id_ + " could not be written");
    return ok;
}

void DataBox::set(const std::string& key, const json& value) {
    if (value.is_null()) {
        contents_.erase(key);
    } else {
        contents_[key] = value;
    }
}

json DataBox::get(const std::string& key) const {
    auto it = contents_.find(key);
    return it == contents_.end() ? json() : *it;
}

bool DataBox::hasValue(const std::string& key) const { return contents_.contains(key); }

std::optional<double> DataBox::comparand(const json& other) const {
    // The conditional yields a temporary in both cases, and binding it to a const reference keeps
    // it alive until the function returns.
    const json& v = other.is_string() ? get(other.get<std::string>()) : other;
    if (!v.is_number()) return std::nullopt;
    return v.get<double>();
}

bool DataBox::isValueHigher(const std::string& key, const json& other) const {
    json v = get(key);
    auto o = comparand(other);
    // Anything but two numbers answers false, so isValueHigher and isValueLower can both be false
    // for the same pair.
    return v.is_number() && o && v.get<double>() > *o;
}

bool DataBox::isValueLower(const std::string& key, const json& other) const {
    json v = get(key);
    auto o = comparand(other);
    return v.is_number() && o && v.get<double>() < *o;
}

bool DataBox::isValueEqual(const std::string& key, const json& other) const {
    json v = get(key);
    // Text is looked up as a key here too: comparing with "red" compares with the value stored
    // under "red", not with the word. Two absent keys do not count as equal, because null is ruled
    // out below.
    json o = other.is_string() ? get(other.get<std::string>()) : other;
    return !v.is_null() && v == o;
}

void DataBox::setIfNew(const std::string& key, const json& value) {
    if (!hasValue(key)) set(key, value);
}

void DataBox::setIfHigher(const std::string& key, const json& value) {
    json v = get(key);
    // An absent key takes the value whatever its type; after that only a strictly greater number
    // replaces a number.
    if (v.is_null() || (v.is_number() && value.is_number() && value.get<double>() > v.get<double>())) {
        set(key, value);
    }
}

void DataBox::setIfLower(const std::string& key, const json& value) {
    json v = get(key);
    if (v.is_null() || (v.is_number() && value.is_number() && value.get<double>() < v.get<double>())) {
        set(key, value);
    }
}

namespace {
// Keeps whole numbers whole in the file, so 1 + 1 is written as 2 and not 2.0.
json addNumbers(const json& a, double amount) {
    // The round trip through long long detects a whole amount: 1 plus 1 stays the integer 2, while
    // 1 plus 0.5 becomes 1.5.
    if (a.is_number_integer() && amount == static_cast<double>(static_cast<long long>(amount))) {
        return a.get<long long>() + static_cast<long long>(amount);
    }
    return a.get<double>() + amount;
}
}  // namespace

void DataBox::increment(const std::string& key, std::optional<double> amount) {
    // A missing key counts from 0, so incrementing it by 5 stores 5; a value that is no number is
    // left alone.
    if (!hasValue(key)) set(key, 0);
    json v = get(key);
    if (v.is_number()) set(key, addNumbers(v, amount.value_or(1)));
}

void DataBox::decrement(const std::string& key, std::optional<double> amount) {
    if (!hasValue(key)) set(key, 0);
    json v = get(key);
    if (v.is_number()) set(key, addNumbers(v, -amount.value_or(1)));
}

void DataBox::clear() { contents_ = json::object(); }

std::pair<std::string, std::string> DataBox::getFilename() const {
    auto full = files_.pathFor(relativePath(), platform::BaseDir::Documents);
    return {full ? full->string() : std::string(), relativePath()};
}

std::string DataBox::encode(const Transform& transform) const {
    auto out = transform(contents_.dump());
    return out.value_or(std::string());
}

// With the limit of 1048576 bytes, the first size check admits 349525 * 4 + 1024 = 1399124
// characters. The result is measured again after the transform, since its size is known only then.
bool DataBox::decode(const Transform& transform, const std::optional<std::string>& text) const {
    if (!text || text->empty()) return false;
    // The encoded form is a third larger than what it carries; refuse oversized input unread.
    if (text->size() > kMaxDecodedSize / 3 * 4 + 1024) return false;
    auto decoded = transform(*text);
    if (!decoded || decoded->empty() || decoded->size() > kMaxDecodedSize) return false;
    json parsed = json::parse(*decoded, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    // The decoded text is written as it came. Call load() to bring it into memory; a save() before
    // that would overwrite it with the old contents.
    return files_.writeAtomic(relativePath(), *decoded, platform::BaseDir::Documents);
}

}  // namespace adventure
