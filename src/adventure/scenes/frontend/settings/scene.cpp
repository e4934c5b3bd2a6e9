/*
 * Builds the settings table from the game configuration and ties its controls to the values they
 * change. settingsRows flattens the configured items into rows_, createTableView adds one table
 * row for each, and renderRow fills a row when the table asks, finding its data by the index in
 * the row's params. The same rows_ serve the keys: keyTargets, rowTarget and scrollIntoView rely
 * on its order matching the table's. Controls are held only as weak references in switches_ and
 * sliders_, so a lookup by name can give null. Choices are passed on as they are made, and
 * onDestroy asks for the save.
 */
#include "adventure/scenes/frontend/settings/scene.h"

#include <array>
#include <optional>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/camera/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"
#include "platform/display/text.h"

namespace adventure {

using json = nlohmann::json;
using platform::Color;
using platform::widgets::Slider;
using platform::widgets::SliderOptions;
using platform::widgets::Switch;
using platform::widgets::SwitchOptions;
using platform::widgets::SwitchStyle;
using platform::widgets::TableRowOptions;

namespace {

// Used both to insert the rows and to work out their position in scrollIntoView; a row height set
// apart from these would make the keys scroll to the wrong place.
constexpr float kHeadingHeight = 30, kItemHeight = 40;

std::string text(const json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

double settingNumber(const json& value, double fallback) {
    return value.is_number() ? value.get<double>() : fallback;
}

// Fewer than three entries, or one that is not a number, gives the whole fallback and not a
// mixture; a missing fourth entry means opaque.
Color colorOf(const json& value, Color fallback) {
    if (!value.is_array() || value.size() < 3) return fallback;
    for (const auto& v : value)
        if (!v.is_number()) return fallback;
    return Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                 value.size() > 3 ? value[3].get<float>() : 1.f};
}

// The option of a radio item that the stored value shows on; "" for none.
std::string shownOption(const std::string& item) {
    if (item == "pictureQuality") return pictureQualityOption(Callbacks::PhotoAlbum_GetPhotoQuality());
    if (item == "textSpeed") {
        json s = Callbacks::Hud_GetTextSpeed();
        if (!s.is_number()) return "";
        double v = s.get<double>();
        // Exact comparison works because 0.5, 1 and 2 have exact binary forms and are the values
        // storeOption writes; any other speed, such as 0.75, shows no option as on.
        if (v == 0.5) return "textSpeedFast";
        if (v == 1) return "textSpeedMedium";
        if (v == 2) return "textSpeedSlow";
    }
    return "";
}

bool knownRadio(const std::string& item) { return item == "pictureQuality" || item == "textSpeed"; }

// Stores the value an option stands for: nothing when it stands for none, false when the value
// could not be stored (no HUD yet to keep a text speed), true when it was.
std::optional<bool> storeOption(const std::string& option) {
    constexpr std::array<std::pair<const char*, double>, 3> kQualities = {
        {{"pictureQualityLow", 1.0}, {"pictureQualityMedium", 1.5}, {"pictureQualityHigh", 2.0}}};
    // shownOption holds the same speeds, so a change here has to be made there too, or a stored
    // choice will show no radio on.
    constexpr std::array<std::pair<const char*, double>, 3> kSpeeds = {
        {{"textSpeedFast", 0.5}, {"textSpeedMedium", 1.0}, {"textSpeedSlow", 2.0}}};
    for (const auto& [name, value] : kQualities)
        if (option == name) return Callbacks::PhotoAlbum_SetPhotoQuality(value), true;
    // The speed is read back after it is set: null means that nothing took it.
    for (const auto& [name, value] : kSpeeds)
        if (option == name)
            return Callbacks::Hud_SetTextSpeed(value), !Callbacks::Hud_GetTextSpeed().is_null();
    return std::nullopt;
}

}  // namespace

// A heading is added each time the category differs from that of the item before, not once per
// category: items in categories A, A, B, A give the headings A, B, A and seven rows in all.
// Entries that are not objects are skipped without ending a run.
std::vector<SettingsRow> settingsRows(const json& settings) {
    std::vector<SettingsRow> rows;
    const json& categories = Utils::member(settings, "categories");
    const json& items = Utils::member(settings, "items");
    if (!items.is_array()) return rows;
    json previous;
    // previous starts as null, so without this a first item with a null category would get no
    // heading.
    bool first = true;
    for (const auto& item : items) {
        if (!item.is_object()) continue;
        json category = Utils::member(item, "category");
        if (first || category != previous) {
            rows.push_back({true,
                            category.is_string()
                                ? text(Utils::member(categories, category.get<std::string>()))
                                : std::string(),
                            nullptr});
            previous = category;
            first = false;
        }
        rows.push_back({false, text(Utils::member(item, "title")), item});
    }
    return rows;
}

SettingsScript::SettingsScript() : Screen("settings") { Callbacks::Audio_StopAllSoundAreas(); }

void SettingsScript::onLoad() {
    switches_.clear();
    sliders_.clear();
    if (auto element = scene->getElement("tableView")) createTableView(*element);
    // Hidden unless the flag below is set; then it takes the place of "previous".
    scene->hideElement("resume");
    if (Utils::truthy(Callbacks::Game_GetFlag("SettingsLoadedFromGame"))) {
        scene->showElement("resume");
        scene->hideElement("previous");
    }
}

void SettingsScript::createTableView(Element& element) {
    auto* rt = scene->services().runtime();
    auto group = scene->getVisual();
    // table_ stays null in this case, and the key handling and the cleanup test for that.
    if (!rt || !group) return;
    json settings = Utils::member(Callbacks::Config_GetValue("game"), "settings");
    // Filled before the table exists, because renderRow reads rows_ and may be called as soon as
    // rows are inserted.
    rows_ = settingsRows(settings);

    platform::widgets::TableViewOptions options;
    options.width = static_cast<float>(settingNumber(element.field("width"), 500));
    options.height = static_cast<float>(settingNumber(element.field("height"), 200));
    options.backgroundColor = colorOf(element.field("backgroundColor"), Color{1, 1, 1, 1});
    options.onRowRender = [this](const platform::widgets::TableRowEvent& e) { renderRow(e); };
    table_ = platform::widgets::TableView::create(*rt, group.get(), std::move(options));
    table_->name = "tableView";
    for (size_t i = 0; i < rows_.size(); ++i) {
        TableRowOptions row;
        row.isCategory = rows_[i].isCategory;
        row.params = json{{"index", i}};
        if (row.isCategory) {
            row.height = kHeadingHeight;
            row.rowColor = Color{0, 0, 0, 0};
            row.lineColor = Color{1, 0, 0, 1};
        } else {
            row.height = kItemHeight;
            row.rowColor = Color{1, 1, 1, 0};
            row.pressedColor = Color{1, 0.5f, 0, 0};
            row.lineColor = Color{1, 1, 1, 0.5f};
        }
        table_->insertRow(std::move(row));
    }
    const auto& content = rt->display().content();
    // The element's x and y are offsets from the middle of the content: a content width of 480 and
    // an x of -20 put the table at 220.
    table_->setPosition(
        content.contentWidth() / 2 + static_cast<float>(settingNumber(element.field("x"), 0)),
        content.contentHeight() / 2 + static_cast<float>(settingNumber(element.field("y"), 0)));
}

void SettingsScript::renderRow(const platform::widgets::TableRowEvent& e) {
    if (!e.row || !e.options) return;
    size_t index = static_cast<size_t>(Utils::member(e.options->params, "index").get<long>());
    if (index >= rows_.size()) return;
    const SettingsRow& row = rows_[index];
    auto* rt = scene ? scene->services().runtime() : nullptr;
    if (!rt) return;
    auto& fonts = rt->display().fonts();

    const float fontSize = row.isCategory ? 18.f : 8.f;
    const std::string font = text(Callbacks::Fonts_GetFont(row.isCategory ? "title" : "frontEnd"));
    platform::TextOptions title;
    title.text = text(Callbacks::Language_GetString(row.title));
    if (title.text.empty()) title.text = row.title;
    title.font = font;
    title.fontSize = fontSize;
    auto label = std::make_shared<platform::TextObject>(fonts, title);
    label->setAnchor(0, 0.5f);
    label->setPosition(row.isCategory ? 10.f : 30.f, e.height / 2);
    e.row->insert(label);
    if (row.isCategory) return;

    const std::string type = text(Utils::member(row.item, "type"));
    const std::string name = text(Utils::member(row.item, "name"));
    if (type == "radio") {
        const json& options = Utils::member(row.item, "options");
        if (!options.is_array()) return;
        const bool known = knownRadio(name);
        const std::string shown = known ? shownOption(name) : std::string();
        auto radios = rt->display().newGroup(e.row.get());
        int i = 0;
        for (const auto& option : options) {
            ++i;
            const std::string optionName = text(Utils::member(option, "name"));
            // Radios of a setting outside the table stand alone, so that all of them can start on.
            auto control = createSwitch(optionName, SwitchStyle::Radio, known ? shown == optionName : true,
                                        known ? name : name + "/" + optionName);
            // i counts from 1, so the first radio sits in the middle of the row and the others
            // follow 100 apart: 250, 350 and 450 in a row 500 wide.
            float x = e.width / 2 + (i - 1) * 100.f;
            float y = e.height / 2 - control->height() / 2;
            control->setPosition(x, y);
            radios->insert(control);
            if (control->isOn()) control->setState(true);
            platform::TextOptions caption;
            caption.text =
                text(Callbacks::Language_GetString(text(Utils::member(option, "title"))));
            if (caption.text.empty()) caption.text = text(Utils::member(option, "title"));
            caption.font = font;
            caption.fontSize = fontSize * 0.7f;
            caption.align = platform::TextAlign::Center;
            auto under = std::make_shared<platform::TextObject>(fonts, caption);
            under->setPosition(x, y + 2 * under->height() + 0.25f * control->height());
            radios->insert(under);
        }
    } else if (type == "switch") {
        bool on = true;
        if (name == "showAnimation") on = Callbacks::PhotoAlbum_IsPhotoAnimationEnabled();
        if (name == "loadLastViewedPhoto") on = Callbacks::PhotoAlbum_IsLoadLastViewedPhotoEnabled();
        auto control = createSwitch(name, SwitchStyle::OnOff, on, "");
        control->setPosition(e.width / 2, e.height / 2);
        e.row->insert(control);
    } else if (type == "slider") {
        // A volume that is not available, like a name not listed here, starts the slider at 0.
        double start = 0;
        if (name == "sfx") start = Callbacks::Audio_GetSoundVolume().value_or(0);
        if (name == "bgm") start = Callbacks::Audio_GetMusicVolume().value_or(0);
        if (name == "vo") start = Callbacks::Audio_GetVoiceVolume().value_or(0);
        auto control = createSlider(name, start);
        control->setPosition(e.width / 2, e.height / 2);
        e.row->insert(control);
    }
}

std::shared_ptr<Switch> SettingsScript::createSwitch(const std::string& name, SwitchStyle style, bool on,
                                                     const std::string& group) {
    SwitchOptions options;
    options.style = style;
    options.id = name;
    options.group = group;
    options.on = on;
    options.width = 20, options.height = 20;
    auto* rt = scene->services().runtime();
    auto control = Switch::create(*rt, nullptr, std::move(options));
    control->name = name;
    // The listener is handed to the control itself, so a shared pointer captured in it would make
    // the two keep each other alive.
    std::weak_ptr<Switch> weak = control;
    const bool radio = style == SwitchStyle::Radio;
    control->setListener([this, weak, name, group, radio](const platform::widgets::SwitchEvent& e) {
        if (radio) {
            // A radio going off stores nothing; the one going on does the storing and turns off
            // the rest.
            if (!e.on) return;
            const std::optional<bool> stored = storeOption(name);
            if (!stored) return;
            if (!*stored) {
                // Nothing keeps the choice yet: the group goes back to showing none on.
                if (auto s = weak.lock()) s->setState(false);
                return;
            }
            // The group's other options go off, wherever in the table they were drawn.
            for (auto& [other, ref] : switches_) {
                auto s = ref.lock();
                // switches_ holds the switches of all rows, so the group has to match as well.
                if (s && other != name && s->group() == group) s->setState(false);
            }
            return;
        }
        bool stored = e.on;
        if (name == "showAnimation") {
            // Turned over from the album's own state rather than from e.on, and read back
            // afterwards, so that the control ends up showing what the album holds.
            if (Callbacks::PhotoAlbum_IsPhotoAnimationEnabled())
                Callbacks::PhotoAlbum_DisablePhotoAnimation();
            else
                Callbacks::PhotoAlbum_EnablePhotoAnimation();
            stored = Callbacks::PhotoAlbum_IsPhotoAnimationEnabled();
        } else if (name == "loadLastViewedPhoto") {
            if (Callbacks::PhotoAlbum_IsLoadLastViewedPhotoEnabled())
                Callbacks::PhotoAlbum_DisableLoadLastViewedPhoto();
            else
                Callbacks::PhotoAlbum_EnableLoadLastViewedPhoto();
            stored = Callbacks::PhotoAlbum_IsLoadLastViewedPhotoEnabled();
        }
        if (auto s = weak.lock()) s->setState(stored);
    });
    switches_[name] = control;
    return control;
}

std::shared_ptr<Slider> SettingsScript::createSlider(const std::string& name, double start) {
    auto* rt = scene->services().runtime();
    SliderOptions options;
    options.width = 200, options.height = 20;
    // The slider works in whole percent: a volume of 0.456 becomes 46, and the listener hands back
    // 0.46 for it. The clamp brings a start outside 0 to 1 onto the scale.
    options.value = static_cast<int>(std::lround(std::clamp(start, 0.0, 1.0) * 100));
    options.listener = [name](const platform::widgets::SliderEvent& e) {
        const double v = e.value / 100.0;
        if (name == "sfx") Callbacks::Audio_SetSoundVolume(v);
        if (name == "bgm") Callbacks::Audio_SetMusicVolume(v);
        if (name == "vo") Callbacks::Audio_SetVoiceVolume(v);
    };
    auto control = Slider::create(*rt, nullptr, std::move(options));
    control->name = name;
    sliders_[name] = control;
    return control;
}

// Null when the control was never rendered or has since been released, so callers have to test the
// result.
std::shared_ptr<Switch> SettingsScript::switchNamed(const std::string& name) const {
    auto it = switches_.find(name);
    return it == switches_.end() ? nullptr : it->second.lock();
}

std::shared_ptr<Slider> SettingsScript::sliderNamed(const std::string& name) const {
    auto it = sliders_.find(name);
    return it == sliders_.end() ? nullptr : it->second.lock();
}

void SettingsScript::onActivate() {
    Screen::onActivate();
    frontend::ScreenKeys::Options keys;
    // Passed as a function and not as a list, so the targets are built from rows_ as it stands at
    // the call.
    keys.targets = [this] { return keyTargets(); };
    screenKeys().start(*scene, std::move(keys));
}

std::vector<frontend::KeyTarget> SettingsScript::keyTargets() {
    std::vector<frontend::KeyTarget> targets;
    if (table_)
        for (size_t i = 0; i < rows_.size(); ++i) {
            const std::string type = text(Utils::member(rows_[i].item, "type"));
            // These are the types renderRow draws a control for; headings and other rows are no
            // stop for the keys.
            if (!rows_[i].isCategory && (type == "radio" || type == "switch" || type == "slider"))
                targets.push_back(rowTarget(i));
        }
    for (auto& target : frontend::sceneTargets(*scene, {"previous", "resume"}))
        targets.push_back(std::move(target));
    return targets;
}

// Describes one table row to the key handling. The closures keep names and look the control up at
// each use, since a control can be released and made again while the target lives.
frontend::KeyTarget SettingsScript::rowTarget(size_t row) {
    const json& item = rows_[row].item;
    const std::string type = text(Utils::member(item, "type"));
    const std::string name = text(Utils::member(item, "name"));
    std::vector<std::string> options;
    // A null JSON value iterates as empty, so a switch or slider without options leaves the list
    // empty.
    for (const auto& option : Utils::member(item, "options"))
        if (option.is_object()) options.push_back(text(Utils::member(option, "name")));
    frontend::KeyTarget target;
    target.name = name;
    target.layer = scene->getVisual();
    target.focused = [this, row] { scrollIntoView(row); };
    // The radio that is on, from 0; -1 with none.
    auto onIndex = [this, options] {
        for (size_t i = 0; i < options.size(); ++i)
            if (auto s = switchNamed(options[i]); s && s->isOn()) return static_cast<int>(i);
        return -1;
    };
    auto pressOption = [this, options](int i) {
        // Also refuses the -1 that can come from a row with no options.
        if (i < 0 || i >= static_cast<int>(options.size())) return;
        if (auto s = switchNamed(options[static_cast<size_t>(i)])) s->press();
    };
    target.bounds = [this, type, name, options, onIndex]() -> std::optional<platform::Rect> {
        std::shared_ptr<platform::DisplayObject> control;
        if (type == "slider") control = sliderNamed(name);
        if (type == "switch") control = switchNamed(name);
        // With no radio on, the first one stands for the row.
        if (type == "radio" && !options.empty())
            control = switchNamed(options[static_cast<size_t>(std::max(onIndex(), 0))]);
        if (!control || control->removed()) return std::nullopt;
        return control->contentBounds();
    };
    if (type == "switch") {
        target.enter = [this, name] {
            if (auto s = switchNamed(name)) s->press();
        };
    } else if (type == "slider") {
        target.step = [this, name](int step) {
            // One key step is ten units, a tenth of the slider's percent scale.
            if (auto s = sliderNamed(name)) s->step(step * 10);
        };
    } else {
        const int count = static_cast<int>(options.size());
        target.enter = [onIndex, pressOption, count] {
            // Goes round: with the last of three options on, (2 + 1) % 3 = 0 gives the first, and
            // with none on, (-1 + 1) % 3 = 0 gives the first too.
            if (count > 0) pressOption((onIndex() + 1) % count);
        };
        target.step = [onIndex, pressOption, count](int step) {
            const int at = onIndex();
            // Stops at the ends instead of going round. With none on, a step forward takes the
            // first option and a step back the last. Without options onIndex gives -1, so the
            // clamp is not reached with an empty range and pressOption refuses the result.
            pressOption(at < 0 ? (step > 0 ? 0 : count - 1) : std::clamp(at + step, 0, count - 1));
        };
    }
    return target;
}

// Scrolls no further than it takes to show the row. For a heading and two items, row 2 spans 30 +
// 40 = 70 to 110: a view 100 high at offset 0 moves to 10, one at offset 80 moves to 70, and a row
// already in view moves nothing. The argument must be an index into rows_.
void SettingsScript::scrollIntoView(size_t row) {
    if (!table_) return;
    float top = 0;
    for (size_t i = 0; i < row && i < rows_.size(); ++i)
        top += rows_[i].isCategory ? kHeadingHeight : kItemHeight;
    const float bottom = top + (rows_[row].isCategory ? kHeadingHeight : kItemHeight);
    const float offset = table_->scrollOffset(), height = table_->viewHeight();
    if (top < offset)
        table_->scrollToY(top);
    else if (bottom > offset + height)
        table_->scrollToY(bottom - height);
}

PressResult SettingsScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    if (name == "previous") {
        go("mainMenu");
    } else if (name == "resume") {
        // One press is enough: a second during the change of scene would ask for the game again.
        if (!leaving_) {
            leaving_ = true;
            Callbacks::Game_SetFlag("dialogue-conversationActive", false);
            Callbacks::Game_ShowFirstGameScene();
        }
    } else {
        return {};
    }
    return {true, std::nullopt};
}

bool SettingsScript::onBackButtonPress() {
    go("mainMenu");
    return false;
}

void SettingsScript::onDestroy() {
    // The keys stop first, because their targets reach into the table and its controls.
    screenKeys().stop();
    if (table_) table_->removeSelf();
    table_.reset();
    // No control here asks for a save itself; it is asked for once, when the screen goes.
    Callbacks::Game_Save(true);
}

}  // namespace adventure
