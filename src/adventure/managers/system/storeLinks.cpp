#include "adventure/managers/system/storeLinks.h"

#include <optional>

#include "adventure/utils.h"

namespace adventure::storeLinks {

namespace {

// A configured id as text (numbers count as their digits); nothing when it is missing or empty.
std::optional<std::string> appId(const nlohmann::json& appIds, const std::string& key) {
    const nlohmann::json& id = Utils::member(appIds, key);
    std::string text = id.is_number_integer() ? std::to_string(id.get<long long>()) : Utils::text(id);
    if (text.empty()) return std::nullopt;
    // Only the characters a URL never reads specially pass as they are: an id holding "/", "?" or
    // "#" stays one path segment or query value.
    return Utils::encodeUrlComponent(text);
}

}  // namespace

std::string appStoreLink(const std::string& platform, bool desktop, const std::string& store,
                         const nlohmann::json& appIds) {
    if (desktop) return store == "windows" ? kMakerWebSite : kMakerStorePage;
    if (platform == "ios") {
        auto id = appId(appIds, "ios");
        if (!id) id = appId(appIds, "apple");
        return id ? "https://apps.apple.com/app/id" + *id : kMakerWebSite;
    }
    if (platform == "android") {
        if (store == "google") {
            auto id = appId(appIds, "google");
            return id ? "https://play.google.com/store/apps/details?id=" + *id : kMakerWebSite;
        }
        if (store == "amazon") {
            auto id = appId(appIds, "amazon");
            return id ? "https://www.amazon.co.uk/dp/" + *id : kMakerWebSite;
        }
    }
    return kMakerWebSite;
}

}  // namespace adventure::storeLinks
