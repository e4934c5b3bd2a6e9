/*
 * Turns the JSON records of a folder's scene.layout into elements, one after another, and gathers
 * their visuals in one display group. The order of the records matters: a group must come before
 * its members, lookups by name prefer the earliest element, and lookups by position try the latest
 * first. Presses, touches and taps are passed straight on to the owner, if there is one. Each
 * frame's update runs the elements and then marks points of interest; since an element's code may
 * tear the layout down at that moment, update and destroy share a flag that ends the work early.
 */
#include "adventure/layout.h"

#include <cmath>

#include "adventure/elements/fieldReader.h"
#include "adventure/elements/services.h"
#include "platform/app/runtime.h"

namespace adventure {

using fields::Json;

namespace {

// Each failure, from a missing runtime to a file that does not parse, answers an empty array, so
// the layout is still built, only without elements.
Json readRecords(ElementServices& services, const std::string& folder, platform::BaseDir base) {
    auto* rt = services.runtime();
    if (!rt) return Json::array();
    auto text = rt->files().readText(folder + "/scene.layout", base);
    if (!text) {
        platform::debugLog("layout: no scene.layout in " + folder);
        return Json::array();
    }
    Json records = platform::parseJson(*text, folder + "/scene.layout");
    if (records.is_discarded()) return Json::array();
    if (!records.is_array()) {
        platform::debugLog("layout: " + folder + "/scene.layout is not a JSON array");
        return Json::array();
    }
    return records;
}

}  // namespace

Layout::Layout(std::string folder, platform::BaseDir base, LayoutOwner* owner, ElementServices* services)
    : folder_(std::move(folder)),
      base_(base),
      owner_(owner),
      services_(services ? services : &defaultElementServices()) {
    // The records are built inside the constructor, so the owner can be asked to move an element
    // to a screen edge before it holds a pointer to this layout.
    build(readRecords(*services_, folder_, base_));
}

Layout::Layout(const Json& records, std::string folder, platform::BaseDir base, LayoutOwner* owner,
               ElementServices* services)
    : folder_(std::move(folder)),
      base_(base),
      owner_(owner),
      services_(services ? services : &defaultElementServices()) {
    build(records.is_array() ? records : Json::array());
}

Layout::~Layout() { destroy(); }

void Layout::build(const Json& records) {
    // Without a runtime there is no group; that is why the later steps test visual_ before using
    // it.
    if (auto* rt = services_->runtime()) visual_ = rt->display().newGroup(nullptr);
    for (const Json& record : records) addRecord(record);
}

void Layout::addRecord(const Json& record) {
    if (!record.is_object()) {
        platform::debugLog("layout: " + folder_ + ": a record that is not an object is skipped");
        return;
    }
    // A record with no "visual" key is a blank element. One that has the key but no type in it is
    // skipped instead.
    std::string type = ElementType::Blank;
    if (record.contains("visual")) {
        const Json& t = fields::member(record["visual"], "type");
        if (!t.is_string()) {
            platform::debugLog("layout: " + folder_ + ": record " +
                               fields::asString(record.value("name", Json())) +
                               " has a visual without a type and is skipped");
            return;
        }
        type = t.get<std::string>();
    }
    ElementPtr element = makeElement(type, record, {this, services_, folder_, base_});
    if (!element) return;

    // A data record can be found by name like the others, but it skips the grouping, edge and
    // camera steps below.
    if (element->getName() == "data") {
        readDataRecord(*element);
        elements_.push_back(element);
        return;
    }

    if (const auto& visual = element->getVisual()) {
        const Json& groupName = fields::member(element->visualRecord(), "group");
        if (groupName.is_string()) {
            // The element itself is listed only at the end of this method, so the search sees
            // earlier records alone, and a group named further down is not found.
            ElementPtr group = getElement(groupName.get<std::string>());
            // Null covers three cases alike: no such element, one without a visual, and one whose
            // visual is not a group.
            auto* groupVisual = group && group->getVisual()
                                    ? dynamic_cast<platform::Group*>(group->getVisual().get())
                                    : nullptr;
            if (groupVisual) {
                groupVisual->insert(visual);
                // The group rises with its newest member. A group nested in another group of the
                // layout stays there and the chain of groups above it rises instead; a group outside
                // the layout's group joins it.
                platform::DisplayObject* top = groupVisual;
                while (top->parent() && top->parent() != visual_.get()) top = top->parent();
                // Say the layout's group holds A and A holds B. A new member of B makes A the top:
                // the loop raises B within A, then A is raised within the layout's group.
                if (visual_ && top->parent() == visual_.get()) {
                    for (platform::DisplayObject* o = groupVisual; o != top; o = o->parent())
                        o->parent()->toFront(o);
                    visual_->toFront(top);
                } else if (visual_) {
                    visual_->insert(groupVisual->shared_from_this());
                }
            } else {
                platform::debugLog("layout: " + folder_ + ": " + element->getName() +
                                   " names no earlier group " + groupName.get<std::string>());
            }
        } else if (visual_) {
            visual_->insert(visual);
        }
    }

    const Json& edges = element->field("screenEdges");
    // This comes after the grouping, so the visual already has its parent when the owner moves it.
    if (edges.is_object() && owner_) {
        for (auto it = edges.begin(); it != edges.end(); ++it)
            owner_->moveElementToScreenEdge(*element, it.key(), fields::asNumber(*it, 0));
    }
    if (fields::truthy(element->field("ignoredByCamera"))) ignoredByCamera_.push_back(element);
    elements_.push_back(element);
}

void Layout::readDataRecord(const Element& element) {
    // Several data records add up, the later one winning on a shared key: {"a":1,"b":2} followed
    // by {"b":3} leaves a at 1 and b at 3.
    if (!data_.is_object()) data_ = Json::object();
    const Json& items = element.field("items");
    if (items.is_object()) {
        for (auto it = items.begin(); it != items.end(); ++it) data_[it.key()] = *it;
        if (items.contains("previousScene")) services_->setPreviousSceneName(items["previousScene"]);
    }
    // Set by every data record, even one that leaves the key out, so the last one decides and a
    // missing key means false.
    services_->setInFrontEnd(fields::truthy(fields::member(items, "inFrontEnd")));
}

PressResult Layout::onElementPress(Element& element) {
    LayoutOwner* o = owner_;  // the call may free this layout: nothing of it is read afterwards
    return o ? o->onElementPress(element) : PressResult{};
}

void Layout::onElementLongPress(Element& element) {
    if (LayoutOwner* o = owner_) o->onElementLongPress(element);
}

void Layout::onElementTouch(Element& element, const platform::TouchEvent& event) {
    if (LayoutOwner* o = owner_) o->onElementTouch(element, event);
}

void Layout::onElementTap(Element& element, const platform::TouchEvent& event) {
    if (LayoutOwner* o = owner_) o->onElementTap(element, event);
}

ElementPtr Layout::getElement(const std::string& name) const {
    for (const auto& e : elements_)
        if (e->getName() == name) return e;
    return nullptr;
}

std::vector<ElementPtr> Layout::getElements(const std::string& name) const {
    std::vector<ElementPtr> out;
    for (const auto& e : elements_)
        if (e->getName() == name) out.push_back(e);
    return out;
}

std::vector<ElementPtr> Layout::getElementsOfType(const std::string& type) const {
    std::vector<ElementPtr> out;
    for (const auto& e : elements_)
        if (e->getType() == type) out.push_back(e);
    return out;
}

std::vector<ElementPtr> Layout::getElementsWithProperty(const std::string& key, const Json& value) const {
    std::vector<ElementPtr> out;
    // A value that is not truthy, such as null, asks only whether the element has the property; it
    // does not ask for that value.
    bool anyValue = !fields::truthy(value);
    for (const auto& e : elements_) {
        // The element's own fields besides the record's keys.
        Json held = e->field(key);
        // The record's own key comes first; these names are tried only when it gives null. The
        // owner and the highlight are not JSON values, so true stands in for them.
        if (held.is_null()) {
            if (key == "_type")
                held = e->getType();
            else if (key == "owner" && e->owner())
                held = true;
            else if (key == "data" || key == "_params")
                held = e->getData();
            else if (key == "_animation")
                held = e->animation();
            else if (key == "_poiHighlight" && e->poiHighlight())
                held = true;
        }
        if (held.is_null()) continue;
        if (anyValue || held == value) out.push_back(e);
    }
    return out;
}

bool Layout::hits(const Element& element, float x, float y, bool circles) const {
    const auto& v = element.getVisual();
    if (!v || v->alpha() == 0 || !v->isVisible()) return false;
    platform::Rect bounds = element.getBounds().value_or(platform::Rect{});
    // A group with nothing visible in it has no bounds to be found by.
    if (v->kind() == platform::ObjectKind::Group && bounds.width() == 0 && bounds.height() == 0) return false;
    // The radius is half the width of the bounds. For bounds 40 wide, a point 12 across and 16
    // down from the position is exactly 20 away and hits; one at 15 and 15 is about 21.2 away and
    // misses, though it lies in the box.
    if (circles && element.getType() == ElementType::Shape &&
        !fields::member(element.visualRecord(), "radius").is_null()) {
        auto p = element.getPosition();
        return p && std::hypot(x - p->x, y - p->y) <= bounds.width() / 2;
    }
    return bounds.contains(x, y);
}

// Goes by the box alone, even for circles, so a point in the corner of a circle's box is found
// here but not by getElementsAtPosition.
ElementPtr Layout::getElementAtPosition(float x, float y) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if (hits(**it, x, y, false)) return *it;
    return nullptr;
}

std::vector<ElementPtr> Layout::getElementsAtPosition(float x, float y) const {
    std::vector<ElementPtr> out;
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if (hits(**it, x, y, true)) out.push_back(*it);
    return out;
}

Json Layout::getData(const std::string& key) const { return fields::member(data_, key); }

void Layout::showElement(const std::string& name) {
    if (auto e = getElement(name)) e->show();
}

void Layout::hideElement(const std::string& name) {
    if (auto e = getElement(name)) e->hide();
}

void Layout::showElements(const std::optional<std::string>& name) {
    // The two arms of the choice give a vector by value, so the loop walks a copy and not the live
    // list.
    for (const auto& e : name ? getElements(*name) : elements_) e->show();
}

void Layout::hideElements(const std::optional<std::string>& name) {
    for (const auto& e : name ? getElements(*name) : elements_) e->hide();
}

std::optional<bool> Layout::isElementVisible(const std::string& name) const {
    auto e = getElement(name);
    return e ? e->isVisible() : std::nullopt;
}

void Layout::fadeElement(const std::string& name, double opacity, std::optional<double> time,
                         std::function<void()> onComplete) {
    auto e = getElement(name);
    // Without an element or a visual no transition starts, and onComplete is not called.
    if (!e || !e->getVisual()) return;
    platform::TransitionParams params;
    params.values["alpha"] = opacity;
    params.time = time.value_or(500);
    params.onComplete = std::move(onComplete);
    services_->newSceneTransition(e->getVisual(), params);
}

void Layout::moveElementsToFront(const std::string& name) {
    for (const auto& e : getElements(name)) e->toFront();
}

void Layout::applyEffect(const std::string& effect, const nlohmann::json& parameters) {
    for (const auto& e : elements_) e->applyEffect(effect, parameters);
}

void Layout::update(const platform::Event& frame) {
    // The weak pointer is tested before destroyed_, because that flag is a member and cannot be
    // read once the layout is freed.
    std::weak_ptr<int> alive = alive_;
    // The copy shares ownership, so an element stays alive through its own update even if the list
    // is emptied meanwhile.
    const std::vector<ElementPtr> snapshot = elements_;
    for (const auto& e : snapshot) {
        // An element's update (a button's long press) may destroy the scene and free this layout.
        if (alive.expired() || destroyed_) return;
        e->update(frame);
    }
    if (alive.expired() || destroyed_) return;
    highlightPointsOfInterest();
}

// The current scene's points, whichever active scene's layout gets here first: a point that has a
// highlight keeps it, so the work is done once. Switching highlighting off leaves existing ones.
void Layout::highlightPointsOfInterest() {
    if (!services_->isPOIHighlightingEnabled()) return;
    auto* rt = services_->runtime();
    if (!rt) return;
    for (const auto& point : services_->pointsOfInterest()) {
        if (!point || point->destroyed() || point->poiHighlight()) continue;
        auto position = point->getPosition();
        // Settled before the emitter is made, so that no emitter is left without a place to go.
        if (!position) continue;
        platform::ObjectPtr highlight = services_->newEmitter("poi");
        if (!highlight) continue;
        const Json& offset = point->field("poiOffset");
        // The highlight goes on the stage, outside the layout's group, so removing that group does
        // not remove it; a point at 100, 50 with an offset of 10, -5 gets its highlight at 110,
        // 45.
        rt->display().stage().insert(highlight);
        highlight->setPosition(position->x + float(fields::asNumber(fields::member(offset, "x"))),
                               position->y + float(fields::asNumber(fields::member(offset, "y"))));
        point->setPoiHighlight(std::move(highlight));
    }
}

void Layout::destroy() {
    if (destroyed_) return;
    // Set before anything is taken down, so a second call, from an element's teardown or the
    // destructor, returns at once.
    destroyed_ = true;
    // With the list moved out, lookups made during the teardown find nothing.
    std::vector<ElementPtr> list = std::move(elements_);
    elements_.clear();
    ignoredByCamera_.clear();
    // Backwards, so members go before the groups they were put in, which come earlier in the list.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        (*it)->removePoiHighlight();
        (*it)->destroy();
    }
    if (visual_) visual_->removeSelf();
    visual_.reset();
}

}  // namespace adventure
