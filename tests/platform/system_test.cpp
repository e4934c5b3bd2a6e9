// The desktop services: which links open, times as text, the random source and its seeds, the
// machine's description and the cursor, through a headless runtime where the engine owns them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "platform/system/link_policy.h"
#include "platform/system/xdg/xdg_url_launcher.h"
#include "support/headless.h"

using namespace platform;
using testsupport::Headless;

namespace {

// Drives the desktop services from outside and compares what each call returns with the state read
// back afterwards. Tests of the engine as a whole build a Headless and go through its runtime's
// System, while the desktop launcher, the random source and the device reader are also called
// directly with inputs the test controls. Messages are checked by capturing stderr around the
// calls that should print them, so those calls must sit between the start and the end of a
// capture. PATH and TZ belong to the whole process, so tests that change them put the old value
// back before they end.
TEST(SystemLinks, OnlyWebAndMailLinksOpen) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org", true},
        {"http://example.org/a?b=c#d", true},
        {"HTTPS://Example.org", true},
        {"mailto:someone@example.org", true},
        {"mailto:someone@example.org?subject=Hello%20there", true},
        {"myapp://open/level", false},  // an app's own link: the caller falls back to the web
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"data:text/html,hi", false},
        {"example.org", false},
        {"//example.org", false},
        {"", false},
        {"http:", false},
        {"http://", false},
        {"https:///path", false},
        {"http:example.org", false},
        {"mailto:", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/\x7f", false},
    };
    Headless h(480, 320);
    System& system = h.rt->system();
    ::testing::internal::CaptureStderr();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isAllowedLink(c.url), c.opens);
        // A refused link must leave the last opened one alone. The myapp row, for instance, still
        // expects the mailto link with the subject from the row before it.
        std::optional<std::string> before = system.lastOpenedUrl();
        EXPECT_EQ(system.openUrl(c.url), c.opens);
        EXPECT_EQ(system.lastOpenedUrl(), c.opens ? std::optional<std::string>(c.url) : before);
    }
    // 9020 characters that are each acceptable in a link: it is the length alone that gets this
    // one refused.
    EXPECT_FALSE(isAllowedLink("https://example.org/" + std::string(9000, 'a')));
    // The table already had one myapp link refused, so this second refusal shows both that the
    // message is not repeated and that it quotes the scheme without the rest of the link.
    EXPECT_FALSE(system.openUrl("myapp://open?token=s3cret"));
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("'myapp:'"), std::string::npos) << said;
    EXPECT_EQ(said.find("s3cret"), std::string::npos) << "a link's content reached the debug output";
    // The first and the last match being at the same place means there is exactly one.
    EXPECT_EQ(said.find("'myapp:'"), said.rfind("'myapp:'")) << "said more than once:\n" << said;
}

TEST(SystemLinks, HeadlessRunsRecordLinksAndATestCanPutInItsOwnLauncher) {
    Headless h(480, 320);
    // The reference form of dynamic_cast throws on a different type, so the test fails here if a
    // headless runtime holds another kind of launcher.
    auto& recorder = dynamic_cast<RecordingUrlLauncher&>(h.rt->urlLauncher());
    EXPECT_TRUE(h.rt->system().openUrl("https://example.org/a"));
    EXPECT_FALSE(h.rt->system().openUrl("file:///etc/passwd"));  // refused before any launcher
    EXPECT_EQ(recorder.opened, (std::vector<std::string>{"https://example.org/a"}));
    auto mine = std::make_unique<RecordingUrlLauncher>();
    mine->answer = false;  // a desktop that cannot open links
    // Ownership moves to the runtime in the next statement, so a plain pointer is kept for looking
    // at the recorder while it is installed.
    auto* seen = mine.get();
    h.rt->setUrlLauncher(std::move(mine));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(h.rt->system().openUrl("https://example.org/b"));
    std::string said = ::testing::internal::GetCapturedStderr();
    // The launcher was asked and recorded the link, yet it answered false, so the last opened link
    // stays at the earlier one: only a successful open counts.
    EXPECT_EQ(seen->opened, (std::vector<std::string>{"https://example.org/b"}));
    EXPECT_EQ(h.rt->system().lastOpenedUrl(), "https://example.org/a");
    EXPECT_NE(said.find("cannot open links"), std::string::npos) << said;
    h.rt->setUrlLauncher(nullptr);  // the default again
    EXPECT_NE(dynamic_cast<RecordingUrlLauncher*>(&h.rt->urlLauncher()), nullptr);
}

// The desktop's launcher against a stand-in xdg-open on the PATH that writes down its arguments:
// the link arrives as one argument, as written, with nothing of it run by a shell.
TEST(SystemLinks, TheDesktopLauncherPassesTheLinkAsOneArgumentWithoutAShell) {
    namespace fs = std::filesystem;
    fs::path dir = testsupport::freshDir("xdg");
    fs::path out = dir / "args", pwned = dir / "pwned";
    // The script writes its argument count on the first line and its first argument on the second,
    // which is the order they are read back in below.
    testsupport::writeText(dir / "xdg-open", "#!/bin/sh\necho \"$#\" > '" + out.string() +
                                                 "'\nprintf '%s' \"$1\" >> '" + out.string() + "'\n");
    // The file needs its execute bit, or it could not be started as a program.
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied because a later setenv may invalidate the pointer that getenv returned.
    std::string saved = oldPath ? oldPath : "";
    // The PATH holds this one folder, so a real xdg-open on the machine cannot be started by
    // mistake.
    setenv("PATH", dir.c_str(), 1);
    // Both forms of command substitution are in the link, with ${IFS} where a space would be,
    // since a link with a space is refused. A shell expanding either one would alter the argument,
    // and the comparison with url at the end would fail.
    std::string url =
        "https://example.org/$(touch${IFS}" + pwned.string() + ");`touch${IFS}" + pwned.string() + "`";
    {
        XdgUrlLauncher launcher;
        EXPECT_TRUE(launcher.open(url));
        EXPECT_FALSE(launcher.open("file:///etc/passwd"));
        // A leading dash would read as an option to the program rather than as a link.
        EXPECT_FALSE(launcher.open("-https://example.org"));
        // The stand-in ends at once; the launcher reaps it on an update after that.
        for (int i = 0; i < 500 && launcher.running() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            launcher.update();
        }
        // No child left running also means the script has finished writing, so its output can be
        // read below.
        EXPECT_EQ(launcher.running(), 0u);
    }
    // Without xdg-open on the PATH nothing opens, and the debug output says so once.
    setenv("PATH", (dir / "none").c_str(), 1);
    {
        XdgUrlLauncher launcher;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(launcher.open("https://example.org/1"));
        EXPECT_FALSE(launcher.open("https://example.org/2"));
        std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("cannot start xdg-open"), std::string::npos) << said;
        // Two failed opens, but the program's name appears once in all that was printed.
        EXPECT_EQ(said.find("xdg-open"), said.rfind("xdg-open")) << said;
        EXPECT_EQ(launcher.running(), 0u);
    }
    setenv("PATH", saved.c_str(), 1);
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(fs::exists(pwned));
    // The error code overload keeps a failed clean-up from throwing out of the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(SystemTime, FormatsLocalTimeAndRefusesWhatDoesNotFit) {
    const char* old = std::getenv("TZ");
    std::string saved = old ? old : "";
    // The expected texts below hold in one time zone only, and tzset makes the C library take up
    // the new value.
    setenv("TZ", "UTC", 1);
    tzset();
    Headless h(480, 320);
    System& system = h.rt->system();
    const int64_t t = 1700000000;  // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(system.formatTime("%X %x", t), "22:13:20 11/14/23");
    EXPECT_EQ(system.formatTime("%x - %X", t), "11/14/23 - 22:13:20");
    EXPECT_EQ(system.formatTime("%X", 0), "00:00:00");
    EXPECT_EQ(system.formatTime("%Y-%m-%d", -86400), "1969-12-31");
    // POSIX counts the offset westwards, so the minus sign means east: 22:13:20 becomes 00:13:20
    // on the next day.
    setenv("TZ", "UTC-2", 1);  // POSIX spelling of two hours east
    tzset();
    EXPECT_EQ(system.formatTime("%X", t), "00:13:20");
    // The limit itself is still allowed and one character more gives an empty string, not a
    // shortened one.
    std::string fits(kMaxFormattedTimeLength, 'x');
    EXPECT_EQ(system.formatTime(fits, t), fits);
    EXPECT_EQ(system.formatTime(fits + "x", t), "");
    std::string many;
    // Each "%x " of three characters becomes nine, so a format of 180 characters asks for 540.
    for (int i = 0; i < 60; ++i) many += "%x ";
    EXPECT_EQ(system.formatTime(many, t), "");
    EXPECT_EQ(system.formatTime("", t), "");
    // That many seconds lead to a year too large for the int that struct tm keeps it in, so there
    // is no time to format.
    EXPECT_EQ(system.formatTime("%Y", INT64_MAX), "");
    // An unset TZ must be unset again: an empty one is not the same, as it selects UTC instead of
    // the system's zone.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(SystemRandom, WholeNumbersCoverTheClosedRangeAndNothingElse) {
    Random random(99);
    std::map<int64_t, int> seen;
    // Six equally likely values in 6000 draws give about 1000 each, with a standard deviation near
    // 29, so the margin of 150 is wide. The fixed seed makes the counts the same on each run.
    for (int i = 0; i < 6000; ++i) ++seen[random.between(1, 6)];
    // Six distinct keys with 1 the lowest and 6 the highest leave no room for a missing or a stray
    // value. It is an assert because begin and rbegin need a map that is not empty.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 6);
    for (auto [value, count] : seen) EXPECT_NEAR(count, 1000, 150) << value;
    for (int i = 0; i < 200; ++i) {
        int64_t swapped = random.between(10, -10);  // ends the wrong way round are swapped
        EXPECT_GE(swapped, -10);
        EXPECT_LE(swapped, 10);
        EXPECT_EQ(random.between(7, 7), 7);
        double r = random.real();
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
        // This range holds 2^64 values, a count that wraps to 0 in 64 bits, so it cannot be
        // handled like a smaller one. Any result is in range, hence no check on it.
        random.between(INT64_MIN, INT64_MAX);  // the widest range has no overflow to trip on
        int64_t top = random.between(INT64_MAX - 1, INT64_MAX);
        EXPECT_GE(top, INT64_MAX - 1);
    }
}

TEST(SystemRandom, ASeedRepeatsItsNumbersOnEveryBuild) {
    Random a(42), b(42), c(43);
    std::vector<int64_t> first, second, other;
    // The generators take turns, so a state shared between them would spoil the match of first and
    // second.
    for (int i = 0; i < 8; ++i) {
        first.push_back(a.between(1, 100));
        second.push_back(b.between(1, 100));
        other.push_back(c.between(1, 100));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    // Recorded runs depend on these staying the same from build to build.
    EXPECT_EQ(first, (std::vector<int64_t>{7, 25, 51, 63, 82, 29, 37, 45}));
    // After eight draws, seeding again goes back to the start of the sequence, so the next number
    // is 7 once more.
    a.seed(42);
    EXPECT_EQ(a.between(1, 100), first[0]);
    EXPECT_EQ(a.seedValue(), 42u);
}

TEST(SystemRandom, TheRuntimeSeedsFromItsOptionsOrAFixedValueWhenHeadless) {
    // Builds a whole runtime for each call, so equal draws can come only from the seed and not
    // from a generator carried over.
    auto draws = [](std::optional<uint64_t> seed) {
        platform::RuntimeOptions o;
        o.headless = true;
        o.width = 120, o.height = 80;
        o.documents = testsupport::freshDir("seed");
        o.seed = seed;
        auto rt = Runtime::create(o);
        std::vector<int64_t> out;
        for (int i = 0; i < 5; ++i) out.push_back(rt->system().random().between(0, 1000000));
        // The runtime goes first, so that its documents folder is no longer in use when it is
        // removed.
        rt.reset();
        std::filesystem::remove_all(*o.documents);
        return out;
    };
    EXPECT_EQ(draws(std::nullopt), draws(std::nullopt));
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
    // The fixed seed must not give the same numbers as one chosen in the options.
    EXPECT_NE(draws(7), draws(std::nullopt));
}

TEST(SystemDevice, DescribesALinuxDesktop) {
    Headless h(480, 320);
    const DeviceInfo& d = h.rt->system().device();
    EXPECT_EQ(d.platform, "linux");
    EXPECT_TRUE(d.desktop);
    EXPECT_FALSE(d.mobile);
    EXPECT_FALSE(d.tablet);
    EXPECT_EQ(d.osName, "Linux");
    // These depend on the machine running the test, so they are only required to hold something.
    EXPECT_FALSE(d.osVersion.empty());
    EXPECT_FALSE(d.architecture.empty());
    EXPECT_FALSE(d.model.empty());
    EXPECT_FALSE(d.language.empty());
    h.rt->system().vibrate();  // accepted on a desktop, and nothing happens
    h.rt->system().setStatusBarVisible(false);
}

TEST(SystemDevice, ModelFromTheFirmwareAndLocaleFromTheEnvironment) {
    auto dmi = testsupport::freshDir("dmi");
    // The environment lookup, the firmware folder and the fallback locale are all passed in, so
    // the result does not depend on the machine. Like getenv, the lookup gives null for a name
    // that is not set.
    auto read = [&](std::map<std::string, std::string> env, const std::string& fallback = "") {
        return readDeviceInfo(
            [&env](const char* name) -> const char* {
                auto it = env.find(name);
                return it == env.end() ? nullptr : it->second.c_str();
            },
            dmi, fallback);
    };
    DeviceInfo none = read({});
    EXPECT_EQ(none.model, "Linux desktop");  // no firmware identity: never the host name
    EXPECT_EQ(none.manufacturer, "unknown");
    EXPECT_EQ(none.language, "en");
    EXPECT_EQ(none.country, "");

    testsupport::writeText(dmi / "product_name", "  ThinkPad X1 Carbon Gen 9 \n");
    testsupport::writeText(dmi / "sys_vendor", "LENOVO\n");
    // The spaces and the line end around the firmware's text are trimmed off.
    DeviceInfo real = read({});
    EXPECT_EQ(real.model, "ThinkPad X1 Carbon Gen 9");
    EXPECT_EQ(real.manufacturer, "LENOVO");
    // Texts that name no real model count as none, just as an empty file does.
    for (const char* filler : {"To Be Filled By O.E.M.", "System Product Name", "Default string", ""}) {
        testsupport::writeText(dmi / "product_name", filler);
        EXPECT_EQ(read({}).model, "Linux desktop") << filler;
    }

    struct Case {
        std::map<std::string, std::string> env;
        std::string fallback, language, country;
    };
    // LC_ALL and LC_MESSAGES each win over LANG, and whatever follows a dot or an at sign is
    // dropped: de_AT.UTF-8@euro gives de and AT. C and POSIX name no language, so the fallback is
    // used, or "en" when that is empty too.
    const Case cases[] = {
        {{{"LANG", "pt_BR.UTF-8"}}, "", "pt", "BR"},
        {{{"LANG", "en_GB.UTF-8"}, {"LC_ALL", "de_AT.UTF-8@euro"}}, "", "de", "AT"},
        {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, "", "fr", "FR"},
        {{{"LANG", "nl"}}, "", "nl", ""},
        {{{"LANG", "C.UTF-8"}}, "es_MX", "es", "MX"},
        {{{"LANG", "POSIX"}}, "", "en", ""},
        {{{"LC_ALL", ""}, {"LANG", "it_IT"}}, "", "it", "IT"},  // set but empty counts as unset
        {{}, "ja-JP", "ja", "JP"},
        {{{"LANG", "garbage!!_XX"}}, "", "en", ""},
    };
    for (const auto& c : cases) {
        DeviceInfo d = read(c.env, c.fallback);
        EXPECT_EQ(d.language, c.language) << c.fallback;
        EXPECT_EQ(d.country, c.country) << c.fallback;
    }
    std::filesystem::remove_all(dmi);
}

TEST(SystemCursor, ShowHideAndACursorImageThatMustExist) {
    Headless h(480, 320);
    System& system = h.rt->system();
    EXPECT_TRUE(system.cursorVisible());
    system.hideCursor();
    EXPECT_FALSE(system.cursorVisible());
    system.showCursor();
    EXPECT_TRUE(system.cursorVisible());

    std::filesystem::create_directories(h.resources / "images");
    // 16 by 16 pixels of four bytes, all 255: a real picture whose size the hot spots below are
    // measured against.
    PixelBuffer arrow{16, 16, std::vector<uint8_t>(16 * 16 * 4, 255), false};
    ASSERT_TRUE(Display::savePixels(arrow, h.resources / "images/cursor.png"));
    testsupport::writeText(h.resources / "images/broken.png", "not a png");

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(system.setCursorImage("images/missing.png", BaseDir::Resource, 0, 0));
    EXPECT_FALSE(system.setCursorImage("images/missing.png", BaseDir::Resource, 0, 0));
    EXPECT_FALSE(system.setCursorImage("images/broken.png", BaseDir::Resource, 0, 0));
    EXPECT_FALSE(system.setCursorImage("../outside.png", BaseDir::Resource, 0, 0));
    // The hot spot must lie on the picture, so x runs from 0 to 15 here: 16 is the first refused
    // and 15, further down, the last accepted.
    EXPECT_FALSE(system.setCursorImage("images/cursor.png", BaseDir::Resource, 16, 3));
    EXPECT_FALSE(system.setCursorImage("images/cursor.png", BaseDir::Resource, -1, 3));
    EXPECT_FALSE(system.customCursor());  // every refusal kept the system's cursor
    std::string said = ::testing::internal::GetCapturedStderr();
    size_t first = said.find("images/missing.png");
    // Must stop here when nothing is found, because npos + 1 wraps to 0 and the next search would
    // start over from the beginning.
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("images/missing.png", first + 1), std::string::npos) << said;
    EXPECT_NE(said.find("hot spot 16,3"), std::string::npos) << said;

    EXPECT_TRUE(system.setCursorImage("images/cursor.png", BaseDir::Resource, 15, 0));
    EXPECT_TRUE(system.customCursor());
    system.resetCursor();
    EXPECT_FALSE(system.customCursor());
}

}  // namespace
