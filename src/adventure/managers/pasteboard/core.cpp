/*
 * Moves plain text between the game and the clipboard: copying replaces the clipboard's text,
 * pasting reads it and hands it to a listener.
 */
#include "adventure/managers/pasteboard/core.h"

#include "platform/core/files.h"
#include "platform/system/clipboard.h"

namespace adventure {

using json = nlohmann::json;

void Pasteboard::copy(const std::string& type, const nlohmann::json& value) {
    if (type != "string" || !value.is_string()) {
        // With "replace", invalid UTF-8 in the asked type is logged as substitute characters; by
        // default dump would throw.
        platform::debugLog("pasteboard: only text of the type \"string\" is copied (asked: " +
                           json(type).dump(-1, ' ', false, json::error_handler_t::replace) + " with a " +
                           value.type_name() + ")");
        return;
    }
    clipboard_.setText(value.get<std::string>());
}

void Pasteboard::paste(const std::function<void(const nlohmann::json&)>& listener) const {
    std::string text = clipboard_.text();
    if (listener) listener({{"string", text}, {"url", text}});
}

}  // namespace adventure
