/*
 * Sends the game's web requests and turns the responses into simple callback values. Each request
 * first gets its address checked, either as a path under a configured service or as a full address
 * from the caller, and then goes through send(). A request that cannot start is answered through
 * later_, with the value that also stands for a failed response. The settings are read anew for
 * each service request and probe, so a changed configuration counts from the next call.
 */
#include "adventure/managers/network/core.h"

#include <cctype>
#include <span>

#include "adventure/managers/network/address.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;
using platform::HttpMethod;
using platform::HttpRequest;
using platform::HttpResponse;

namespace {

// Only statuses 200 to 299 count, and only if the transfer itself did not fail.
bool answered(const HttpResponse& r) { return !r.failed && r.status >= 200 && r.status <= 299; }

// isspace needs a value in the range of unsigned char; a negative char would be undefined
// behaviour.
std::string trimEnd(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

const platform::HttpHeaders kDownloadHeaders = {
    {"Content-Type", "application/x-www-form-urlencoded; charset=UTF-8"}, {"Accept-Language", "en-US"}};

}  // namespace

Network::Network(platform::Runtime& runtime, std::function<json()> settings)
    : Manager("network"), runtime_(&runtime), settings_(std::move(settings)), later_(runtime.timers()) {}

// Without a runtime there is no way to send, so runtime_ must stay null here: the requests then
// answer as failed and the connection check gives null.
Network::Network(platform::Timers& timers) : Manager("network"), later_(timers) {}

Network::~Network() = default;

std::optional<std::string> Network::serviceAddress(const std::string& key, const std::string& path) const {
    json settings = settings_ ? settings_() : json();
    auto address = netaddress::under(Utils::member(settings, key), path);
    // A missing key is silent, since the service is simply not configured. A refused one is logged
    // once per key, because insert reports true only the first time.
    if (!address && !Utils::member(settings, key).is_null() && reported_.insert(key).second)
        platform::debugLog("network: the configured " + key + " is no https address; nothing is sent to it");
    return address;
}

// Null means that nothing could be probed, for lack of a runtime or a host name. A port that is
// not an integer falls back to the default.
json Network::checkForConnection() const {
    json settings = settings_ ? settings_() : json();
    const json& host = Utils::member(settings, "probeHost");
    if (!runtime_ || !host.is_string() || host.get<std::string>().empty()) return {};
    const json& port = Utils::member(settings, "probePort");
    int p = port.is_number_integer() ? port.get<int>() : kDefaultProbePort;
    return runtime_->http().probeNow(host.get<std::string>(), p, kProbeTimeoutMs);
}

void Network::uploadSaveData(const std::string& body, Reply callback) {
    auto address = serviceAddress("saveService", "upload.php");
    if (!runtime_ || !address) return replyLater(std::move(callback), false);
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = *address;
    r.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept-Language", "en-US"}};
    r.body = Utils::encodeUrl(body);
    // The callback gets the response body as a string, or false on failure. An empty body from a
    // successful upload is still a string, so test for false and not for emptiness.
    send(std::move(r), [callback = std::move(callback)](const HttpResponse& reply) {
        if (callback) callback(answered(reply) ? json(reply.body) : json(false));
    });
}

void Network::downloadSaveData(const std::string& code, Reply callback) {
    auto address = serviceAddress("saveService", "download.php");
    if (!runtime_ || !address) return replyLater(std::move(callback), false);
    HttpRequest r;
    // White space after the code is dropped before encoding, so "AB12" followed by a line break
    // asks for "AB12". White space in front is kept.
    r.url = *address + "?name=" + Utils::encodeUrl(trimEnd(code));
    r.headers = kDownloadHeaders;
    send(std::move(r), [callback = std::move(callback)](const HttpResponse& reply) {
        if (callback) callback(answered(reply) ? json(reply.body) : json(false));
    });
}

void Network::downloadJSONData(const std::string& url, Reply callback) {
    auto address = netaddress::secure(url);
    if (!address) platform::debugLog("network: refused to fetch JSON from " + netaddress::redacted(url));
    if (!runtime_ || !address) return replyLater(std::move(callback), false);
    HttpRequest r;
    r.url = *address;
    r.headers = kDownloadHeaders;
    send(std::move(r), [callback = std::move(callback)](const HttpResponse& reply) {
        if (!callback) return;
        if (!answered(reply)) return callback(false);
        // The third argument turns exceptions off, so a malformed body gives a discarded value.
        // The callback then gets null, while false means that the download itself failed.
        json value = json::parse(reply.body, nullptr, false);
        callback(value.is_discarded() ? json() : value);
    });
}

void Network::downloadImage(const std::string& url, ImageReply callback) {
    auto address = netaddress::secure(url);
    if (!address) platform::debugLog("network: refused to fetch a picture from " + netaddress::redacted(url));
    if (!runtime_ || !address) {
        // A null picture is the failure answer here, so replyLater, which carries JSON, does not
        // fit.
        if (callback) later_.add([callback = std::move(callback)] { callback(nullptr); });
        return;
    }
    HttpRequest r;
    r.url = *address;
    auto* rt = runtime_;
    // This label goes along with the bytes to the decoder; it holds only scheme and host, as paths
    // may carry codes.
    std::string source = "a picture from " + netaddress::redacted(*address);
    send(std::move(r), [rt, source, callback = std::move(callback)](const HttpResponse& reply) {
        if (!callback) return;  // nobody to hand it to: not even decoded
        std::shared_ptr<platform::ImageObject> image;
        if (answered(reply)) {
            auto bytes = std::span(reinterpret_cast<const uint8_t*>(reply.body.data()), reply.body.size());
            image = rt->display().newImageFromBytes(nullptr, bytes, source);
            if (image) image->setPosition(50, 50);
        }
        callback(image);
    });
}

// Uses runtime_ without a check, so each caller has to rule out null first. An https request may
// only be redirected to https, while one to local http has no such limit.
void Network::send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    request.httpsRedirectsOnly = netaddress::https(request.url);
    runtime_->http().send(std::move(request), alive_, std::move(done));
}

// The callback is queued instead of called here, so the caller gets no answer while it is still
// inside its own request call. An empty callback queues nothing.
void Network::replyLater(Reply callback, json reply) {
    if (!callback) return;
    later_.add([callback = std::move(callback), reply = std::move(reply)] { callback(reply); });
}

}  // namespace adventure
