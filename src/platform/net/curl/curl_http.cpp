/*
 * Moves each asynchronous request through three stages. A transfer that libcurl accepts waits in
 * active_, one that could not start waits in refused_, and update() passes both through ready_ to
 * their callbacks. Starting a request therefore returns an id without calling back, even on
 * failure. Callbacks run inside update() and may start or cancel requests, so a transfer leaves
 * its container before its callback is called. The blocking probe is the exception: it bypasses
 * these containers and answers directly.
 */
#include "platform/net/curl/curl_http.h"

#include <curl/curl.h>

#include <cctype>
#include <filesystem>

#include "platform/net/curl/curl_transfer.h"
#include "platform/net/curl/url_policy.h"

namespace platform {

using curlnet::CurlTransfer;
using curlnet::TransferKind;

namespace {

CURLM* multiOf(void* m) { return static_cast<CURLM*>(m); }

// An empty owner handle also reports itself expired, so `owned` is tested first; otherwise a
// request sent without an owner would be dropped at once.
bool gone(const CurlTransfer& t) { return t.cancelled || (t.owned && t.owner.expired()); }

// Whether libcurl's default certificate folder holds certificates under their subject hashes, so
// that the TLS library can look up the one it needs instead of reading the whole bundle, which
// takes tens of milliseconds of the frame that opens the first secure connection.
bool hashedCaFolder() {
    CURL* probe = curl_easy_init();
    if (!probe) return false;
    char* folder = nullptr;
    bool hashed = false;
    if (curl_easy_getinfo(probe, CURLINFO_CAPATH, &folder) == CURLE_OK && folder) {
        std::error_code ec;
        // A missing or unreadable folder sets `ec` and ends the loop with the answer false. The
        // first matching name ends it too, so a large folder is seldom read through.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end && !hashed;
             it.increment(ec)) {
            std::string name = it->path().filename().string();
            // Matches names such as "0a1b2c3d.0": ten characters, eight lower-case hex digits, a
            // dot, one digit. The first character outside the hex set must be the dot at index 8.
            hashed = name.size() == 10 && name[8] == '.' &&
                     std::isdigit(static_cast<unsigned char>(name[9])) &&
                     name.find_first_not_of("0123456789abcdef") == 8;
        }
    }
    curl_easy_cleanup(probe);
    return hashed;
}

}  // namespace

CurlHttp::CurlHttp(const Files& files, CurlHttpOptions options) : files_(files), options_(options) {}

// The order matters: easy handles leave the multi handle and are freed before it is cleaned up,
// and libcurl's global state goes last.
CurlHttp::~CurlHttp() {
    for (auto& [id, t] : active_) end(*t);
    active_.clear();
    refused_.clear();
    ready_.clear();
    if (multi_) curl_multi_cleanup(multiOf(multi_));
    if (started_) curl_global_cleanup();
}

// libcurl and its TLS library start on the first request, so that a run without one pays nothing.
bool CurlHttp::ready() {
    if (started_) return multi_ != nullptr;
    // Set before the outcome is known, so a failed start is not retried; later calls just answer
    // from multi_.
    started_ = true;
    curl_global_init(CURL_GLOBAL_DEFAULT);  // counted: each has its cleanup in the destructor
    multi_ = curl_multi_init();
    if (!multi_) debugLog("http: cannot start libcurl; every request will fail");
    caByHash_ = hashedCaFolder();
    if (!(curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS))
        debugLog("http: this libcurl looks names up on the main thread; a slow lookup stalls a frame");
    return multi_ != nullptr;
}

Http::Id CurlHttp::start(Transfer t, bool ok) {
    // Read now, because the transfer is moved away before the id is returned.
    Id id = t->id;
    if (ok && curl_multi_add_handle(multiOf(multi_), t->easy) == CURLM_OK) {
        active_.emplace(id, std::move(t));
        return id;
    }
    // Keeps the precise reason a setup step gave. The general one covers libcurl not starting or
    // the multi handle turning the transfer down.
    if (!t->response.failed) t->fail("cannot start a transfer");
    t->release();
    debugLog("http: " + curlnet::redacted(t->response.url) + ": " + t->response.error);
    refused_.push_back(std::move(t));
    return id;
}

Http::Id CurlHttp::send(HttpRequest request, HttpOwner owner, HttpCallback done) {
    bool up = ready();  // first: it decides how transfers find certificates
    auto t = std::make_unique<CurlTransfer>(next_++, TransferKind::Request, std::move(owner),
                                            options_.loopbackOnly, caByHash_);
    t->done = std::move(done);
    bool ok = up && t->setUpRequest(request);
    return start(std::move(t), ok);
}

Http::Id CurlHttp::download(HttpRequest request, const std::string& relative, BaseDir base, HttpOwner owner,
                            HttpCallback done) {
    bool up = ready();
    auto t = std::make_unique<CurlTransfer>(next_++, TransferKind::Download, std::move(owner),
                                            options_.loopbackOnly, caByHash_);
    t->done = std::move(done);
    t->relative = relative;
    t->base = base;
    // Set here as well as in setUpRequest, because a path refused below never gets that far and
    // its log line and response still need the address.
    t->response.url = request.url;
    auto file = base == BaseDir::Resource ? std::nullopt : files_.pathFor(relative, base);
    bool ok = false;
    // Refuses the resource folder, paths that pathFor rejects, names ending in a slash (their
    // filename is empty) and the base folder itself.
    if (!file || file->filename().empty() || *file == files_.root(base)) {
        t->fail("refused: a download goes to a file inside the documents, temporary or caches folder");
    } else if (up && t->setUpRequest(request)) {
        std::error_code ec;
        std::filesystem::create_directories(file->parent_path(), ec);
        // Folders made just now might be links planted meanwhile: resolve again before writing.
        if (ec)
            t->fail("cannot create the download's folder");
        else if (files_.pathFor(relative, base) != file)
            t->fail("refused: the download's folder leads outside its base");
        else
            ok = t->openTemporary(*file);
    }
    return start(std::move(t), ok);
}

Http::Id CurlHttp::probe(const std::string& host, int port, int timeoutMs, HttpOwner owner,
                         HttpProbeCallback done) {
    bool up = ready();
    auto t = std::make_unique<CurlTransfer>(next_++, TransferKind::Probe, std::move(owner),
                                            options_.loopbackOnly, caByHash_);
    t->probeDone = std::move(done);
    auto url = curlnet::probeUrl(host, port);
    bool ok = false;
    if (!url)
        t->fail("refused: not a host and port");
    else
        ok = up && t->setUpProbe(*url, timeoutMs);
    // A bad address still gets an id; its callback hears false on an update, like a host that does
    // not answer.
    return start(std::move(t), ok);
}

// Blocks the caller until the connection succeeds, fails or times out. The transfer lives on the
// stack, and finish() turns curl's result into the failed flag that is answered.
bool CurlHttp::probeNow(const std::string& host, int port, int timeoutMs) {
    if (!ready()) return false;
    // Never in the multi handle, so nothing else moves on while this one waits.
    CurlTransfer t(next_++, TransferKind::Probe, {}, options_.loopbackOnly, caByHash_);
    auto url = curlnet::probeUrl(host, port);
    if (!url)
        t.fail("refused: not a host and port");
    else if (t.setUpProbe(*url, timeoutMs))
        t.finish(curl_easy_perform(t.easy));
    if (t.response.failed) debugLog("http: " + curlnet::redacted(t.response.url) + ": " + t.response.error);
    return !t.response.failed;
}

void CurlHttp::end(CurlTransfer& t) {
    // libcurl wants a handle out of the multi before it is freed. Release then nulls the pointer,
    // so ending a transfer twice does nothing more.
    if (t.easy && multi_) curl_multi_remove_handle(multiOf(multi_), t.easy);
    t.release();
}

// A running transfer is stopped and destroyed here. Queued ones are only marked, which leaves the
// queues intact, and update() drops them undelivered. An unknown id, or that of the transfer being
// delivered, matches nothing.
void CurlHttp::cancel(Id id) {
    if (auto it = active_.find(id); it != active_.end()) {
        end(*it->second);
        active_.erase(it);
        return;
    }
    for (auto& t : refused_)
        if (t->id == id) t->cancelled = true;
    for (auto& t : ready_)
        if (t->id == id) t->cancelled = true;
}

// Leaves out cancelled and orphaned transfers still in a container. The one whose callback is
// running has already left ready_, so it is not counted either.
size_t CurlHttp::pending() const {
    size_t n = 0;
    for (const auto& [id, t] : active_) n += !gone(*t);
    for (const auto& t : refused_) n += !gone(*t);
    for (const auto& t : ready_) n += !gone(*t);
    return n;
}

void CurlHttp::update() {
    if (updating_) return;  // a callback that pumps the loop itself
    updating_ = true;
    // Earlier refusals go ahead of transfers that finish in this update. A request refused inside
    // a callback lands in refused_ again and waits for the next one.
    for (auto& t : refused_) ready_.push_back(std::move(t));
    refused_.clear();

    // Cancelled transfers have already left active_, so this finds those whose owner has died and
    // stops them before more network work is done.
    for (auto it = active_.begin(); it != active_.end();) {
        if (gone(*it->second)) {
            end(*it->second);
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    if (multi_ && !active_.empty()) {
        int running = 0;
        curl_multi_perform(multiOf(multi_), &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multiOf(multi_), &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            CURL* easy = m->easy_handle;
            // Copied now, because removing the handle below invalidates the message it came in.
            CURLcode result = m->data.result;
            char* priv = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
            // The private pointer was set to the transfer itself; its id then finds the entry in
            // active_ that owns it.
            auto* t = reinterpret_cast<CurlTransfer*>(priv);
            auto it = t ? active_.find(t->id) : active_.end();
            curl_multi_remove_handle(multiOf(multi_), easy);
            if (it == active_.end()) continue;
            // Comes after the removal from the multi but before anything frees the handle:
            // finish() reads the status and final address from it, then releases it.
            it->second->finish(result);
            if (it->second->response.failed)
                debugLog("http: " + curlnet::redacted(it->second->response.url) + ": " +
                         it->second->response.error);
            ready_.push_back(std::move(it->second));
            active_.erase(it);
        }
    }

    // A callback may cancel or orphan requests delivered after it, so each is checked just before.
    while (!ready_.empty()) {
        // Taken out before the callback runs, so a cancel from inside it can walk ready_ without
        // meeting this transfer.
        Transfer t = std::move(ready_.front());
        ready_.pop_front();
        if (!gone(*t)) deliver(std::move(t));
    }
    updating_ = false;
}

void CurlHttp::deliver(Transfer t) {
    if (t->kind == TransferKind::Probe) {
        if (t->probeDone) t->probeDone(!t->response.failed);
        return;
    }
    // A download's file gets its final name only here, just before its callback. One cancelled or
    // orphaned while queued is destroyed instead, and its temporary file goes with it.
    if (t->kind == TransferKind::Download && !t->response.failed) {
        // A link planted in the folder while the download ran must not carry the file outside it.
        if (files_.pathFor(t->relative, t->base) != t->target)
            t->fail("refused: the download's folder leads outside its base");
        else
            t->place();
        // Covers failures of this last step only; earlier ones were logged when they happened.
        if (t->response.failed)
            debugLog("http: " + curlnet::redacted(t->response.url) + ": " + t->response.error);
    }
    // Failures are reported through the same callback, with `failed` and `error` set. The transfer
    // is destroyed on return, so the response must not be kept by reference.
    if (t->done) t->done(t->response);
}

}  // namespace platform
