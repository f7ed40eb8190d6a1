// The playtest's plans: every mistake is refused with its line, whatever its size.
#include "plan.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Writes plan texts to a scratch file, reads them back through read_plan, and compares the
// messages and the parsed actions with what is expected; read_number is also tested directly on
// its ranges. Each plan_file owns a fresh folder under /tmp for the length of one test. Its path
// names a file that does not exist until the first call of read, which the test of unreadable
// paths relies on.
struct plan_file {
    std::string dir, path;
    plan_file()
    {
        char name[] = "/tmp/plan_testXXXXXX";
        dir = mkdtemp(name);
        path = dir + "/p.plan";
    }
    ~plan_file()
    {
        // The file has to go first, since rmdir removes only an empty folder.
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }
    // The reader's message for `text`, with the folder taken off, or "ok".
    std::string read(const std::string &text, plan *p)
    {
        std::FILE *f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        // Closing flushes the buffered text to disk; without it read_plan could see an empty or
        // cut file.
        std::fclose(f);
        char err[256] = "";
        if (read_plan(path.c_str(), p, err, sizeof err))
            return "ok";
        const std::string message = err;
        // The folder's name is random, so the cases can only match what follows it:
        // "/tmp/plan_testAb12Cd/p.plan:3: ..." becomes "p.plan:3: ...". A message without that
        // prefix is returned whole.
        return message.compare(0, dir.size() + 1, dir + "/") == 0 ? message.substr(dir.size() + 1) : message;
    }
};

TEST(Plan, RefusesMistakesOfAnySizeAtTheirLine)
{
    static plan p;
    plan_file file;
    const std::string long_comment = "# " + std::string(5000, 'x') + "\n";
    // 4294967297 is 2^32 + 1, so it would pass as 1 if it were cut to 32 bits before the range
    // check.
    const struct { const char *what; std::string text; const char *message; } cases[] = {
        {"a typo after a long comment", "wait 5\n" + long_comment + "beacom 1 1\n", "p.plan:3: unknown action \"beacom\""},
        {"a long line of digits", "wait 5\nview 1 " + std::string(400, '9') + "\n", "p.plan:2: view takes numbers from -256 to 511"},
        {"past the long range", "wait 99999999999999999999\n", "p.plan:1: wait takes numbers from 0 to 3600"},
        {"past the int range", "beacon 4294967297 1\n", "p.plan:1: beacon takes numbers from -256 to 511"},
        {"below the int range", "beacon 1 -2147483649\n", "p.plan:1: beacon takes numbers from -256 to 511"},
        {"a cell past one copy of the map", "fence 0 0 512 0\n", "p.plan:1: fence takes numbers from -256 to 511"},
        {"a negative wait", "wait -1\n", "p.plan:1: wait takes numbers from 0 to 3600"},
        {"a letter in a number", "view 12x 5\n", "p.plan:1: view takes 2 numbers"},
        {"a sign alone", "wait -\n", "p.plan:1: wait takes 1 number"},
        {"an idea without its action", "wait 5\nidea\n", "p.plan:2: idea takes an action"},
        {"an idea of an unknown action", "idea beacom 1 1\n", "p.plan:1: unknown action \"beacom\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(file.read(c.text, &p), c.message) << c.what;

    ASSERT_EQ(file.read(long_comment + "fence -256 +0 511 0 # across both edges\nwait 3600\n", &p), "ok");
    ASSERT_EQ(p.count, 2);
    EXPECT_EQ(p.actions[0].x, -256);
    EXPECT_EQ(p.actions[0].x2, 511);
    EXPECT_EQ(p.actions[0].line, 2);
    EXPECT_EQ(p.actions[1].seconds, 3600);
}

// Without its idea a plan keeps every other action, in its order.
TEST(Plan, DropsTheActionsMarkedAsTheIdea)
{
    static plan p;
    plan_file file;
    ASSERT_EQ(file.read("idea fence 1 2 3 4\nbeacon 5 6\nidea  wait 7 # a comment\nwait 8\nidea beacon 9 9\n", &p), "ok");
    ASSERT_EQ(p.count, 5);
    EXPECT_TRUE(p.actions[0].idea);
    EXPECT_FALSE(p.actions[1].idea);
    EXPECT_EQ(p.actions[2].seconds, 7);
    drop_idea(&p);
    ASSERT_EQ(p.count, 2);
    EXPECT_EQ(p.actions[0].verb, PLAN_BEACON);
    EXPECT_EQ(p.actions[0].line, 2);
    EXPECT_EQ(p.actions[1].seconds, 8);
    EXPECT_EQ(p.actions[1].line, 4);
}

TEST(Plan, RefusesWhatIsNoFile)
{
    static plan p;
    plan_file file;
    char err[256];
    ASSERT_FALSE(read_plan(file.dir.c_str(), &p, err, sizeof err));
    EXPECT_EQ(std::string(err), file.dir + ": cannot read: Is a directory");
    // This test never calls file.read, so nothing exists at the path.
    ASSERT_FALSE(read_plan(file.path.c_str(), &p, err, sizeof err));
    EXPECT_EQ(std::string(err), file.path + ": cannot open: No such file or directory");
    // A device that never ends is refused once it passes the size of any plan.
    ASSERT_FALSE(read_plan("/dev/zero", &p, err, sizeof err));
    EXPECT_EQ(std::string(err), "/dev/zero: more than 1048576 bytes, too large for a plan");
}

TEST(Plan, ReadsNumberArgumentsInTheirRangeOnly)
{
    // With the whole range of long allowed, a value clamped to LONG_MAX would pass a plain range
    // check, so overflow has to be noticed separately. The UINT_MAX cases need a long wider than
    // 32 bits.
    const struct { const char *text; long lowest, highest; bool ok; long value; } cases[] = {
        {"7", 1, 7, true, 7},
        {"8", 1, 7, false, 0},
        {"0", 1, 7, false, 0},
        {"4294967295", 0, UINT_MAX, true, 4294967295L},
        {"4294967296", 0, UINT_MAX, false, 0},
        {"-1", 0, UINT_MAX, false, 0},
        {"99999999999999999999", LONG_MIN, LONG_MAX, false, 0},
        {"3 ", 0, 9, false, 0},
        {"", 0, 9, false, 0},
    };
    for (const auto &c : cases) {
        long value = 0;
        EXPECT_EQ(read_number(c.text, c.lowest, c.highest, &value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

}  // namespace
