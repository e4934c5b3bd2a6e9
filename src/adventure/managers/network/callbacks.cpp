/*
 * Passes the Network operations of the facade on to the running network manager, moving the
 * callbacks along. While there is no manager, the connection check answers null and a request is
 * dropped without its callback being called, so a caller must not count on a reply in that state.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/network/core.h"

namespace adventure {

using json = nlohmann::json;

namespace {
Network* network() { return Game::runningManager<Network>("network"); }
}  // namespace

json Callbacks::Network_CheckForConnection() {
    auto n = network();
    return n ? n->checkForConnection() : json();
}

void Callbacks::Network_UploadSaveData(const std::string& body, Reply callback) {
    if (auto n = network()) n->uploadSaveData(body, std::move(callback));
}

void Callbacks::Network_DownloadSaveData(const std::string& code, Reply callback) {
    if (auto n = network()) n->downloadSaveData(code, std::move(callback));
}

void Callbacks::Network_DownloadJSONData(const std::string& url, Reply callback) {
    if (auto n = network()) n->downloadJSONData(url, std::move(callback));
}

void Callbacks::Network_DownloadImage(const std::string& url, ImageReply callback) {
    if (auto n = network()) n->downloadImage(url, std::move(callback));
}

}  // namespace adventure
