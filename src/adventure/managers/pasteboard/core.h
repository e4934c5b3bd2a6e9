#pragma once
// The clipboard: the desktop's own, through the engine, for plain text (the type "string"). The
// text goes to the clipboard as it is; no program is started for it.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "adventure/managers/manager.h"

namespace platform {
class Clipboard;
}

namespace adventure {

class Pasteboard : public Manager {
  public:
    explicit Pasteboard(platform::Clipboard& clipboard) : Manager("pasteboard"), clipboard_(clipboard) {}
    // Other types and values that are no text change nothing.
    void copy(const std::string& type, const nlohmann::json& value);
    // The listener hears {string, url}, both the text on the clipboard.
    void paste(const std::function<void(const nlohmann::json&)>& listener) const;

  private:
    platform::Clipboard& clipboard_;
};

}  // namespace adventure
