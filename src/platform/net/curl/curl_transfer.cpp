#include "platform/net/curl/curl_transfer.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include "platform/net/curl/url_policy.h"

namespace fs = std::filesystem;

namespace platform::curlnet {

namespace {

// Headers are not part of the reply's size cap, but they are bounded too.
constexpr size_t kMaxHeaderBytes = 256 << 10;
constexpr int kMaxRedirects = 10;

bool sameText(std::string_view a, std::string_view b) {
    auto same = [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool followedStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool validHeader(const std::string& name, const std::string& value) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c <= ' ' || c == ':' || c >= 0x7f) return false;
    return value.find_first_of("\r\n", 0) == std::string::npos && value.find('\0') == std::string::npos;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlTransfer*>(user);
    size_t length = size * count;
    t->headerBytes += length;
    if (t->headerBytes > kMaxHeaderBytes) {
        t->abortWhy = "the reply's headers are too large";
        return 0;
    }
    std::string_view line = trimmed(std::string_view(data, length));
    if (line.substr(0, 5) == "HTTP/") {  // a new reply: a redirect, or an interim "100 Continue"
        t->response.headers.clear();
        auto space = line.find(' ');
        t->hopStatus =
            space == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(space + 1)).c_str());
        return length;
    }
    if (line.empty()) return length;
    if ((data[0] == ' ' || data[0] == '\t') && !t->response.headers.empty()) {  // a folded line
        t->response.headers.back().second += " " + std::string(line);
        return length;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return length;
    std::string name(trimmed(line.substr(0, colon)));
    std::string value(trimmed(line.substr(colon + 1)));
    // Where a redirect leads is checked before it is followed, so that a refused address is never
    // looked up or connected to, whatever curl's own protocol list would make of it.
    if (t->followRedirects && followedStatus(t->hopStatus) && sameText(name, "location")) {
        char* current = nullptr;
        curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &current);
        auto next = resolveRedirect(current ? current : "", value);
        if (!next) {
            t->abortWhy = "a redirect to an unreadable address";
            return 0;
        }
        if (auto why = refusal(*next, t->loopbackOnly)) {
            t->abortWhy = "a redirect was refused: " + *why;
            return 0;
        }
        if (t->httpsRedirectsOnly && !sameText(std::string_view(*next).substr(0, 8), "https://")) {
            t->abortWhy = "a redirect was refused: it leaves https";
            return 0;
        }
    }
    t->response.headers.emplace_back(std::move(name), std::move(value));
    return length;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlTransfer*>(user);
    size_t length = size * count;
    if (length > t->cap - t->received) {
        t->abortWhy = "the reply is larger than " + std::to_string(t->cap) + " bytes";
        return 0;
    }
    t->received += length;
    if (t->kind != TransferKind::Download) {
        t->response.body.append(data, length);
        return length;
    }
    for (size_t done = 0; done < length;) {
        ssize_t n = ::write(t->fd, data + done, length - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            t->abortWhy = "cannot write the downloaded file";
            return 0;
        }
        done += static_cast<size_t>(n);
    }
    // Start writing each megabyte back as it arrives, so that the sync before the rename has
    // little left to wait for and the frame that places the file is not held up by the disk.
    if ((t->received >> 20) != ((t->received - length) >> 20))
        ::sync_file_range(t->fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    return length;
}

// Installed only in loopback-only runs: every address curl is about to connect to, including
// those of redirects and proxies, must be this machine.
curl_socket_t onOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
    auto* t = static_cast<CurlTransfer*>(user);
    if (!isLoopbackAddress(&address->addr)) {
        t->abortWhy = "only this machine may be reached in this run";
        return CURL_SOCKET_BAD;
    }
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

}  // namespace

CurlTransfer::CurlTransfer(Http::Id id, TransferKind kind, HttpOwner owner, bool loopbackOnly, bool caByHash)
    : id(id), kind(kind), owner(std::move(owner)), loopbackOnly(loopbackOnly), caByHash(caByHash) {
    // An owner that was never bound shares no control block with anything, as an empty one.
    HttpOwner none;
    owned = this->owner.owner_before(none) || none.owner_before(this->owner);
}

CurlTransfer::~CurlTransfer() {
    release();
    if (fd >= 0) ::close(fd);
    if (!temporary.empty()) ::unlink(temporary.c_str());
}

void CurlTransfer::release() {
    if (easy) curl_easy_cleanup(easy);
    easy = nullptr;
    if (headerList) curl_slist_free_all(headerList);
    headerList = nullptr;
}

void CurlTransfer::fail(const std::string& why) {
    response.failed = true;
    response.error = why;
    response.body.clear();
}

void CurlTransfer::commonOptions(int connectTimeoutMs, int timeoutMs) {
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Ending a transfer mid-lookup leaves the resolver thread to finish alone instead of waiting.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (caByHash) curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);  // the same roots, found by hash
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    if (loopbackOnly) {
        curl_easy_setopt(easy, CURLOPT_PROXY, "");  // no proxy from the environment
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, onOpenSocket);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
    }
}

bool CurlTransfer::setUpRequest(const HttpRequest& request) {
    response.url = request.url;
    if (auto why = refusal(request.url, loopbackOnly)) {
        fail("refused: " + *why);
        return false;
    }
    for (const auto& [name, value] : request.headers) {
        if (!validHeader(name, value)) {
            fail("refused: a malformed header");
            return false;
        }
    }
    easy = curl_easy_init();
    if (!easy) {
        fail("cannot start a transfer");
        return false;
    }
    const HttpRequest defaults;
    commonOptions(request.connectTimeoutMs > 0 ? request.connectTimeoutMs : defaults.connectTimeoutMs,
                  request.timeoutMs > 0 ? request.timeoutMs : defaults.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    followRedirects = request.maxRedirects > 0;
    httpsRedirectsOnly = request.httpsRedirectsOnly;
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS,
                     static_cast<long>(std::clamp(request.maxRedirects, 0, kMaxRedirects)));
    cap = request.maxReplyBytes;
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);

    bool expect = false;
    for (const auto& [name, value] : request.headers) {
        // "Name;" is curl's way to send a header with no value; "Name:" would drop it.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        headerList = curl_slist_append(headerList, line.c_str());
        expect = expect || sameText(name, "expect");
    }
    // Without this, a body over a kilobyte waits for a "100 Continue" that many servers never send.
    if (!expect) headerList = curl_slist_append(headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);

    if (request.method == HttpMethod::Post) {
        postBody = request.body;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    return true;
}

bool CurlTransfer::setUpProbe(const std::string& url, int timeoutMs) {
    response.url = url;
    if (auto why = refusal(url, loopbackOnly)) {
        fail("refused: " + *why);
        return false;
    }
    easy = curl_easy_init();
    if (!easy) {
        fail("cannot start a transfer");
        return false;
    }
    int ms = timeoutMs > 0 ? timeoutMs : HttpRequest{}.connectTimeoutMs;
    commonOptions(ms, ms);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // The question is about the host itself: a fresh connection of our own, through no proxy.
    curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    return true;
}

bool CurlTransfer::openTemporary(const fs::path& file) {
    target = file;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        fs::path candidate =
            file.parent_path() / ("." + file.filename().string() + ".part-" + std::to_string(::getpid()) +
                                  "-" + std::to_string(id) + "-" + std::to_string(attempt));
        fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) temporary = candidate;
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        fail("cannot create the download's file");
        return false;
    }
    return true;
}

void CurlTransfer::finish(CURLcode result) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    char* url = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) response.url = url;
    if (result == CURLE_FILESIZE_EXCEEDED) {
        fail("the reply is larger than " + std::to_string(cap) + " bytes");
    } else if (result != CURLE_OK) {
        std::string detail = errorText[0] ? std::string(errorText) : curl_easy_strerror(result);
        if (!abortWhy.empty())
            fail(abortWhy);
        else if (result == CURLE_OPERATION_TIMEDOUT)
            fail("timed out: " + detail);
        else
            fail(detail);
    } else if (kind == TransferKind::Download && (status < 200 || status > 299)) {
        fail("HTTP status " + std::to_string(status));
    }
    release();
}

void CurlTransfer::place() {
    // The data is on disk before the name points at it, so a crash leaves the old file or the new.
    bool ok = ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    fd = -1;
    if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        fail("cannot move the downloaded file into place");
        return;
    }
    temporary.clear();
    response.file = target;
}

}  // namespace platform::curlnet
