#pragma once
// What level scripts and mini-games tell the mission controller, and the little they ask of
// it. They talk through this and never through the controller's own header, so the
// controller's scene objects stay its own business.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace game {

// The current speeds of the two cars that can ram a gangster.
struct ChaseSpeeds {
    float policeCar = 0.0f;
    float minigunCar = 0.0f;
};

class MissionEvents {
public:
    // ---- What happened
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

    // ---- Control modes
    // An action zone offers its button: the walking stick lets go and goes with its holder.
    virtual void holdStick(const engine::Component& caller) = 0;
    // The driving or the walking controls, and the mini-map.
    virtual void carControls() = 0;
    virtual void walkingControls() = 0;
    virtual void showMiniMap() = 0;
    // The level's vehicle takes the player (its row's take-over); `protocol` and
    // `fireButton` are the entry volume's own objects that it may show.
    virtual void takeVehicle(const engine::Component& caller, const engine::Ref<engine::GameObject>& protocol,
                             const engine::Ref<engine::GameObject>& fireButton) = 0;
    // Inside the bank: objective 0, and the walker, its camera and controls back.
    virtual void walkerBack() = 0;

    // ---- The hose, the chase and the endings
    // The fire meter the hose drains; null (logged for `caller`) when the scene has none.
    virtual engine::Slider* fireMeter(const engine::Component& caller) = 0;
    // The spray goes off.
    virtual void sprayOff(const engine::Component& caller) = 0;
    virtual ChaseSpeeds chaseSpeeds(const engine::Component& caller) const = 0;
    // The police car stays where it stopped (its body turns kinematic).
    virtual void parkPlayerCar(const engine::Component& caller) = 0;
    // A gangster car broke down: its cutscene, run on `runner`.
    virtual void gangsterBrokeDown(engine::Behaviour& runner) = 0;
    // Cutscene root `index`, or null (no line) when there is none.
    virtual engine::GameObject* cutscene(size_t index) const = 0;
    // The current level's ending cutscene: null when it has none, logged for `caller` when
    // the list misses the level.
    virtual engine::GameObject* levelEnding(const engine::Component& caller) = 0;
    // The parking ring every task volume shows: its frame and its fill.
    virtual engine::Ref<engine::Image> ringFrame() const = 0;
    virtual engine::Ref<engine::Image> ringFill() const = 0;
    // The level being played.
    virtual int32_t levelNumber() const = 0;

protected:
    ~MissionEvents() = default;
};

// The running gameplay scene's controller. Without one (a level script in a scene of its
// own) "<caller's type>: no mission controller" is logged once and null returned, so the
// caller skips what it wanted to tell.
MissionEvents* missionEvents(const engine::Component& caller);

}  // namespace game
