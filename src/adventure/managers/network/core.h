#pragma once
// The game's own requests. Until the transport arrives every request fails: the callback receives
// false on a later frame, as a failed request would.
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "adventure/managers/manager.h"
#include "platform/core/timers.h"

namespace adventure {

class Network : public Manager {
  public:
    using Reply = std::function<void(const nlohmann::json&)>;

    explicit Network(platform::Timers& timers) : Manager("network"), timers_(timers) {}
    ~Network() override;

    virtual nlohmann::json checkForConnection() const { return true; }
    virtual void uploadSaveData(const std::string& body, Reply callback);
    virtual void downloadSaveData(const std::string& code, Reply callback);

  protected:
    // Delivers `reply` to the callback on a later frame, as a finished request would.
    void replyLater(Reply callback, nlohmann::json reply);

  private:
    platform::Timers& timers_;
    std::set<platform::TimerId> pending_;
};

}  // namespace adventure
