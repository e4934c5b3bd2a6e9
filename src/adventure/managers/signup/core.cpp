/*
 * Posts the sign-up fields as a URL-encoded form and turns whatever comes back into one JSON
 * record for the caller. The endpoint is worked out once, at construction, and kept until
 * destroy() clears it. submit() checks its input, builds the body with formBody() and passes each
 * reply through result(). Submissions it refuses are answered through the later-calls queue
 * instead of the network.
 */
#include "adventure/managers/signup/core.h"

#include "adventure/game.h"
#include "adventure/managers/network/address.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;

namespace {

json failure(int status) { return {{"isError", true}, {"errorCode", status}, {"errorMessage", ""}}; }

// Strings go out without JSON quotes; other values as their JSON text, so true becomes "true" and
// null becomes "null".
std::string signupText(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Empty when no https address can be built. Only a website that is present but unusable is logged;
// a missing one is quiet here and shows up when submit() fails.
std::optional<std::string> endpoint(Game& game) {
    const json& website = Utils::member(Utils::member(game.getConfig().game(), "network"), "website");
    auto url = netaddress::under(website, "signup/signup.php");
    if (!url && !website.is_null()) platform::debugLog("signup: the configured website is no https address");
    return url;
}

}  // namespace

Signup::Signup(Game& game) : Signup(game.runtime().http(), game.runtime().timers(), endpoint(game)) {}

Signup::Signup(platform::Http& http, platform::Timers& timers, std::optional<std::string> url)
    : Manager("signup"), http_(http), url_(std::move(url)), later_(timers) {}

// For example {"age": 7, "name": "Ann"} gives "age=7&name=Ann"; names come in the JSON object's
// own order, and anything but an object gives an empty body.
std::string Signup::formBody(const json& fields) {
    std::string body;
    if (!fields.is_object()) return body;
    for (const auto& [name, value] : fields.items()) {
        if (!body.empty()) body += '&';
        body += Utils::encodeUrl(name) + "=" + Utils::encodeUrl(signupText(value));
    }
    return body;
}

// Parses without exceptions, so a malformed body arrives as a discarded value. An error status
// only fills in the error fields when the reply has no boolean `isError` of its own: a 500 with
// {"a": 1} gains isError true, errorCode 500 and an empty errorMessage.
json Signup::result(const platform::HttpResponse& reply) {
    if (reply.failed) return failure(reply.status);
    json decoded = json::parse(reply.body, nullptr, false);
    if (decoded.is_discarded() || !decoded.is_object()) return failure(reply.status);
    bool ok = reply.status >= 200 && reply.status <= 299;
    if (!ok && !decoded.value("isError", json()).is_boolean()) {
        decoded["isError"] = true;
        decoded["errorCode"] = reply.status;
        if (!decoded.contains("errorMessage")) decoded["errorMessage"] = "";
    }
    return decoded;
}

void Signup::submit(const json& fields, Reply callback) {
    if (fields.is_null()) return;
    if (!url_ || !fields.is_object()) {
        platform::debugLog(url_ ? "signup: the fields are no record; nothing is sent"
                                : "Signup Error: No URL set on creation.");
        // Queued rather than called here, so the caller hears the failure after submit() has
        // returned, as with a real reply. Status 0 stands for no reply.
        if (callback) later_.add([callback = std::move(callback)] { callback(failure(0)); });
        return;
    }
    platform::HttpRequest r;
    r.method = platform::HttpMethod::Post;
    r.url = *url_;
    r.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    r.body = formBody(fields);
    r.httpsRedirectsOnly = netaddress::https(r.url);
    // The handler holds the callback and not the manager; result() is static, so it needs no
    // member.
    http_.send(std::move(r), alive_, [callback = std::move(callback)](const platform::HttpResponse& reply) {
        if (callback) callback(result(reply));
    });
}

}  // namespace adventure
