#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Input.h"
#include "engine/host/Outcome.h"

namespace engine {

// A play script: timed inputs and timed queries, one per line.
//   AT <seconds> <command...>      '#' starts a comment; names with spaces go in quotes
// Times are run time: seconds since the run started, counted in fixed steps, so a frozen
// game still takes input.
namespace script {

struct Tap {
    std::string target;
};
// Without seconds the press lasts until a `release` of the same target.
struct Hold {
    std::string target;
    double seconds = -1.0;
};
struct Release {
    std::string target;
};
// Stick offset -1..1 on each axis, held for that long.
struct JoystickDrag {
    glm::vec2 stick{0.0f};
    double seconds = 0.0;
};
struct ControlSet {
    std::string control;
    float value = 0.0f;
};
struct Key {
    std::string key;
    bool down = true;
};
// A raw pointer event, in the reference canvas: what recorded runs are made of.
struct Pointer {
    InputEvent::Type type = InputEvent::Type::PointerDown;
    int pointer = 0;
    glm::vec2 position{0.0f};
};
// `screen <width>`: the shell's screen shape, as the width of the 720-high reference canvas.
struct Screen {
    float width = 1280.0f;
};
// An outcome a shell reported (`outcome video-done`): what a browser run's replay needs.
struct Answer {
    Outcome outcome = Outcome::VideoDone;
};
// `outcomes recorded`: the script carries the shell's outcomes, so the headless shell
// answers no request by itself.
struct OutcomesRecorded {};
// `check hash <hex>`: the world's state hash (engine/host/StateHash.h) after the frames run
// so far; recordings carry one every second so that a replay that drifts says where.
struct StateCheck {
    uint64_t hash = 0;
};
struct Query {
    enum class Kind { Active, Text, Field, Pref, TimeScale, Position, Audible };
    Kind kind = Kind::Active;
    bool expect = true;  // false: print the value only
    std::string path;    // object path, or the key of a pref
    // Position: the world position as a JSON array [x, y, z].
    std::string component;
    std::string field;
    std::string expected;  // as written: true/false, text, JSON, a number
};

using Action = std::variant<Tap, Hold, Release, JoystickDrag, ControlSet, Key, Pointer, Screen, Answer,
                            OutcomesRecorded, Query, StateCheck>;

struct Line {
    double at = 0.0;
    int number = 0;  // line in the file, for messages
    Action action;
};

struct Script {
    std::vector<Line> lines;  // in the order of the file
};

// No run lasts this long (about 31,700 years); a later time could never come, and frame
// numbers from it would overflow.
inline constexpr double kLongestTime = 1e12;

// Parses a whole script; a UTF-8 byte-order mark before the first line is skipped. Every bad line adds "SOURCE:LINE:
// message" to `errors`; the result is only meaningful when `errors` stays empty.
Script parse(std::string_view text, const std::string& source, std::vector<std::string>& errors);

// One line without the "AT <seconds>" part; "" on success, else the message.
std::string parseCommand(std::string_view command, Action& out);

// A line that parses back to the same action; times with enough digits to replay exactly.
std::string format(const Line& line);

// A state hash as 16 lowercase hex digits, and back (false unless exactly 16 hex digits).
std::string hashText(uint64_t hash);
bool parseHash(const std::string& text, uint64_t& out);

// A number as scripts write it: plain decimal, with or without sign, leading zeros, digits
// on either side of the point or an exponent ("1.", "+1", "01", ".5", "2e-3"); finite only.
bool readNumber(const std::string& text, double& out);

// The shortest text that reads back as the same number.
std::string number(double v);
std::string number(float v);

}  // namespace script
}  // namespace engine
