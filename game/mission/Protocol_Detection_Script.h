#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// The moving zone of level 2 that the player's vehicle must stay in. Leaving it starts a
// 15 s countdown shown in red; driving back in hides and resets it. At 0 the zone and the
// other vehicles stop, the controls go, the failure scene shows and 3 s later the level
// fails. The controller clears `shouldLoop` when the protocol task is done, which ends a
// running countdown.
class Protocol_Detection_Script : public engine::Behaviour {
public:
    ENGINE_TYPE(Protocol_Detection_Script)
    static void describe(engine::Describe<Protocol_Detection_Script>& d);

    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

    float minutes = 0.0f;  // for the display
    float seconds = 0.0f;  // within the minute, for the display
    engine::Ref<engine::Text> TimerText;
    float TimerVal = 15.0f;  // seconds left
    bool mm_ss = false;      // "mm:ss" rather than plain seconds
    bool Stop = false;       // holds the time and the text
    bool shouldLoop = false;
    ObjectList levelFailCutSceneObjects;
    ObjectList OtherVehicles;
    engine::Ref<engine::GameObject> tempProtocol;

    void onEnable() override;
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    engine::Sequence TimeCounter();
    engine::Sequence delayedLevelFail();

private:
    void tick();
    void showTime(bool on);
    void startCheck();

    // Set by the check that found 0: later ticks below 0 start no checks that could cut
    // the failure's own wait short.
    bool expired_ = false;
};

}  // namespace game
