// Play scripts: what parses, what each bad line says, and that written lines read back.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/host/Script.h"
#include "engine/host/ScriptPlayer.h"

using namespace engine;

namespace {

// A line that parses, and how it reads when written back (empty: unchanged).
struct Good {
    const char* line;
    const char* written;
};

// Each row is parsed alone as a one-line script, so rows don't depend on each other or on their
// times. A # outside quotes starts a comment that is lost on writing, while one inside quotes is
// text and stays, as in the Title and Tint rows. Numbers such as 1e-07 and 0.016666666666666666
// must come back digit for digit, and hash digits come back in lower case.
const std::vector<Good> kGood{
    {"AT 0 tap Play", ""},
    {"AT 1.5 tap \"Level 3\"", ""},
    {"AT 2 tap /Canvas/Menu/Play   # the first level", "AT 2 tap /Canvas/Menu/Play"},
    {"AT 2 hold Brake 1.25", ""},
    {"AT 2 hold Brake", ""},
    {"AT 3 release Brake", ""},
    {"AT 3 joystick -1 0.5 2", ""},
    {"AT 3 control steer -0.5", ""},
    {"AT 4 key down Escape", ""},
    {"AT 4 key up W", ""},
    {"AT 4 pointer move 1 640.5 360", ""},
    {"AT 4 screen 1688.5", ""},
    {"AT 5 expect active /Canvas/Win true", ""},
    {"AT 5 expect text Title \"Level \\\"1\\\" # done\"", ""},
    {"AT 5 expect field Car VehicleController speed 12.5", ""},
    {"AT 5 expect field Box MeshRenderer colour [1, 0, 0, 1]", ""},
    {"AT 5 expect field Tint Image colour \"#ff0000\"  # a colour string",
     "AT 5 expect field Tint Image colour \"#ff0000\""},
    {"AT 5 expect pref Selected_level 3", ""},
    {"AT 5 expect pref Name \"Officer Lee\"", ""},
    {"AT 5 expect timescale 1e-07", ""},
    {"AT 6 print active Win", ""},
    {"AT 6 print field Car VehicleController speed", ""},
    {"AT 6 print timescale", ""},
    {"AT 6 print position /Player", ""},
    {"AT 6 expect position Player [1, -2.5, 3]", ""},
    {"AT 6 expect audible /SoundManager/Result 0.8", ""},
    {"AT 6 print audible Music", ""},
    {"AT 0 outcomes recorded", ""},
    {"AT 7 outcome video-done", ""},
    {"AT 7 outcome rewarded-completed", ""},
    {"AT 0.016666666666666666 tap Play", ""},
    {"AT 1 check hash 00c0ffee12345678", ""},
    {"AT 1 check hash FFFFFFFFFFFFFFFF", "AT 1 check hash ffffffffffffffff"},
};

TEST(ScriptParse, GoodLinesReadBackAsWritten) {
    for (const Good& g : kGood) {
        // Adds the script line to any failure reported in this pass, since the assertions below
        // don't name the row themselves.
        SCOPED_TRACE(g.line);
        std::vector<std::string> errors;
        const script::Script s = script::parse(g.line, "s", errors);
        // An ASSERT leaves the whole test, so rows after the first one that fails here are not
        // tried. The streamed errors.front() is evaluated only on failure, when the vector has an
        // element.
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_EQ(s.lines.size(), 1u);
        const std::string written = script::format(s.lines[0]);
        // *g.written is the first character of the expected text; for "" that is the terminating
        // zero, so the comparison falls back to the input line.
        EXPECT_EQ(written, *g.written ? g.written : g.line);
        // And what is written parses to the same line again.
        const script::Script again = script::parse(written, "s", errors);
        ASSERT_EQ(again.lines.size(), 1u);
        // Writing has to settle after one pass: the /Canvas/Menu/Play row loses its comment the
        // first time, and must then read back and write out unchanged.
        EXPECT_EQ(script::format(again.lines[0]), written);
    }
}

TEST(ScriptParse, BadLinesSayWhatIsWrong) {
    struct Bad {
        const char* line;
        const char* message;
    };
    // Messages are compared whole, so rewording one in the parser means editing its row here. The
    // prefix is the name given to parse and the line number, hence s:1. The 1e+12 s limit covers
    // durations of hold and joystick as well as the AT time. The nan rows matter because nan
    // compares false with both ends of a range, so a plain below-or-above test would let it
    // through. A hash is exactly 16 hex digits: the row starting with + has 16 characters, but a
    // sign is not a digit.
    const std::vector<Bad> cases{
        {"tap Play", "s:1: expected: AT <seconds> <command...>"},
        {"AT", "s:1: expected: AT <seconds> <command...>"},
        {"AT soon tap Play", "s:1: not a time in seconds: soon"},
        {"AT -1 tap Play", "s:1: not a time in seconds: -1"},
        {"AT nan tap Play", "s:1: not a time in seconds: nan"},
        {"AT 3e17 tap Play", "s:1: longer than any run can last (1e+12 s): 3e17"},
        {"AT 1e308 tap Play", "s:1: longer than any run can last (1e+12 s): 1e308"},
        {"AT 1 hold Brake 3e17", "s:1: longer than any run can last (1e+12 s): 3e17"},
        {"AT 1 joystick 0 1 1e300", "s:1: longer than any run can last (1e+12 s): 1e300"},
        {"AT 1 jump", "s:1: unknown command 'jump'"},
        {"AT 1 tap", "s:1: expected: tap <name-or-path>"},
        {"AT 1 tap \"Level 3", "s:1: unterminated quoted text"},
        {"AT 1 hold Brake soon", "s:1: not a duration in seconds: soon"},
        {"AT 1 joystick 2 0 1", "s:1: joystick x and y are numbers from -1 to 1"},
        {"AT 1 joystick 0 0", "s:1: expected: joystick <x> <y> <seconds>"},
        {"AT 1 control horn 1", "s:1: unknown control 'horn' (throttle, brake, handbrake, steer)"},
        {"AT 1 control throttle full", "s:1: not a number: full"},
        {"AT 1 key press W", "s:1: expected: key down|up <KEY>"},
        {"AT 1 pointer down -1 0 0", "s:1: not a pointer id: -1"},
        {"AT 1 screen 900", "s:1: screen width is a number from 1280 to 2880: 900"},
        {"AT 1 screen wide", "s:1: screen width is a number from 1280 to 2880: wide"},
        {"AT 1 screen nan", "s:1: screen width is a number from 1280 to 2880: nan"},
        {"AT 1 screen", "s:1: expected: screen <width>"},
        {"AT 1 expect active Win maybe", "s:1: expected true or false"},
        {"AT 1 expect active Win", "s:1: expected: active <path> true|false"},
        {"AT 1 expect colour Win red",
         "s:1: unknown query 'colour' (active, text, field, pref, timescale, position, audible)"},
        {"AT 1 expect position Player [1, 2]", "s:1: expected a position as [x, y, z]: [1, 2]"},
        {"AT 1 print position Player [1, 2, 3]", "s:1: expected: position <path> [x, y, z]"},
        {"AT 1 outcome applause", "s:1: expected: outcome video-done|advert-closed|rewarded-shown|rewarded-completed"},
        {"AT 1 outcomes later", "s:1: expected: outcomes recorded"},
        {"AT 1 expect field Car VehicleController speed [1,", "s:1: not valid JSON: [1,"},
        {"AT 1 expect field Car VehicleController", "s:1: expected: field <path> <Component> <field> <json>"},
        {"AT 1 expect timescale slow", "s:1: not a number: slow"},
        {"AT 1 expect audible Music loud", "s:1: not a number: loud"},
        {"AT 1 expect audible Music", "s:1: expected: audible <path> <volume>"},
        {"AT 1 print text Title \"Hi\"", "s:1: expected: text <path> \"<text>\""},
        {"AT 1 check hash c0ffee", "s:1: expected: check hash <16 hex digits>"},
        {"AT 1 check hash 00c0ffee1234567z", "s:1: expected: check hash <16 hex digits>"},
        {"AT 1 check hash +0c0ffee12345678", "s:1: expected: check hash <16 hex digits>"},
        {"AT 1 check colour 00c0ffee12345678", "s:1: expected: check hash <16 hex digits>"},
    };
    for (const Bad& c : cases) {
        // A new vector for each case, so the count below belongs to this line alone.
        std::vector<std::string> errors;
        script::parse(c.line, "s", errors);
        // One bad line gives one message, not a chain of follow-on errors. This also guards the
        // errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0], c.message) << c.line;
    }
}

TEST(ScriptParse, EveryBadLineIsReportedWithItsNumber) {
    std::vector<std::string> errors;
    const script::Script s =
        script::parse("# a run\n\nAT 1 tap A\nAT x tap B\r\nAT 2 fly\nAT 3 tap C\n", "r.txt", errors);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"r.txt:4: not a time in seconds: x", "r.txt:5: unknown command 'fly'"}));
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[1].number, 6);
}

TEST(ScriptParse, AByteOrderMarkStartsTheFileNotTheLine) {
    std::vector<std::string> errors;
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows; joined up, the A of AT would become part of \xBF.
    const script::Script s = script::parse(
        "\xEF\xBB\xBF"
        "AT 1 tap A\nAT 2 tap B\n",
        "bom.txt", errors);
    EXPECT_TRUE(errors.empty()) << errors[0];
    ASSERT_EQ(s.lines.size(), 2u);
    // std::get throws if the action holds another type, so this checks the command as well as its
    // target.
    EXPECT_EQ(std::get<script::Tap>(s.lines[0].action).target, "A");
    // Only at the start: elsewhere it is part of the line.
    script::parse(
        "AT 1 tap A\n\xEF\xBB\xBF"
        "AT 2 tap B\n",
        "bom.txt", errors);
    EXPECT_EQ(errors.size(), 1u);
}

TEST(ScriptParse, TimesBecomeFramesOfRunTime) {
    // Sixty frames to the second, so a time in seconds times 60 gives the frame before rounding.
    const double step = 1.0 / 60.0;
    EXPECT_EQ(ScriptPlayer::dueFrame(0.0, step), 0u);
    EXPECT_EQ(ScriptPlayer::dueFrame(1.0, step), 60u);
    // Rounding up would give 7 here.
    EXPECT_EQ(ScriptPlayer::dueFrame(0.1, step), 6u);     // 0.1 / step is a hair above 6
    EXPECT_EQ(ScriptPlayer::dueFrame(0.517, step), 31u);  // as the log prints frame 31
    EXPECT_EQ(ScriptPlayer::dueFrame(0.02, step), 1u);    // between frames: the nearest
    // 0.03 s is 1.8 frames, so cutting off the fraction would give 1; with 0.02 s, which is 1.2
    // frames, this pins down rounding to nearest.
    EXPECT_EQ(ScriptPlayer::dueFrame(0.03, step), 2u);
    EXPECT_EQ(ScriptPlayer::dueFrame(double(12345) * step, step), 12345u);
    // Past the last frame number: never, not frame 0.
    EXPECT_EQ(ScriptPlayer::dueFrame(4e17, step), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(ScriptPlayer::dueFrame(1e300, step), std::numeric_limits<uint64_t>::max());
}

}  // namespace
