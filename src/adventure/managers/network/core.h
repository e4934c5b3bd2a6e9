#pragma once
// The game's own requests: the connection probe, the save-transfer service, JSON documents and
// remote pictures. What the requests carry belongs to their callers; where they go comes from the
// configuration (see address.h), and nothing is sent to a service that is not configured.
//
// Every reply reaches its callback on a later frame, in the frame loop, and never once the manager
// is gone. A failed request, and a reply with an HTTP status outside 2xx, reach the save and JSON
// callbacks as false and the picture callback as null: an error page is neither a code, a slot
// nor a document.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "adventure/managers/manager.h"
#include "adventure/managers/network/laterCalls.h"
#include "platform/core/timers.h"
#include "platform/display/image.h"
#include "platform/net/http.h"

namespace platform {
class Runtime;
}

namespace adventure {

class Network : public Manager {
  public:
    using json = nlohmann::json;
    using Reply = std::function<void(const json&)>;
    using ImageReply = std::function<void(const std::shared_ptr<platform::ImageObject>&)>;
    // The probe holds the frame until it is answered, so it may not wait long.
    static constexpr int kProbeTimeoutMs = 2000;
    static constexpr int kDefaultProbePort = 80;

    // `settings` answers the configuration's `network` record at the moment of each request.
    Network(platform::Runtime& runtime, std::function<json()> settings);
    // Without a transport: every request fails on a later frame and the probe answers null.
    explicit Network(platform::Timers& timers);
    ~Network() override;

    // True when a TCP connection to the probe host could be made, false when not, null when no
    // probe host is configured (callers treat that as false). Waits for the answer.
    virtual json checkForConnection() const;
    // The text (a Base64 slot) is posted to "upload.php", form-encoded so that every character
    // survives the service's form decoding; the callback gets the reply body, the service's code.
    virtual void uploadSaveData(const std::string& body, Reply callback);
    // GET of "download.php?name=" and the code, its trailing white space removed, form-encoded;
    // the callback gets the reply body, the encoded slot.
    virtual void downloadSaveData(const std::string& code, Reply callback);
    // The callback gets the reply decoded as JSON, null when it is no JSON.
    virtual void downloadJSONData(const std::string& url, Reply callback);
    // The callback gets the picture, decoded from memory, as an image at 50, 50 of the stage for
    // the caller to place; null when it could not be had.
    virtual void downloadImage(const std::string& url, ImageReply callback);

    // A path under the configured base address `key` of the `network` record.
    std::optional<std::string> serviceAddress(const std::string& key, const std::string& path) const;

  protected:
    // Delivers `reply` to the callback on a later frame, as a finished request would.
    void replyLater(Reply callback, json reply);

  private:
    void send(platform::HttpRequest request, std::function<void(const platform::HttpResponse&)> done);

    platform::Runtime* runtime_ = nullptr;
    std::function<json()> settings_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the owner of every request
    LaterCalls later_;
    mutable std::set<std::string> reported_;  // misconfigured services, said once
};

}  // namespace adventure
