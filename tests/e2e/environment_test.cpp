// The ambient layer in the running sample: its overlay loads without a complaint, and the attic's
// motes run there alone (never started before it, hidden after it), go with the layer when play is left and
// come back with play.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class Environment : public ProgramTest {};

TEST_F(Environment, TheOverlayLoadsQuietlyAndTheAtticsMotesRunThereAlone) {
    fs::path script = write("motes.txt", kToPlay + R"(wait 1300
expectScene start
expectEffect motes stopped
goto attic
wait 600
expectScene attic
expectEffect motes running
goto start
wait 600
expectEffect motes hidden
goto attic
wait 600
expectEffect motes running
key escape
wait 100
expectScene mainMenu
expectEffect motes hidden
tapElement play
waitUntil scene attic 2000
wait 100
expectEffect motes running
dump state.json
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* complaint : {"environment", "effects:", "emitter", "layout:", "scene: no scene"})
        EXPECT_EQ(r.err.find(complaint), std::string::npos) << r.err;
    json state = json::parse(readFile(dir_ / "state.json"));
    EXPECT_EQ(state["overlays"], json({"environment", "hud"}));
}

TEST_F(Environment, ExpectEffectSaysWhatTheEffectDoes) {
    struct Case {
        const char* line;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"expectEffect motes running", 1, "effect motes is stopped, expected running"},
        {"expectEffect motes hidden", 1, "effect motes is stopped, expected hidden"},
        {"expectEffect dust running", 1, "the overlay has no element dust"},
        {"expectEffect motes sideways", 2, "STATE is running, hidden or stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        fs::path script = write("effect.txt", std::string("wait 100\n") + c.line + "\n");
        Result r = run({"--script", script.string()});
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

}  // namespace
