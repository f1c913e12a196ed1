#pragma once
// What level scripts and mini-games tell the mission controller. They talk through this and
// not through the controller's own header wherever an event is all they need, so the
// controller's scene objects stay its own business.
#include <cstdint>

namespace engine {
class Behaviour;
class Component;
}  // namespace engine

namespace game {

class MissionEvents {
public:
    // The level's current task is done: the next step of its task chain runs.
    virtual void taskDone() = 0;
    // The failure or the results dialog; the first of the two wins, later ones are ignored.
    virtual void levelFailed() = 0;
    virtual void levelComplete() = 0;
    // The results dialog 3 s from now, timed on the controller.
    virtual void levelCompleteLater() = 0;
    // Opens the follow-up objective dialog with objective text `number`.
    virtual void objective(int32_t number) = 0;
    // The 4 s fade to black and back. Run on the controller, or on `runner`, with whose
    // object it then ends.
    virtual void fade() = 0;
    virtual void fade(engine::Behaviour& runner) = 0;
    // The black overlay of the fade, on or off at once.
    virtual void fadeOverlay(bool shown) = 0;
    // The player stops: the joystick holds still and the on-screen controls go.
    virtual void freeze() = 0;
    // Every on-screen gameplay button goes: the top bar, the extras and the controls.
    virtual void hideButtons() = 0;
    // The homework sheet's right answers, counted across both forms of the sheet.
    virtual int32_t answersCounted() const = 0;
    virtual void countAnswer() = 0;

protected:
    ~MissionEvents() = default;
};

// The running gameplay scene's controller. Without one (a level script in a scene of its
// own) "<caller's type>: no mission controller" is logged once and null returned, so the
// caller skips what it wanted to tell.
MissionEvents* missionEvents(const engine::Component& caller);

}  // namespace game
