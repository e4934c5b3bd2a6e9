#pragma once
// The settings screen: one scrolling table built from the configuration's `game.settings`, with a
// heading before every run of items of one category and, per item, a group of radios, an on/off
// switch or a slider.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "adventure/scenes/frontend/common/screen.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/switch.h"
#include "platform/widgets/table_view.h"

namespace adventure {

// One row of the table: a category heading or an item record.
struct SettingsRow {
    bool isCategory = false;
    std::string title;    // language key
    nlohmann::json item;  // the item record (null for a heading)
};

// The rows of `settings` ({categories, items}): a heading before the first item and before every
// item whose category differs from the one before it.
std::vector<SettingsRow> settingsRows(const nlohmann::json& settings);

class SettingsScript : public frontend::Screen {
  public:
    SettingsScript();
    void onLoad() override;
    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;
    void onDestroy() override;

    const std::shared_ptr<platform::widgets::TableView>& tableView() const { return table_; }
    // The switch last built for a setting name, or null.
    std::shared_ptr<platform::widgets::Switch> switchNamed(const std::string& name) const;
    std::shared_ptr<platform::widgets::Slider> sliderNamed(const std::string& name) const;
    // The item (its setting name) or button that the keyboard has the focus on.
    std::string keyFocus() const { return keys().current(); }

  private:
    void createTableView(Element& element);
    void renderRow(const platform::widgets::TableRowEvent& event);
    std::shared_ptr<platform::widgets::Switch> createSwitch(const std::string& name,
                                                            platform::widgets::SwitchStyle style, bool on,
                                                            const std::string& group);
    std::shared_ptr<platform::widgets::Slider> createSlider(const std::string& name, double start);
    // The table's items, then "previous" or "resume": Enter presses a switch or turns a radio
    // group to its next option, the arrows step a slider or a radio group, and a focused row
    // scrolls into view.
    std::vector<frontend::KeyTarget> keyTargets();
    frontend::KeyTarget rowTarget(size_t row);
    void scrollIntoView(size_t row);

    std::vector<SettingsRow> rows_;
    std::shared_ptr<platform::widgets::TableView> table_;
    std::map<std::string, std::weak_ptr<platform::widgets::Switch>> switches_;
    std::map<std::string, std::weak_ptr<platform::widgets::Slider>> sliders_;
    bool leaving_ = false;
};

}  // namespace adventure
