#pragma once
// A web page in the element's place (`visual`: `width`, `height`, `url`, `listener`, and `title`, a
// text key or text, the address's host when absent). There is no web engine on the desktop, so the
// engine's web view shows the page's title and address and opens it in the user's browser when its
// button is tapped (http and https pages only). The element stays invisible until the page has loaded; then
// the scene script's method that `listener` names hears the view's events, looked up at every
// event so that a method added later is called too.
#include "adventure/elements/element.h"

namespace platform::widgets {
class WebView;
struct WebViewEvent;
}  // namespace platform::widgets

namespace adventure {

class WebView : public Element {
  public:
    static std::shared_ptr<WebView> create(nlohmann::json record, const ElementContext& context);
    ~WebView() override;

    // Asks the view for a page (the first request is the one it shows).
    void request(const std::string& url);
    // The engine's view; null when there is no engine.
    platform::widgets::WebView* view() const { return view_.get(); }
    void destroy() override;

    // The event record a script method receives: `name` "urlRequest", `type` ("loaded" or
    // "failed"), `url`, and with a failure `errorMessage`.
    static nlohmann::json eventRecord(const platform::widgets::WebViewEvent& event);

  protected:
    WebView(nlohmann::json record, const ElementContext& context);

  private:
    void onEvent(const platform::widgets::WebViewEvent& event);
    std::unique_ptr<platform::widgets::WebView> view_;
};

}  // namespace adventure
