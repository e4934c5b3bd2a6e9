#pragma once
// What the engine says about the machine it runs on.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct DeviceInfo {
    std::string platform = "linux";
    bool desktop = true, mobile = false, tablet = false;
    std::string model = "Linux desktop";  // the DMI product name when the machine has a real one
    std::string manufacturer = "unknown";
    std::string osName, osVersion;  // uname: "Linux", "6.1.0-13-amd64"
    std::string architecture;       // uname: "x86_64", "aarch64"
    std::string language = "en";    // ISO 639 code, lower case
    std::string country;            // ISO 3166 code, upper case; "" when the locale names none
};

struct LocaleParts {
    std::string language, country;
};

// "en_GB.UTF-8", "pt_BR@euro", "de" -> language and country; nullopt for "", "C" and "POSIX".
std::optional<LocaleParts> parseLocale(const std::string& locale);

// Reads the machine: `env` looks up environment variables (LC_ALL, LC_MESSAGES, LANG, in that
// order, as the C library does for messages), `dmi` is the firmware's identity folder, and
// `fallbackLocale` (the desktop's preferred locale) counts when the environment names none.
DeviceInfo readDeviceInfo(const std::function<const char*(const char*)>& env,
                          const std::filesystem::path& dmi = "/sys/class/dmi/id",
                          const std::string& fallbackLocale = "");

}  // namespace platform
