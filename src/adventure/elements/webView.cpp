/*
 * Wraps the engine's web view as a scene element. create makes the view, hands its display object
 * to the element as the visual and asks for the record's page; the view's events then come back
 * through onEvent, which reveals the page and passes the event to the scene script.
 */
#include "adventure/elements/webView.h"

#include "adventure/elements/fieldReader.h"
#include "adventure/elements/kindHelpers.h"
#include "adventure/elements/services.h"
#include "adventure/layout.h"
#include "adventure/sceneScript.h"
#include "platform/app/runtime.h"
#include "platform/widgets/web_view.h"

namespace adventure {

using fields::Json;

WebView::WebView(Json record, const ElementContext& context)
    : Element(ElementType::WebView, std::move(record), context) {}

// Defined here because the header only declares the engine's view, and the unique pointer needs
// the complete type to delete it.
WebView::~WebView() = default;

std::shared_ptr<WebView> WebView::create(Json record, const ElementContext& context) {
    std::shared_ptr<WebView> e(new WebView(std::move(record), context));
    e->preInit();
    Json* vp = e->visualRecordPtr();
    auto* rt = e->runtime();
    // Without a visual record or a runtime the element is still created and finished, with a null
    // view.
    if (vp && rt) {
        Json& v = *vp;
        float cw = rt->content().contentWidth(), ch = rt->content().contentHeight();
        // A side that gives no size takes the whole content width or height.
        float w = float(kinds::contentSize(fields::member(v, "width"), cw, ch).value_or(cw));
        float h = float(kinds::contentSize(fields::member(v, "height"), cw, ch).value_or(ch));
        // Links go out through the engine's opener, which headless runs replace by a recorder.
        e->view_ = std::make_unique<platform::widgets::WebView>(
            *rt, nullptr, float(fields::asNumber(fields::member(v, "x"))),
            float(fields::asNumber(fields::member(v, "y"))), w, h,
            [rt](const std::string& url) { return rt->system().openUrl(url); });
        e->view_->setTitle(kinds::translated(fields::member(v, "title"), e->services()));
        std::weak_ptr<Element> weak = e->weak_from_this();
        e->view_->setListener([weak](const platform::widgets::WebViewEvent& event) {
            auto self = std::static_pointer_cast<WebView>(weak.lock());
            // Something may still hold the element after destroy, so a live pointer alone is not
            // enough to accept an event.
            if (self && !self->destroyed()) self->onEvent(event);
        });
        e->setVisual(e->view_->object());
        if (auto url = fields::optString(fields::member(v, "url"))) e->view_->request(*url);
        // Invisible until a page has loaded.
        e->view_->object()->setAlpha(0);
    }
    e->postInit();
    return e;
}

void WebView::request(const std::string& url) {
    if (view_) view_->request(url);
}

// Only "loaded" makes the element visible; a failure leaves it as it was, yet the script still
// hears of it. An element without an owner, scene or script drops the event quietly.
void WebView::onEvent(const platform::widgets::WebViewEvent& event) {
    if (event.type == "loaded" && getVisual()) getVisual()->setAlpha(1);
    auto method = fields::optString(fields::member(visualRecord(), "listener"));
    LayoutOwner* scene = owner() ? owner()->owner() : nullptr;
    SceneScript* script = scene ? scene->ownerScript() : nullptr;
    if (method && script) script->callMethod(*method, *this, eventRecord(event));
}

Json WebView::eventRecord(const platform::widgets::WebViewEvent& e) {
    Json out = {{"name", "urlRequest"}, {"type", e.type}, {"url", e.url}};
    // The key is left out when there is no error, so a script can test for its presence.
    if (!e.error.empty()) out["errorMessage"] = e.error;
    return out;
}

void WebView::destroy() {
    if (destroyed()) return;
    Element::destroy();
    // Released after the base class has finished, since the element's visual is the view's own
    // object. Later calls to request do nothing.
    view_.reset();
}

}  // namespace adventure
