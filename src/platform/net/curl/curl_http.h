#pragma once
// HTTP through libcurl's multi interface, moved on once a frame without waiting; names are looked
// up on curl's resolver threads, so no frame waits for the network.
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/net/http.h"

namespace platform {

namespace curlnet {
struct CurlTransfer;
}

struct CurlHttpOptions {
    bool loopbackOnly = false;  // headless runs and tests reach nothing but this machine
};

class CurlHttp final : public Http {
  public:
    CurlHttp(const Files& files, CurlHttpOptions options);
    ~CurlHttp() override;  // ends every transfer; nothing is delivered afterwards
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    Id send(HttpRequest request, HttpOwner owner, HttpCallback done) override;
    Id download(HttpRequest request, const std::string& relative, BaseDir base, HttpOwner owner,
                HttpCallback done) override;
    Id probe(const std::string& host, int port, int timeoutMs, HttpOwner owner,
             HttpProbeCallback done) override;
    bool probeNow(const std::string& host, int port, int timeoutMs) override;
    void cancel(Id id) override;
    size_t pending() const override;
    void update() override;

  private:
    using Transfer = std::unique_ptr<curlnet::CurlTransfer>;
    bool ready();
    Id start(Transfer transfer, bool ok);
    void end(curlnet::CurlTransfer& transfer);
    void deliver(Transfer transfer);

    const Files& files_;
    CurlHttpOptions options_;
    bool started_ = false, caByHash_ = false;
    void* multi_ = nullptr;  // the CURLM handle
    Id next_ = 1;
    std::map<Id, Transfer> active_;
    std::vector<Transfer> refused_;  // delivered on the next update, never from within the call
    std::deque<Transfer> ready_;
    bool updating_ = false;
};

}  // namespace platform
