// The scripted player's commands about the camera: `photograph` shoots from the HUD's camera button
// and waits until the picture is stored; `expectPhotos N` counts the current slot's photographs;
// `openAlbum` opens the viewer the configuration chooses; `swipe left|right` swipes across the
// album's photo (or the middle of an open deck); `draw X1 Y1 X2 Y2` strokes an open note layer: the
// album's enlarged photo or the deck's maximised polaroid.
#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/hud.h"
#include "adventure/scene.h"
#include "adventure/scenes/photoAlbum/scene.h"
#include "adventure/scenes/photoDeck/scene.h"
#include "app/game_commands.h"
#include "platform/app/runtime.h"

namespace app {

namespace {

constexpr double kStoreLimitMs = 3000;  // a shot is stored in the frame it is taken; this is slack

long photoCount() {
    auto count = adventure::Callbacks::PhotoAlbum_GetPhotoCount();
    return count.is_number() ? count.get<long>() : 0;
}

adventure::ElementPtr shownCamera(adventure::Game& game) {
    auto* hud = game.getHud();
    auto scene = hud ? hud->scene() : nullptr;
    if (!scene || scene->isDestroyed()) return nullptr;
    auto e = scene->getElement("camera");
    return e && shown(*e) && e->getBounds() ? e : nullptr;
}

// Waits, a frame at a time, for the count to pass `before`.
struct AwaitPhoto {
    long before;
    long waited = 0;
    Step operator()(ScriptContext&) {
        if (photoCount() > before) return Step::next();
        if (waited++ >= framesFor(kStoreLimitMs))
            return Step::fail("no photograph was stored within " + std::to_string(long(kStoreLimitMs)) +
                              " ms");
        return Step::then(*this);
    }
};

constexpr double kOpenLimitMs = 2000;
constexpr double kSettleMs = 300;  // the backdrop's fade and the zoom are 250 ms
constexpr float kSwipe = 120;      // content units: past any sane swipe threshold
constexpr double kStrokeMs = 200;

std::shared_ptr<adventure::Scene> openViewer(adventure::Game& game) {
    for (const char* name : {"photoAlbum", "photoDeck"}) {
        auto scene = game.getOverlayScene(name);
        if (scene && !scene->isDestroyed() && scene->isActive()) return scene;
    }
    return nullptr;
}

adventure::PhotoAlbumScene* openAlbum(adventure::Game& game) {
    auto scene = game.getOverlayScene("photoAlbum");
    if (!scene || scene->isDestroyed() || !scene->isActive()) return nullptr;
    return dynamic_cast<adventure::PhotoAlbumScene*>(scene->getScript());
}

// The deck's polaroid that is maximised and done zooming: a stroke during the zoom would land
// where the photo no longer is.
std::shared_ptr<adventure::Polaroid> drawablePolaroid(adventure::Game& game) {
    auto scene = game.getOverlayScene("photoDeck");
    if (!scene || scene->isDestroyed() || !scene->isActive()) return nullptr;
    auto* deck = dynamic_cast<adventure::PhotoDeckScene*>(scene->getScript());
    if (!deck) return nullptr;
    for (auto& p : deck->deck().strip())
        if (p && !p->isDestroyed() && p->isMaximised() && !p->isScaling() && p->canvas()) return p;
    return nullptr;
}

}  // namespace

nlohmann::json dumpPhotos(adventure::Game& game) {
    nlohmann::json listing = adventure::Callbacks::PhotoAlbum_GetPhotos();
    nlohmann::json out = {{"full", nlohmann::json::array()},
                          {"notes", nlohmann::json::array()},
                          {"thumbnails", nlohmann::json::array()}};
    for (const char* key : {"full", "notes", "thumbnails"})
        if (listing.is_object() && listing[key].is_array()) out[key] = listing[key];
    nlohmann::json album = nullptr;
    if (auto* a = openAlbum(game)) {
        auto shown = a->shownPhoto();
        album = {{"page", a->currentPage()},
                 {"pages", a->totalPages()},
                 {"slot", a->currentSlot()},
                 {"shown", shown ? nlohmann::json(*shown) : nlohmann::json()},
                 {"notes", a->currentNotesPath() ? nlohmann::json(*a->currentNotesPath()) : nlohmann::json()},
                 {"enlarged", a->photoIsEnlarged()}};
    }
    out["album"] = album;
    return out;
}

void registerPhotoCommands(ScriptPlayer& player, adventure::Game& game) {
    adventure::Game* g = &game;
    player.registerCommand("photograph", {}, [g](ScriptContext& ctx, const ScriptCommand&) {
        auto camera = shownCamera(*g);
        if (!camera) return Step::fail("the HUD shows no camera button");
        // Right after a shot the button takes no presses for a second; a tap then would be lost.
        struct Shoot {
            adventure::Game* g;
            long waited = 0;
            Step operator()(ScriptContext& c) {
                auto button = shownCamera(*g);
                if (!button) return Step::fail("the HUD shows no camera button");
                if (!g->getHud()->isButtonActive("camera").value_or(true)) {
                    if (waited++ >= framesFor(kStoreLimitMs))
                        return Step::fail("the camera button stayed inactive");
                    return Step::then(*this);
                }
                const long before = photoCount();
                platform::Rect b = *button->getBounds();
                const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
                c.host().touch("began", x, y);
                return Step::then([x, y, before](ScriptContext& next) {
                    next.host().touch("ended", x, y);
                    return AwaitPhoto{before}(next);
                });
            }
        };
        return Shoot{g}(ctx);
    });
    player.registerCommand(
        "expectPhotos", {{{"N", ArgKind::Integer}}}, [](ScriptContext&, const ScriptCommand& c) {
            const long n = photoCount();
            if (n == c.integer(0)) return Step::next();
            return Step::fail("the slot holds " + std::to_string(n) + " photographs, expected " + c.text(0));
        });
    player.registerCommand("openAlbum", {}, [g](ScriptContext& ctx, const ScriptCommand&) {
        adventure::Callbacks::PhotoAlbum_Open();
        struct AwaitOpen {
            adventure::Game* g;
            long waited = 0;
            Step operator()(ScriptContext&) {
                if (openViewer(*g)) return Step::wait(framesFor(kSettleMs));
                if (waited++ >= framesFor(kOpenLimitMs))
                    return Step::fail("no photo viewer opened within " + std::to_string(long(kOpenLimitMs)) +
                                      " ms");
                return Step::then(*this);
            }
        };
        return AwaitOpen{g}(ctx);
    });
    player.registerCommand(
        "swipe",
        {{{"DIRECTION", ArgKind::Word}},
         [](const ScriptCommand& c) {
             return c.text(0) == "left" || c.text(0) == "right" ? "" : "DIRECTION must be left or right";
         }},
        [g](ScriptContext& ctx, const ScriptCommand& c) {
            auto viewer = openViewer(*g);
            if (!viewer) return Step::fail("no photo viewer is open");
            float x = g->runtime().content().centerX(), y = g->runtime().content().centerY();
            if (auto photo = viewer->getElement("photo"); photo && photo->getBounds()) {
                platform::Rect b = *photo->getBounds();
                x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
            }
            const float half = (c.text(0) == "left" ? -kSwipe : kSwipe) / 2;
            return ctx.drag(x - half, y, x + half, y, kStrokeMs);
        });
    player.registerCommand(
        "draw",
        {{{"X1", ArgKind::Number},
          {"Y1", ArgKind::Number},
          {"X2", ArgKind::Number},
          {"Y2", ArgKind::Number}}},
        [g](ScriptContext& ctx, const ScriptCommand& c) {
            auto* album = openAlbum(*g);
            const bool layer = album ? album->canvas() != nullptr : drawablePolaroid(*g) != nullptr;
            if (!layer) return Step::fail("no note layer is open");
            return ctx.drag(static_cast<float>(c.number(0)), static_cast<float>(c.number(1)),
                            static_cast<float>(c.number(2)), static_cast<float>(c.number(3)), kStrokeMs);
        });
}

}  // namespace app
