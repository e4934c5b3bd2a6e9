// The dialogue options panel and cinematic mode.
#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/hud.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;

// The rows are children of the panel group, so removing the group is enough and rows_ only drops
// its entries. It can be called when no panel is up.
void Hud::removeCurrentDialogueOptions() {
    if (options_) options_->removeSelf();
    options_.reset();
    rows_.clear();
}

// Replaces any panel already up, so at most one exists. onSelect receives the answer's position in
// the list, counted from 1. The HUD's buttons are hidden before the check for a parent, so they go
// even when there is nothing to attach a panel to.
void Hud::showDialogueOptions(const json& answers, std::function<void(int)> onSelect) {
    removeCurrentDialogueOptions();
    for (const char* name : {"camera", "back", "left", "right", "inventory", "photoAlbum"})
        setElementsVisible(name, false);
    auto parent = visual();
    if (!parent) return;
    auto& rt = game_.runtime();
    auto& display = rt.display();
    const float cw = display.content().contentWidth(), ch = display.content().contentHeight();

    auto panel = display.newGroup(nullptr);
    const float pw = cw * 0.95f, ph = ch * 0.75f;
    // Leaves 10 units below the panel and centres it across. With content of 480 by 320, pw is 456
    // and ph is 240, so top is 70 and left is 12.
    const float top = ch - ph - 10, left = cw / 2 - pw / 2;
    auto back = display.newRoundedRect(panel.get(), cw / 2, top + ph / 2, pw, ph, 10);
    back->setFillColor({0, 0, 0, 0.85f});
    back->setStroke({1, 1, 1, 1}, 2);

    json font = Callbacks::Fonts_GetFont(Utils::text(Utils::member(config_, "dialogueFont")));
    platform::TextOptions options;
    options.font = font.is_string() ? font.get<std::string>() : "";
    options.fontSize = static_cast<float>(Utils::number(Utils::member(config_, "dialogueFontSize"), 14));
    options.width = cw * 0.9f;
    options.align = platform::TextAlign::Left;

    float previousCentre = 0, previousHeight = 0;
    // Anything but an array counts as no answers and gives an empty panel.
    const json list = answers.is_array() ? answers : json::array();
    for (size_t i = 0; i < list.size(); ++i) {
        json entry = list[i];
        // An answer that is itself a list holds alternatives, and one is drawn each time the panel
        // is shown. An empty list is left as it is and becomes the text "[]" below.
        if (entry.is_array() && !entry.empty())
            entry = entry[static_cast<size_t>(
                rt.system().random().between(0, static_cast<int64_t>(entry.size()) - 1))];
        const std::string key = entry.is_string() ? entry.get<std::string>() : entry.dump();
        // The key itself is shown when the language lookup gives no string.
        json shown = Callbacks::Language_GetString(key);
        options.text = "* " + (shown.is_string() ? shown.get<std::string>() : key);
        auto row = display.newText(panel.get(), options);
        // Clearing the font changes the options shared by the whole loop, so the later rows skip
        // the failed font too.
        if (!row && !options.font.empty()) options.font.clear(), row = display.newText(panel.get(), options);
        if (!row) continue;
        float h = row->height();
        // Rows are placed by their centres. With top at 70 and rows 20 high, the first centre is
        // 70 + 16 = 86 and the second is 86 + 10 + 6 + 10 = 112.
        float centre =
            rows_.empty() ? top + 0.8f * h : previousCentre + 0.5f * previousHeight + 0.3f * h + 10;
        row->setAnchor(0, 0.5f);
        row->setPosition(left + 10, centre);
        previousCentre = centre, previousHeight = h;
        // Taken from the loop counter and not from rows_, so a skipped row does not shift the
        // numbers of the answers after it.
        const int index = static_cast<int>(i) + 1;
        row->addTouchListener([this, row = platform::Handle<platform::TextObject>(row), index,
                               onSelect](const platform::TouchEvent& e) {
            auto r = row.lock();
            if (!r) return true;
            auto& input = game_.runtime().input();
            if (e.phase == "began") {
                // The focus ties the touch to this row, so its end arrives here even after the
                // finger has moved off.
                input.setFocus(r, e.id);
                r->setColor({1, 0, 0, 1});
            } else if ((e.phase == "ended" || e.phase == "cancelled") && input.focus(e.id) == r) {
                input.setFocus(nullptr, e.id);
                r->setColor({1, 1, 1, 1});
                if (onSelect) onSelect(index);
                Callbacks::Audio_PlaySound("dialogueItemSelect");
            }
            return true;
        });
        rows_.push_back(row);
    }
    // The panel joins the HUD only once all its rows are built.
    parent->insert(panel);
    options_ = panel;
}

// Repeated calls do nothing until stopCinematic clears the flag. The buttons and the scene are
// blocked at once; a time only adds the slide of the black bars.
void Hud::startCinematic(Time time) {
    if (inCinematic_) return;
    inCinematic_ = true;
    hideAllButtons(true);
    setElementsVisible("blackBar", true);
    setElementsVisible("sceneBlocker", true);
    Callbacks::Game_CreateSceneBlocker();
    Callbacks::Game_RemoveAllFloatingDisplayObjects(true);
    auto s = scene();
    if (!time || !s || blackBarPositions_.empty()) return;
    auto bars = s->getElements("blackBar");
    for (size_t i = 0; i < bars.size() && i < 2 && i < blackBarPositions_.size(); ++i) {
        auto v = bars[i]->getVisual();
        if (!v) continue;
        float y = blackBarPositions_[i];
        // The first bar starts half its height above its resting place and the second half its
        // height below. A first bar 40 high that rests at y 20 starts at 0 and slides down to 20.
        v->setY(y + (i == 0 ? -1.f : 1.f) * v->height() / 2);
        platform::TransitionParams p;
        p.values["y"] = y;
        p.time = *time;
        Callbacks::Scene_NewTransition(v, std::move(p));
    }
}

void Hud::stopCinematic(Time time) {
    inCinematic_ = false;
    // Shared by the immediate and the sliding end. The bars return to their resting places after
    // being hidden, so a later start without a time finds them in position.
    auto closing = [this] {
        hideAllButtons(false);
        setElementsVisible("sceneBlocker", false);
        Callbacks::Game_RemoveSceneBlocker();
        setElementsVisible("blackBar", false);
        if (auto s = scene()) {
            auto bars = s->getElements("blackBar");
            for (size_t i = 0; i < bars.size() && i < 2 && i < blackBarPositions_.size(); ++i)
                if (auto v = bars[i]->getVisual()) v->setY(blackBarPositions_[i]);
        }
    };
    auto s = scene();
    // Capped by the number of stored positions, which keeps the index into blackBarPositions_
    // below in range.
    std::vector<platform::ObjectPtr> bars;
    if (s)
        for (const auto& e : s->getElements("blackBar"))
            if (bars.size() < 2 && bars.size() < blackBarPositions_.size() && e->getVisual())
                bars.push_back(e->getVisual());
    if (!time || bars.empty()) return closing();
    bool closingStarted = false;
    for (size_t i = 0; i < bars.size(); ++i) {
        platform::TransitionParams p;
        p.values["y"] = blackBarPositions_[i] + (i == 0 ? -1.f : 1.f) * bars[i]->height() / 2;
        p.time = *time;
        if (i + 1 == bars.size()) p.onComplete = closing;  // the last bar's slide ends the mode
        // Only the last bar carries the closing step, so only its refusal matters; without this
        // check the buttons would stay hidden and the scene blocked.
        if (Callbacks::Scene_NewTransition(bars[i], std::move(p)).is_null() && i + 1 == bars.size())
            closingStarted = true;
    }
    if (closingStarted) closing();  // no primary scene to run the slides
}

}  // namespace adventure
