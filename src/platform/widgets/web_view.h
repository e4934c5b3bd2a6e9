#pragma once
// The web view on a desktop, where there is no web engine to embed: a panel of the given size and
// place showing the page's title and address and a button that opens the page in the system
// browser through the link opener the owner passes, only when the button is tapped. Only http and
// https pages are shown or opened; another address is refused with one debug line that names its
// scheme only (an address can carry a token).
//
// The first request shows its page and answers "loaded" on a later frame ("failed" for any other
// kind of address). The view cannot go anywhere else, so later requests, back and forward are
// accepted and change nothing. The panel takes the touches that land on it, as a real view would.
// It must not outlive the runtime it draws on.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/group.h"

namespace platform {
class Runtime;
}

namespace platform::widgets {

struct WebViewEvent {
    std::string type;  // "loaded" or "failed"
    std::string url;
    std::string error;  // why, when failed
};
using WebViewListener = std::function<void(const WebViewEvent&)>;
// Opens a link in the system's browser; answers whether it could.
using LinkOpener = std::function<bool(const std::string&)>;

class WebView {
  public:
    // Centred at x, y in `parent` (the native layer when null).
    WebView(Runtime& runtime, Group* parent, float x, float y, float width, float height, LinkOpener opener);
    ~WebView();  // removes the panel
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // The display object (a group centred on the view's place): move it, fade it, remove it.
    const GroupPtr& object() const;
    void setListener(WebViewListener listener);
    void request(const std::string& url);
    // The line above the address; "" (the default) shows the address's host. Set it before the
    // request, or after it to change what is shown.
    void setTitle(const std::string& title);
    std::string title() const;  // what the panel shows as its title, "" before a page
    void back() {}
    void forward() {}
    bool canGoBack() const { return false; }
    bool canGoForward() const { return false; }
    const std::string& url() const;  // the page shown, "" before the first request
    // What the button does: hands the page to the link opener; answers whether it opened.
    bool openInBrowser();
    Rect buttonBounds() const;  // content coordinates; empty while there is no button

  private:
    struct State;
    static bool open(State& state);
    std::shared_ptr<State> state_;
};

}  // namespace platform::widgets
