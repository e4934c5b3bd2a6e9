#pragma once
// A cutscene told in still panels: every step is a scene timer without a tag, scheduled at once
// from activation, that shows, hides, zooms or moves a named panel, writes a caption into the
// subtitles, plays a sound or slides the cinematic bars away. Leaving the scene cancels whatever
// is still pending. A name that the layout lacks makes its step do nothing; the rest runs.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/object.h"

namespace adventure {
class Element;
class Scene;
}  // namespace adventure

namespace game {

struct PanelOffset {
    double x = 0, y = 0;
};

// The element names of the cinematic layer, which every shown panel stays under. `over` is an
// element kept above the subtitles too (a shadow over the whole picture); empty for none.
struct CinematicLayer {
    std::string topBar = "topBar", bottomBar = "bottomBar", subtitles = "subtitles";
    std::string over;
};

class Timeline {
  public:
    // `panels` are the names that hideAllElements hides. The timeline lives as long as the
    // scene's script that holds it: its timers die with the scene first.
    Timeline(adventure::Scene& scene, std::vector<std::string> panels, CinematicLayer layer = {});

    // Shows the panel on top (a group panel gets a fresh picture of its record's `path`), keeps the
    // cinematic layer above it and fades it in from alpha 0 over `fadeMs` (at once for 0).
    // `noFade` shows it at alpha 0 and leaves it there.
    void showSection(const std::string& name, double delayMs = 0, double fadeMs = 0, bool noFade = false);
    void hideSection(const std::string& name, double delayMs = 0);
    // The panel to scale 2 by 2 and to the position `point`, over the time.
    void scaleToPointInSection(const std::string& name, PanelOffset point, double timeMs = 5000,
                               double delayMs = 0);
    // The panel by `offset` from where it is when the delay ends, over the time.
    void moveElement(const std::string& name, PanelOffset offset, double timeMs = 5000, double delayMs = 0);
    // The key's text (looked up now) in the subtitles for the duration, then empty again. A later
    // caption written before that end is not cut short by it.
    void showCaption(const std::string& key, double delayMs = 0, double durationMs = 1000);
    void playSound(const std::string& sound, double delayMs = 0);
    // The top bar up by its height, the bottom bar down by its height and the subtitles down by the
    // bottom bar's height, from where they are when the delay ends, over the time.
    void slideOutCinematicHud(double delayMs = 0, double timeMs = 1000);
    // The panel's scale to `xScale` by `yScale` over the time, about where it stands.
    void zoomOutSection(const std::string& name, double delayMs = 0, double timeMs = 5000,
                        double xScale = 0.6, double yScale = 0.6);
    // The bars and the subtitles to alpha 1 and back to where tuckCinematicHudAway found them.
    void slideInCinematicHud(double delayMs = 0, double timeMs = 1000);
    // Any other step of the scene's own, on the same clock.
    void at(double delayMs, std::function<void()> step);

    // At once: the scene's own display objects of `keepUnderBars`, the bars, the subtitles and
    // the layer's `over`, to the front in that order; every panel hidden.
    void moveCinematicHudToFront();
    void hideAllElements();
    // At once: remembers where the bars and the subtitles stand, then puts the top bar above the
    // screen by its own height and the bottom bar and the subtitles below it by their own.
    void tuckCinematicHudAway();
    // Display objects that are not elements (a scrolling picture and its group) but belong to
    // the cinematic layer, under the bars.
    void keepUnderBars(std::vector<platform::ObjectPtr> objects) { underBars_ = std::move(objects); }

    const std::vector<std::string>& panels() const { return panels_; }

  private:
    std::shared_ptr<adventure::Element> element(const std::string& name) const;
    void show(const std::string& name, double fadeMs, bool noFade);
    void addGroupPicture(adventure::Element& group);
    void setSubtitles(const std::string& text);
    double heightOf(const std::string& name) const;

    adventure::Scene* scene_;
    std::vector<std::string> panels_;
    CinematicLayer layer_;
    std::vector<platform::ObjectPtr> underBars_;
    std::map<std::string, double> tuckedFromY_;
    // Counts the captions written, so that a caption's end clears only its own text.
    unsigned captions_ = 0;
};

}  // namespace game
