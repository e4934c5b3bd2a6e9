// Adding, removing, listing, combining and splitting items, and the pictures that come with a
// pick-up.
#include <algorithm>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/inventory/core.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;

namespace {

// Stands in for an item that names no sound of its own, and sounds once for a whole combination,
// whose items are added silently.
constexpr const char* kPickupSound = "inventoryPickupItem";
constexpr double kPickupMessageTime = 2000;
constexpr double kOpenMessageDelay = 10;
constexpr int kAnimationFrames = 16;
// In milliseconds: 16 frames in 2000 make 125 a frame. The sprite rests for 3000 and then flies
// for 1000, so it is taken down about 4000 after the pick-up.
constexpr double kAnimationTime = 2000, kAnimationDelay = 3000, kAnimationFlight = 1000;

// A definition whose id is missing or not a string gives nothing, which makes combineItems and
// splitItem stop before they change anything.
std::optional<std::string> idOf(const nlohmann::json& definition) {
    const auto& id = Utils::member(definition, "id");
    return id.is_string() ? std::optional(id.get<std::string>()) : std::nullopt;
}

// The ids a rule's `create` names: the id itself, or those of the list in order.
std::vector<std::string> createdIds(const nlohmann::json& create) {
    std::vector<std::string> ids;
    if (create.is_string()) ids.push_back(create.get<std::string>());
    if (create.is_array())
        for (const auto& id : create)
            if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

// The last rule of A's list whose `with` is B; B's list is searched only when A has none at all.
const nlohmann::json* findRule(const nlohmann::json& a, const std::string& aId, const nlohmann::json& b,
                               const std::string& bId) {
    const nlohmann::json& own = Utils::member(a, "combine");
    const nlohmann::json& list = own.is_array() ? own : Utils::member(b, "combine");
    // The partner is the item whose list is not being searched. If A has no list and B's holds a
    // rule with `with` equal to A's id, that rule matches, so a pair can be described on one side
    // only.
    const std::string& partner = own.is_array() ? bId : aId;
    if (!list.is_array()) return nullptr;
    const nlohmann::json* found = nullptr;
    for (const auto& rule : list)
        if (Utils::member(rule, "with") == partner) found = &rule;
    return found;
}

}  // namespace

// The clock is read once so that both maps hold the same time. The running number in order_
// separates items that arrive at the same time, as the results of one split may.
void Inventory::stamp(const std::string& id) {
    long long now = now_();
    items_[id] = now;
    pickedUp_[id] = now;
    order_[id] = nextOrder_++;
}

// An item already held keeps its time and place, and nothing is announced or played. Silent leaves
// out the message, the animation and the sound, but the event and the view refresh still happen.
// An id without a definition is held too, with the default sound.
void Inventory::addItem(const std::string& id, bool silent) {
    if (hasItem(id)) return;
    stamp(id);
    std::string sound = kPickupSound;
    auto found = itemDefs_.find(id);
    if (found != itemDefs_.end()) {
        const json& definition = found->second;
        if (!silent) {
            const json& text = Utils::member(definition, "pickup");
            if (!text.is_null()) showPickupMessage(text, id);
            if (Utils::truthy(inventoryConfig("showAnimatedItemIconInCentreOfScreen")))
                startPickupAnimation(id);
        }
        const json& own = Utils::member(definition, "pickupSound");
        // An empty or non-string sound keeps the default one.
        if (own.is_string() && !own.get<std::string>().empty()) sound = own.get<std::string>();
    }
    announce("item", "pickedUp", {{"id", id}});
    view_.refresh();
    if (!silent) Callbacks::Audio_PlaySound(sound);
}

// The message may run from a timer, after this call has returned. The closure therefore owns
// copies of the text and id, checks alive_ first and looks the manager up again instead of holding
// `this`.
void Inventory::showPickupMessage(const json& text, const std::string& id) {
    bool withIcon = Utils::truthy(inventoryConfig("showItemIconInPickupMessage"));
    // The icon is made when the message is, so a message that never comes leaves nothing behind.
    auto show = [text, id, withIcon, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        auto* self = Game::runningManager<Inventory>(kName);
        platform::ObjectPtr icon = withIcon && self ? self->getItemIcon(id) : nullptr;
        // A null answer, unlike true or false, means that no message can be shown. The icon was
        // made just before and has no owner yet, so it is removed here.
        if (Callbacks::Hud_HasActiveMessage().is_null()) {
            if (icon) icon->removeSelf();
            return;
        }
        if (icon)
            Callbacks::Hud_CreateMessage(text, kPickupMessageTime, Callbacks::MessageIconOptions{icon, true});
        else
            Callbacks::Hud_CreateMessage(text, kPickupMessageTime);
    };
    // The overlay is being built or torn down around an open inventory; the message waits for it.
    if (opened_)
        Callbacks::Scene_NewTimer(kOpenMessageDelay, show);
    else
        show();
}

// The game's list lets go of the sprite before the sprite is removed, so the list does not hold a
// removed object. Calling this with no animation running does nothing.
void Inventory::removeFloatingAnimation() {
    if (!floatingAnim_) return;
    Callbacks::Game_RemoveFloatingDisplayObject(floatingAnim_);
    floatingAnim_->removeSelf();
    floatingAnim_.reset();
}

// At most one pick-up sprite floats at a time: the earlier one goes first, even when the new item
// has no sheet or there is no scene to show it in.
void Inventory::startPickupAnimation(const std::string& id) {
    removeFloatingAnimation();
    auto sheet = imageSheet("inventory-" + id);
    auto scene = game_.getCurrentScene();
    auto group = scene ? scene->getVisual() : nullptr;
    if (!sheet || !group) return;
    auto& display = game_.runtime().display();
    platform::SpriteSequence sequence;
    sequence.name = "default";
    sequence.start = 1, sequence.count = kAnimationFrames, sequence.time = kAnimationTime;
    auto sprite = display.newSprite(group.get(), sheet, {sequence});
    if (!sprite) return;
    auto& content = game_.runtime().content();
    // The group is the scene's; its origin is not the content area's.
    platform::Point at = group->contentToLocal(content.centerX(), content.centerY());
    sprite->setPosition(at.x, at.y);
    sprite->setFrame(1);
    sprite->play();
    floatingAnim_ = sprite;
    Callbacks::Game_AddFloatingDisplayObject(sprite);

    // The target is the content corner at x 0 and full height, converted to the group's
    // coordinates like the start point. The sprite shrinks to a hundredth of its size and fades
    // out on the way.
    platform::Point corner = group->contentToLocal(0, content.contentHeight());
    platform::TransitionParams params;
    params.values = {{"x", corner.x}, {"y", corner.y}, {"xScale", 0.01}, {"yScale", 0.01}, {"alpha", 0}};
    params.delay = kAnimationDelay;
    params.time = kAnimationFlight;
    std::weak_ptr<platform::DisplayObject> weak = sprite;
    params.onComplete = [weak, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        auto* self = Game::runningManager<Inventory>(kName);
        // A second pick-up may have replaced the sprite before this transition ends. Comparing
        // with the sprite it was started for keeps an old transition from removing the newer
        // animation.
        if (self && self->floatingAnim_ && self->floatingAnim_ == weak.lock())
            self->removeFloatingAnimation();
    };
    Callbacks::Scene_NewTransition(sprite, std::move(params));
}

// Items already held are passed over by addItem and keep their times. The state is saved once,
// after the loop.
void Inventory::addAllItems() {
    for (const auto& [id, definition] : itemDefs_) addItem(id);
    save();
}

// pickedUp_ keeps its entry, so an item that was used up still counts as collected. The event goes
// out even if the item was not held, and saving is left to the caller.
void Inventory::removeItem(const std::string& id) {
    items_.erase(id);
    order_.erase(id);
    announce("item", "removed", {{"id", id}});
    view_.refresh();
}

// Unlike removeItem, this saves at once and announces no single removals. pickedUp_ stays here as
// well.
void Inventory::removeAllItems() {
    items_.clear();
    order_.clear();
    save();
    view_.refresh();
}

// Newest first. With times 50, 100 and 100 and order numbers 1, 2 and 3, the result is the third
// item, then the second, then the first.
std::vector<HeldItem> Inventory::getItems() const {
    std::vector<HeldItem> out;
    out.reserve(items_.size());
    for (const auto& [id, time] : items_) out.push_back({id, static_cast<double>(time)});
    auto orderOf = [this](const std::string& id) {
        auto it = order_.find(id);
        // An item without an order number counts as 0 and comes after the numbered ones of the
        // same time.
        return it == order_.end() ? 0ULL : it->second;
    };
    std::sort(out.begin(), out.end(), [&](const HeldItem& x, const HeldItem& y) {
        if (x.time != y.time) return x.time > y.time;
        return orderOf(x.id) > orderOf(y.id);
    });
    return out;
}

std::optional<HeldItem> Inventory::getHeldItem(const std::string& id) const {
    auto it = items_.find(id);
    if (it == items_.end()) return std::nullopt;
    return HeldItem{id, static_cast<double>(it->second)};
}

// Walks the definitions rather than pickedUp_, so an id that was picked up but has no definition
// is left out. The result cannot exceed the number of defined items.
int Inventory::getCollectedItemCount() const {
    int count = 0;
    for (const auto& [id, definition] : itemDefs_) count += pickedUp_.count(id) ? 1 : 0;
    return count;
}

void Inventory::selectItem(const std::string& id) {
    announce("item", "selected", {{"id", id}});
    view_.selectItem(id);
}

// Stops at the first id without a definition and logs it; an empty list passes. Callers ask before
// they remove anything, so a refused combination or split costs the player no item.
bool Inventory::allDefined(const std::vector<std::string>& ids, const std::string& what) const {
    for (const auto& id : ids) {
        if (itemDefs_.count(id)) continue;
        // Held without a definition, the item could never be shown, carried or used again.
        platform::debugLog("inventory: " + what + " would create \"" + id + "\", which has no definition");
        return false;
    }
    return true;
}

// Returns the rule's `create` value as written, a string or a list, or null when nothing was
// combined. All checks come before the first removal.
json Inventory::combineItems(const json& a, const json& b) {
    auto aId = idOf(a), bId = idOf(b);
    if (!aId || !bId) return {};
    const json* rule = findRule(a, *aId, b, *bId);
    if (!rule) return {};
    const json create = Utils::member(*rule, "create");
    if (create.is_null()) return {};
    std::vector<std::string> ids = createdIds(create);
    if (!allDefined(ids, "combining \"" + *aId + "\" with \"" + *bId + "\"")) return {};

    const json& keep = Utils::member(*rule, "keep");
    // `keep` holds at most one id. When it is missing it equals neither, and both items are used
    // up.
    if (keep != *aId) removeItem(*aId);
    if (keep != *bId) removeItem(*bId);
    // The additions follow the removals, so a rule may create one of its own ingredients again: it
    // gets a new time, where the other order would end with it removed.
    for (const auto& id : ids) addItem(id, true);
    // An empty `create` list uses up the items without making any; front() needs at least one id.
    if (!ids.empty()) Callbacks::Inventory_SelectItem(ids.front());
    if (auto scene = game_.getCurrentScene()) scene->onItemCombine();
    Callbacks::Audio_PlaySound(kPickupSound);
    return create;
}

json Inventory::splitItem(const json& definition) {
    auto id = idOf(definition);
    if (!id) return {};
    json list = Utils::member(definition, "split");
    if (!list.is_array() || list.empty()) return {};
    std::vector<std::string> ids = createdIds(list);
    // createdIds skips entries that are not strings. A list of three with one number in it yields
    // two ids, and the split is refused as a whole instead of losing a part.
    if (ids.size() != list.size()) {
        platform::debugLog("inventory: the split list of \"" + *id + "\" holds something that is no item id");
        return {};
    }
    if (!allDefined(ids, "splitting \"" + *id + "\"")) return {};

    removeItem(*id);
    for (const auto& created : ids) addItem(created, true);
    // The last part becomes the selected one, while a combination selects its first. The list is
    // not empty and the sizes match, so back() has an element.
    Callbacks::Inventory_SelectItem(ids.back());
    if (auto scene = game_.getCurrentScene()) scene->onItemSplit();
    return list;
}

// Without a sheet source the answer is null; calling an empty std::function would throw.
std::shared_ptr<platform::ImageSheet> Inventory::imageSheet(const std::string& name) const {
    return sheets_ ? sheets_(name) : nullptr;
}

// The image is made without a parent group, so the caller has to place it or remove it. Null means
// no definition, no sheet or no usable frame number.
platform::ObjectPtr Inventory::getItemIcon(const std::string& id) const {
    const json definition = getItemDefinition(id);
    if (definition.is_null()) return nullptr;
    auto sheet = imageSheet(kIconSheet);
    const json& frame = Utils::member(definition, "frame");
    if (!sheet || !frame.is_number()) return nullptr;
    // Definitions count frames from 1, the sheet from 0. With 16 frames, frame 16 becomes index 15
    // and is accepted, while 0 and 17 are refused. A sheet with a frame count of 0 skips the upper
    // check.
    int index = frame.get<int>() - 1;
    if (index < 0 || (sheet->frameCount > 0 && index >= sheet->frameCount)) {
        platform::debugLog("inventory: \"" + id + "\" names frame " + frame.dump() +
                           ", which the icon sheet lacks");
        return nullptr;
    }
    auto image = game_.runtime().display().newImageFromSheet(nullptr, sheet, index);
    if (image) image->setSize(sheet->frameWidth, sheet->frameHeight);
    return image;
}

}  // namespace adventure
