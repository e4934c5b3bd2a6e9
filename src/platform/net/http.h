#pragma once
// The engine's HTTP. Requests run in the background; each reply is delivered once, on the main
// thread, in a later frame (the runtime calls update() once a frame), and never from within the
// call that started it. Only http and https are spoken, for the request and for every redirect, and
// TLS is always verified. A request belongs to an owner: once the owner is gone, or the request is
// cancelled, its transfer ends and nothing is delivered.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/files.h"

namespace platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;             // a POST without "Content-Type" is sent as form data
    std::string body;                // sent with a POST
    size_t maxReplyBytes = 4 << 20;  // a longer reply fails, it is never cut short as a success
    int connectTimeoutMs = 10'000;   // values below 1 take these defaults
    int timeoutMs = 30'000;
    int maxRedirects = 5;             // 0 follows none; never more than 10
    bool httpsRedirectsOnly = false;  // a redirect to anything but https fails the request
};

struct HttpResponse {
    // A transport error, a refusal, a time-out, a reply over the size cap, or a download that got no
    // 2xx reply. Any other HTTP status is a reply like any other.
    bool failed = false;
    int status = 0;              // 0 when no reply came
    HttpHeaders headers;         // of the last reply, in their order
    std::string body;            // empty when failed, and for downloads
    std::string error;           // why it failed
    std::string url;             // where the reply came from, after redirects
    std::filesystem::path file;  // a download's file, in place

    // The first header of that name, compared without case.
    std::optional<std::string> header(std::string_view name) const;
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpProbeCallback = std::function<void(bool reachable)>;
// The object a request belongs to. An empty owner (never bound) leaves the request to its handle:
// it is delivered unless cancelled.
using HttpOwner = std::weak_ptr<const void>;

class Http {
  public:
    using Id = uint64_t;  // never 0
    virtual ~Http() = default;

    virtual Id send(HttpRequest request, HttpOwner owner, HttpCallback done) = 0;
    // A GET (or POST) whose body is written to `relative` inside `base` (documents, temporary or
    // caches), through a temporary file renamed into place on success; nothing is left on failure.
    // A path outside its folder is refused.
    virtual Id download(HttpRequest request, const std::string& relative, BaseDir base, HttpOwner owner,
                        HttpCallback done) = 0;
    // Whether a TCP connection to host:port can be made within the time-out.
    virtual Id probe(const std::string& host, int port, int timeoutMs, HttpOwner owner,
                     HttpProbeCallback done) = 0;
    // The same question answered at once: the caller, and with it the frame, waits until the
    // connection is made, refused or timed out. For the few callers that cannot go on without it.
    virtual bool probeNow(const std::string& host, int port, int timeoutMs) = 0;
    // Ends the transfer; nothing is delivered for it. Unknown or delivered ids are ignored.
    virtual void cancel(Id id) = 0;
    // Requests neither delivered nor dropped yet.
    virtual size_t pending() const = 0;
    // Moves transfers on without waiting and delivers what has finished.
    virtual void update() = 0;
};

}  // namespace platform
