#include "platform/widgets/web_view.h"

#include "platform/app/runtime.h"
#include "platform/widgets/popup_preview.h"
#include "platform/widgets/style.h"

namespace platform::widgets {

namespace {

bool webAddress(const std::string& url) {
    auto scheme = [&](const std::string& s) {
        if (url.size() <= s.size()) return false;
        for (size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
        return true;
    };
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces or controls hide in what is opened
    return scheme("http://") || scheme("https://");
}

}  // namespace

struct WebView::State : std::enable_shared_from_this<State> {
    State(Runtime& r, LinkOpener o) : rt(r), opener(std::move(o)) {}
    Runtime& rt;
    LinkOpener opener;
    WebViewListener listener;
    GroupPtr root;
    std::shared_ptr<TextObject> address;
    std::shared_ptr<RoundedRectObject> button;
    std::string url;
    bool requested = false, ignoredLogged = false;
    int holding = -1;  // the touch that began on the button
    float w = 0, h = 0;
};

WebView::WebView(Runtime& runtime, Group* parent, float x, float y, float width, float height,
                 LinkOpener opener)
    : state_(std::make_shared<State>(runtime, std::move(opener))) {
    auto& d = runtime.display();
    auto& s = *state_;
    s.w = width, s.h = height;
    s.root = d.newGroup(parent ? parent : &d.nativeLayer());
    s.root->name = "webView";
    s.root->setPosition(x, y);
    auto face = d.newRect(s.root.get(), 0, 0, width, height);
    face->setFillColor(Style::panel);
    face->setStroke(Style::panelEdge, 1);
    face->addTouchListener([](const TouchEvent&) { return true; });
    face->addTapListener([](const TouchEvent&) { return true; });
}

WebView::~WebView() {
    if (state_->root) state_->root->removeSelf();
}

const GroupPtr& WebView::object() const { return state_->root; }
void WebView::setListener(WebViewListener listener) { state_->listener = std::move(listener); }
const std::string& WebView::url() const { return state_->url; }

Rect WebView::buttonBounds() const { return state_->button ? state_->button->contentBounds() : Rect{}; }

bool WebView::openInBrowser() { return open(*state_); }

bool WebView::open(State& s) {
    if (!webAddress(s.url)) return false;
    if (!s.opener) {
        debugLog("web view: nothing to open '" + s.url + "' with");
        return false;
    }
    bool opened = s.opener(s.url);
    if (!opened) debugLog("web view: the browser did not open '" + s.url + "'");
    return opened;
}

void WebView::request(const std::string& url) {
    auto& s = *state_;
    if (s.requested) {
        if (!s.ignoredLogged) debugLog("web view: stays on '" + s.url + "'; other pages open in the browser");
        s.ignoredLogged = true;
        return;
    }
    s.requested = true;
    bool ok = webAddress(url);
    auto& d = s.rt.display();
    float inner = std::max(10.f, s.w - 2 * Style::padding);
    TextOptions o;
    o.text = ok ? shortened(url, 300) : "This page cannot be shown.";
    o.fontSize = Style::fontSize - 1, o.width = inner, o.align = TextAlign::Center,
    o.color = Style::mutedText;
    s.address = d.newText(s.root.get(), o);
    float buttonH = ok ? Style::buttonHeight : 0;
    float total = s.address->height() + (ok ? Style::gap + buttonH : 0);
    s.address->setY(-total / 2 + s.address->height() / 2);
    if (ok) {
        s.url = url;
        float bw = std::min(inner, 180.f), by = total / 2 - buttonH / 2;
        s.button = d.newRoundedRect(s.root.get(), 0, by, bw, buttonH, Style::corner / 2);
        s.button->setFillColor(Style::accent);
        TextOptions l;
        l.text = "Open in browser", l.fontSize = Style::fontSize, l.color = Style::onAccent;
        d.newText(s.root.get(), l)->setY(by);
        std::weak_ptr<State> weak = state_;
        s.button->addTouchListener([weak](const TouchEvent& e) {
            auto st = weak.lock();
            if (!st) return true;
            auto& b = *st->button;
            Point p = b.contentToLocal(e.x, e.y);
            bool inside = b.hitsLocal(p.x, p.y);
            if (e.phase == "began") st->holding = e.id, st->rt.input().setFocus(b.shared_from_this(), e.id);
            if (st->holding != e.id) return true;
            if (e.phase == "ended" || e.phase == "cancelled") {
                st->holding = -1;
                b.setAlpha(1);
                if (e.phase == "ended" && inside) open(*st);
            } else {
                b.setAlpha(inside ? 0.7f : 1);
            }
            return true;
        });
    } else {
        debugLog("web view: '" + url + "' is no http or https address");
    }
    WebViewEvent event{ok ? "loaded" : "failed", url, ok ? "" : "unsupported address"};
    std::weak_ptr<State> weak = state_;
    s.rt.timers().performWithDelay(0, [weak, event](const TimerEvent&) {
        auto st = weak.lock();
        if (!st || st->root->removed() || !st->listener) return;
        auto listener = st->listener;  // the listener may drop the view
        listener(event);
    });
}

}  // namespace platform::widgets
