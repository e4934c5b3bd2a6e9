/*
 * Orders held items and does the page arithmetic from its arguments alone, with no state kept
 * between calls.
 */
#include "adventure/scenes/inventory/order.h"

#include <deque>

namespace adventure::inventoryOrder {

std::vector<HeldItem> displayOrder(const std::vector<HeldItem>& newestFirst,
                                   const std::function<bool(const std::string&)>& combinable) {
    // Each combinable item met while walking is put at the front, so the oldest ends up first.
    std::deque<HeldItem> order;
    std::vector<HeldItem> others;
    for (const auto& item : newestFirst) {
        // For d, c, b, a with b and d combinable the result is b, d, c, a. Without a test function
        // the order stays newest first.
        if (combinable && combinable(item.id))
            order.push_front(item);
        else
            others.push_back(item);
    }
    std::vector<HeldItem> out(order.begin(), order.end());
    out.insert(out.end(), others.begin(), others.end());
    return out;
}

int pageCount(size_t count, int slotsPerPage) {
    if (slotsPerPage <= 0) return 0;
    size_t slots = static_cast<size_t>(slotsPerPage);
    // Rounds up: 13 items on 6 slots give 18 / 6 = 3 pages.
    return static_cast<int>((count + slots - 1) / slots);
}

std::optional<size_t> itemIndex(int page, int slot, int slotsPerPage) {
    if (page < 1 || slot < 1 || slot > slotsPerPage) return std::nullopt;
    // Page 2, slot 3 of 6 is position 6 + 2 = 8.
    return static_cast<size_t>(page - 1) * static_cast<size_t>(slotsPerPage) + static_cast<size_t>(slot - 1);
}

}  // namespace adventure::inventoryOrder
