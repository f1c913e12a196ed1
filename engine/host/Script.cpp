/*
 * Turns play scripts into typed actions and back into text. parse strips the comment from a line,
 * checks its AT time and hands the rest to parseCommand, which splits it into tokens and fills one
 * Action. Errors travel as strings, where an empty one means success, so callers test empty()
 * before they use the output. format goes the other way through Formatter, and leans on quote and
 * number to write text that the tokenizer and the number readers take back.
 */
#include "engine/host/Script.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine::script {

// The character filter also refuses leading blanks, which strtod would skip. On failure out may
// already be overwritten: "1e999" leaves infinity there.
bool readNumber(const std::string& s, double& out) {
    // strtod, not from_chars: the web build's library has no floating-point from_chars.
    // Only plain decimal forms are taken, so the C locale's quirks (hex, "inf") stay out.
    if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an older error would otherwise
    // be taken for this one.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // "1-2" passes the character filter, but strtod stops after the 1, so end falls short of the
    // text's end and the number is refused.
    return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

namespace {

// text has lost its quotes and escapes; a command that needs its argument as written cuts it from
// the line at start.
struct Token {
    std::string text;
    size_t start = 0;  // offset in the line, for commands that take the rest of it
};

// Everything before a '#' that is not inside quotes.
std::string_view withoutComment(std::string_view line) {
    bool inQuotes = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Skips the escaped character, so \" does not close the quotes: tap "a\"#b" # x is cut at
        // the second #. Quotes count in mid-word too, which keeps a # inside JSON such as
        // {"k":"#1"}.
        if (inQuotes && c == '\\') ++i;
        else if (c == '"') inQuotes = !inQuotes;
        else if (c == '#' && !inQuotes) return line.substr(0, i);
    }
    return line;
}

// parse splits at \n alone, so taking \r as a blank lets files with \r\n line ends read the same.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits on blanks; "quoted text" is one token with \" and \\ escapes.
std::string tokenize(std::string_view line, std::vector<Token>& out) {
    size_t i = 0;
    while (true) {
        while (i < line.size() && isSpace(line[i])) ++i;
        if (i == line.size()) return {};
        Token t;
        t.start = i;
        if (line[i] == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                t.text += line[i];
            }
            if (i == line.size()) return "unterminated quoted text";
            // Steps over the closing quote. An empty "" still makes a token, and text straight
            // after the quote starts a new one: "a"b gives a and b.
            ++i;
        } else {
            while (i < line.size() && !isSpace(line[i])) t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
}

bool toInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    // from_chars takes a minus but no plus or blanks, and reports a value beyond int; the ptr test
    // below refuses leftovers, as in 1.5.
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool toFloat(const std::string& s, float& out) {
    double d = 0.0;
    // The bound lies just under the largest float, about 3.4028e38, so the cast cannot overflow.
    // out is untouched on failure.
    if (!readNumber(s, d) || std::fabs(d) > 3.4e38) return false;
    out = float(d);
    return true;
}

std::string needs(const char* usage) { return std::string("expected: ") + usage; }

// t must be the tokens of this very command, since the offsets in t are used to cut JSON from it.
// out is set at the end, so a refused query leaves it alone.
std::string parseQuery(const std::vector<Token>& t, std::string_view command, Action& out) {
    Query q;
    q.expect = t[0].text == "expect";
    const std::string kind = t.size() > 1 ? t[1].text : "";
    const size_t given = t.size();
    auto expected = [&](size_t at) {
        if (at < given) q.expected = t[at].text;
    };
    // Token counts: a print has no expected value.
    auto fits = [&](size_t operands) { return given == operands + (q.expect ? 1 : 0); };
    if (kind == "active") {
        q.kind = Query::Kind::Active;
        // The three operands are verb, kind and path: print active A has 3 tokens, expect active A
        // true has 4.
        if (!fits(3)) return needs("active <path> true|false");
        q.path = t[2].text;
        expected(3);
        if (q.expect && q.expected != "true" && q.expected != "false") return "expected true or false";
    } else if (kind == "text") {
        q.kind = Query::Kind::Text;
        if (!fits(3)) return needs("text <path> \"<text>\"");
        q.path = t[2].text;
        expected(3);
    } else if (kind == "field") {
        q.kind = Query::Kind::Field;
        if (given < 5 || (!q.expect && given != 5)) return needs("field <path> <Component> <field> <json>");
        q.path = t[2].text;
        q.component = t[3].text;
        q.field = t[4].text;
        if (q.expect) {
            if (given < 6) return needs("field <path> <Component> <field> <json>");
            // The token would have lost the quotes of a JSON string: for "red" its text is red,
            // which is not JSON.
            q.expected = std::string(command.substr(t[5].start));
            while (!q.expected.empty() && isSpace(q.expected.back())) q.expected.pop_back();
            if (!nlohmann::json::accept(q.expected)) return "not valid JSON: " + q.expected;
        }
    } else if (kind == "position") {
        q.kind = Query::Kind::Position;
        if (given < 3 || (!q.expect && given != 3)) return needs("position <path> [x, y, z]");
        q.path = t[2].text;
        if (q.expect) {
            if (given < 4) return needs("position <path> [x, y, z]");
            q.expected = std::string(command.substr(t[3].start));
            while (!q.expected.empty() && isSpace(q.expected.back())) q.expected.pop_back();
            // With exceptions off, malformed text gives a discarded value, which is no array, so
            // the test below catches it as well.
            const nlohmann::json j = nlohmann::json::parse(q.expected, nullptr, false);
            if (!j.is_array() || j.size() != 3) return "expected a position as [x, y, z]: " + q.expected;
        }
    } else if (kind == "pref") {
        q.kind = Query::Kind::Pref;
        if (!fits(3)) return needs("pref <KEY> <value>");
        q.path = t[2].text;
        expected(3);
    } else if (kind == "timescale") {
        q.kind = Query::Kind::TimeScale;
        if (!fits(2)) return needs("timescale <value>");
        expected(2);
        double d = 0.0;
        // Tests the text early; the number is dropped, and ScriptPlayer reads it from expected
        // again when the query runs.
        if (q.expect && !readNumber(q.expected, d)) return "not a number: " + q.expected;
    } else if (kind == "audible") {
        q.kind = Query::Kind::Audible;
        if (!fits(3)) return needs("audible <path> <volume>");
        q.path = t[2].text;
        expected(3);
        double d = 0.0;
        if (q.expect && !readNumber(q.expected, d)) return "not a number: " + q.expected;
    } else {
        return "unknown query '" + kind + "' (active, text, field, pref, timescale, position, audible)";
    }
    out = q;
    return {};
}

std::string parsePointer(const std::vector<Token>& t, Action& out) {
    if (t.size() != 5) return needs("pointer down|move|up <id> <x> <y>");
    Pointer p;
    if (t[1].text == "down") p.type = InputEvent::Type::PointerDown;
    else if (t[1].text == "move") p.type = InputEvent::Type::PointerMove;
    else if (t[1].text == "up") p.type = InputEvent::Type::PointerUp;
    else return "pointer takes down, move or up";
    if (!toInt(t[2].text, p.pointer) || p.pointer < 0) return "not a pointer id: " + t[2].text;
    if (!toFloat(t[3].text, p.position.x) || !toFloat(t[4].text, p.position.y)) return "not a position";
    out = p;
    return {};
}

std::string parseCheck(const std::vector<Token>& t, Action& out) {
    StateCheck c;
    if (t.size() != 3 || t[1].text != "hash" || !parseHash(t[2].text, c.hash))
        return needs("check hash <16 hex digits>");
    out = c;
    return {};
}

std::string beyondAnyRun(const std::string& text) {
    return "longer than any run can last (" + number(kLongestTime) + " s): " + text;
}

// out is written before the range tests, so callers must drop it when an error comes back.
std::string parseSeconds(const std::string& text, double& out) {
    if (!readNumber(text, out) || out < 0.0) return "not a duration in seconds: " + text;
    if (out > kLongestTime) return beyondAnyRun(text);
    return {};
}

std::string quote(const std::string& s) {
    // A blank would split the token, a # would start a comment, and empty text would leave no
    // token at all, so these are quoted.
    const bool plain = !s.empty() && s.find_first_of(" \t\"#\\") == std::string::npos;
    if (plain) return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

const char* queryName(Query::Kind k) {
    // These words must stay the ones parseQuery compares with, or a formatted query would not
    // parse back.
    switch (k) {
        case Query::Kind::Active: return "active";
        case Query::Kind::Text: return "text";
        case Query::Kind::Field: return "field";
        case Query::Kind::Pref: return "pref";
        case Query::Kind::TimeScale: return "timescale";
        case Query::Kind::Position: return "position";
        case Query::Kind::Audible: return "audible";
    }
    return "";
}

const char* pointerName(InputEvent::Type type) {
    if (type == InputEvent::Type::PointerDown) return "down";
    if (type == InputEvent::Type::PointerMove) return "move";
    return "up";
}

// std::visit needs a call for each alternative of Action, so a new command does not compile until
// it has an overload here.
struct Formatter {
    std::string operator()(const Tap& a) const { return "tap " + quote(a.target); }
    std::string operator()(const Hold& a) const {
        // Negative seconds stand for a hold without an end; leaving them out makes parsing restore
        // the default of -1.
        return "hold " + quote(a.target) + (a.seconds >= 0.0 ? " " + number(a.seconds) : "");
    }
    std::string operator()(const Release& a) const { return "release " + quote(a.target); }
    std::string operator()(const JoystickDrag& a) const {
        return "joystick " + number(a.stick.x) + " " + number(a.stick.y) + " " + number(a.seconds);
    }
    std::string operator()(const ControlSet& a) const { return "control " + a.control + " " + number(a.value); }
    std::string operator()(const Key& a) const {
        return std::string("key ") + (a.down ? "down " : "up ") + quote(a.key);
    }
    std::string operator()(const Pointer& a) const {
        return std::string("pointer ") + pointerName(a.type) + " " + std::to_string(a.pointer) + " " +
               number(a.position.x) + " " + number(a.position.y);
    }
    std::string operator()(const Screen& a) const { return "screen " + number(a.width); }
    std::string operator()(const Answer& a) const { return std::string("outcome ") + outcomeName(a.outcome); }
    std::string operator()(const OutcomesRecorded&) const { return "outcomes recorded"; }
    std::string operator()(const StateCheck& c) const { return "check hash " + hashText(c.hash); }
    std::string operator()(const Query& q) const {
        std::string s = std::string(q.expect ? "expect " : "print ") + queryName(q.kind);
        if (q.kind != Query::Kind::TimeScale) s += " " + quote(q.path);
        if (q.kind == Query::Kind::Field) s += " " + quote(q.component) + " " + quote(q.field);
        if (!q.expect) return s;
        // The JSON goes out as it stands, because parseQuery takes it from the line with its
        // escapes; quote would add more and change the value.
        if (q.kind == Query::Kind::Field || q.kind == Query::Kind::Position) return s + " " + q.expected;
        return s + " " + quote(q.expected);
    }
};

}  // namespace

// Each branch builds its action first and assigns out once the arguments have passed, so a failed
// command leaves out as it was.
std::string parseCommand(std::string_view command, Action& out) {
    std::vector<Token> t;
    if (std::string e = tokenize(command, t); !e.empty()) return e;
    if (t.empty()) return "missing command";
    const std::string& verb = t[0].text;
    if (verb == "tap" || verb == "release") {
        if (t.size() != 2) return needs(verb == "tap" ? "tap <name-or-path>" : "release <name-or-path>");
        if (verb == "tap") out = Tap{t[1].text};
        else out = Release{t[1].text};
        return {};
    }
    if (verb == "hold") {
        if (t.size() != 2 && t.size() != 3) return needs("hold <name-or-path> [<seconds>]");
        // seconds stays -1 unless given: hold Gas waits for a release, hold Gas 0 lets go at once.
        Hold h{t[1].text};
        if (t.size() == 3)
            if (std::string e = parseSeconds(t[2].text, h.seconds); !e.empty()) return e;
        out = h;
        return {};
    }
    if (verb == "joystick") {
        JoystickDrag j;
        if (t.size() != 4) return needs("joystick <x> <y> <seconds>");
        // The limit is per axis, so 1 1 is accepted although that offset is longer than 1.
        if (!toFloat(t[1].text, j.stick.x) || !toFloat(t[2].text, j.stick.y) || std::fabs(j.stick.x) > 1.0f ||
            std::fabs(j.stick.y) > 1.0f)
            return "joystick x and y are numbers from -1 to 1";
        if (std::string e = parseSeconds(t[3].text, j.seconds); !e.empty()) return e;
        out = j;
        return {};
    }
    if (verb == "control") {
        ControlSet c;
        if (t.size() != 3) return needs("control throttle|brake|handbrake|steer <value>");
        c.control = t[1].text;
        if (c.control != "throttle" && c.control != "brake" && c.control != "handbrake" && c.control != "steer")
            return "unknown control '" + c.control + "' (throttle, brake, handbrake, steer)";
        if (!toFloat(t[2].text, c.value)) return "not a number: " + t[2].text;
        out = c;
        return {};
    }
    if (verb == "key") {
        if (t.size() != 3 || (t[1].text != "down" && t[1].text != "up")) return needs("key down|up <KEY>");
        out = Key{t[2].text, t[1].text == "down"};
        return {};
    }
    if (verb == "pointer") return parsePointer(t, out);
    if (verb == "screen") {
        Screen s;
        if (t.size() != 2) return needs("screen <width>");
        // The message spells out the limits, so it has to change along with
        // Input::kNarrowestCanvas and Input::kWidestCanvas.
        if (!toFloat(t[1].text, s.width) || !(s.width >= Input::kNarrowestCanvas && s.width <= Input::kWidestCanvas))
            return "screen width is a number from 1280 to 2880: " + t[1].text;
        out = s;
        return {};
    }
    if (verb == "outcome") {
        Answer a;
        if (t.size() != 2 || !outcomeNamed(t[1].text, a.outcome))
            return needs("outcome video-done|advert-closed|rewarded-shown|rewarded-completed");
        out = a;
        return {};
    }
    if (verb == "outcomes") {
        if (t.size() != 2 || t[1].text != "recorded") return needs("outcomes recorded");
        out = OutcomesRecorded{};
        return {};
    }
    if (verb == "check") return parseCheck(t, out);
    if (verb == "expect" || verb == "print") return parseQuery(t, command, out);
    return "unknown command '" + verb + "'";
}

Script parse(std::string_view text, const std::string& source, std::vector<std::string>& errors) {
    Script script;
    // Editors on some systems start UTF-8 files with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Counts blank and comment lines as well, from 1, so messages match an editor. Inside this
    // function the name hides the number() overloads.
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const std::string_view line = withoutComment(raw);
        std::vector<Token> head;
        if (std::string e = tokenize(line, head); !e.empty() || head.empty()) {
            if (!e.empty()) errors.push_back(source + ":" + std::to_string(number) + ": " + e);
            continue;
        }
        auto fail = [&](const std::string& message) {
            errors.push_back(source + ":" + std::to_string(number) + ": " + message);
        };
        Line l;
        l.number = number;
        if (head[0].text != "AT" || head.size() < 3) {
            fail("expected: AT <seconds> <command...>");
            continue;
        }
        if (!readNumber(head[1].text, l.at) || l.at < 0.0) {
            fail("not a time in seconds: " + head[1].text);
            continue;
        }
        if (l.at > kLongestTime) {
            fail(beyondAnyRun(head[1].text));
            continue;
        }
        // Splits the command anew from its own start, so that token offsets count within the text
        // passed to parseQuery.
        if (std::string e = parseCommand(line.substr(head[2].start), l.action); !e.empty()) {
            fail(e);
            continue;
        }
        script.lines.push_back(std::move(l));
    }
    return script;
}

// Tries more digits until the text reads back equal: 0.1 is done at 6, while 1.0 / 3 needs 16.
// Seventeen digits are enough for any finite double.
std::string number(double v) {
    char buf[40];
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        double back = 0.0;
        if (readNumber(buf, back) && back == v) break;
    }
    return buf;
}

std::string number(float v) {
    char buf[40];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        float back = 0.0f;
        if (toFloat(buf, back) && back == v) break;
    }
    return buf;
}

std::string hashText(uint64_t hash) {
    char buf[17];
    // parseHash insists on 16 digits, so leading zeros are kept: 255 becomes 00000000000000ff.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

bool parseHash(const std::string& text, uint64_t& out) {
    if (text.size() != 16) return false;
    const char* end = text.data() + text.size();
    // Capitals are read too; a 0x prefix is not, as reading stops at the x. Sixteen hex digits
    // always fit 64 bits.
    auto [ptr, ec] = std::from_chars(text.data(), end, out, 16);
    return ec == std::errc() && ptr == end;
}

std::string format(const Line& line) { return "AT " + number(line.at) + " " + std::visit(Formatter{}, line.action); }

}  // namespace engine::script
