/*
 * Turns a run's recorded inputs into a replay script, and a script into text. Entries keep their
 * recorded order, which matters where several share a frame and so the same time.
 */
#include "engine/host/Recording.h"

namespace engine {

script::Script scriptOf(const std::vector<RecordedInput>& inputs, double fixedStep) {
    script::Script out;
    // Outcomes come from the script from the start, whether or not the run had any.
    out.lines.push_back({0.0, 0, script::OutcomesRecorded{}});
    for (const RecordedInput& r : inputs) {
        script::Line line;
        // Frames become seconds: frame 120 at a step of 1/60 is written at 2.0.
        line.at = double(r.frame) * fixedStep;
        // An entry with a hash or an outcome is finished before its event is read; otherwise its
        // event would add an input that never arrived.
        if (r.stateHash) {
            line.action = script::StateCheck{*r.stateHash};
            out.lines.push_back(std::move(line));
            continue;
        }
        if (r.outcome) {
            line.action = script::Answer{*r.outcome};
            out.lines.push_back(std::move(line));
            continue;
        }
        const InputEvent& e = r.event;
        switch (e.type) {
            case InputEvent::Type::KeyDown:
            case InputEvent::Type::KeyUp: line.action = script::Key{e.name, e.type == InputEvent::Type::KeyDown}; break;
            case InputEvent::Type::Control: line.action = script::ControlSet{e.name, e.value}; break;
            case InputEvent::Type::Screen: line.action = script::Screen{e.value}; break;
            default: line.action = script::Pointer{e.type, e.pointer, e.position};
        }
        out.lines.push_back(std::move(line));
    }
    return out;
}

std::string scriptText(const script::Script& script, const std::vector<std::string>& header) {
    std::string text;
    // Each header string must be a single line, since only its start gets the comment mark.
    for (const std::string& h : header) text += "# " + h + "\n";
    for (const script::Line& line : script.lines) text += script::format(line) + "\n";
    return text;
}

}  // namespace engine
