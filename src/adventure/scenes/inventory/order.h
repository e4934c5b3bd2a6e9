#pragma once
// How the inventory overlay lays the held items out: the order they are shown in and how that
// order falls into pages of slots.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "adventure/heldItem.h"

namespace adventure::inventoryOrder {

// From the held items newest first: the combinable ones first, oldest first, then the others,
// newest first.
std::vector<HeldItem> displayOrder(const std::vector<HeldItem>& newestFirst,
                                   const std::function<bool(const std::string&)>& combinable);

// Pages needed for `count` items (0 for none, and for a layout without slots).
int pageCount(size_t count, int slotsPerPage);

// The position in the display order of slot `slot` (from 1) on page `page` (from 1); absent for
// a slot or page below 1 or a slot beyond the page.
std::optional<size_t> itemIndex(int page, int slot, int slotsPerPage);

}  // namespace adventure::inventoryOrder
