/*
 * Draws a fixed panel that stands in for a web page and hands the page's address to a link opener
 * when its button is tapped. The constructor lays down the panel, and the first request adds the
 * heading, the address and, for an accepted address, the button. The view, the button's touch
 * listener and the timer that reports the result share one State, which the two callbacks hold
 * weakly. The button and openInBrowser both go through open, which checks the address again before
 * the opener sees it.
 */
#include "platform/widgets/web_view.h"

#include "platform/app/runtime.h"
#include "platform/system/link_policy.h"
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

// "https://example.com" of "https://example.com/a?token=1": what a debug line may say of a page.
std::string site(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return linkScheme(url).empty() ? "an address without a scheme"
                                       : "a '" + linkScheme(url) + ":' address";
    // The search starts after "://", so the scheme's own slashes do not end the host. With no
    // path, end is npos and the whole address is kept.
    size_t end = url.find_first_of("/?#", scheme + 3);
    std::string hostPart = url.substr(0, end);
    size_t at = hostPart.rfind('@');  // user and password stay out
    if (at != std::string::npos) hostPart = hostPart.substr(0, scheme + 3) + hostPart.substr(at + 1);
    return "'" + hostPart + "'";
}

std::string host(const std::string& url) {
    size_t start = url.find("://");
    if (start == std::string::npos) return "";
    start += 3;
    std::string h = url.substr(start, url.find_first_of("/?#", start) - start);
    size_t at = h.rfind('@');
    return at == std::string::npos ? h : h.substr(at + 1);
}

}  // namespace

struct WebView::State : std::enable_shared_from_this<State> {
    State(Runtime& r, LinkOpener o) : rt(r), opener(std::move(o)) {}
    Runtime& rt;
    LinkOpener opener;
    WebViewListener listener;
    GroupPtr root;
    std::shared_ptr<TextObject> address, heading;
    std::string title;
    std::shared_ptr<RoundedRectObject> button;
    // Stays empty until a request is accepted, so open refuses and title answers "" before a page
    // and after a refused one.
    std::string url;
    // The first request sets requested even when its address is refused, so there is no second
    // try.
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

void WebView::setTitle(const std::string& title) {
    auto& s = *state_;
    s.title = title;
    // After a refused request the heading exists but url is empty, so the heading stays blank.
    if (s.heading && !s.url.empty()) s.heading->setText(title.empty() ? host(s.url) : title);
}

std::string WebView::title() const {
    auto& s = *state_;
    if (s.url.empty()) return "";
    return s.title.empty() ? host(s.url) : s.title;
}

bool WebView::open(State& s) {
    if (!webAddress(s.url)) return false;
    // Calling an empty std::function would throw, so a view without an opener answers false
    // instead.
    if (!s.opener) {
        debugLog("web view: nothing to open " + site(s.url) + " with");
        return false;
    }
    bool opened = s.opener(s.url);
    if (!opened) debugLog("web view: the browser did not open " + site(s.url));
    return opened;
}

void WebView::request(const std::string& url) {
    auto& s = *state_;
    if (s.requested) {
        if (!s.ignoredLogged) debugLog("web view: stays on its first page; other pages open in the browser");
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
    TextOptions t;
    t.text = ok ? (s.title.empty() ? host(url) : s.title) : " ";
    t.fontSize = Style::titleSize, t.width = inner, t.align = TextAlign::Center, t.color = Style::text;
    s.heading = d.newText(s.root.get(), t);
    float headingH = s.heading ? s.heading->height() + Style::gap : 0;
    float buttonH = ok ? Style::buttonHeight : 0;
    // The lines are stacked around y 0. With a heading of 20, gaps of 8, an address of 16 and a
    // button of 30, total is 82 and the centres fall at -31, -5 and 26.
    float total = headingH + s.address->height() + (ok ? Style::gap + buttonH : 0);
    if (s.heading) s.heading->setY(-total / 2 + s.heading->height() / 2);
    s.address->setY(-total / 2 + headingH + s.address->height() / 2);
    if (ok) {
        s.url = url;
        float bw = std::min(inner, 180.f), by = total / 2 - buttonH / 2;
        s.button = d.newRoundedRect(s.root.get(), 0, by, bw, buttonH, Style::corner / 2);
        s.button->setFillColor(Style::accent);
        TextOptions l;
        l.text = "Open in browser", l.fontSize = Style::fontSize, l.color = Style::onAccent;
        d.newText(s.root.get(), l)->setY(by);
        // State owns the button and the button keeps this listener, so a strong pointer here would
        // form a cycle that never frees either.
        std::weak_ptr<State> weak = state_;
        s.button->addTouchListener([weak](const TouchEvent& e) {
            auto st = weak.lock();
            if (!st) return true;
            auto& b = *st->button;
            Point p = b.contentToLocal(e.x, e.y);
            bool inside = b.hitsLocal(p.x, p.y);
            // Focus ties the touch to the button, so its later phases arrive here even when the
            // finger has slid off.
            if (e.phase == "began") st->holding = e.id, st->rt.input().setFocus(b.shared_from_this(), e.id);
            if (st->holding != e.id) return true;
            if (e.phase == "ended" || e.phase == "cancelled") {
                // The hold and the dimming are undone before open runs the opener. Releasing
                // outside the button, or a cancelled touch, opens nothing.
                st->holding = -1;
                b.setAlpha(1);
                if (e.phase == "ended" && inside) open(*st);
            } else {
                b.setAlpha(inside ? 0.7f : 1);
            }
            return true;
        });
    } else {
        debugLog("web view: refused " + site(url) + "; only http and https pages are shown");
    }
    // "loaded" means the address was accepted and shown; no page is fetched. The listener gets the
    // full address, unlike the debug line.
    WebViewEvent event{ok ? "loaded" : "failed", url, ok ? "" : "unsupported address"};
    std::weak_ptr<State> weak = state_;
    s.rt.timers().performWithDelay(0, [weak, event](const TimerEvent&) {
        auto st = weak.lock();
        // The listener is looked up when the timer fires, so one set just after request still
        // hears the event, while a destroyed view or removed panel reports nothing.
        if (!st || st->root->removed() || !st->listener) return;
        auto listener = st->listener;  // the listener may drop the view
        listener(event);
    });
}

}  // namespace platform::widgets
