// The message bar: one message across the top of the screen, timed or waiting for a touch.
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/hud.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;

namespace {
// The expiry timer and the fade share this one key, so a removal can cancel both without keeping
// their ids.
constexpr const char* kKey = "currentMessage";

// A record is judged by its "text" member, so one without text counts as empty. A number does not,
// and is later shown as its digits.
bool emptyText(const json& text) {
    const json& t = text.is_object() ? Utils::member(text, "text") : text;
    return t.is_null() || (t.is_string() && t.get<std::string>().empty());
}

// Fills in what the list lacks: [0.2, 0.4] with a missing value of 1 gives 0.2, 0.4, 1 and alpha
// 1. A list shorter than four always gets alpha 1, even when the missing value is 0.
platform::Color colourOf(const json& list, float missing) {
    float c[4] = {missing, missing, missing, 1};
    if (list.is_array())
        for (size_t i = 0; i < 4; ++i)
            c[i] = i < list.size() ? static_cast<float>(Utils::number(list[i], missing))
                                   : (i == 3 ? 1.f : missing);
    return {c[0], c[1], c[2], c[3]};
}
}  // namespace

json Hud::messageData(const std::string& key) const {
    return Utils::member(Utils::member(data_, "message"), key);
}

std::optional<std::string> Hud::messageText() const {
    if (!messageText_) return std::nullopt;
    return messageText_->text();
}

std::optional<std::string> Hud::messageSource() const {
    // The source string is not cleared when a bar closes, so the bar itself decides whether there
    // is anything to report.
    if (!message_) return std::nullopt;
    return messageSource_;
}

void Hud::createMessage(const json& text, Time time, platform::ObjectPtr icon, bool iconOnRight,
                        std::function<void()> onRemoved) {
    // The caller made the icon for the bar; one that is never shown must not stay on the stage.
    if (emptyText(text)) {
        if (icon) icon->removeSelf();
        return;
    }
    // The old bar goes at once and the new one is built as the closing step of its removal.
    removeCurrentMessage(std::nullopt, [this, text, time, icon, iconOnRight, onRemoved] {
        buildMessage(text, time, icon, iconOnRight, onRemoved);
    });
}

void Hud::buildMessage(const json& message, Time time, platform::ObjectPtr icon, bool iconOnRight,
                       std::function<void()> onRemoved) {
    auto parent = visual();
    if (!parent) {
        if (icon) icon->removeSelf();
        return;
    }
    auto& display = game_.runtime().display();
    auto& content = display.content();

    const json source = message.is_object() ? Utils::member(message, "text") : message;
    // Text that is not a string is turned into its JSON form, so the number 12 becomes the key
    // "12".
    const std::string key = source.is_string() ? source.get<std::string>() : source.dump();
    const json& fontEntry =
        Utils::member(messageData("fonts"), Utils::text(Callbacks::Language_GetCurrent()));
    json fontFile = Callbacks::Fonts_GetFont(Utils::text(Utils::member(fontEntry, "name")));
    double fontSize = Utils::number(Utils::member(fontEntry, "size"), 12);
    // A size in the message record wins over the size from the font data, which in turn wins over
    // 12.
    if (message.is_object() && Utils::member(message, "fontSize").is_number())
        fontSize = Utils::member(message, "fontSize").get<double>();
    json shown = Callbacks::Language_GetString(key);

    const float safeLeft = content.screenOriginX() + content.safeInsetLeft();
    const float cx = content.contentWidth() / 2;
    // The left margin is taken off both sides to keep the text centred. For a content width of
    // 1024 and a margin of 40 this gives 944; an icon 100 wide then leaves 944 - 100 + 40 = 884
    // for the text.
    const float width = content.contentWidth() - 2 * safeLeft;
    float textWidth = width;
    if (icon) textWidth = width - icon->width() + safeLeft;

    auto bar = display.newGroup(nullptr);
    platform::TextOptions options;
    // When the lookup gives no string the key itself is shown, which is how plain text can be
    // passed in place of a key.
    options.text = shown.is_string() ? shown.get<std::string>() : key;
    options.font = fontFile.is_string() ? fontFile.get<std::string>() : "";
    options.fontSize = static_cast<float>(fontSize);
    options.width = textWidth;
    options.align = platform::TextAlign::Center;
    const json& textColour = messageData("textColour");
    if (textColour.is_array()) options.color = colourOf(textColour, 1);
    auto label = display.newText(bar.get(), options);
    if (!label && !options.font.empty()) {  // a font file that cannot be opened: the default font
        options.font.clear();
        label = display.newText(bar.get(), options);
    }
    if (!label) {
        bar->removeSelf();
        return;
    }
    float blockHeight = label->height() + (icon ? icon->height() / 2 : 0);
    // This is half the background's height, so the bar starts at the top edge. A label 40 high, an
    // icon 100 high and font size 20 give a block of 90, a centre at 55 and a background 110 high,
    // from 0 to 110.
    float textY = blockHeight / 2 + options.fontSize / 2;
    label->setPosition(cx, textY);
    if (icon) {
        bar->insert(icon);
        icon->setPosition(iconOnRight ? icon->width() : textWidth + icon->width() / 2, textY);
    }

    const json& back = messageData("backColour");
    json backList = Utils::member(back, "default");
    if (auto alias = Callbacks::Scene_GetCurrentSceneAlias(); alias.is_string()) {
        // A colour list for the current scene replaces the default one as a whole. With neither,
        // the background is fully transparent.
        const json& forScene = Utils::member(Utils::member(back, "scenes"), alias.get<std::string>());
        if (forScene.is_array()) backList = forScene;
    }
    auto background =
        display.newRect(bar.get(), cx, textY, width + 2 * safeLeft, blockHeight + options.fontSize);
    background->setFillColor(backList.is_array() ? colourOf(backList, 0) : platform::Color{0, 0, 0, 0});
    // The background is created after the label because its height depends on the label's, so it
    // has to be moved behind it.
    bar->toBack(background.get());
    parent->insert(0, bar);

    // Set only once the bar is complete, so the early returns above leave no active message.
    message_ = bar;
    messageText_ = label;
    messageIcon_ = icon;
    messageSource_ = key;

    if (time && *time > 0) {
        // A time of 3000 at speed 2 with 500 additional lasts 3000 * 2 + 500 = 6500 ms; the
        // additional part is not scaled.
        double lasts =
            *time * getTextSpeed() + Utils::number(Utils::member(config_, "textAdditionalTime"), 0);
        Callbacks::Scene_CancelTimer(kKey);
        Callbacks::Scene_NewTimer(
            lasts,
            [this, bar, onRemoved] {
                // A timer may act only on the bar it was made for, not on a later message.
                if (message_ != bar) return;
                json fade = messageData("fadeTime");
                if (messageIcon_) messageIcon_->removeSelf(), messageIcon_.reset();
                // With a fade time this returns while the bar is still fading, so onRemoved runs
                // at the start of the fade. A message created from it cancels the fade and
                // replaces the bar at once.
                removeCurrentMessage(fade.is_number() ? Time(fade.get<double>()) : std::nullopt);
                if (onRemoved) onRemoved();
            },
            1, kKey);
    }
    // Only the press itself is taken; the other phases of the touch pass through.
    bar->addTouchListener(
        [this, bar = platform::Handle<platform::Group>(bar), onRemoved](const platform::TouchEvent& e) {
            // The listener holds a weak handle, since a strong pointer stored in the bar's own
            // listener would keep the bar alive.
            auto b = bar.lock();
            if (e.phase != "began" || !b || message_ != b) return false;
            Callbacks::Scene_CancelTimer(kKey);
            if (auto icon = messageIcon_) {
                messageIcon_.reset();
                // The icon's removal is put off to a zero-delay scene timer instead of being done
                // inside the touch callback; if no timer could be made, it is removed here.
                json timer = Callbacks::Scene_NewTimer(0, [icon] { icon->removeSelf(); });
                if (timer.is_null()) icon->removeSelf();
            }
            // A fade of 0 is still a fade: it goes through a transition, so the bar normally
            // closes when that completes and not within this call.
            removeCurrentMessage(0);
            if (onRemoved) onRemoved();
            return true;
        });
}

void Hud::removeCurrentMessage(Time fade, std::function<void()> onDone) {
    if (!message_) {
        if (onDone) onDone();
        game_.setFlag("dialogue-conversationActive", false);
        return;
    }
    // Ends a pending expiry and a fade already under way, so neither can act on the bar while this
    // removal is in progress.
    Callbacks::Scene_CancelTimer(kKey);
    Callbacks::Scene_CancelTransition(kKey);
    if (!fade) return closeMessage(std::move(onDone));
    platform::TransitionParams p;
    p.values["alpha"] = 0;
    p.time = *fade;
    auto bar = message_;
    p.onComplete = [this, bar, onDone] {
        // If another bar has taken over by the time the fade ends, it is left alone and onDone is
        // not run.
        if (message_ == bar) closeMessage(onDone);
    };
    // Without a primary scene to own the fade, the bar goes at once.
    if (Callbacks::Scene_NewTransition(bar, std::move(p), "to", kKey).is_null())
        closeMessage(std::move(onDone));
}

// The members are reset before onDone because createMessage() builds the next bar inside it;
// resetting them afterwards would drop the new bar's references.
void Hud::closeMessage(std::function<void()> onDone) {
    if (message_) message_->removeSelf();
    message_.reset();
    messageText_.reset();
    messageIcon_.reset();
    if (onDone) onDone();
    game_.setFlag("dialogue-conversationActive", false);
    Callbacks::Hud_ShowButton("hints");
}

void Hud::showElementDescription(const json& description, platform::ObjectPtr icon) {
    if (description.is_null()) return;
    json text = description;
    // The configured display time, or 3000, applies unless the record has a number of its own. A
    // record's time of 0 makes the bar stay until it is touched or replaced.
    Time time = Utils::number(Utils::member(config_, "messageDisplayTime"), 3000);
    if (description.is_object()) {
        text = Utils::member(description, "text");
        if (Utils::member(description, "time").is_number())
            time = Utils::member(description, "time").get<double>();
    }
    createMessage(text, time, std::move(icon));
}

void Hud::showItemDescription(const json& text, platform::ObjectPtr icon) {
    // Passes no time, so an item's description does not expire by itself.
    createMessage(text, std::nullopt, std::move(icon));
}

}  // namespace adventure
