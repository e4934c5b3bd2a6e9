#pragma once
// The share and mail popups from the option records the game hands over. A picture is named as
// {filename, baseDir} (baseDir "documents", "temporary" or "caches"; documents when absent) or as a
// documents-relative name; one that leaves its folder is left out.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/files.h"
#include "platform/widgets/dialog_queue.h"
#include "platform/widgets/export_folder.h"
#include "platform/widgets/popup_result.h"

namespace adventure::popups {

using Reply = std::function<void(const nlohmann::json&)>;

// What a popup's listener hears: {action, success, message, files}. The message is the language key
// the caller shows when the share did not go out.
nlohmann::json resultRecord(const platform::widgets::PopupResult& result, const std::string& service);

// Mail options {to (an address or a list), subject, body, isHtml, attachment}.
platform::widgets::DialogId showMail(platform::widgets::DialogQueue& queue,
                                     const platform::widgets::ExportFolder& folder,
                                     const platform::Files& files, const nlohmann::json& options,
                                     Reply listener);
// Share options {message, image, url (a link or a list)}.
platform::widgets::DialogId showShare(platform::widgets::DialogQueue& queue,
                                      const platform::widgets::ExportFolder& folder,
                                      const platform::Files& files, const std::string& service,
                                      const nlohmann::json& options, Reply listener);

}  // namespace adventure::popups
