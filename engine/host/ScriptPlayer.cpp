/*
 * Plays a parsed script against a Host. The constructor sorts the lines by the frame each is due;
 * a call of applyDue first ends the timed presses that are over and then applies the lines whose
 * frame has come. Holds and joystick drags go through press and letGo, which keep holds_ and
 * releases_ in step and so decide which pointer ids are free. Queries read a value from the host,
 * turn it into an Answer and log it; a mismatch goes to fail, which counts it and lets the run go
 * on.
 */
#include "engine/host/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Floats went through float on one side and double on the other.
bool near(double actual, double expected) {
    // The tolerance is absolute up to 1 and relative beyond: an expected 0 allows 0.00001, an
    // expected 200 allows 0.002.
    return std::fabs(actual - expected) <= 1e-5 * std::max(1.0, std::fabs(expected));
}

bool sameJson(const json& actual, const json& expected) {
    if (actual.is_number() && expected.is_number()) return near(actual.get<double>(), expected.get<double>());
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size()) return false;
        for (size_t i = 0; i < actual.size(); ++i)
            if (!sameJson(actual[i], expected[i])) return false;
        return true;
    }
    if (actual.is_object() && expected.is_object()) {
        if (actual.size() != expected.size()) return false;
        // With equal sizes and unique keys, finding each expected key also proves that actual has
        // no extra one.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (!actual.contains(it.key()) || !sameJson(actual[it.key()], it.value())) return false;
        return true;
    }
    return actual == expected;
}

// What a query is about, for its log line.
std::string subject(const script::Query& q) {
    using K = script::Query::Kind;
    switch (q.kind) {
        case K::Active: return "active " + q.path;
        case K::Text: return "text " + q.path;
        case K::Field: return "field " + q.path + " " + q.component + "." + q.field;
        case K::Pref: return "pref " + q.path;
        case K::TimeScale: return "timescale";
        case K::Position: return "position " + q.path;
        case K::Audible: return "audible " + q.path;
    }
    return {};
}

// The object at `path` or one below it.
bool within(const std::string& path, const std::string& ancestor) {
    // The test for / keeps UI/GasPedal from counting as below UI/Gas, although the text starts
    // alike.
    return path.starts_with(ancestor) && (path.size() == ancestor.size() || path[ancestor.size()] == '/');
}

// Not script::Answer: this is a value read for a query, as text for the log, and whether it is the
// expected one. For a print, matches means nothing.
struct Answer {
    std::string actual;
    bool matches = false;
};

Answer prefAnswer(const std::map<std::string, StoreValue>& stored, const script::Query& q) {
    const auto v = stored.find(q.path);
    if (v == stored.end()) return {"(not set)", false};
    double e = 0.0;
    // The stored type picks the comparison: an integer must be equal (3.0 matches 3), a float may
    // be off by near's tolerance, a string must be the same text. A print's empty expected text
    // reads as no number.
    if (const int32_t* i = std::get_if<int32_t>(&v->second))
        return {std::to_string(*i), script::readNumber(q.expected, e) && e == double(*i)};
    if (const float* f = std::get_if<float>(&v->second))
        return {script::number(*f), script::readNumber(q.expected, e) && near(*f, e)};
    const std::string& s = std::get<std::string>(v->second);
    return {"\"" + s + "\"", s == q.expected};
}

Answer fieldAnswer(const FieldReading& read, const script::Query& q) {
    using M = FieldReading::Missing;
    if (read.missing == M::Object) return {"(no object)", false};
    if (read.missing == M::Component) return {"(no " + q.component + " component)", false};
    if (read.missing == M::Field) return {"(" + q.component + " has no field " + q.field + ")", false};
    // read.json must be valid, as parse throws otherwise. The expected side is parsed without
    // exceptions because a print leaves it empty.
    return {read.json, sameJson(json::parse(read.json), json::parse(q.expected, nullptr, false))};
}

Answer textAnswer(const ObjectView& o, const script::Query& q) {
    if (!o.text) return {"(no Text or InputField)", false};
    return {"\"" + *o.text + "\"", *o.text == q.expected};
}

Answer positionAnswer(const ObjectView& o, const script::Query& q) {
    const json value = json::array({o.position.x, o.position.y, o.position.z});
    return {value.dump(), !q.expected.empty() && sameJson(value, json::parse(q.expected, nullptr, false))};
}

Answer audibleAnswer(const ObjectView& o, const script::Query& q) {
    if (!o.heard) return {"(no AudioSource)", false};
    const double heard = *o.heard;
    double e = 0.0;
    return {script::number(float(heard)), script::readNumber(q.expected, e) && near(heard, e)};
}

}  // namespace

ScriptPlayer::ScriptPlayer(Host& host, script::Script script, std::string source)
    : host_(host), source_(std::move(source)) {
    const double step = host_.fixedStep();
    std::vector<size_t> order(script.lines.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Sorts by frame, not by seconds, and stably: with a step of 0.02 s both 1.004 and 0.996 round
    // to frame 50, so they stay in the file's order. due_ and lines_ are filled in step and share
    // an index.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return dueFrame(script.lines[a].at, step) < dueFrame(script.lines[b].at, step);
    });
    for (size_t i : order) {
        if (std::holds_alternative<script::OutcomesRecorded>(script.lines[i].action)) outcomesRecorded_ = true;
        due_.push_back(dueFrame(script.lines[i].at, step));
        lines_.push_back(std::move(script.lines[i]));
    }
}

// With a step of 1/60 s, frame 20 comes at 0.333 in three decimals, and 0.333 * 60 = 19.98 rounds
// back to 20.
uint64_t ScriptPlayer::dueFrame(double seconds, double fixedStep) {
    // The nearest frame, so a time copied from the log (three decimals) means that frame.
    const double frames = std::round(seconds / fixedStep);
    if (!(frames > 0.0)) return 0;
    // Beyond the last frame number: never (the conversion itself would be undefined).
    constexpr double lastFrame = 18446744073709549568.0;  // the largest double below 2^64
    return frames < lastFrame ? uint64_t(frames) : std::numeric_limits<uint64_t>::max();
}

void ScriptPlayer::applyDue() {
    const uint64_t now = host_.frames();
    // Keys are copied out first, because letGo erases from releases_, which must not happen while
    // looping over it.
    std::vector<std::string> due;
    for (const TimedRelease& r : releases_)
        if (r.frame <= now) due.push_back(r.key);
    // Releases go before the lines, so a line due on this very frame can hold the same target
    // again.
    for (const std::string& key : due) letGo(key);  // which drops its timed release
    // due_ ascends, so the loop can stop at the first later line; lines of frames that were passed
    // over are caught up in order.
    for (; next_ < lines_.size() && due_[next_] <= now; ++next_) apply(lines_[next_]);
}

void ScriptPlayer::apply(const script::Line& line) {
    // The last branch takes Query, the one type left; a new Action type would land there and not
    // compile.
    std::visit(
        [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, script::Tap>) tap(line, a);
            else if constexpr (std::is_same_v<A, script::Hold>) hold(line, a);
            else if constexpr (std::is_same_v<A, script::Release>) release(line, a);
            else if constexpr (std::is_same_v<A, script::JoystickDrag>) joystick(line, a);
            else if constexpr (std::is_same_v<A, script::ControlSet>) host_.control(a.control, a.value);
            else if constexpr (std::is_same_v<A, script::Key>) a.down ? host_.keyDown(a.key) : host_.keyUp(a.key);
            else if constexpr (std::is_same_v<A, script::Pointer>)
                host_.pushInput({a.type, a.pointer, a.position, {}, 0.0f});
            else if constexpr (std::is_same_v<A, script::Screen>) host_.screen(a.width);
            else if constexpr (std::is_same_v<A, script::Answer>) host_.answer(a.outcome);
            else if constexpr (std::is_same_v<A, script::OutcomesRecorded>) return;
            else if constexpr (std::is_same_v<A, script::StateCheck>) checkState(line, a);
            else query(line, a);
        },
        line.action);
}

void ScriptPlayer::fail(const script::Line& line, const std::string& message) {
    ++failures_;
    log("FAILED " + source_ + ":" + std::to_string(line.number) + ": " + message);
}

// ---- Inputs ------------------------------------------------------------------------------

std::optional<ObjectView> ScriptPlayer::widget(const script::Line& line, const std::string& target) {
    std::optional<ObjectView> o = host_.object(target);
    if (!o) fail(line, "no object '" + target + "' to press");
    else if (!o->active) fail(line, "'" + target + "' is not active, so it cannot be pressed");
    else return o;
    return std::nullopt;
}

void ScriptPlayer::checkLanding(const script::Line& line, const ObjectView& object) {
    const std::string hit = host_.widgetAt(object.center);
    // A hit on a child, such as a label, or on a parent counts as the target. Otherwise the press
    // still goes ahead and the log just gets a note.
    if (!hit.empty() && (within(hit, object.path) || within(object.path, hit))) return;
    log("note " + source_ + ":" + std::to_string(line.number) + ": a press at the centre of " + object.path +
        " lands on " + (hit.empty() ? std::string("nothing") : hit));
}

void ScriptPlayer::tap(const script::Line& line, const script::Tap& a) {
    const std::optional<ObjectView> o = widget(line, a.target);
    if (!o) return;
    const glm::vec2 point = o->center;
    checkLanding(line, *o);
    const int pointer = freePointer();
    host_.pointerDown(pointer, point);
    host_.pointerUp(pointer, point);
}

void ScriptPlayer::hold(const script::Line& line, const script::Hold& a) {
    // The key is the target as the script writes it, so a release must use the same spelling as
    // the hold.
    if (holds_.count(a.target)) {
        fail(line, "'" + a.target + "' is already held");
        return;
    }
    const std::optional<ObjectView> o = widget(line, a.target);
    if (!o) return;
    checkLanding(line, *o);
    press(a.target, o->center, o->center, a.seconds);
}

void ScriptPlayer::release(const script::Line& line, const script::Release& a) {
    if (!holds_.count(a.target)) {
        fail(line, "'" + a.target + "' is not held");
        return;
    }
    letGo(a.target);
}

void ScriptPlayer::joystick(const script::Line& line, const script::JoystickDrag& a) {
    const std::optional<JoystickView> stick = host_.joystick();
    if (!stick) {
        fail(line, "no active joystick");
        return;
    }
    const std::string key = "joystick " + stick->path;
    // Lifts an earlier drag of this stick, if there is one, so that the new drag replaces it.
    letGo(key);
    // An offset of 0.5 0 on a radius of 80 holds the pointer 40 units from the centre along x.
    press(key, stick->center, stick->center + a.stick * stick->radius, a.seconds);
}

void ScriptPlayer::press(const std::string& key, glm::vec2 down, glm::vec2 held, double seconds) {
    const int pointer = freePointer();
    host_.pointerDown(pointer, down);
    if (held != down) host_.pointerMove(pointer, held);
    holds_[key] = Held{pointer, held};
    if (seconds < 0.0) return;
    // Counted from the current frame: 0.1 s at 1/60 s a step is 6 frames, and less than half a
    // step rounds to none.
    const uint64_t at = host_.frames() + dueFrame(seconds, host_.fixedStep());
    // A zero-length hold lets go at once.
    if (at <= host_.frames()) letGo(key);
    else releases_.push_back({at, key});
}

void ScriptPlayer::letGo(const std::string& key) {
    auto it = holds_.find(key);
    if (it == holds_.end()) return;  // released early by hand
    host_.pointerUp(it->second.pointer, it->second.position);
    holds_.erase(it);
    // Without this, the old timer would cut short a later hold with the same key. key is still
    // read here, so it must not refer into holds_ or releases_.
    std::erase_if(releases_, [&](const TimedRelease& r) { return r.key == key; });
}

int ScriptPlayer::freePointer() const {
    std::set<int> used;
    for (const auto& [key, held] : holds_) used.insert(held.pointer);
    int p = 0;
    while (used.count(p)) ++p;
    return p;
}

// ---- Queries -----------------------------------------------------------------------------

void ScriptPlayer::query(const script::Line& line, const script::Query& q) {
    using K = script::Query::Kind;
    Answer answer;
    if (q.kind == K::Pref) {
        answer = prefAnswer(host_.storedSettings(), q);
    } else if (q.kind == K::TimeScale) {
        const float scale = host_.timeScale();
        double e = 0.0;
        answer = {script::number(scale), script::readNumber(q.expected, e) && near(scale, e)};
    } else if (q.kind == K::Field) {
        answer = fieldAnswer(host_.field(q.path, q.component, q.field), q);
    } else if (const std::optional<ObjectView> o = host_.object(q.path); !o) {
        answer = {"(no object)", false};
    } else if (q.kind == K::Active) {
        // o stays in scope from the condition above, and the branches from here on run only when
        // it holds an object.
        answer.actual = o->active ? "true" : "false";
        answer.matches = answer.actual == q.expected;
    } else if (q.kind == K::Text) {
        answer = textAnswer(*o, q);
    } else if (q.kind == K::Position) {
        answer = positionAnswer(*o, q);
    } else {
        answer = audibleAnswer(*o, q);
    }
    // A print logs even a missing object and counts neither as a check nor as a failure.
    if (!q.expect) {
        log("print " + subject(q) + ": " + answer.actual);
        return;
    }
    ++checks_;
    if (answer.matches) log("expect " + subject(q) + ": ok");
    else fail(line, "expect " + subject(q) + ": expected " + q.expected + ", got " + answer.actual);
}

void ScriptPlayer::checkState(const script::Line& line, const script::StateCheck& c) {
    // Once the run has drifted, later hashes would repeat the same failure, so the first one
    // stands alone and checks_ stops counting them.
    if (drifted_) return;
    ++checks_;
    const uint64_t frame = host_.frames();
    const uint64_t actual = host_.stateHash();
    if (actual == c.hash) {
        lastMatch_ = frame;
        return;
    }
    drifted_ = true;
    fail(line, "check hash at frame " + std::to_string(frame) + ": the run drifted from the recording after frame " +
                   std::to_string(lastMatch_) + " (got " + script::hashText(actual) + ", expected " +
                   script::hashText(c.hash) + "); later hash checks are skipped");
}

}  // namespace engine
