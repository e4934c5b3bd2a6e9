#pragma once
// A vertically scrolling list of rows, centred on its position and cut to its own rectangle. Rows
// are drawn as they come into view: the render callback fills a row's group when the row first
// becomes visible, and a row scrolled far out of view (more than the table's height away) is
// released, to be rendered anew when it returns. Dragging scrolls the list, clamped to its
// content, with a little momentum after the release that slows to a stop.
//
// A press on a row shows its pressed colour and sends "press"; a release on the same row without
// scrolling sends "release", a press that turned into a scroll "cancelled"; a touch that stops a
// running flick only stops it. Controls drawn into a row (switches, sliders) take their own touches
// and taps; a drag that starts on a switch still scrolls the list.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/events.h"
#include "platform/display/group.h"
#include "platform/display/shapes.h"

namespace platform {
class Runtime;
}

namespace platform::widgets {

class ClipView;

struct TableRowOptions {
    float height = 40;
    Color rowColor{1, 1, 1, 1};
    std::optional<Color> pressedColor;  // none: a press shows nothing
    std::optional<Color> lineColor;     // none: no line below the row
    bool isCategory = false;
    nlohmann::json params;  // the caller's own data, handed back in events
};

struct TableRowEvent {
    std::string phase;  // "render", or a touch: "press", "release", "cancelled"
    int index = 0;
    GroupPtr row;  // the row's group; (0, 0) is its top left corner
    float width = 0, height = 0;
    const TableRowOptions* options = nullptr;
};

struct TableViewOptions {
    float width = 500, height = 200;
    Color backgroundColor{1, 1, 1, 1};
    std::function<void(const TableRowEvent&)> onRowRender, onRowTouch;
};

class TableView : public Group {
  public:
    // Inserted at the top of `parent` (the stage when null).
    static std::shared_ptr<TableView> create(Runtime& rt, Group* parent, TableViewOptions options);
    TableView(Runtime& rt, TableViewOptions options);

    void insertRow(TableRowOptions row);  // at the end
    void insertRow(int index, TableRowOptions row);
    void deleteRow(int index);
    void deleteRows(std::vector<int> indices);
    void deleteAllRows();
    // Renders every visible row again (after the caller's data changed).
    void reloadData();
    // Brings the row to the top (as far as the content allows), at once or over `timeMs`.
    void scrollToIndex(int index, double timeMs = 0);
    void scrollToY(float offset, double timeMs = 0);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // How far the content is scrolled up: 0 at the top, maxScroll() at the bottom.
    float scrollOffset() const { return scroll_; }
    float maxScroll() const;
    float contentHeight() const;
    bool isRowRendered(int index) const;
    std::vector<int> renderedRows() const;
    bool isMoving() const { return frameListener_ != 0; }
    float viewWidth() const { return options_.width; }
    float viewHeight() const { return options_.height; }

  private:
    struct Row {
        TableRowOptions options;
        float top = 0;
        GroupPtr group;
        std::shared_ptr<RectObject> face;
    };
    struct Sample {
        double time;
        float y;
    };
    void build();
    void relayout();
    void setScroll(float offset);
    void updateRows();
    void render(int index);
    void release(int index);
    int rowAt(float localY) const;
    void pressRow(int index, bool pressed);
    void sendTouch(const std::string& phase, int index);
    bool onTouch(const TouchEvent& e);
    bool onTap(const TouchEvent& e);
    bool forward(const TouchEvent& e, const std::string& name);
    void startMoving();
    void stopMoving();
    void onFrame(double now);

    Runtime& rt_;
    TableViewOptions options_;
    std::vector<Row> rows_;
    float scroll_ = 0;
    GroupPtr content_;
    std::shared_ptr<ClipView> clip_;
    std::shared_ptr<RectObject> face_;
    // The touch in progress.
    int touchId_ = -1;
    bool contentOwned_ = false, scrolling_ = false, suppressTap_ = false;
    int pressed_ = -1;
    float startScroll_ = 0, startY_ = 0;
    std::vector<Sample> samples_;
    // Momentum or a timed scroll, advanced every frame while it lasts.
    ListenerId frameListener_ = 0;
    double lastFrame_ = 0;
    float velocity_ = 0;  // content units a millisecond, positive scrolls up
    bool animating_ = false;
    float animFrom_ = 0, animTo_ = 0;
    double animStart_ = 0, animTime_ = 0;
};

}  // namespace platform::widgets
