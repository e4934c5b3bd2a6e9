/*
 * Builds a description of the machine from firmware identity files, uname and the locale. Each
 * source overwrites the DeviceInfo defaults only when it yields a usable value, so a failed read
 * leaves the default standing. Firmware text passes through a filter first, and locale names are
 * split into language and country, with the environment asked before the fallback.
 */
#include "platform/system/device_info.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace platform {

namespace {

std::string lower(std::string s) {
    // tolower is undefined for negative values, which bytes above 0x7f become where char is
    // signed; hence the cast.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A firmware string worth showing: printable, short, and not one of the fillers that boards ship.
std::optional<std::string> firmwareName(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    // Only the first line counts; an unreadable or empty file gives nullopt and the caller keeps
    // its default.
    if (!in || !std::getline(in, line)) return std::nullopt;
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    line.erase(line.begin(), std::find_if(line.begin(), line.end(), notSpace));
    // base() of the reverse iterator points just past the last non-space character, so this cuts
    // only the trailing blanks.
    line.erase(std::find_if(line.rbegin(), line.rend(), notSpace).base(), line.end());
    if (line.empty() || line.size() > 64) return std::nullopt;
    if (!std::all_of(line.begin(), line.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7f; }))
        return std::nullopt;
    static const char* const kFillers[] = {"to be filled",
                                           "default string",
                                           "system product name",
                                           "system manufacturer",
                                           "not specified",
                                           "not applicable",
                                           "o.e.m.",
                                           "oem",
                                           "none",
                                           "unknown",
                                           "type1productconfigid"};
    // Fillers match anywhere in the text and in either letter case, so "To Be Filled By O.E.M." is
    // dropped; the name returned keeps its own case.
    std::string l = lower(line);
    for (const char* filler : kFillers)
        if (l.find(filler) != std::string::npos) return std::nullopt;
    return line;
}

bool allAlpha(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
}

}  // namespace

std::optional<LocaleParts> parseLocale(const std::string& locale) {
    // Cuts off encoding and modifier: "en_GB.UTF-8" becomes "en_GB", which then splits into "en"
    // and "GB".
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
    size_t sep = name.find_first_of("_-");
    LocaleParts parts;
    parts.language = lower(name.substr(0, sep));
    if (!allAlpha(parts.language) || parts.language.size() < 2 || parts.language.size() > 3)
        return std::nullopt;
    if (sep != std::string::npos) {
        std::string country = name.substr(sep + 1);
        // A second part that is not two letters is ignored, not refused: "es-419" gives "es" with
        // no country.
        if (allAlpha(country) && country.size() == 2)
            for (char c : country)
                parts.country += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return parts;
}

DeviceInfo readDeviceInfo(const std::function<const char*(const char*)>& env,
                          const std::filesystem::path& dmi, const std::string& fallbackLocale) {
    DeviceInfo info;
    // The host name is the owner's label for the machine, not what it is: never the model.
    if (auto model = firmwareName(dmi / "product_name")) info.model = *model;
    if (auto vendor = firmwareName(dmi / "sys_vendor")) info.manufacturer = *vendor;
    utsname u{};
    if (uname(&u) == 0) {
        info.osName = u.sysname;
        info.osVersion = u.release;
        info.architecture = u.machine;
    }
    std::optional<LocaleParts> locale;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env(var);
        // An empty variable counts as unset, so the search goes on to the next name.
        if (!value || !*value) continue;
        // The first one set decides; one that names no language ("C") leaves it to the fallback.
        locale = parseLocale(value);
        break;
    }
    if (!locale) locale = parseLocale(fallbackLocale);
    if (locale) info.language = locale->language, info.country = locale->country;
    return info;
}

}  // namespace platform
