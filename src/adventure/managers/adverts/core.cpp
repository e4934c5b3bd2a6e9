/*
 * Picks a cross-promotion advert from a downloaded feed and remembers which ones have been shown.
 * Both `check` and `show` download the feed, read the seen record when the reply arrives and let
 * `firstEligible` choose, but only `show` records its choice and goes on to fetch a picture.
 * Replies arrive later, so each callback first tests `alive_`, and those of `show` also compare
 * `generation_`, which `close` raises. A reply that fails these tests changes nothing in the
 * manager.
 */
#include "adventure/managers/adverts/core.h"

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/network/address.h"
#include "adventure/utils.h"
#include "platform/display/group.h"

namespace adventure {

using json = nlohmann::json;

namespace {

// The feed's list of adverts, or null when `active` is not an array, so callers can tell an
// unusable feed from an empty list. The result refers into `feed` or to the static null and must
// not outlive the feed.
const json& activeOf(const json& feed) {
    static const json none;
    const json& active = Utils::member(feed, "active");
    return active.is_array() ? active : none;
}

// Names are compared whole and case-sensitively. A `blockedGames` that is no array blocks nothing,
// and items that are not strings are skipped.
bool blocks(const json& entry, const std::string& nickname) {
    const json& blocked = Utils::member(entry, "blockedGames");
    if (!blocked.is_array()) return false;
    for (const auto& game : blocked) {
        if (game.is_string() && game.get<std::string>() == nickname) return true;
    }
    return false;
}

}  // namespace

Adverts::Adverts(Game& game) : Manager("adverts"), game_(game) {}

Adverts::~Adverts() { close(); }

std::optional<std::string> Adverts::feedAddress() const {
    const json& server = Utils::member(Utils::member(game_.getConfig().game(), "network"), "advertServer");
    return netaddress::under(server, "adverts/config.json");
}

// The name has to be a single path component: "a/b.png" is refused even though it stays inside the
// folder.
std::optional<std::string> Adverts::pictureAddress(const json& entry) const {
    const json& image = Utils::member(entry, "image");
    if (!image.is_string()) return std::nullopt;
    const std::string& name = image.get<std::string>();
    // One file name of the adverts folder: no folder of its own, nothing to climb out with.
    if (!Utils::pathInside("adverts", name) || name.find('/') != std::string::npos) return std::nullopt;
    const json& server = Utils::member(Utils::member(game_.getConfig().game(), "network"), "advertServer");
    return netaddress::under(server, "adverts/" + Utils::encodeUrlComponent(name));
}

std::string Adverts::nickname() const {
    const json& n = Utils::member(game_.getConfig().game(), "nickname");
    return n.is_string() ? n.get<std::string>() : std::string();
}

// Feed order decides. With entries a, b, c, where a is seen and b blocks the nickname, the result
// is 2.
std::optional<size_t> Adverts::firstEligible(const json& feed, const json& seen,
                                             const std::string& nickname) {
    const json& active = activeOf(feed);
    for (size_t i = 0; i < active.size(); ++i) {
        const json& id = Utils::member(active[i], "id");
        if (!id.is_string()) continue;  // an entry that cannot be recorded as seen is never shown
        // Only the boolean true counts as seen; another value stored under the id, such as 1,
        // leaves the advert eligible.
        if (Utils::member(seen, id.get<std::string>()) == json(true)) continue;
        if (!blocks(active[i], nickname)) return i;
    }
    return std::nullopt;
}

// Anything but an object is replaced by an empty one, because `show` stores ids as keys and that
// would throw on an array.
json Adverts::readSeen() const {
    json seen = Utils::readInJson(game_.files(), kSeenFile, platform::BaseDir::Documents);
    return seen.is_object() ? seen : json::object();
}

void Adverts::check(Reply onEligible) {
    auto address = feedAddress();
    if (!address || !Utils::truthy(Callbacks::Network_CheckForConnection())) return;
    std::weak_ptr<int> alive = alive_;
    Callbacks::Network_DownloadJSONData(*address,
                                        [this, alive, onEligible = std::move(onEligible)](const json& feed) {
                                            if (alive.expired() || !onEligible || activeOf(feed).is_null())
                                                return;
                                            // The seen record is read now rather than when the
                                            // download began, so an advert marked in the meantime
                                            // is passed over.
                                            auto at = firstEligible(feed, readSeen(), nickname());
                                            onEligible(at ? activeOf(feed)[*at] : json());
                                        });
}

void Adverts::show(Reply onPicked, ImageReply onPicture) {
    auto address = feedAddress();
    if (!address) return;
    // Drops the previous advert and raises the generation, so replies to an earlier `show` are
    // ignored. The number is copied only afterwards, or this request would count as stale itself.
    close();
    int generation = generation_;
    std::weak_ptr<int> alive = alive_;
    Callbacks::Network_DownloadJSONData(*address, [this, alive, generation, onPicked = std::move(onPicked),
                                                   onPicture = std::move(onPicture)](const json& feed) {
        if (alive.expired() || generation != generation_ || activeOf(feed).is_null()) return;
        json seen = readSeen();
        auto at = firstEligible(feed, seen, nickname());
        json entry = at ? activeOf(feed)[*at] : json();
        // `firstEligible` returns only entries whose id is a string, so this conversion cannot
        // fail.
        if (at) seen[entry["id"].get<std::string>()] = true;
        // A failed write is only logged: the popup still gets its advert, but the file does not
        // record it as seen.
        if (!Utils::writeOutJson(game_.files(), seen, kSeenFile, platform::BaseDir::Documents))
            platform::debugLog("adverts: cannot write " + std::string(kSeenFile));
        shown_.entry = entry;
        if (onPicked) onPicked(entry);
        // `onPicked` may have closed the popup or started another `show`; either changes the
        // generation, and then no picture is requested.
        if (!at || generation != generation_) return;
        auto picture = pictureAddress(entry);
        auto arrived = [this, alive, generation,
                        onPicture](const std::shared_ptr<platform::ImageObject>& image) {
            if (alive.expired() || generation != generation_) {
                if (image) image->removeSelf();  // the popup has closed: nobody shows it
                return;
            }
            // Out of the tree but not removed: a removed object can never be placed again.
            if (image && image->parent()) image->parent()->detach(image.get());
            shown_.picture = image;
            // Tells a failed picture from one still on its way, since `picture` is null in both
            // cases.
            shown_.pictureFailed = !image;
            if (onPicture) onPicture(image);
        };
        if (!picture) {
            platform::debugLog("adverts: the advert has no usable image");
            return arrived(nullptr);
        }
        Callbacks::Network_DownloadImage(*picture, arrived);
    });
}

// Also run by the destructor and at the start of each `show`, so it has to work when nothing is
// shown.
void Adverts::close() {
    ++generation_;
    if (shown_.picture) shown_.picture->removeSelf();
    shown_ = {};
}

}  // namespace adventure
