#pragma once
// A small menu that unfolds downwards from a button: one plain row a choice, each carrying the
// caller's picture. The menu keeps no choices of its own; it answers the chosen row's number.
#include <functional>
#include <vector>

#include "platform/display/group.h"
#include "platform/display/shapes.h"

namespace adventure {

struct DropdownMenuParams {
    platform::Group* parent = nullptr;       // receives the menu
    float x = 0, y = 0;                      // y is the menu's top edge
    float width = 0, height = 0;             // of each row
    std::vector<platform::ObjectPtr> items;  // one a row, top to bottom
    float alpha = 1;                         // of each row and of the folded menu
    std::function<void(int row)> onPress;    // 1 for the top row
};

class DropdownMenu {
  public:
    explicit DropdownMenu(DropdownMenuParams params);
    ~DropdownMenu();
    DropdownMenu(const DropdownMenu&) = delete;
    DropdownMenu& operator=(const DropdownMenu&) = delete;

    bool isOpen() const { return isOpen_; }
    // The rows answer presses only once the unfolding has finished.
    void open();
    void close();
    void destroy();

    const platform::GroupPtr& visual() const { return visual_; }
    const std::vector<std::shared_ptr<platform::RectObject>>& rows() const { return rows_; }
    bool rowsListening() const { return listening_; }

  private:
    bool touch(int row, const platform::TouchEvent& e);
    void listen(bool on);

    DropdownMenuParams params_;
    platform::GroupPtr visual_;
    std::vector<std::shared_ptr<platform::RectObject>> rows_;
    std::vector<uint64_t> listeners_;
    std::vector<float> heldAlpha_;
    bool isOpen_ = false, listening_ = false;
    // Rows answer through this token, so a press that arrives after the menu is gone does nothing.
    std::shared_ptr<DropdownMenu*> self_;
};

}  // namespace adventure
