#include "engine/host/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/media/Audio.h"
#include "engine/media/MediaSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

using nlohmann::json;

// Floats went through float on one side and double on the other.
bool near(double actual, double expected) {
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

bool within(const GameObject* o, const GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

Joystick* firstJoystick(World& world) {
    Joystick* found = nullptr;
    world.forEachObject([&](GameObject& o) {
        if (found) return;
        auto* j = o.getComponent<Joystick>();
        if (j && j->isActiveAndEnabled()) found = j;
    });
    return found;
}

struct Answer {
    std::string actual;
    bool matches = false;
};

Answer prefAnswer(const Store& store, const script::Query& q) {
    const std::optional<StoreValue> v = store.get(q.path);
    if (!v) return {"(not set)", false};
    double e = 0.0;
    if (const int32_t* i = std::get_if<int32_t>(&*v))
        return {std::to_string(*i), script::readNumber(q.expected, e) && e == double(*i)};
    if (const float* f = std::get_if<float>(&*v))
        return {script::number(*f), script::readNumber(q.expected, e) && near(*f, e)};
    const std::string& s = std::get<std::string>(*v);
    return {"\"" + s + "\"", s == q.expected};
}

Answer fieldAnswer(const GameObject& o, const script::Query& q) {
    for (const auto& c : o.components()) {
        if (c->type().name != q.component) continue;
        const FieldInfo* f = c->type().field(q.field);
        if (!f) return {"(" + q.component + " has no field " + q.field + ")", false};
        const json value = f->get(*c);
        const json expected = json::parse(q.expected, nullptr, false);
        return {value.dump(), sameJson(value, expected)};
    }
    return {"(no " + q.component + " component)", false};
}

Answer textAnswer(const GameObject& o, const script::Query& q) {
    const std::string* text = nullptr;
    if (const auto* t = o.getComponent<Text>()) text = &t->text;
    else if (const auto* f = o.getComponent<InputField>()) text = &f->text;
    if (!text) return {"(no Text or InputField)", false};
    return {"\"" + *text + "\"", *text == q.expected};
}

Answer positionAnswer(const GameObject& o, const script::Query& q) {
    const glm::vec3 p = o.position();
    const json value = json::array({p.x, p.y, p.z});
    return {value.dump(), !q.expected.empty() && sameJson(value, json::parse(q.expected, nullptr, false))};
}

// As the player hears it: 0 while it is not playing, muted, or no active listener hears it.
Answer audibleAnswer(World& world, const GameObject& o, const script::Query& q) {
    const auto* source = o.getComponent<AudioSource>();
    if (!source) return {"(no AudioSource)", false};
    const double heard = source->isPlaying() ? world.system<MediaSystem>().audibleVolume(*source) : 0.0;
    double e = 0.0;
    return {script::number(float(heard)), script::readNumber(q.expected, e) && near(heard, e)};
}

}  // namespace

ScriptPlayer::ScriptPlayer(Host& host, script::Script script, std::string source)
    : host_(host), source_(std::move(source)) {
    const double step = host_.fixedStep();
    std::vector<size_t> order(script.lines.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return dueFrame(script.lines[a].at, step) < dueFrame(script.lines[b].at, step);
    });
    for (size_t i : order) {
        if (std::holds_alternative<script::OutcomesRecorded>(script.lines[i].action)) outcomesRecorded_ = true;
        due_.push_back(dueFrame(script.lines[i].at, step));
        lines_.push_back(std::move(script.lines[i]));
    }
}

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
    std::vector<std::string> due;
    for (const TimedRelease& r : releases_)
        if (r.frame <= now) due.push_back(r.key);
    for (const std::string& key : due) letGo(key);  // which drops its timed release
    for (; next_ < lines_.size() && due_[next_] <= now; ++next_) apply(lines_[next_]);
}

void ScriptPlayer::apply(const script::Line& line) {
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

GameObject* ScriptPlayer::widget(const script::Line& line, const std::string& target) {
    GameObject* o = host_.world().find(target);
    if (!o) fail(line, "no object '" + target + "' to press");
    else if (!o->activeInHierarchy()) fail(line, "'" + target + "' is not active, so it cannot be pressed");
    else return o;
    return nullptr;
}

void ScriptPlayer::checkLanding(const script::Line& line, GameObject& object, glm::vec2 point) {
    GameObject* hit = host_.world().system<UiSystem>().widgetAt(point);
    if (hit && (within(hit, object) || within(&object, *hit))) return;
    log("note " + source_ + ":" + std::to_string(line.number) + ": a press at the centre of " + object.path() +
        " lands on " + (hit ? hit->path() : std::string("nothing")));
}

void ScriptPlayer::tap(const script::Line& line, const script::Tap& a) {
    GameObject* o = widget(line, a.target);
    if (!o) return;
    const glm::vec2 point = UiSystem::centerOf(*o);
    checkLanding(line, *o, point);
    const int pointer = freePointer();
    host_.pointerDown(pointer, point);
    host_.pointerUp(pointer, point);
}

void ScriptPlayer::hold(const script::Line& line, const script::Hold& a) {
    if (holds_.count(a.target)) {
        fail(line, "'" + a.target + "' is already held");
        return;
    }
    GameObject* o = widget(line, a.target);
    if (!o) return;
    const glm::vec2 point = UiSystem::centerOf(*o);
    checkLanding(line, *o, point);
    press(a.target, point, point, a.seconds);
}

void ScriptPlayer::release(const script::Line& line, const script::Release& a) {
    if (!holds_.count(a.target)) {
        fail(line, "'" + a.target + "' is not held");
        return;
    }
    letGo(a.target);
}

void ScriptPlayer::joystick(const script::Line& line, const script::JoystickDrag& a) {
    Joystick* stick = firstJoystick(host_.world());
    if (!stick) {
        fail(line, "no active joystick");
        return;
    }
    const std::string key = "joystick " + stick->gameObject().path();
    letGo(key);
    const glm::vec2 center = UiSystem::centerOf(stick->gameObject());
    press(key, center, center + a.stick * stick->radius, a.seconds);
}

void ScriptPlayer::press(const std::string& key, glm::vec2 down, glm::vec2 held, double seconds) {
    const int pointer = freePointer();
    host_.pointerDown(pointer, down);
    if (held != down) host_.pointerMove(pointer, held);
    holds_[key] = Held{pointer, held};
    if (seconds < 0.0) return;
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
    World& world = host_.world();
    Answer answer;
    if (q.kind == K::Pref) {
        answer = prefAnswer(world.store(), q);
    } else if (q.kind == K::TimeScale) {
        double e = 0.0;
        answer = {script::number(world.timeScale()), script::readNumber(q.expected, e) && near(world.timeScale(), e)};
    } else if (const GameObject* o = world.find(q.path); !o) {
        answer = {"(no object)", false};
    } else if (q.kind == K::Active) {
        answer.actual = o->activeInHierarchy() ? "true" : "false";
        answer.matches = answer.actual == q.expected;
    } else if (q.kind == K::Text) {
        answer = textAnswer(*o, q);
    } else if (q.kind == K::Position) {
        answer = positionAnswer(*o, q);
    } else if (q.kind == K::Audible) {
        answer = audibleAnswer(world, *o, q);
    } else {
        answer = fieldAnswer(*o, q);
    }
    if (!q.expect) {
        log("print " + subject(q) + ": " + answer.actual);
        return;
    }
    ++checks_;
    if (answer.matches) log("expect " + subject(q) + ": ok");
    else fail(line, "expect " + subject(q) + ": expected " + q.expected + ", got " + answer.actual);
}

void ScriptPlayer::checkState(const script::Line& line, const script::StateCheck& c) {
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
