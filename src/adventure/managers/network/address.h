#pragma once
// Where the game's own requests may go. The hosts come from the configuration's `network` record
// (in the game section, so a branch may have its own): `saveService`, `website` and
// `advertServer` are base addresses, `probeHost` (with `probePort`, 80 when absent) the host the
// connection probe reaches. Only https is spoken, except plain http to this machine; an address
// with a user, a query or a fragment in its base is refused, so configured text cannot change
// where a request goes.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace adventure::netaddress {

// The address, white space at both ends removed, when it may be fetched.
std::optional<std::string> secure(std::string_view address);
// A path under a configured base address; nothing when the base is missing, no text or refused.
std::optional<std::string> under(const nlohmann::json& base, std::string_view path);
// Whether the address is https: its requests then never follow a redirect off https.
bool https(std::string_view address);
// Scheme and host only, for the debug output: paths and queries may carry codes.
std::string redacted(std::string_view address);

}  // namespace adventure::netaddress
