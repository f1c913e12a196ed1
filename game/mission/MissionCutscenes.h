#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/mission/MissionFields.h"

namespace game {

class ControlModes;
class MissionEvents;
class MissionFades;

// The mission's cutscenes: timed sequences over the cutscene roots (`Cutscene_level_1`)
// that hand play back to the walker or the car, or end the level. Each runs on whichever
// behaviour starts it; what it starts in turn (the fade, the radio, the delayed results)
// runs on the owner, the controller, whose registered methods of the same names start them.
class MissionCutscenes {
public:
    // What the controller keeps for itself and lends the cutscenes.
    struct Hooks {
        std::function<void()> music;  // the level's music, checked
        std::function<void()> radio;  // the radio chatter of the driving openings
    };

    MissionCutscenes(engine::Behaviour& owner, const MissionFields& fields, MissionFades& fades, ControlModes& controls,
                     MissionEvents& events, Hooks hooks)
        : owner_(owner), f_(fields), fades_(fades), controls_(controls), events_(events), hooks_(std::move(hooks)) {}
    // Bound to one controller's fields.
    MissionCutscenes(const MissionCutscenes&) = delete;
    MissionCutscenes& operator=(const MissionCutscenes&) = delete;

    // Cutscene root `index`, or null (logged) when the list misses it.
    engine::GameObject* root(size_t index) const;

    engine::Sequence cutscene_1();
    engine::Sequence cutscene_2();
    engine::Sequence cutscene_3();
    engine::Sequence cutscene_4();
    engine::Sequence cutscene_5();
    engine::Sequence cutscene_7();
    engine::Sequence cutscene_8();
    engine::Sequence cutscene_9();
    engine::Sequence cutscene_10();
    engine::Sequence cutscene9_1();
    engine::Sequence cutscene10_1();
    engine::Sequence cutscene10_2();
    engine::Sequence cutscene_GangsterCarStart();
    engine::Sequence cutscene_GangsterCarBroken();
    engine::Sequence cutscene8_1();
    engine::Sequence cutscene8_2();
    engine::Sequence cutScene_level7();
    engine::Sequence cutScene_level8();
    engine::Sequence CutSceneLevel9();
    engine::Sequence CutSceneLevel9_1();
    engine::Sequence cutscene11_1();
    engine::Sequence cutscene11_2();
    engine::Sequence cutscene12_1();
    engine::Sequence cutscene12_2();

private:
    class Shot;
    // How a cutscene of the common shape ends.
    enum class HandBack {
        Walking,           // root off, then the walker
        ClearThenWalking,  // overlay off, the walker, root off
        Complete,          // the level-complete dialog at once, root off
        DelayedComplete,   // the dialog 3 s after the fade second, the overlay left on under it
    };

    engine::Sequence commonShape(size_t entry, float shotSeconds, HandBack handBack);
    engine::Sequence shortOpening();
    engine::Sequence drivingOpening(size_t entry, float shotSeconds);
    engine::Sequence closingShot(size_t entry);

    void setActive(engine::GameObject* object, bool active, const std::string& what) const;
    void overlay(bool on);
    void walkOn(const MissionFields::ObjectRef& player, const char* playerName, const MissionFields::ObjectRef& camera,
                const char* cameraName);
    void handBackWalking();
    void handBackDriving();

    engine::Behaviour& owner_;
    const MissionFields& f_;
    MissionFades& fades_;
    ControlModes& controls_;
    MissionEvents& events_;
    Hooks hooks_;
};

}  // namespace game
