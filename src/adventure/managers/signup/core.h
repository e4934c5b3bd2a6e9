#pragma once
// The newsletter sign-up: the fields of the sign-up screen posted as a form to "signup/signup.php"
// of the configured `website` (the configuration's `network` record, see network/address.h).
//
// The callback hears, on a later frame, either the reply itself when it is a JSON object (its
// `isError` says how it went; an object without one from an error status is marked as an error),
// or {isError true, errorCode the HTTP status (0 without a reply), errorMessage ""}: a reply that
// is no JSON is a failure whatever its status.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "adventure/managers/manager.h"
#include "adventure/managers/network/laterCalls.h"
#include "platform/net/http.h"

namespace adventure {

class Game;

class Signup : public Manager {
  public:
    using json = nlohmann::json;
    using Reply = std::function<void(const json&)>;

    explicit Signup(Game& game);
    Signup(platform::Http& http, platform::Timers& timers, std::optional<std::string> url);

    // Nothing is sent, and the callback never called, when `fields` is null. Without an endpoint,
    // or with fields that are no record, nothing is sent either, and the callback hears a failure.
    void submit(const json& fields, Reply callback);
    // Forgets the endpoint: later submissions fail without being sent.
    void destroy() { url_.reset(); }
    const std::optional<std::string>& url() const { return url_; }

    // The form body: each name and text form-encoded, joined by "=" and the pairs by "&".
    static std::string formBody(const json& fields);
    // The result record for a reply.
    static json result(const platform::HttpResponse& reply);

  private:
    platform::Http& http_;
    std::optional<std::string> url_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the owner of every request
    LaterCalls later_;
};

}  // namespace adventure
