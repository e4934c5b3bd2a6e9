/*
 * Builds a small landscape under one root group, fades a black veil off it, and then answers each
 * tap with a growing ring. The constructor does all the setup, and the destructor undoes it
 * through the listener id, the transition id and the root it kept. The Runtime is held by
 * reference and must outlive the Demo.
 */
#include "app/demo.h"

namespace app {

using namespace platform;

Demo::Demo(Runtime& rt) : rt_(rt) {
    Display& d = rt.display();
    ContentArea& c = rt.content();
    float w = c.contentWidth(), h = c.contentHeight();
    root_ = d.newGroup();

    auto sky = d.newRect(root_.get(), w / 2, h / 2, w, h);
    sky->setFill(Paint::gradient(Color::hex(0x1d2b53ff), Color::hex(0x7e2553ff)));

    // Centred 40 above the bottom edge and 80 high, so it fills the lowest 80 units.
    auto ground = d.newRect(root_.get(), w / 2, h - 40, w, 80);
    ground->setFillColor(Color::hex(0x008751ff));

    auto sun = d.newCircle(root_.get(), w - 70, 60, 30);
    sun->setFillColor(Color::hex(0xffec27ff));
    sun->setStroke(Color::hex(0xffa300ff), 3);

    auto house = d.newRoundedRect(root_.get(), 120, h - 110, 120, 90, 10);
    house->setFillColor(Color::hex(0xab5236ff));
    // The points are offsets from the centre: the base lies at h - 180 + 25 = h - 155, which is
    // the top of the house (h - 110 - 45). It is 140 wide over a 120 wide house, so it overhangs
    // by 10 on each side.
    auto roof = d.newPolygon(root_.get(), 120, h - 180, {{-70, 25}, {0, -25}, {70, 25}});
    roof->setFillColor(Color::hex(0x5f574fff));
    auto path = d.newLine(root_.get(), {{120, h - 65}, {200, h - 30}, {300, h - 10}}, 4);
    path->setColor(Color::hex(0xc2c3c7ff));

    // An image that cannot be created is left out, and the rest of the scene still appears.
    if (auto img = d.newImage(root_.get(), "game/content/images/demo/checker.png"))
        img->setPosition(w / 2 + 40, h / 2);
    // The same board as a WebP file, with an orange badge.
    if (auto img = d.newImage(root_.get(), "game/content/images/demo/checker.webp"))
        img->setPosition(w / 2 + 120, h / 2);

    TextOptions title;
    title.text = "Tap anywhere";
    title.fontSize = 24;
    title.align = TextAlign::Center;
    title.embossed = true;
    if (auto t = d.newText(root_.get(), title)) t->setPosition(w / 2, 40);

    // A veil that fades away once, as a scene change would.
    auto veil = d.newRect(root_.get(), w / 2, h / 2, w, h);
    veil->setFillColor({0, 0, 0, 1});
    TransitionParams fade;
    fade.values = {{"alpha", 0}};
    fade.time = 800;
    fade.easing = "outQuad";
    fade.onComplete = [h = Handle<RectObject>(veil)] {
        if (auto v = h.lock()) v->removeSelf();
    };
    fade_ = rt.transitions().to(veil, fade);

    // Each tap drops a ring that grows and fades.
    tapListener_ = rt.events().addListener("tap", [this](const Event& e) {
        auto ring = rt_.display().newCircle(root_.get(), e.data.value("x", 0.f), e.data.value("y", 0.f), 10);
        ring->setFill(Paint::none());
        ring->setStroke(Color::hex(0xfff1e8ff), 2);
        TransitionParams grow;
        // Scaling by 4 takes the ring from radius 10 to 40 while it fades out.
        grow.values = {{"xScale", 4}, {"yScale", 4}, {"alpha", 0}};
        grow.time = 600;
        // The callback holds a handle and nothing of the Demo, and lock() is checked because the
        // ring may already be gone.
        grow.onComplete = [h = Handle<CircleObject>(ring)] {
            if (auto r = h.lock()) r->removeSelf();
        };
        rt_.transitions().to(ring, grow);
        return true;
    });
}

Demo::~Demo() {
    // The tap listener captures this, so it must be removed before the Demo is gone. Doing it
    // first also means no new ring can join the root while it is taken down.
    rt_.events().removeListener(tapListener_);
    rt_.transitions().cancel(fade_);
    root_->removeSelf();
}

}  // namespace app
