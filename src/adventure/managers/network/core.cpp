#include "adventure/managers/network/core.h"

namespace adventure {

Network::~Network() {
    for (auto id : pending_) timers_.cancel(id);
}

void Network::uploadSaveData(const std::string&, Reply callback) { replyLater(std::move(callback), false); }

void Network::downloadSaveData(const std::string&, Reply callback) { replyLater(std::move(callback), false); }

void Network::replyLater(Reply callback, nlohmann::json reply) {
    if (!callback) return;
    auto id = std::make_shared<platform::TimerId>(0);
    *id = timers_.performWithDelay(
        0, [this, id, callback = std::move(callback), reply = std::move(reply)](const platform::TimerEvent&) {
            pending_.erase(*id);
            callback(reply);
        });
    pending_.insert(*id);
}

}  // namespace adventure
