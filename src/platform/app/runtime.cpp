/*
 * Brings up SDL, the window, the GL context and the engine's services, then drives them frame by
 * frame and takes them down again. create() builds the services in order of need, since many keep
 * references to earlier ones, and the destructor releases them by hand for the same reason. run()
 * paces calls to step(), which turns SDL events into input and bus events, advances the clock and
 * everything timed by it, and redraws only when something changed. The flags quit_, suspended_ and
 * forceRedraw_ carry what the window events found to the rest of the loop.
 */
#include "platform/app/runtime.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <chrono>
#include <thread>

#include "platform/audio/mixer/mixer_audio.h"
#include "platform/graphics/gles/gles_renderer.h"
#include "platform/net/curl/curl_http.h"
#include "platform/physics/box2d/box2d_physics.h"
#include "platform/system/sdl/sdl_clipboard.h"
#include "platform/system/sdl/sdl_system.h"
#include "platform/system/xdg/xdg_url_launcher.h"

namespace platform {

namespace {
constexpr uint64_t kFixedSeed = 20261227;
}

std::unique_ptr<Runtime> Runtime::create(const RuntimeOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Runtime> {
        if (error) *error = why + ": " + SDL_GetError();
        return nullptr;
    };
    if (options.headless) {
        // These must be in place before SDL_Init, which chooses the video driver. The last
        // argument of setenv replaces a value already in the environment.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The software GL rasterises on this thread. With a rasteriser thread of its own, that
        // thread can still be releasing a finished frame's fence after this one has seen the
        // fence done and freed it, a write into freed memory that corrupts the heap now and then
        // on a loaded machine. Forced, not defaulted: no setting may bring that thread back.
        // Rendering in line is no slower here: a scripted run takes less time and CPU than with it.
        setenv("LP_NUM_THREADS", "0", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return fail("SDL_Init");
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();

    std::unique_ptr<Runtime> rt(new Runtime());
    rt->options_ = options;
    rt->clock_ = Clock(options.headless || options.virtualClock);

    // SDL reads these attributes when it makes the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.headless) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) return fail("window");
    rt->window_ = window;
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) return fail("GL ES 3.0 context");
    rt->gl_ = gl;
    SDL_GL_MakeCurrent(window, gl);
    // A window waits for the display's refresh on each swap; a headless run has no display to wait
    // for.
    SDL_GL_SetSwapInterval(options.headless ? 0 : 1);

    int dw = 0, dh = 0;
    // With high DPI allowed, the drawable can have more pixels than the window has units: a 960 by
    // 640 window at double density gives 1920 by 1280. The content area and the renderer both work
    // from the pixel size.
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    rt->content_.setup(dw, dh, true);

    FileRoots roots = Files::defaultRoots(options.resources, options.app);
    if (options.documents) roots.documents = *options.documents;
    rt->files_ = std::make_unique<Files>(roots);
    rt->http_ = std::make_unique<CurlHttp>(*rt->files_, CurlHttpOptions{.loopbackOnly = options.headless});
    uint64_t seed = kFixedSeed;
    if (options.seed)
        seed = *options.seed;
    else if (!options.headless && !options.virtualClock)
        seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Null installs the default launcher, which depends on options_.headless, so options_ must be
    // filled in by now.
    rt->setUrlLauncher(nullptr);
    Runtime* self = rt.get();
    // The callback looks up launcher_ at each call, so a launcher set later is used as well. The
    // plain pointer stays valid when the unique_ptr is handed to the caller, because the Runtime
    // itself does not move.
    rt->system_ =
        std::make_unique<SdlSystem>(*rt->files_, options.headless, seed,
                                    [self](const std::string& url) { return self->launcher_->open(url); });
    auto gles = std::make_unique<GlesRenderer>([window] { SDL_GL_SwapWindow(window); }, dw, dh);
    if (!gles->ok()) return fail("renderer");
    rt->renderer_ = std::move(gles);
    rt->display_ = std::make_unique<Display>(*rt->renderer_, *rt->files_, rt->content_);
    rt->input_ = std::make_unique<Input>(*rt->display_, rt->events_, rt->clock_);
    rt->clipboard_ = std::make_unique<SdlClipboard>();
    // Text input (and an input method's window) runs only while a control holds the keyboard focus.
    SDL_StopTextInput();
    // The device opens on the first sound, so a start-up that plays nothing never waits for it.
    rt->audio_ = std::make_unique<MixerAudio>(rt->clock_, *rt->files_);
    rt->physics_ = std::make_unique<Box2dPhysics>();
    // The overlay keeps a plain pointer to the physics object, so the destructor clears the
    // overlay before it releases the physics.
    rt->display_->setOverlay(
        [physics = rt->physics_.get()](DrawContext& context) { physics->drawDebug(context); });
    return rt;
}

void Runtime::setUrlLauncher(std::unique_ptr<UrlLauncher> launcher) {
    if (launcher)
        launcher_ = std::move(launcher);
    else if (options_.headless)
        launcher_ = std::make_unique<RecordingUrlLauncher>();  // headless runs open nothing
    else
        launcher_ = std::make_unique<XdgUrlLauncher>();
}

Runtime::~Runtime() {
    // Transfers in flight end here, before anything their callbacks could reach.
    http_.reset();
    // Audio closes before SDL does; the display's textures and programs need the context, so they
    // go before it.
    audio_.reset();
    display_->setOverlay(nullptr);
    physics_.reset();
    // Input refers to the display and the display to the renderer, so each goes before what it
    // uses.
    input_.reset();
    display_.reset();
    renderer_.reset();
    system_.reset();  // its cursor belongs to SDL
    // The context goes before its window, and SDL itself last, after everything made through it.
    if (gl_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(gl_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

void Runtime::sendSystemEvent(const std::string& type) { events_.dispatch({"system", {{"type", type}}}); }

void Runtime::toggleFullscreen() {
    auto* w = static_cast<SDL_Window*>(window_);
    bool full = SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    forceRedraw_ = true;
}

void Runtime::pollWindowEvents() {
    auto* w = static_cast<SDL_Window*>(window_);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    // Mouse positions come in window units, while the content area expects pixels. In a window 960
    // wide with 1920 pixels, x = 100 becomes pixel 200 before it is mapped to content. The max
    // keeps a window of zero size from dividing by zero.
    auto toContent = [&](float wx, float wy) {
        float sx = static_cast<float>(content_.pixelWidth()) / std::max(1, ww);
        float sy = static_cast<float>(content_.pixelHeight()) / std::max(1, wh);
        return content_.pixelToContent(wx * sx, wy * sy);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Listeners hear of the exit first, and the current step still runs to its end;
                // run() looks at quit_ only between steps.
                sendSystemEvent("applicationExit");
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        // One minimise can bring both events, and suspended_ lets only the first
                        // of them through. The resume below is paired the same way, so a window's
                        // first "shown" sends nothing.
                        if (!suspended_) suspended_ = true, sendSystemEvent("applicationSuspend");
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (suspended_) suspended_ = false, sendSystemEvent("applicationResume");
                        forceRedraw_ = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        int dw = 0, dh = 0;
                        SDL_GL_GetDrawableSize(w, &dw, &dh);
                        // The content area and the renderer take the new size before "resize" goes
                        // out, so its listeners already see the new mapping. The event carries
                        // drawable pixels, not window units.
                        content_.fit(dw, dh);
                        // The cast holds because create() installs no other kind of renderer.
                        static_cast<GlesRenderer&>(*renderer_).setScreenSize(dw, dh);
                        events_.dispatch({"resize", {{"width", dw}, {"height", dh}}});
                        forceRedraw_ = true;
                        break;
                    }
                    case SDL_WINDOWEVENT_EXPOSED:
                        forceRedraw_ = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.keysym.sym == SDLK_F11) {
                    // F11 never reaches the input object, neither press nor release, and key
                    // repeats are ignored so that holding it does not flip the window back and
                    // forth.
                    if (e.type == SDL_KEYDOWN && !e.key.repeat) toggleFullscreen();
                    break;
                }
                // The GUI key (Command on a Mac keyboard) counts as Ctrl.
                bool ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
                input_->key(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN ? "down" : "up", ctrl,
                            e.key.repeat != 0);
                break;
            }
            case SDL_TEXTINPUT:
                input_->text(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also reports touches as mouse events under this id. They are dropped because
                // the finger events below already deliver them; otherwise one tap would count as
                // two touches.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                {
                    Point p = toContent(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    input_->touch(e.type == SDL_MOUSEBUTTONDOWN ? "began" : "ended", 0, p.x, p.y);
                }
                break;
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Point p = toContent(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                // With the left button held, a move continues touch 0, which the button press
                // began; without it, the move is only a hover.
                if (e.motion.state & SDL_BUTTON_LMASK)
                    input_->touch("moved", 0, p.x, p.y);
                else
                    input_->mouseMove(p.x, p.y);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window from 0 to 1, so they are scaled
                // straight to pixels: 0.5 across 1920 pixels is 960.
                Point p = content_.pixelToContent(e.tfinger.x * content_.pixelWidth(),
                                                  e.tfinger.y * content_.pixelHeight());
                const char* phase = e.type == SDL_FINGERDOWN ? "began"
                                    : e.type == SDL_FINGERUP ? "ended"
                                                             : "moved";
                // The added 1 keeps fingers apart from the mouse, which is touch 0: finger id 0
                // becomes 1, and 100007 becomes 8.
                input_->touch(phase, static_cast<int>(e.tfinger.fingerId % 100000) + 1, p.x, p.y);
                break;
            }
            default:
                break;
        }
    }
}

void Runtime::step() {
    if (frameHook_) frameHook_();
    pollWindowEvents();
    // The clock moves on before anything that reads it, so timers, transitions, display and
    // listeners all work with the same time within one frame.
    clock_.advanceFrame();
    if (clock_.frame() == 1) sendSystemEvent("applicationStart");
    http_->update();
    launcher_->update();
    timers_.update();
    transitions_.update();
    physics_->step();
    display_->update(clock_.now());
    audio_->update();
    events_.dispatch({"enterFrame", {{"frame", clock_.frame()}, {"time", clock_.now()}}});
    // Read after all the updates and listeners, so their changes are drawn in this same frame, and
    // before rendering, so a change made while drawing still counts as new next time.
    uint64_t rev = DisplayObject::revision();
    // A change on a frame that is not drawn stays pending for the next one that is.
    const bool due =
        options_.drawEvery <= 1 || clock_.frame() % static_cast<uint64_t>(options_.drawEvery) == 0;
    // With drawEvery at 3, only frames 3, 6, 9 and so on can draw. If something changes on frame
    // 4, lastRevision_ and forceRedraw_ stay as they are until frame 6 draws it.
    if (due && (rev != lastRevision_ || forceRedraw_)) {
        display_->render();
        renderer_->present();
        lastRevision_ = rev;
        forceRedraw_ = false;
        ++drawn_;
    }
}

long Runtime::run(long frames) {
    long n = 0;
    auto next = std::chrono::steady_clock::now();
    const auto frame = std::chrono::microseconds(16667);
    // Zero frames runs nothing. Nothing here sets quit_ back to false, so a call after quit()
    // returns 0 at once.
    while (!quit_ && (frames < 0 || n < frames)) {
        step();
        ++n;
        if (!options_.headless) {
            // The deadline advances by a fixed amount instead of being counted from the end of the
            // step, so small delays do not add up. Up to four frames late (about 67 ms), the sleep
            // returns at once and the loop catches up; beyond that the lost time is dropped.
            next += frame;
            auto now = std::chrono::steady_clock::now();
            if (next < now - frame * 4) next = now;  // after a stall, do not race to catch up
            std::this_thread::sleep_until(next);
        }
    }
    return n;
}

}  // namespace platform
