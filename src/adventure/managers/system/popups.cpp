/*
 * Translates between the game's loose JSON records and the typed mail and share dialogs. On the
 * way in, the show functions pick out the fields, resolve pictures to paths inside the game's
 * folders and queue the dialog. On the way out, answer() turns the dialog's result into a record
 * through resultRecord() and gives it to the listener. Nothing is kept between calls.
 */
#include "adventure/managers/system/popups.h"

#include "adventure/managers/system/core.h"
#include "adventure/utils.h"
#include "platform/widgets/mail_popup.h"
#include "platform/widgets/share_popup.h"

namespace adventure::popups {

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Accepts one text or a list: "a" gives one entry, ["a", 3, "b"] gives "a" and "b", and anything
// else gives an empty list.
std::vector<std::string> texts(const json& value) {
    std::vector<std::string> out;
    if (value.is_string()) out.push_back(value.get<std::string>());
    if (value.is_array()) {
        for (const auto& v : value) {
            if (v.is_string()) out.push_back(v.get<std::string>());
        }
    }
    return out;
}

// A plain name is looked for in the documents; an object may choose another folder with `baseDir`.
// An empty path means no picture, so an unknown folder or a name that cannot be resolved is logged
// and the popup still appears without it.
fs::path picture(const platform::Files& files, const json& value) {
    if (value.is_null()) return {};
    std::string name = value.is_object() ? Utils::text(Utils::member(value, "filename")) : Utils::text(value);
    auto base = baseDirNamed(value.is_object() ? Utils::member(value, "baseDir") : json());
    auto path = base && !name.empty() ? files.pathFor(name, *base) : std::nullopt;
    if (!path) {
        platform::debugLog("system: the picture " + printable(value) +
                           " is not inside a folder of the game; left out");
        return {};
    }
    return *path;
}

// The handler owns both the listener and the service name, since the dialog answers after the show
// function has returned. An empty listener is allowed.
platform::widgets::PopupListener answer(Reply listener, std::string service) {
    return [listener = std::move(listener),
            service = std::move(service)](const platform::widgets::PopupResult& r) {
        if (listener) listener(resultRecord(r, service));
    };
}

}  // namespace

// Any action but "sent" counts as failure and gets a language key as its message. A cancelled
// tweet has its own key; a cancelled mail or a failed tweet gets the general one. `files` is
// always an array, empty when nothing was written.
json resultRecord(const platform::widgets::PopupResult& result, const std::string& service) {
    json record = {{"action", result.action}, {"success", result.action == "sent"}};
    json files = json::array();
    for (const auto& f : result.files) files.push_back(f.string());
    record["files"] = std::move(files);
    if (result.action != "sent") {
        record["message"] = service == "twitter" && result.action == "cancelled"
                                ? "Sharing_PhotoNotShared_Twitter_Cancelled"
                                : "Sharing_ShareFailedAlertTitle";
    }
    return record;
}

// Missing fields do not stop the dialog: without "to", for instance, the recipient list is empty.
// The fixed service "mail" gives every unsent mail the general failure message.
platform::widgets::DialogId showMail(platform::widgets::DialogQueue& queue,
                                     const platform::widgets::ExportFolder& folder,
                                     const platform::Files& files, const json& options, Reply listener) {
    platform::widgets::MailOptions mail;
    mail.to = texts(Utils::member(options, "to"));
    mail.subject = Utils::text(Utils::member(options, "subject"));
    mail.body = Utils::text(Utils::member(options, "body"));
    mail.html = Utils::truthy(Utils::member(options, "isHtml"));
    mail.attachment = picture(files, Utils::member(options, "attachment"));
    return platform::widgets::showMailPopup(queue, folder, std::move(mail),
                                            answer(std::move(listener), "mail"));
}

// The service goes both to the dialog and into the answer, where it decides which message a
// cancelled share gets. `url` may be one link or a list.
platform::widgets::DialogId showShare(platform::widgets::DialogQueue& queue,
                                      const platform::widgets::ExportFolder& folder,
                                      const platform::Files& files, const std::string& service,
                                      const json& options, Reply listener) {
    platform::widgets::ShareOptions share;
    share.service = service;
    share.message = Utils::text(Utils::member(options, "message"));
    share.image = picture(files, Utils::member(options, "image"));
    share.links = texts(Utils::member(options, "url"));
    return platform::widgets::showSharePopup(queue, folder, std::move(share),
                                             answer(std::move(listener), service));
}

}  // namespace adventure::popups
