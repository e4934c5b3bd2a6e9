// A photograph leaving the game: composed with its notes, the filter and the border, then saved into
// the pictures folder or handed to the share and mail popups as a temporary JPEG.
#include <chrono>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/widgets/export_folder.h"
#include "platform/widgets/photo_library.h"

namespace adventure {

using json = nlohmann::json;

namespace {

constexpr const char* kBorder = "game/content/layouts/photoAlbum/border.png";
constexpr float kBorderScale = 1.05f;
// The border's bounds (1.05 W by 1.05 H) become 0.9 W by 0.9 H.
constexpr float kFit = 0.9f / kBorderScale;

// A key with no text in the language data is returned itself, so the caller still gets something
// to show instead of an empty string.
std::string translated(const char* key) {
    json text = Callbacks::Language_GetString(key);
    return text.is_string() ? text.get<std::string>() : std::string(key);
}

// The game's name is set directly between the two translated halves, so any spaces around it have
// to come from those texts. A name that is not a string leaves the halves joined with nothing
// between them.
std::string sharingMessage() {
    json name = Callbacks::Game_GetName();
    return translated("Sharing_MessageStart") + (name.is_string() ? name.get<std::string>() : "") +
           translated("Sharing_MessageEnd");
}

// The message is passed on as a key, without going through translated(), so whoever receives the
// reply has to look it up.
json failure(const char* message) { return {{"success", false}, {"message", message}}; }

// The reply is optional; an empty one is skipped, so callers that want no answer can leave it out.
void report(const PhotoAlbum::ShareReply& reply, const json& result) {
    if (reply) reply(result);
}

// One file directly inside `folder`: a path handed in from outside shares nothing else.
bool directlyInside(const std::string& path, const std::string& folder) {
    // The folder must end in its slash. With "s/full/" the path "s/full/a.jpg" leaves "a.jpg" and
    // passes, "s/full/../b.jpg" leaves "../b.jpg" and fails, and "s/full2/a.jpg" does not match
    // the prefix at all.
    if (path.compare(0, folder.size(), folder) != 0) return false;
    const std::string name = path.substr(folder.size());
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

void PhotoAlbum::applyPhotoEffect(platform::DisplayObject& picture) const {
    const json& effect = Utils::member(camera(), "effect");
    const json& name = Utils::member(effect, "name");
    // Without a named effect, or where shaders do not run, the picture is left as it is and the
    // parameters are not touched.
    if (!name.is_string() || !Utils::truthy(Callbacks::System_ShadersSupported())) return;
    picture.setEffect(name.get<std::string>());
    const json& params = Utils::member(effect, "params");
    if (params.is_object())
        for (auto it = params.begin(); it != params.end(); ++it) picture.effectParams()[it.key()] = *it;
}

// Builds the picture as a live group on the display and hands it over: the caller must call
// removeSelf once it has captured the pixels. On null there is nothing to remove. The layers stack
// in the order they are created, photo lowest, then notes, filter and border.
platform::GroupPtr PhotoAlbum::getPhotoForSharing(const std::string& path,
                                                  const std::optional<std::string>& notesPath) {
    const std::string slot = slotFolder(game_.currentSlotIndex());
    if (!directlyInside(path, slot + "full/")) {
        platform::debugLog("photo album: " + path + " is no photograph of the slot; nothing shared");
        return nullptr;
    }
    auto& display = game_.runtime().display();
    const auto& content = display.content();
    const float w = content.contentWidth(), h = content.contentHeight();
    auto group = display.newGroup(nullptr);
    auto photo = display.newImageRect(group.get(), path, w, h, platform::BaseDir::Documents);
    if (!photo) {
        // The group is already on the display at this point, so it has to be taken off before
        // giving up.
        group->removeSelf();
        return nullptr;
    }
    applyPhotoEffect(*photo);
    auto centred = [](const platform::ObjectPtr& o, float scale) {
        // An image that could not be loaded arrives here as null and is simply left out, so a
        // missing filter or border does not stop the share.
        if (!o) return;
        o->setAnchor(0.5f, 0.5f);
        o->setPosition(0, 0);
        o->setScale(scale, scale);
    };
    // Every layer is centred on the group's own origin, which lets the group be scaled and then
    // placed at the screen's centre without the layers drifting apart.
    centred(photo, 1);
    // A notes layer that cannot be read (gone, or half a file) leaves the photograph without notes.
    if (notesPath && directlyInside(*notesPath, slot + "notes/"))
        centred(display.newImageRect(group.get(), *notesPath, w, h, platform::BaseDir::Documents), 1);
    centred(display.newImageRect(group.get(), kFilterImage, w, h), 1);
    centred(display.newImageRect(group.get(), kBorder, w, h), kBorderScale);
    // The picture covers the border's place whether or not the border could be drawn.
    auto extent = display.newRect(nullptr, 0, 0, w * kBorderScale, h * kBorderScale);
    extent->setFill(platform::Paint::none());
    // Goes in at index 0 with no fill, so it adds to the group's bounds and hides nothing.
    group->insert(0, extent);
    // For content of 1000 by 600 the border spans 1050 by 630; the scale of about 0.857 brings it
    // to 900 by 540 and the photograph to about 857 by 514.
    group->setScale(kFit, kFit);
    group->setPosition(content.centerX(), content.centerY());
    return group;
}

void PhotoAlbum::savePhotoToDisk(const std::string& path, const std::optional<std::string>& notesPath,
                                 const ShareReply& reply) {
    // The whole save runs within this call, so the reply is called before it returns.
    auto picture = getPhotoForSharing(path, notesPath);
    if (!picture) return report(reply, failure("Sharing_NoPhotoToShare"));
    auto& rt = game_.runtime();
    auto saved = platform::widgets::saveToPhotoLibrary(platform::widgets::exportFolder(rt),
                                                       rt.display().capturePixels(picture.get()));
    // Only after capturePixels, which reads from this group; from here on the saved result is all
    // that is needed.
    picture->removeSelf();
    // Only a picture that is in the folder counts as saved.
    report(reply, saved.success ? json{{"success", true}} : failure("Sharing_PhotoNotShared_Failed"));
}

// The failures before the popup are reported for every route. After that only the Twitter route
// passes the popup's answer to the reply; the other three give an empty handler, so a caller must
// not wait for a reply from them.
void PhotoAlbum::sharePhoto(ShareRoute route, const std::string& path,
                            const std::optional<std::string>& notesPath, const ShareReply& reply) {
    auto picture = getPhotoForSharing(path, notesPath);
    if (!picture) return report(reply, failure("Sharing_NoPhotoToShare"));
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string file = std::to_string(seconds) + ".jpg";
    const bool written =
        game_.runtime().display().saveCapture(picture.get(), file, platform::BaseDir::Temporary);
    // The popup gets the written file and not the group, so the group can leave the screen before
    // any route is taken.
    picture->removeSelf();
    // A popup handed a picture that is not there would offer to share nothing.
    if (!written) return report(reply, failure("Sharing_PhotoNotShared_Failed"));
    // The file is described by its name and base directory, which must agree with the Temporary
    // directory it was captured into.
    const json image = {{"filename", file}, {"baseDir", "temporary"}};
    const std::string message = sharingMessage();
    switch (route) {
        case ShareRoute::Facebook:
            Callbacks::System_PostFacebookStatus(message, image, {}, [](const json&) {});
            break;
        case ShareRoute::Twitter:
            // The reply is captured by copy, because the answer may come after this call has
            // returned and the caller's reference is gone.
            Callbacks::System_SendTweet(message, image, {}, [reply](const json& answer) {
                const std::string action = Utils::text(Utils::member(answer, "action"));
                if (action == "sent") return report(reply, {{"success", true}});
                if (action == "cancelled")
                    return report(reply, failure("Sharing_PhotoNotShared_Twitter_Cancelled"));
                const json& limit = Utils::member(answer, "limitReached");
                // Reached for any action other than "sent" or "cancelled". An empty limitReached
                // text ends here with no reply; a missing field is not a string, so it goes on to
                // the limit failure.
                if (limit.is_string() && limit.get<std::string>().empty()) return;
                report(reply, failure("Sharing_PhotoNotShared_Twitter_LimitReached"));
            });
            break;
        case ShareRoute::Email:
            Callbacks::System_SendEmail(json(), translated("Sharing_SubjectLine"), message, false, image,
                                        [](const json&) {});
            break;
        case ShareRoute::Android:
            Callbacks::System_ShareOnAndroid(message, image, {}, [](const json&) {});
            break;
    }
}

}  // namespace adventure
