#pragma once
// The running engine: window and GL context, clock, timers, transitions, event bus, files, display,
// input, HTTP, the desktop services, the clipboard, audio, 2D physics, and the frame loop. Runtime events on
// the bus: "enterFrame" {frame, time}, "system" {type: "applicationStart", "applicationSuspend",
// "applicationResume", "applicationExit"}, "key", "touch", "mouse", "textInput", "resize".
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/core/events.h"
#include "platform/core/files.h"
#include "platform/core/timers.h"
#include "platform/core/transitions.h"
#include "platform/display/display.h"
#include "platform/input/input.h"
#include "platform/net/http.h"
#include "platform/physics/physics.h"
#include "platform/system/clipboard.h"
#include "platform/system/system.h"
#include "platform/system/url_launcher.h"

namespace platform {

struct RuntimeOptions {
    std::filesystem::path resources = ADVENTURE_DEFAULT_RESOURCES;
    std::optional<std::filesystem::path> documents;  // default: the XDG data home
    std::optional<std::filesystem::path> pictures;   // default: the user's pictures folder
    bool headless = false;                           // offscreen video, dummy audio, virtual clock
    bool virtualClock = false;                       // a window on the virtual clock (scripted runs)
    int width = 960, height = 640;
    // Draws the window on one frame in this many (1: every frame that changed). A program run
    // headless has nobody looking at its window, and its screenshots and photographs draw for
    // themselves whenever they are taken, so it draws enough frames to keep taking each picture
    // through the renderer and leaves the rest undrawn.
    int drawEvery = 1;
    // The random source's seed. Without one a window seeds from the clock, while headless and
    // scripted runs (the virtual clock) take a fixed seed so that they repeat.
    std::optional<uint64_t> seed;
    std::string title = "Adventure";
    std::string app = "adventure";
};

class Runtime {
  public:
    // Null with `error` set when the window or GL context cannot be made.
    static std::unique_ptr<Runtime> create(const RuntimeOptions& options, std::string* error = nullptr);
    ~Runtime();

    bool headless() const { return options_.headless; }
    const RuntimeOptions& options() const { return options_; }
    Files& files() { return *files_; }
    EventBus& events() { return events_; }
    Clock& clock() { return clock_; }
    Timers& timers() { return timers_; }
    Transitions& transitions() { return transitions_; }
    Display& display() { return *display_; }
    ContentArea& content() { return content_; }
    Input& input() { return *input_; }
    Renderer& renderer() { return *renderer_; }
    // Headless runs reach nothing but this machine.
    Http& http() { return *http_; }
    System& system() { return *system_; }
    Clipboard& clipboard() { return *clipboard_; }
    // What opens links in the browser (System::openUrl and the web view go through it): the
    // desktop's opener in a window, a RecordingUrlLauncher in headless runs. Null puts the default back.
    UrlLauncher& urlLauncher() { return *launcher_; }
    void setUrlLauncher(std::unique_ptr<UrlLauncher> launcher);
    Audio& audio() { return *audio_; }
    // Not running until something starts it; stepped once a frame while it runs.
    Physics& physics() { return *physics_; }

    // One frame: window events, the clock, HTTP replies, the link opener's programs, timers,
    // transitions, a physics step, sprites and emitters, audio (positions and completions),
    // "enterFrame", then a redraw when anything visible changed (or the window needs it).
    void step();
    // Steps until quit() or `frames` frames (negative: no limit), pacing to 60 a second in a
    // window. Answers the number of frames run.
    long run(long frames = -1);
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Called at the start of every frame, before window events (the scripted player drives here).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
    uint64_t framesDrawn() const { return drawn_; }
    // Sends a "system" event of this type.
    void sendSystemEvent(const std::string& type);
    void toggleFullscreen();

  private:
    Runtime() : clock_(false), timers_(clock_), transitions_(clock_) {}
    void pollWindowEvents();
    RuntimeOptions options_;
    Clock clock_;
    Timers timers_;
    Transitions transitions_;
    EventBus events_;
    ContentArea content_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Http> http_;
    std::unique_ptr<UrlLauncher> launcher_;  // before system_, which opens links through it
    std::unique_ptr<System> system_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Physics> physics_;
    void* window_ = nullptr;
    void* gl_ = nullptr;
    bool quit_ = false, forceRedraw_ = true, suspended_ = false;
    uint64_t lastRevision_ = 0, drawn_ = 0;
    std::function<void()> frameHook_;
};

}  // namespace platform
