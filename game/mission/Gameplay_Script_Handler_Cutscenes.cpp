// The cutscenes of the mission controller. Each cutscene is a timed sequence that runs on
// whichever behaviour starts it; what it starts in turn (the fade, the radio, the delayed
// level-complete dialog) runs on the controller.
#include <string>

#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/media/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/Gameplay_Script_Handler.h"

namespace game {

using engine::GameObject;
using engine::Sequence;
using engine::WaitSeconds;
using Self = Gameplay_Script_Handler;

namespace {

// A cutscene root's children are its shots: the one that plays, then an optional second.
constexpr size_t kFirstShot = 0;
constexpr size_t kSecondShot = 1;
// The walking player's apron, the last of its parts (shown from level 6's breakfast on).
constexpr size_t kApron = 8;

// A scene may lack what a cutscene switches: the switch is skipped and the missing object
// named once in the log, so the cutscene still hands play back.
void setActive(const Self& c, GameObject* object, bool active, const std::string& what) {
    if (!engine::checked::setActive(object, active)) engine::checked::logOnce(c, "cutscene has no " + what);
}

void overlay(Self& c, bool on) { c.fades().overlay(on); }

// An entry of Cutscene_level_1 and its playing parts (its children), held weakly across
// the waits.
class Shot {
public:
    Shot(Self& c, size_t entry)
        : c_(c), root_(c.cutsceneRoot(entry)), name_("Cutscene_level_1 entry " + std::to_string(entry)) {
        // cutsceneRoot has logged an entry past the end; an empty entry is logged here.
        if (!root_ && entry < c.Cutscene_level_1.size()) engine::checked::logOnce(c, name_ + " is empty");
    }
    GameObject* root() const { return root_.get(); }
    void show(bool on) const { engine::checked::setActive(root_, on); }
    void part(size_t child, bool on) const {
        if (root_) setActive(c_, root_->child(child), on, name_ + " child " + std::to_string(child));
    }

private:
    const Self& c_;
    Self::ObjectRef root_;
    std::string name_;
};

// Play goes back to a walker: the player model, the walking controls, the camera.
void walkOn(Self& c, const Self::ObjectRef& player, const char* playerName, const Self::ObjectRef& camera,
            const char* cameraName) {
    setActive(c, player.get(), true, playerName);
    c.loadThirdPersonControls();
    setActive(c, camera.get(), true, cameraName);
}

void handBackWalking(Self& c) {
    walkOn(c, c.thirdPersonPlayer, "thirdPersonPlayer", c.thirdPersonPlayerCam, "thirdPersonPlayerCam");
}

// Only the control sets, the car and the music: for the levels that start in the car, the
// level start has already seated the player and aimed the follow camera.
void handBackDriving(Self& c) {
    setActive(c, c.vehicleControls.get(), true, "vehicleControls");
    setActive(c, c.playerCar.get(), true, "playerCar");
    setActive(c, c.thirdPersonControl.get(), false, "thirdPersonControl");
    c.playBackgroundMusic();
}

// How a cutscene of the common shape ends.
enum class HandBack {
    Walking,           // root off, then the walker
    ClearThenWalking,  // overlay off, the walker, root off
    Complete,          // the level-complete dialog at once, root off
    DelayedComplete,   // the dialog 3 s after the fade second, the overlay left on under it
};

// Shot, one second of overlay, one second of clear screen, hand-back.
Sequence commonShape(Self& c, size_t entry, float shotSeconds, HandBack handBack) {
    const Shot shot(c, entry);
    shot.show(true);
    shot.part(kFirstShot, true);
    co_await WaitSeconds{shotSeconds};
    overlay(c, true);
    co_await WaitSeconds{1.0f};
    overlay(c, false);
    if (handBack == HandBack::DelayedComplete) {
        c.level_complete_dailoug_delay();
        overlay(c, true);
    }
    shot.part(kFirstShot, false);
    co_await WaitSeconds{1.0f};
    switch (handBack) {
        case HandBack::Walking:
            shot.show(false);
            handBackWalking(c);
            break;
        case HandBack::ClearThenWalking:
            overlay(c, false);
            handBackWalking(c);
            shot.show(false);
            break;
        case HandBack::Complete:
            c.level_complete_dailoug();
            shot.show(false);
            break;
        case HandBack::DelayedComplete: shot.show(false); break;
    }
}

// The openings of levels 7 and 8: a blink of the overlay, then the walker.
Sequence shortOpening(Self& c) {
    co_await WaitSeconds{0.5f};
    overlay(c, true);
    co_await WaitSeconds{1.0f};
    overlay(c, false);
    handBackWalking(c);
}

// The openings of levels 11 and 12, which start in the car.
Sequence drivingOpening(Self& c, size_t entry, float shotSeconds) {
    const Shot shot(c, entry);
    shot.show(true);
    co_await WaitSeconds{shotSeconds};
    overlay(c, true);
    c.startSequence("RadioCoroutine", c.RadioCoroutine(1, 3));
    co_await WaitSeconds{1.0f};
    overlay(c, false);
    shot.show(false);
    handBackDriving(c);
}

// The closings of levels 11 and 12.
Sequence closingShot(Self& c, size_t entry) {
    const Shot shot(c, entry);
    overlay(c, true);
    co_await WaitSeconds{0.9f};
    overlay(c, false);
    shot.show(true);
    co_await WaitSeconds{3.0f};
    shot.show(false);
    c.level_complete_dailoug();
}

}  // namespace

// ---- The common shape ----------------------------------------------------------------------

Sequence Self::cutscene_3() { return commonShape(*this, 2, 3.0f, HandBack::ClearThenWalking); }
Sequence Self::cutscene_4() { return commonShape(*this, 3, 5.0f, HandBack::Complete); }
Sequence Self::cutscene_5() { return commonShape(*this, 4, 8.0f, HandBack::Walking); }
Sequence Self::cutscene_7() { return commonShape(*this, 6, 5.0f, HandBack::Walking); }
Sequence Self::cutscene_8() { return commonShape(*this, 7, 4.0f, HandBack::DelayedComplete); }
Sequence Self::cutscene_9() { return commonShape(*this, 8, 12.0f, HandBack::Walking); }
Sequence Self::cutscene_10() { return commonShape(*this, 9, 6.0f, HandBack::DelayedComplete); }

// ---- Short cutscenes without the fade second -----------------------------------------------

Sequence Self::cutscene_1() {
    const Shot shot(*this, 0);
    shot.show(true);
    shot.part(kFirstShot, true);
    co_await wait(1.5f);
    fades_.start(*this);
    walkOn(*this, thirdPersonPlayer2, "thirdPersonPlayer2", thirdPersonPlayer2Cam, "thirdPersonPlayer2Cam");
    shot.show(false);
}

// The scene has shown root entry 1 already.
Sequence Self::cutscene_2() {
    const Shot shot(*this, 1);
    co_await wait(1.5f);
    overlay(*this, true);
    overlay(*this, false);
    handBackWalking(*this);
    shot.show(false);
}

// The second model walks on, seen through the first player's camera.
Sequence Self::cutscene9_1() {
    const Shot shot(*this, 12);
    shot.show(true);
    shot.part(kFirstShot, true);
    co_await wait(2.0f);
    overlay(*this, true);
    co_await wait(1.0f);
    overlay(*this, false);
    shot.show(false);
    walkOn(*this, thirdPersonPlayer2, "thirdPersonPlayer2", thirdPersonPlayerCam, "thirdPersonPlayerCam");
}

// ---- Levels 4 to 6 -------------------------------------------------------------------------

// Level 4 opening: the city and the mini-map come up with the walker.
Sequence Self::cutscene10_1() {
    const Shot shot(*this, 13);
    shot.show(true);
    shot.part(kFirstShot, true);
    co_await wait(1.6f);
    overlay(*this, true);
    co_await wait(1.0f);
    overlay(*this, false);
    co_await wait(2.0f);
    setActive(*this, CityMap.get(), true, "CityMap");
    shot.show(false);
    handBackWalking(*this);
    auto* miniMapCamera = miniMap ? miniMap->getComponent<engine::Camera>() : nullptr;
    if (miniMapCamera) miniMapCamera->depth = 1.0f;
    else engine::checked::logOnce(*this, "miniMap has no Camera");
    playBackgroundMusic();
}

// Level 4 closing: the shot stays up and the overlay ends on, under the dialog 3 s later.
Sequence Self::cutscene10_2() {
    const Shot shot(*this, 14);
    overlay(*this, true);
    co_await wait(1.0f);
    overlay(*this, false);
    shot.show(true);
    shot.part(kFirstShot, true);
    co_await wait(1.5f);
    overlay(*this, true);
    co_await wait(1.0f);
    overlay(*this, false);
    co_await wait(2.0f);
    overlay(*this, true);
    startSequence("level_comp_call", level_comp_call());
}

// Level 5 opening; the root's child 0 goes with the root.
Sequence Self::cutscene_GangsterCarStart() {
    const Shot shot(*this, 16);
    shot.show(true);
    co_await wait(8.0f);
    overlay(*this, true);
    shot.show(false);
    co_await wait(1.0f);
    handBackWalking(*this);
    overlay(*this, false);
}

// The gangster car's breakdown, run on the gangster vehicle: level 5 ends on it, level 8
// goes on with its task chain.
Sequence Self::cutscene_GangsterCarBroken() {
    if (selectedLevel_Prefs == 8) {
        callTaskHandler();
    } else if (selectedLevel_Prefs == 5) {
        const Shot shot(*this, 17);
        shot.show(true);
        co_await wait(5.0f);
        level_complete_dailoug();
    }
}

// Level 6 opening; the walker comes back with child 8 shown and objective 6 open.
Sequence Self::cutscene8_1() {
    const Shot shot(*this, 10);
    shot.show(true);
    shot.part(kFirstShot, true);
    co_await wait(8.0f);
    engine::log("coming");
    overlay(*this, true);
    co_await wait(1.0f);
    overlay(*this, false);
    shot.part(kFirstShot, false);
    shot.show(false);
    playBackgroundMusic();
    setActive(*this, thirdPersonPlayer.get(), true, "thirdPersonPlayer");
    setActive(*this, thirdPersonPlayer ? thirdPersonPlayer->child(kApron) : nullptr, true, "thirdPersonPlayer's apron");
    loadThirdPersonControls();
    setActive(*this, thirdPersonPlayerCam.get(), true, "thirdPersonPlayerCam");
    openSecondaryObjective(6);
}

// Level 6 closing: the dialog after the fade second, the overlay back on under it.
Sequence Self::cutscene8_2() {
    const Shot shot(*this, 11);
    shot.show(true);
    shot.part(kFirstShot, true);
    co_await wait(3.0f);
    overlay(*this, true);
    co_await wait(1.0f);
    overlay(*this, false);
    level_complete_dailoug();
    co_await wait(2.0f);
    overlay(*this, true);
    shot.part(kFirstShot, false);
    shot.show(false);
}

// ---- Levels 7 to 12 ------------------------------------------------------------------------

Sequence Self::cutScene_level7() { return shortOpening(*this); }
Sequence Self::cutScene_level8() { return shortOpening(*this); }

// Level 9 opening: two shots, children 0 and 1 of root entry 8, which the scene keeps active.
Sequence Self::CutSceneLevel9() {
    const Shot shot(*this, 8);
    shot.part(kFirstShot, true);
    co_await wait(3.0f);
    overlay(*this, true);
    co_await wait(1.0f);
    shot.part(kFirstShot, false);
    overlay(*this, false);
    shot.part(kSecondShot, true);
    co_await wait(3.0f);
    overlay(*this, true);
    co_await wait(0.5f);
    shot.part(kSecondShot, false);
    handBackWalking(*this);
    overlay(*this, false);
}

// Level 9 closing, played where the police car stands; the car stays hidden under the dialog.
Sequence Self::CutSceneLevel9_1() {
    const Shot shot(*this, 9);
    overlay(*this, true);
    if (auto* body = playerCar ? playerCar->getComponent<engine::Rigidbody>() : nullptr) body->isKinematic = true;
    else engine::checked::logOnce(*this, "playerCar has no Rigidbody");
    ObjectRef mark;
    if (!cutscenePosition.empty()) mark = cutscenePosition[0];
    if (!mark) engine::checked::logOnce(*this, "cutscene has no cutscenePosition entry 0");
    if (mark && shot.root()) {
        shot.root()->setPosition(mark->position());
        shot.root()->setRotation(mark->rotation());
    }
    co_await wait(0.5f);
    setActive(*this, playerCar.get(), false, "playerCar");
    if (mark) setActive(*this, mark->parent(), false, "parent of cutscenePosition entry 0");
    shot.part(kFirstShot, true);
    co_await wait(2.5f);
    overlay(*this, false);
    co_await wait(2.0f);
    overlay(*this, true);
    co_await wait(0.5f);
    shot.part(kFirstShot, false);
    level_complete_dailoug();
}

Sequence Self::cutscene11_1() { return drivingOpening(*this, 18, 9.0f); }
Sequence Self::cutscene12_1() { return drivingOpening(*this, 20, 2.5f); }
Sequence Self::cutscene11_2() { return closingShot(*this, 19); }
Sequence Self::cutscene12_2() { return closingShot(*this, 21); }

}  // namespace game
