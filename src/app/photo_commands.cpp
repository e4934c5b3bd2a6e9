// The scripted player's commands about the camera: `photograph` shoots from the HUD's camera button
// and waits until the picture is stored; `expectPhotos N` counts the current slot's photographs.
#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/hud.h"
#include "adventure/scene.h"
#include "app/game_commands.h"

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

}  // namespace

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
}

}  // namespace app
