#pragma once
// What the share and mail popups answer, on a later frame and exactly once.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform::widgets {

struct PopupResult {
    // "sent": everything was written; "cancelled": the player (or DialogQueue::cancel) said no;
    // "failed": something could not be read or written, and nothing is left behind.
    std::string action;
    std::vector<std::filesystem::path> files;  // what was written, when sent
};
using PopupListener = std::function<void(const PopupResult&)>;

}  // namespace platform::widgets
