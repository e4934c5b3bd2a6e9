/*
 * Checks Files against real folders on disk: paths that must stay inside their root, writes that
 * replace a file whole, the clean-up after killed writers, JSON reading and the default roots.
 * Each test works in a scratch folder of its own, which the fixture creates beforehand and deletes
 * afterwards. Results are mostly compared with what the file system itself says, so a mistake in
 * Files cannot confirm itself.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/files.h"

namespace fs = std::filesystem;
using platform::BaseDir;
using platform::FileRoots;
using platform::Files;

namespace {

// The fixture creates only the resource root with one file in it. The other three roots are left
// for the Files constructor to make.
struct CoreFiles : ::testing::Test {
    fs::path base;
    void SetUp() override {
        // Keeps the log lines of expected failures out of the test output. The test about
        // malformed JSON lifts this for a while.
        setenv("ADVENTURE_QUIET", "1", 1);
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        base = fs::temp_directory_path() / ("core_files_test-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base / "resources");
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(base / "resources" / "data.txt") << "hello";
    }
    void TearDown() override { fs::remove_all(base); }
    FileRoots roots() const {
        return {base / "resources", base / "documents", base / "temporary", base / "caches"};
    }
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

}  // namespace

TEST_F(CoreFiles, ConstructorCreatesWritableRoots) {
    Files files(roots());
    EXPECT_TRUE(fs::is_directory(base / "documents"));
    EXPECT_TRUE(fs::is_directory(base / "temporary"));
    EXPECT_TRUE(fs::is_directory(base / "caches"));
    EXPECT_EQ(files.root(BaseDir::Documents), base / "documents");
    EXPECT_EQ(files.readText("data.txt", BaseDir::Resource).value_or(""), "hello");
    EXPECT_TRUE(files.exists("data.txt", BaseDir::Resource));
    // The same name is looked up only in the root that was asked for.
    EXPECT_FALSE(files.exists("data.txt", BaseDir::Documents));
}

TEST_F(CoreFiles, EscapeAttemptsAreRefused) {
    Files files(roots());
    fs::create_directories(base / "outside");
    fs::create_directories(base / "documents" / "a");
    fs::create_symlink(base / "outside", base / "documents" / "link");
    // A relative link is resolved from the folder that holds it: from documents/a, two steps up is
    // the base, so this one also leads outside.
    fs::create_symlink("../../outside", base / "documents" / "a" / "rel");
    // The target does not exist yet, but writing through the link would create it outside the
    // root, so the link has to be refused as well.
    fs::create_symlink(base / "outside" / "nothing-yet", base / "documents" / "dangling");
    // A link whose target stays inside the root is allowed.
    fs::create_symlink(base / "documents" / "a", base / "documents" / "inside");

    struct Row {
        const char* path;
        bool ok;
    };
    // Steps up are fine as long as the path stays within the root: "a/../x" does, "a/../../x" does
    // not. "a/../../documents/x" ends inside again but leaves the root on the way, and is refused
    // too. The empty path is the root itself.
    const Row rows[] = {
        {"x", true},
        {"a/b/c.json", true},
        {"a/../x", true},
        {"./a/./x", true},
        {"", true},
        {"inside/x", true},
        {"../x", false},
        {"a/../../x", false},
        {"..", false},
        {"a/../../documents/x", false},
        {"/etc/passwd", false},
        {"//etc/passwd", false},
        {"link/x", false},
        {"link", false},
        {"a/rel/x", false},
        {"dangling", false},
    };
    for (const Row& r : rows) {
        auto p = files.pathFor(r.path, BaseDir::Documents);
        EXPECT_EQ(p.has_value(), r.ok) << r.path;
    }
    // Neither part of the path has to exist for it to be answered.
    EXPECT_EQ(files.pathFor("a/b", BaseDir::Documents).value(), base / "documents" / "a" / "b");
    EXPECT_FALSE(files.writeAtomic("link/x", "nope", BaseDir::Documents));
    EXPECT_FALSE(files.writeAtomic("dangling", "nope", BaseDir::Documents));
    EXPECT_FALSE(files.writeAtomic("../outside/x", "nope", BaseDir::Documents));
    // The refused writes must have left nothing behind on the other side of the links.
    EXPECT_TRUE(fs::is_empty(base / "outside"));
    EXPECT_FALSE(files.readText("../resources/data.txt", BaseDir::Documents));
}

TEST_F(CoreFiles, AtomicWriteReplacesContentAndLeavesNoTemporaryFiles) {
    Files files(roots());
    // The folders on the way to the file are created by the write.
    ASSERT_TRUE(files.writeAtomic("saves/slot1/state.txt", "first", BaseDir::Documents));
    EXPECT_EQ(slurp(base / "documents" / "saves" / "slot1" / "state.txt"), "first");
    ASSERT_TRUE(files.writeAtomic("saves/slot1/state.txt", "second, longer content", BaseDir::Documents));
    EXPECT_EQ(files.readText("saves/slot1/state.txt", BaseDir::Documents).value_or(""),
              "second, longer content");
    ASSERT_TRUE(files.writeAtomic("saves/slot1/state.txt", "", BaseDir::Documents));
    // The fallback "x" tells an empty file from one that could not be read.
    EXPECT_EQ(files.readText("saves/slot1/state.txt", BaseDir::Documents).value_or("x"), "");
    // The listing includes hidden names, so a temporary file left over from the three writes would
    // show here.
    EXPECT_EQ(files.list("saves/slot1", BaseDir::Documents), (std::vector<std::string>{"state.txt"}));
    // Writing over a folder fails and cleans up after itself.
    ASSERT_TRUE(files.makeDirs("saves/dir", BaseDir::Documents));
    EXPECT_FALSE(files.writeAtomic("saves/dir", "x", BaseDir::Documents));
    EXPECT_EQ(files.list("saves", BaseDir::Documents), (std::vector<std::string>{"dir", "slot1"}));
    EXPECT_FALSE(files.writeAtomic("data.txt", "x", BaseDir::Resource));  // read-only
    EXPECT_EQ(slurp(base / "resources" / "data.txt"), "hello");
}

// The id of a process that has ended.
pid_t goneProcess() {
    // The child ends at once, and waiting for it removes its entry from the process table; until
    // then its id would still count as existing. _exit leaves out the exit handlers and buffered
    // output inherited from the test.
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// A writer killed in the middle of a save (here by the file-size limit, as surely as by a kill)
// leaves its temporary file; the clean-up removes that and nothing a player or a live writer owns.
TEST_F(CoreFiles, StaleTemporariesOfAKilledWriterAreRemovedAndNothingElse) {
    Files files(roots());
    // One target lies in a subfolder and one in the root, so the clean-up can be checked for each
    // folder separately.
    for (const char* target : {"boxes/slot-1.box", "settings.json"}) {
        pid_t child = fork();
        if (child == 0) {
            // Writing 4096 bytes with a limit of 16 raises SIGXFSZ, which ends the child in the
            // middle of the write. The core limit of 0 keeps that signal from leaving a core file.
            rlimit none{0, 0}, small{16, 16};
            setrlimit(RLIMIT_CORE, &none);
            setrlimit(RLIMIT_FSIZE, &small);
            Files(roots()).writeAtomic(target, std::string(4096, 'x'), BaseDir::Documents);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // If the child got through the write it would exit normally and fail here, since the rest
        // of the test needs the leftover.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << target << " " << status;
    }
    const fs::path boxes = base / "documents" / "boxes";
    ASSERT_EQ(files.list("boxes", BaseDir::Documents).size(), 1u);
    // rfind with position 0 tests for a prefix. The only file is the hidden temporary one; the
    // target itself never appeared.
    ASSERT_EQ(files.list("boxes", BaseDir::Documents)[0].rfind(".slot-1.box.tmp-", 0), 0u);

    const std::string gone = std::to_string(goneProcess());
    // Names that resemble a writer's temporary file but each miss one condition. A full match is a
    // dot, the target's name, ".tmp-", the id of a process that has ended, a number and a stamp,
    // as in slot-6 below.
    const std::vector<std::string> kept = {
        "slot-2.box",
        ".notes",
        "notes.tmp-" + gone + "-0-ab",                             // not hidden: not the writer's
        ".slot-3.box.tmp-" + gone + "-0-xyz",                      // not its stamp
        ".slot-3.box.tmp-" + gone + "-0",                          // cut short
        ".tmp-" + gone + "-0-ab",                                  // no target name
        ".slot-4.box.tmp-" + std::to_string(getppid()) + "-0-ab",  // a writer that still runs
    };
    for (const auto& name : kept) std::ofstream(boxes / name) << "mine";
    fs::create_directories(boxes / (".slot-5.box.tmp-" + gone + "-1-ff"));  // a folder
    std::ofstream(boxes / (".slot-6.box.tmp-" + gone + "-7-c0ffee")) << "{";
    fs::create_directories(base / "documents" / "photos");
    std::ofstream(base / "documents" / "photos" / (".a.png.tmp-" + gone + "-0-1")) << "elsewhere";

    // The two are the killed writer's file for slot-1 and the one made up for slot-6.
    EXPECT_EQ(files.removeStaleTemporaries("boxes", BaseDir::Documents), 2u);
    // Only the leftover of settings.json counts. The clean-up does not go into subfolders, so the
    // matching name in photos stays.
    EXPECT_EQ(files.removeStaleTemporaries("", BaseDir::Documents), 1u);
    // A path outside the root removes nothing and counts 0.
    EXPECT_EQ(files.removeStaleTemporaries("../..", BaseDir::Documents), 0u);
    EXPECT_EQ(files.removeStaleTemporaries("", BaseDir::Resource), 0u);
    auto left = files.list("boxes", BaseDir::Documents);
    std::vector<std::string> expected = kept;
    expected.push_back(".slot-5.box.tmp-" + gone + "-1-ff");
    // Listings come back sorted by name, so the expected names are sorted to match.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_EQ(files.list("", BaseDir::Documents), (std::vector<std::string>{"boxes", "photos"}));
    EXPECT_EQ(files.list("photos", BaseDir::Documents).size(), 1u);
}

TEST_F(CoreFiles, RemoveRenameList) {
    Files files(roots());
    ASSERT_TRUE(files.writeAtomic("b.txt", "b", BaseDir::Caches));
    ASSERT_TRUE(files.writeAtomic("a.txt", "a", BaseDir::Caches));
    // b.txt was written first, so this order shows that the listing is sorted.
    EXPECT_EQ(files.list("", BaseDir::Caches), (std::vector<std::string>{"a.txt", "b.txt"}));
    // The target's folder did not exist; renaming creates it.
    EXPECT_TRUE(files.rename("a.txt", "sub/c.txt", BaseDir::Caches));
    EXPECT_EQ(files.readText("sub/c.txt", BaseDir::Caches).value_or(""), "a");
    EXPECT_FALSE(files.rename("missing", "x", BaseDir::Caches));
    // The destination is held to the root just like the source.
    EXPECT_FALSE(files.rename("b.txt", "../b.txt", BaseDir::Caches));
    EXPECT_TRUE(files.remove("b.txt", BaseDir::Caches));
    EXPECT_FALSE(files.remove("b.txt", BaseDir::Caches));
    EXPECT_FALSE(files.remove("", BaseDir::Caches));  // never the root itself
    EXPECT_TRUE(fs::is_directory(base / "caches"));
    EXPECT_TRUE(files.list("nowhere", BaseDir::Caches).empty());
}

TEST_F(CoreFiles, JsonRoundTripAndBadFilesReadAsEmpty) {
    Files files(roots());
    nlohmann::json v = {{"flags", {"a", "b"}}, {"score", 3}};
    ASSERT_TRUE(files.writeJson("state.json", v, BaseDir::Documents));
    EXPECT_EQ(files.readJson("state.json", BaseDir::Documents), v);
    // Missing, cut short, empty and refused files all read as an empty object, so a caller can
    // look up keys without checking first.
    EXPECT_EQ(files.readJson("missing.json", BaseDir::Documents), nlohmann::json::object());
    ASSERT_TRUE(files.writeAtomic("bad.json", "{\"a\": [1, 2", BaseDir::Documents));
    EXPECT_EQ(files.readJson("bad.json", BaseDir::Documents), nlohmann::json::object());
    ASSERT_TRUE(files.writeAtomic("empty.json", "", BaseDir::Documents));
    EXPECT_EQ(files.readJson("empty.json", BaseDir::Documents), nlohmann::json::object());
    EXPECT_EQ(files.readJson("../escape.json", BaseDir::Documents), nlohmann::json::object());
}

TEST_F(CoreFiles, MalformedJsonLogsALineNamingTheFile) {
    // Lets the log lines through so they can be captured. They are silenced again before the end
    // of the test.
    unsetenv("ADVENTURE_QUIET");
    Files files(roots());
    ASSERT_TRUE(files.writeAtomic("broken.json", "not json", BaseDir::Documents));
    ::testing::internal::CaptureStderr();
    files.readJson("broken.json", BaseDir::Documents);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("broken.json"), std::string::npos) << err;
    // Where the parse failed, on one line.
    ASSERT_TRUE(files.writeAtomic("broken.json", "{\n  \"a\": [1, 2,, 3]\n}", BaseDir::Documents));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(files.readJson("broken.json", BaseDir::Documents), nlohmann::json::object());
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("broken.json is not valid JSON"), std::string::npos) << err;
    // The second line of the text has its first comma after the 2 at column 13 and the surplus one
    // at column 14, which is where the parse fails.
    EXPECT_NE(err.find("line 2, column 14"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(platform::parseJson("[1]", "good.json") == nlohmann::json::array({1}));
    // Parsing alone reports a failure as a discarded value; turning that into an empty object is
    // left to readJson.
    EXPECT_TRUE(platform::parseJson("", "empty.json").is_discarded());
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("good.json"), std::string::npos) << err;
    EXPECT_NE(err.find("empty.json is not valid JSON"), std::string::npos) << err;
    // The Files object was made while logging was on, so this also shows that the setting is
    // looked at when a line is due and not when the object is built.
    setenv("ADVENTURE_QUIET", "1", 1);
    ::testing::internal::CaptureStderr();
    files.readJson("broken.json", BaseDir::Documents);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(CoreFiles, DefaultRootsFollowXdg) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    // The values are copied because changing the environment may invalidate the pointers from
    // getenv. Afterwards the pointers only tell whether a variable was set at all.
    std::string savedData = oldData ? oldData : "", savedCache = oldCache ? oldCache : "";
    setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (base / "cache").c_str(), 1);
    FileRoots r = Files::defaultRoots(base / "resources", "adventure");
    EXPECT_EQ(r.resources, base / "resources");
    EXPECT_EQ(r.documents, base / "data" / "adventure");
    EXPECT_EQ(r.caches, base / "cache" / "adventure");
    // The user id keeps the folders of several users apart in a shared temporary directory.
    EXPECT_EQ(r.temporary, fs::temp_directory_path() / ("adventure-" + std::to_string(getuid())));
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // The fallback builds on HOME, so it can be checked only where that is set.
    if (home && *home) {
        FileRoots d = Files::defaultRoots(base / "resources", "adventure");
        EXPECT_EQ(d.documents, fs::path(home) / ".local/share" / "adventure");
        EXPECT_EQ(d.caches, fs::path(home) / ".cache" / "adventure");
    }
    // Put back only if it was set before; otherwise it stays unset, as the test found it.
    if (oldData) setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    if (oldCache) setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
}
