#pragma once
// The link to the game's page on the store it was built for, as shared posts carry it. The app ids
// come from the configuration and are escaped into the link, so no id can change where it points.
#include <nlohmann/json.hpp>
#include <string>

namespace adventure::storeLinks {

// The maker's own pages, used wherever no store page applies.
inline constexpr const char* kMakerWebSite = "https://www.example.com/";
inline constexpr const char* kMakerStorePage = "https://www.example.com/store/";

// `platform` is a platform identifier ("ios", "android", "win32", "linux" ...), `desktop` whether it
// is a desktop, `store` the target app store and `appIds` the configured map store -> app id.
std::string appStoreLink(const std::string& platform, bool desktop, const std::string& store,
                         const nlohmann::json& appIds);

}  // namespace adventure::storeLinks
