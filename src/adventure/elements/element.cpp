/*
 * Gives a scene element its base behaviour, driven by the fields of its layout record. A kind
 * calls preInit() to resolve the positions in the record, sets its visual, then calls postInit(),
 * which applies the record to that visual and installs the listeners. Touch and cursor releases
 * meet in press(), where the layout's hook comes first and runActions() follows unless the hook
 * handled the press or gave a message. A hook may destroy the scene in mid-call, so the input
 * methods hold a shared pointer to the element, and destroy() leaves the record and the services
 * in place.
 */
#include "adventure/elements/element.h"

#include <cmath>
#include <cstdio>

#include "adventure/elements/fieldReader.h"
#include "adventure/elements/services.h"
#include "adventure/layout.h"
#include "platform/app/runtime.h"
#include "platform/display/image.h"
#include "platform/display/shapes.h"
#include "platform/display/text.h"

namespace adventure {

using fields::Json;

namespace {

const char* baseDirName(platform::BaseDir base) {
    switch (base) {
        case platform::BaseDir::Resource:
            return "resource";
        case platform::BaseDir::Documents:
            return "documents";
        case platform::BaseDir::Temporary:
            return "temporary";
        case platform::BaseDir::Caches:
            return "caches";
    }
    // Reached only by a value outside the enumerators, which then counts as the resource
    // directory. The switch has no default, so a compiler can warn when an enumerator is added.
    return "resource";
}

// r, g, b, a from 0 to 1; an absent component counts as 1.
platform::Color colourFromList(const Json& list) {
    // Anything but an array gives opaque white, and entries after the fourth are ignored: [0.5, 0,
    // 0] becomes half red with alpha 1.
    float c[4] = {1, 1, 1, 1};
    if (list.is_array())
        for (size_t i = 0; i < 4 && i < list.size(); ++i)
            c[i] = static_cast<float>(fields::asNumber(list[i], 1));
    return {c[0], c[1], c[2], c[3]};
}

// Two decimals at most, without trailing zeros: a line that can be pasted into a layout record.
std::string shortNumber(double v) {
    double r = std::round(v * 100) / 100;
    if (r == 0) r = 0;  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", r);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // "%.2f" writes two decimals, so the loop above stops at the point at the latest: 40 goes from
    // "40.00" to "40." and here to "40", while 12.5 goes from "12.50" to "12.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// The services come from the context, else from the layout, else from the defaults, so services_
// is set before readAnimation() needs it. A record that is not an object is replaced by an empty
// one, because the string-key writes in the body would throw on an array or a number.
Element::Element(std::string type, Json record, const ElementContext& context)
    : type_(std::move(type)),
      record_(record.is_object() ? std::move(record) : Json::object()),
      owner_(context.layout),
      services_(context.services ? context.services
                : context.layout ? &context.layout->services()
                                 : &defaultElementServices()),
      folder_(context.folder),
      base_(context.base) {
    // Both keys replace whatever the record itself holds under these names.
    record_["scenePath"] = folder_;
    record_["sceneBaseDir"] = baseDirName(base_);
    readAnimation();
}

// Read anew for every element that names one, so an edited file shows on the next scene load.
void Element::readAnimation() {
    auto name = fields::optString(fields::member(visualRecord(), "animation"));
    auto* rt = runtime();
    // Without a runtime there are no files to read, and animation_ stays null as if none had been
    // named.
    if (!name || !rt) return;
    auto text = rt->files().readText(services_->contentDirectory() + "data/animations.dat",
                                     platform::BaseDir::Resource);
    if (!text) {
        platform::debugLog("element: " + getName() + ": no data/animations.dat for the animation " + *name);
        return;
    }
    Json animations = platform::parseJson(*text, services_->contentDirectory() + "data/animations.dat");
    // A discarded value is the JSON library's mark for text that failed to parse; animation_ then
    // stays null.
    if (animations.is_discarded()) return;
    animation_ = fields::member(animations, *name);
    if (animation_.is_null())
        platform::debugLog("element: " + getName() + ": no animation " + *name + " in data/animations.dat");
}

// Virtual dispatch no longer reaches a derived class here, so the call names the base version
// outright. After an earlier destroy() it returns at once.
Element::~Element() { Element::destroy(); }

const Json& Element::field(const std::string& key) const { return fields::member(record_, key); }

// Creates the key or overwrites it. The record is read again at each press, so the new value
// counts from the next one.
void Element::setField(const std::string& key, Json value) { record_[key] = std::move(value); }

std::string Element::getName() const { return fields::asString(field("name")); }

// May be null, so callers test it before use.
platform::Runtime* Element::runtime() const { return services_->runtime(); }

const Json& Element::visualRecord() const { return field("visual"); }

// Null when `visual` is absent or not an object, so that writers do not create one by indexing.
// The pointer leads into record_ and must not be kept across a change of the `visual` field.
Json* Element::visualRecordPtr() {
    auto it = record_.find("visual");
    return it != record_.end() && it->is_object() ? &*it : nullptr;
}

std::string Element::language() const { return services_->currentLanguage(); }

// Also false after destroy(), which clears owner_; this is how a late event finds that the element
// is gone.
bool Element::sceneActive() const { return owner_ && owner_->owner() && owner_->owner()->isActive(); }

// Turns x and y from offsets to the content centre into coordinates and writes them back into the
// record. Run it once per element, since a second run would add the centre again. With a centre of
// 240, an x of -40 becomes 200, and a missing x becomes 240.
void Element::preInit() {
    Json* vp = visualRecordPtr();
    if (!vp) return;
    Json& v = *vp;
    float cx = 0, cy = 0;
    if (auto* rt = runtime()) cx = rt->content().centerX(), cy = rt->content().centerY();
    // A group keeps its plain offset, so the centre is not added to it.
    bool raw = type_ == ElementType::Group;
    for (auto [key, centre] : {std::pair{"x", cx}, std::pair{"y", cy}}) {
        double offset = fields::asNumber(fields::perLanguage(fields::member(v, key), language()), 0);
        v[key] = raw ? offset : centre + offset;
    }
}

// Resolves colour names in the record to component lists, then paints the visual. The gradient
// comes last because it replaces a fill set before it.
void Element::applyColours() {
    Json* vp = visualRecordPtr();
    if (!vp) return;
    Json& v = *vp;
    for (const char* key : {"fillColour", "strokeColour", "textColour"}) {
        auto it = v.find(key);
        if (it == v.end() || !it->is_string()) continue;
        // An unknown name is erased, so the tests below treat the colour as absent and the object
        // keeps the one it has.
        Json list = services_->colourFromName(it->get<std::string>());
        if (list.is_array())
            *it = list;
        else
            v.erase(key);
    }
    // One paint for three sorts of object: a shape takes it whole, text and images take just its
    // colour, and other objects are left as they are.
    auto fill = [&](const platform::Paint& paint) {
        if (auto* s = dynamic_cast<platform::Shape*>(visual_.get())) {
            s->setFill(paint);
        } else if (auto* t = dynamic_cast<platform::TextObject*>(visual_.get())) {
            t->setColor(paint.color);
        } else if (auto* i = dynamic_cast<platform::ImageObject*>(visual_.get())) {
            i->setTint(paint.color);
        }
    };
    const Json& fillColour = fields::member(v, "fillColour");
    const Json& textColour = fields::member(v, "textColour");
    // fillColour wins over textColour when the record has both, for text objects too.
    if (fillColour.is_array())
        fill(platform::Paint::solid(colourFromList(fillColour)));
    else if (textColour.is_array())
        fill(platform::Paint::solid(colourFromList(textColour)));
    const Json& stroke = fields::member(v, "strokeColour");
    // The colour and the width are set together, so the present width is passed back. The record's
    // own strokeWidth follows in applyDisplayProperties(), which in turn keeps this colour.
    if (auto* s = dynamic_cast<platform::Shape*>(visual_.get()); s && stroke.is_array())
        s->setStroke(colourFromList(stroke), s->strokeWidth());
    auto git = v.find("gradient");
    if (git != v.end() && git->is_object()) {
        Json& g = *git;
        g["type"] = "gradient";
        // Guarantees a string for the get<std::string>() below, which would throw on another type.
        if (!g.contains("direction") || !g["direction"].is_string()) g["direction"] = "up";
        for (const char* key : {"color1", "color2"}) {
            // A name that yields no list ends as opaque white through colourFromList(), as does a
            // missing colour.
            if (g.contains(key) && g[key].is_string())
                g[key] = services_->colourFromName(g[key].get<std::string>());
        }
        if (auto* s = dynamic_cast<platform::Shape*>(visual_.get()))
            s->setFill(platform::Paint::gradient(colourFromList(fields::member(g, "color1")),
                                                 colourFromList(fields::member(g, "color2")),
                                                 g["direction"].get<std::string>()));
    }
}

// Keys of `visual` that are display properties; others are the kinds' own and already used.
void Element::applyDisplayProperties() {
    const Json& v = visualRecord();
    bool isText = dynamic_cast<platform::TextObject*>(visual_.get()) != nullptr;
    // The JSON object iterates in key order, not in the order of the layout file, so no property
    // may depend on another being written before it.
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = *it;
        // Width and height are skipped for text objects. A value that is not a number is ignored;
        // x and y are numbers by now if preInit() has run.
        if (key == "x" || key == "y" || key == "alpha" || key == "rotation" || key == "xScale" ||
            key == "yScale" || ((key == "width" || key == "height") && !isText)) {
            if (value.is_number()) visual_->setProperty(key, value.get<double>());
        } else if (key == "anchorX" && value.is_number()) {
            // Both anchors are set in one call, so the other one is read back and kept.
            visual_->setAnchor(value.get<float>(), visual_->anchorY());
        } else if (key == "anchorY" && value.is_number()) {
            visual_->setAnchor(visual_->anchorX(), value.get<float>());
        } else if (key == "isVisible" && value.is_boolean()) {
            // A flag that is false at this moment is not a value, so an object hidden by its kind stays
            // hidden whatever the record says.
            if (visual_->isVisible()) visual_->setVisible(value.get<bool>());
        } else if (key == "strokeWidth" && value.is_number()) {
            if (auto* s = dynamic_cast<platform::Shape*>(visual_.get()))
                s->setStroke(s->strokeColor(), value.get<float>());
        } else if (key == "name" && value.is_string()) {
            visual_->name = value.get<std::string>();
        }
    }
}

// Needs an element already held by a shared pointer: the listeners capture weak_from_this(), which
// is empty inside a constructor, and their events would then find no element.
void Element::postInit() {
    if (visual_) {
        if (const Json& physics = field("physics"); physics.is_object())
            applyPhysics(fields::member(physics, "bodyType"), fields::member(physics, "options"));
        createMask();
        applyColours();
        applyDisplayProperties();
        // The type tested is the one inside `visual`, not type_. The two button types get no
        // listeners here.
        std::string vtype = fields::asString(fields::member(visualRecord(), "type"));
        if (vtype != ElementType::Button && vtype != ElementType::ToggleButton) {
            listenToTouches(visual_);
            listenToCursor();
        }
    }
    // An item already picked up stays out of sight when its scene is built again, though the
    // element itself remains in the layout.
    if (auto id = fields::optString(field("inventoryID")); id && services_->hasItemBeenPickedUp(*id)) hide();
    if (const Json& fade = fields::member(visualRecord(), "fade"); fade.is_object()) {
        const Json& time = fields::member(fade, "time");
        // `time` wins over `timeRange` when both are given.
        startFadingInAndOut(time.is_null() ? fields::member(fade, "timeRange") : time,
                            fields::member(fade, "alphaRange"));
    }
    startAnimation();
}

void Element::listenToTouches(const platform::ObjectPtr& object) {
    if (!object) return;
    // A weak pointer, so the display object's listeners do not keep the element alive. An event
    // that comes after its end counts as not consumed.
    std::weak_ptr<Element> weak = weak_from_this();
    object->addTouchListener([weak](const platform::TouchEvent& e) {
        auto self = weak.lock();
        return self ? self->touch(e) : false;
    });
    object->addTapListener([weak](const platform::TouchEvent& e) {
        auto self = weak.lock();
        return self ? self->tap(e) : false;
    });
}

void Element::listenToCursor() {
    auto* rt = runtime();
    // One listener per element: a second would make a single release press twice, and destroy()
    // knows just the one id.
    if (!rt || cursorListener_) return;
    std::weak_ptr<Element> weak = weak_from_this();
    cursorListener_ = rt->events().addListener("cursor", [weak](const platform::Event& e) {
        auto self = weak.lock();
        return self ? self->cursor(e) : false;
    });
}

void Element::setFocus(const platform::ObjectPtr& object, int id) {
    if (auto* rt = runtime()) rt->input().setFocus(object, id);
}

bool Element::touch(const platform::TouchEvent& event) {
    auto keep = weak_from_this().lock();  // the hook may destroy the scene, and with it the layout
    // An inactive scene swallows the event, while an element with `ignoredByTouch` reports it as
    // not consumed.
    if (!sceneActive()) return true;
    if (fields::truthy(field("ignoredByTouch"))) return false;
    owner_->onElementTouch(*this, event);
    // The hook may have taken the element down. `keep` holds the memory, so the flag can still be
    // read, but the visual and the layout are gone.
    if (destroyed_) return true;
    if (fields::truthy(field("debugDragEnabled")) || services_->isDebugDragModeEnabled())
        return debugDrag(event);
    if (!visual_) return true;
    // A release presses only if this element saw the touch begin. The flag and the focus are
    // cleared before press(), since that call may end the scene and drop visual_.
    if (event.phase == "began") {
        setFocus(visual_, event.id);
        isFocus_ = true;
    } else if ((event.phase == "ended" || event.phase == "cancelled") && isFocus_) {
        isFocus_ = false;
        setFocus(nullptr, event.id);
        press();
    }
    return true;
}

bool Element::debugDrag(const platform::TouchEvent& event) {
    if (!visual_) return true;
    // The drag starts at its first event, which is not "began" when the mode was switched on while
    // the finger was already down; the travel is then counted from there.
    if (!preDragAlpha_) {
        // A set preDragAlpha_ marks a running drag and keeps the alpha to restore; half of it
        // shows that the object is being dragged.
        preDragAlpha_ = visual_->alpha();
        visual_->setAlpha(*preDragAlpha_ / 2);
        // Taking off the travel so far prevents a jump. With the object at 200, a touch begun at
        // 100 and now at 130, the start is 170; the same event gives 170 + 30 = 200, and a move to
        // 140 gives 210.
        dragStartX_ = visual_->x() - (event.x - event.xStart),
        dragStartY_ = visual_->y() - (event.y - event.yStart);
    }
    if (event.phase == "began") {
        setFocus(visual_, event.id);
    } else if (event.phase == "moved") {
        visual_->setPosition(dragStartX_ + (event.x - event.xStart), dragStartY_ + (event.y - event.yStart));
    } else {
        setFocus(nullptr, event.id);
    }
    float cx = 0, cy = 0;
    if (auto* rt = runtime()) cx = rt->content().centerX(), cy = rt->content().centerY();
    // Logs offsets from the centre, the reverse of preInit(): an x of 200 with a centre of 240
    // prints -40.
    platform::debugLog(getName() + " \"x\": " + shortNumber(visual_->x() - cx) +
                       ", \"y\": " + shortNumber(visual_->y() - cy));
    // A cancelled drag puts the alpha back too, so the next drag does not start from half of it.
    if (event.phase == "ended" || event.phase == "cancelled") {
        visual_->setAlpha(*preDragAlpha_);
        preDragAlpha_.reset();
        isFocus_ = false;  // a touch that began before the drag mode must not press on a later release
    }
    return true;  // a drag never presses
}

bool Element::tap(const platform::TouchEvent& event) {
    auto keep = weak_from_this().lock();
    if (!sceneActive()) return true;
    if (fields::truthy(field("ignoredByTouch"))) return false;
    owner_->onElementTap(*this, event);
    // Read after the hook, so a hook that sets `onTap` decides which sounds play. The record is
    // still there even if the hook destroyed the element.
    const Json& sounds = fields::member(field("onTap"), "sounds");
    if (sounds.is_array()) {
        Json list = sounds;  // the hook or a sound may change the field
        for (const Json& s : list)
            if (s.is_string()) services_->playSound(s.get<std::string>());
    }
    return true;
}

bool Element::press() {
    auto keep = weak_from_this().lock();  // null only for an element not held by a shared pointer
    if (!sceneActive()) return true;
    PressResult result = owner_->onElementPress(*this);
    // From here the scene may be gone: only the element's own record and its services are used.
    if (result.handled || result.message) {
        // A message alone is enough to hold back the record's own actions, even when the hook did
        // not report the press as handled.
        if (result.message) showMessage(*result.message);
        return true;
    }
    runActions();
    return true;
}

void Element::showMessage(const HudMessageRecord& message) {
    // When the services refuse the message nobody takes over its icon, so it is removed here
    // instead of staying on the display. showLine() follows the same rule.
    if (!services_->createMessage(message) && message.icon) message.icon->removeSelf();
}

void Element::showLine(const Json& line, const platform::ObjectPtr& icon) {
    if (!services_->showElementDescription(line, icon) && icon) icon->removeSelf();
}

// Works in three steps that do not exclude one another: navigation, the inventory item, then a
// spoken or described line. In navigation the first truthy field of scene, scenes, overlay and url
// hides the ones after it. The later steps still run after a scene change, which is why they rely
// on the copy and the services and not on the layout.
void Element::runActions() {
    ElementServices& svc = *services_;
    // Copies: a scene change frees nothing of this element, but a script may rewrite its fields.
    const Json record = record_;
    auto get = [&](const char* key) -> const Json& { return fields::member(record, key); };

    if (fields::truthy(get("scene"))) {
        if (auto name = fields::optString(get("scene"))) svc.changeScene(*name);
    } else if (fields::truthy(get("scenes"))) {
        const Json& entries = get("scenes");
        if (entries.is_array()) {
            for (const Json& entry : entries) {
                std::string flag = fields::asString(fields::member(entry, "flag"));
                const Json& scene = fields::member(entry, "scene");
                // An entry with a `scene` string tests that scene's flag; otherwise the flag is
                // looked up without a scene.
                Json value =
                    scene.is_string() ? svc.getSceneFlag(flag, scene.get<std::string>()) : svc.getFlag(flag);
                const Json& wanted = fields::member(entry, "value");
                // A flag that was never set counts as false: an entry wanting false matches a null
                // value, one wanting true does not.
                bool match =
                    value == wanted || (value.is_null() && wanted.is_boolean() && !wanted.get<bool>());
                if (!match) continue;
                if (auto name = fields::optString(fields::member(entry, "name"))) svc.changeScene(*name);
                // The first match ends the search even if it has no name, so such an entry can
                // keep the player where they are.
                break;
            }
        }
    } else if (fields::truthy(get("overlay"))) {
        if (auto name = fields::optString(get("overlay"))) svc.loadOverlayScene(*name);
    } else if (fields::truthy(get("url"))) {
        if (auto url = fields::optString(get("url"))) svc.openUrl(*url);
    }

    const Json& description = get("description");
    // An empty description string is a request for silence: it suppresses the item's text and the
    // description line, but not `speech`.
    bool silent = description.is_string() && description.get<std::string>().empty();
    if (auto id = fields::optString(get("inventoryID"))) {
        if (fields::truthy(get("canBePickedUp"))) {
            // A picked-up item shows no text from its definition. hide() does nothing if a scene
            // change has already taken the visual.
            hide();
            svc.addItem(*id);
            svc.primarySceneItemPickup(*id);
        } else if (!silent) {
            // Held by value because `text` refers into it.
            Json definition = svc.itemDefinition(*id);
            const Json& text = fields::member(definition, "description");
            if (!text.is_null()) showLine(text, nullptr);
        }
    }

    // Speech replaces the description. Without a runtime there is no face, and the line is shown
    // without an icon.
    if (fields::truthy(get("speech"))) {
        platform::ObjectPtr face;
        if (auto* rt = svc.runtime())
            face = rt->display().newImageRect(nullptr, svc.contentDirectory() + "images/faces/player.png", 55,
                                              55);
        showLine(get("speech"), face);
    } else if (fields::truthy(description) && !silent) {
        showLine(description, nullptr);
    }
}

// Ends with the layout's hook; the record's actions belong to press() alone.
void Element::longPress() {
    auto keep = weak_from_this().lock();
    if (!sceneActive()) return;
    owner_->onElementLongPress(*this);
}

bool Element::containsPoint(float x, float y) const {
    if (!visual_) return false;
    auto radius = fields::optNumber(fields::member(visualRecord(), "radius"));
    // Round shapes are tested by the distance from their origin in content coordinates, with the
    // rim inside: for a centre of (100, 100) and a radius of 20, the point (112, 116) is exactly
    // 20 away and counts.
    if (type_ == ElementType::Shape && radius) {
        auto p = getPosition();
        return p && std::hypot(x - p->x, y - p->y) <= *radius;
    }
    return getBounds()->contains(x, y);
}

bool Element::cursor(const platform::Event& event) {
    auto keep = weak_from_this().lock();
    if (!sceneActive()) return true;
    if (fields::truthy(field("ignoredByTouch"))) return false;
    float x = static_cast<float>(fields::asNumber(fields::member(event.data, "x")));
    float y = static_cast<float>(fields::asNumber(fields::member(event.data, "y")));
    // The event comes from the runtime and not from a display object, so the element makes its own
    // hit test before it looks at the phase.
    if (!containsPoint(x, y)) return true;
    std::string phase = fields::asString(fields::member(event.data, "phase"));
    int id = static_cast<int>(fields::asNumber(fields::member(event.data, "id")));
    if (phase == "began") {
        setFocus(visual_, id);
        isFocus_ = true;
    } else if ((phase == "ended" || phase == "cancelled") && isFocus_) {
        isFocus_ = false;
        setFocus(nullptr, id);
        return press();
    }
    return true;
}

std::optional<bool> Element::isVisible() const {
    if (!visual_) return std::nullopt;
    return visual_->isVisible();
}

void Element::hide() {
    if (visual_) visual_->setVisible(false);
}

void Element::show() {
    if (visual_) visual_->setVisible(true);
}

void Element::toFront() {
    // Raises the object among the children of its own parent, not above other groups.
    if (visual_ && visual_->parent()) visual_->parent()->toFront(visual_.get());
}

std::optional<platform::Point> Element::getPosition() const {
    if (!visual_) return std::nullopt;
    return visual_->localToContent(0, 0);
}

void Element::setPosition(float x, float y) {
    if (!visual_) return;
    if (auto* parent = visual_->parent()) {
        // The counterpart of getPosition(): content coordinates become the parent's own. In an
        // unscaled group at (50, 20), the content point (80, 50) is stored as (30, 30).
        platform::Point p = parent->contentToLocal(x, y);
        visual_->setPosition(p.x, p.y);
    } else {
        visual_->setPosition(x, y);
    }
}

std::optional<platform::Rect> Element::getBounds() const {
    if (!visual_) return std::nullopt;
    return visual_->contentBounds();
}

void Element::removePoiHighlight() {
    if (poiHighlight_) poiHighlight_->removeSelf();
    poiHighlight_.reset();
}

void Element::update(const platform::Event&) {}

void Element::destroy() {
    if (destroyed_) return;
    // Set before the teardown, so a call that comes back here in the middle of it returns at once.
    destroyed_ = true;
    stopEffects();
    mask_.reset();
    if (cursorListener_) {
        // The runtime is reached through the services, so they have to outlive the element.
        if (auto* rt = runtime()) rt->events().removeListener(*cursorListener_);
        cursorListener_.reset();
    }
    if (visual_) visual_->removeSelf();
    visual_.reset();
    // The layout that built the element goes with it; a press still running on it finds no scene.
    owner_ = nullptr;
}

}  // namespace adventure
