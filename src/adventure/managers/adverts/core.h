#pragma once
// Cross-promotion adverts: the feed at "adverts/config.json" of the configured `advertServer`
// (the configuration's `network` record, see network/address.h), each advert picked at most once
// per installation ("seenAdverts.dat" in the documents folder) and never for a game its
// `blockedGames` names. Without a configured server nothing is fetched and no advert is offered.
//
// The manager adds no facade operation. The main menu asks `check`; the advert popup asks `show`
// and reads what is shown from `current` until it closes (`close`). Replies come on later frames.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "adventure/managers/manager.h"
#include "platform/core/files.h"
#include "platform/display/image.h"

namespace adventure {

class Game;

class Adverts : public Manager {
  public:
    using json = nlohmann::json;
    using Reply = std::function<void(const json&)>;
    using ImageReply = std::function<void(const std::shared_ptr<platform::ImageObject>&)>;
    static constexpr const char* kSeenFile = "seenAdverts.dat";

    // What the popup shows: the entry it picked and, once it has arrived, its picture (out of the
    // display tree, for the popup to place).
    struct Shown {
        json entry;
        std::shared_ptr<platform::ImageObject> picture;
        bool pictureFailed = false;
    };

    explicit Adverts(Game& game);
    ~Adverts() override;

    bool configured() const { return feedAddress().has_value(); }
    std::optional<std::string> feedAddress() const;
    // The address of an entry's picture; nothing for an `image` that is no plain file name.
    std::optional<std::string> pictureAddress(const json& entry) const;

    // The main menu's check: when the connection probe answers true, the feed is fetched and the
    // callback hears its first eligible entry, or null when none is. Marks nothing as seen; calls
    // nothing back without a connection or a server.
    void check(Reply onEligible);
    // The popup's turn: fetches the feed again (no probe). Its first eligible entry is marked seen
    // and "seenAdverts.dat" written before the picture is asked for; `onPicked` hears the entry,
    // or null when none is eligible (the file written all the same), and is not called when the
    // feed failed or lists no `active` adverts. `onPicture` then hears the picture or null.
    void show(Reply onPicked, ImageReply onPicture = {});
    const Shown& current() const { return shown_; }
    // The popup has closed: what it showed is dropped, and a picture still on its way is discarded.
    void close();

    // The position in the feed's `active` of the first entry that is not seen and does not block
    // `nickname`.
    static std::optional<size_t> firstEligible(const json& feed, const json& seen,
                                               const std::string& nickname);
    json readSeen() const;  // an object; empty when the file is missing or unreadable

  private:
    std::string nickname() const;

    Game& game_;
    Shown shown_;
    int generation_ = 0;  // which show a picture belongs to
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace adventure
