#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/host/Host.h"
#include "engine/host/Script.h"

namespace engine {

// Plays a script against a booted host: inputs go in at their run time as the player's
// fingers and keys would, queries are answered as log lines. A query that fails, or an
// input whose target is missing, counts as a failure and says why in one line.
class ScriptPlayer {
public:
    ScriptPlayer(Host& host, script::Script script, std::string source);

    // Applies every line due by the host's run time, before its next frame: releases of
    // earlier holds first, then the lines in file order.
    void applyDue();
    int failures() const { return failures_; }
    // The script carries the shell's outcomes (`outcomes recorded`): nothing else answers.
    bool outcomesRecorded() const { return outcomesRecorded_; }
    int checks() const { return checks_; }

    // The frame count (from boot) at which a line at `seconds` of run time applies: the
    // nearest whole frame.
    static uint64_t dueFrame(double seconds, double fixedStep);

private:
    struct Held {
        int pointer;
        glm::vec2 position;
    };
    struct TimedRelease {
        uint64_t frame;
        std::string key;  // in holds_
    };

    void apply(const script::Line& line);
    void fail(const script::Line& line, const std::string& message);

    void tap(const script::Line& line, const script::Tap& a);
    void hold(const script::Line& line, const script::Hold& a);
    void release(const script::Line& line, const script::Release& a);
    void joystick(const script::Line& line, const script::JoystickDrag& a);
    void query(const script::Line& line, const script::Query& q);
    // Fails at the first hash that differs, naming the frames between which the run drifted;
    // the checks after it are skipped, as they would all fail for the same cause.
    void checkState(const script::Line& line, const script::StateCheck& c);

    // The object a tap or hold goes to, active; empty after a failure line.
    std::optional<ObjectView> widget(const script::Line& line, const std::string& target);
    // Notes when a press at the centre of `object` would land on something else.
    void checkLanding(const script::Line& line, const ObjectView& object);
    // Down at `down`, dragged to `held`; let go after `seconds` (never when negative).
    void press(const std::string& key, glm::vec2 down, glm::vec2 held, double seconds);
    void letGo(const std::string& key);
    int freePointer() const;

    Host& host_;
    std::vector<script::Line> lines_;  // by due frame, file order within one
    std::vector<uint64_t> due_;
    size_t next_ = 0;
    std::string source_;
    std::map<std::string, Held> holds_;
    std::vector<TimedRelease> releases_;
    bool outcomesRecorded_ = false;
    bool drifted_ = false;
    uint64_t lastMatch_ = 0;  // frames run at the last state check that matched
    int failures_ = 0;
    int checks_ = 0;
};

}  // namespace engine
