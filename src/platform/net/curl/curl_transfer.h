#pragma once
// One request in flight: its easy handle, what its callbacks gather, and a download's temporary
// file. Owned by CurlHttp, which adds it to and removes it from the multi handle.
#include <curl/curl.h>

#include <filesystem>
#include <string>

#include "platform/net/http.h"

namespace platform::curlnet {

enum class TransferKind { Request, Download, Probe };

struct CurlTransfer {
    CurlTransfer(Http::Id id, TransferKind kind, HttpOwner owner, bool loopbackOnly, bool caByHash);
    ~CurlTransfer();  // removed from the multi handle by then; a download's temporary file goes
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Configure the easy handle; false with `response.error` set when that fails.
    bool setUpRequest(const HttpRequest& request);
    bool setUpProbe(const std::string& url, int timeoutMs);
    // Opens the temporary file beside `target`, whose folder exists.
    bool openTemporary(const std::filesystem::path& target);
    // Turns the transfer's outcome into the response, and frees the easy handle.
    void finish(CURLcode result);
    // Moves a finished download's temporary file into place.
    void place();
    void fail(const std::string& why);
    void release();  // frees the easy handle (it must be out of the multi handle)

    Http::Id id;
    TransferKind kind;
    HttpOwner owner;
    bool owned;
    bool cancelled = false;
    bool loopbackOnly;
    bool caByHash;  // certificates are looked up in the hashed folder, not read from the bundle
    HttpCallback done;
    HttpProbeCallback probeDone;
    HttpResponse response;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string postBody;
    char errorText[CURL_ERROR_SIZE] = {};
    bool followRedirects = false, httpsRedirectsOnly = false;
    size_t cap = 0, received = 0, headerBytes = 0;
    int hopStatus = 0;     // the status line of the reply whose headers are arriving
    std::string abortWhy;  // set by a callback that ended the transfer
    int fd = -1;
    std::filesystem::path temporary, target;
    std::string relative;  // the target, as the caller named it inside its base folder
    BaseDir base = BaseDir::Temporary;

  private:
    void commonOptions(int connectTimeoutMs, int timeoutMs);
};

}  // namespace platform::curlnet
