#pragma once
// The inventory bar: a strip of item icons that slides up from the bottom edge. The manager builds
// one and keeps it, asking it to refresh, update and select; nothing in the game opens it yet, so
// while it stays closed each of those calls does nothing and it has no examine pictures.
#include <string>

#include "platform/display/group.h"

namespace adventure {

class InventoryBarView {
  public:
    bool isOpen() const { return opened_; }
    void refresh() {}
    void update() {}
    void selectItem(const std::string&) {}
    // The group of close-up pictures a photograph leaves out; the bar keeps none.
    platform::GroupPtr getExamineImages() const { return nullptr; }

  private:
    bool opened_ = false;
};

}  // namespace adventure
