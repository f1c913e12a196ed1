#include "game/mission/MissionCutscenes.h"

#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/media/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/ControlModes.h"
#include "game/mission/Levels.h"
#include "game/mission/MissionEvents.h"
#include "game/mission/MissionFades.h"

namespace game {

using engine::GameObject;
using engine::Sequence;
using engine::WaitSeconds;
using Self = MissionCutscenes;

namespace {

// A cutscene root's children are its shots: the one that plays, then an optional second.
constexpr size_t kFirstShot = 0;
constexpr size_t kSecondShot = 1;
// The walking player's apron, the last of its parts (shown from level 6's breakfast on).
constexpr size_t kApron = 8;

}  // namespace

// A scene may lack what a cutscene switches: the switch is skipped and the missing object
// named once in the log, so the cutscene still hands play back.
void Self::setActive(GameObject* object, bool active, const std::string& what) const {
    if (!engine::checked::setActive(object, active)) engine::checked::logOnce(owner_, "cutscene has no " + what);
}

void Self::overlay(bool on) { fades_.overlay(on); }

GameObject* Self::root(size_t index) const {
    const auto* entry = engine::checked::at(owner_, f_.Cutscene_level_1, int64_t(index), "Cutscene_level_1");
    return entry ? entry->get() : nullptr;
}

// An entry of Cutscene_level_1 and its playing parts (its children), held weakly across
// the waits.
class Self::Shot {
public:
    Shot(const Self& c, size_t entry)
        : c_(c), root_(c.root(entry)), name_("Cutscene_level_1 entry " + std::to_string(entry)) {
        // root() has logged an entry past the end; an empty entry is logged here.
        if (!root_ && entry < c.f_.Cutscene_level_1.size()) engine::checked::logOnce(c.owner_, name_ + " is empty");
    }
    GameObject* root() const { return root_.get(); }
    void show(bool on) const { engine::checked::setActive(root_, on); }
    void part(size_t child, bool on) const {
        if (root_) c_.setActive(root_->child(child), on, name_ + " child " + std::to_string(child));
    }

private:
    const Self& c_;
    MissionFields::ObjectRef root_;
    std::string name_;
};

// Play goes back to a walker: the player model, the walking controls, the camera.
void Self::walkOn(const MissionFields::ObjectRef& player, const char* playerName,
                  const MissionFields::ObjectRef& camera, const char* cameraName) {
    setActive(player.get(), true, playerName);
    controls_.walking();
    setActive(camera.get(), true, cameraName);
}

void Self::handBackWalking() {
    walkOn(f_.thirdPersonPlayer, "thirdPersonPlayer", f_.thirdPersonPlayerCam, "thirdPersonPlayerCam");
}

// Only the control sets, the car and the music: for the levels that start in the car, the
// level start has already seated the player and aimed the follow camera.
void Self::handBackDriving() {
    setActive(f_.vehicleControls.get(), true, "vehicleControls");
    setActive(f_.playerCar.get(), true, "playerCar");
    setActive(f_.thirdPersonControl.get(), false, "thirdPersonControl");
    hooks_.music();
}

// Shot, one second of overlay, one second of clear screen, hand-back.
Sequence Self::commonShape(size_t entry, float shotSeconds, HandBack handBack) {
    const Shot shot(*this, entry);
    shot.show(true);
    shot.part(kFirstShot, true);
    co_await WaitSeconds{shotSeconds};
    overlay(true);
    co_await WaitSeconds{1.0f};
    overlay(false);
    if (handBack == HandBack::DelayedComplete) {
        events_.levelCompleteLater();
        overlay(true);
    }
    shot.part(kFirstShot, false);
    co_await WaitSeconds{1.0f};
    switch (handBack) {
        case HandBack::Walking:
            shot.show(false);
            handBackWalking();
            break;
        case HandBack::ClearThenWalking:
            overlay(false);
            handBackWalking();
            shot.show(false);
            break;
        case HandBack::Complete:
            events_.levelComplete();
            shot.show(false);
            break;
        case HandBack::DelayedComplete: shot.show(false); break;
    }
}

// The openings of levels 7 and 8: a blink of the overlay, then the walker.
Sequence Self::shortOpening() {
    co_await WaitSeconds{0.5f};
    overlay(true);
    co_await WaitSeconds{1.0f};
    overlay(false);
    handBackWalking();
}

// The openings of levels 11 and 12, which start in the car.
Sequence Self::drivingOpening(size_t entry, float shotSeconds) {
    const Shot shot(*this, entry);
    shot.show(true);
    co_await WaitSeconds{shotSeconds};
    overlay(true);
    hooks_.radio();
    co_await WaitSeconds{1.0f};
    overlay(false);
    shot.show(false);
    handBackDriving();
}

// The closings of levels 11 and 12.
Sequence Self::closingShot(size_t entry) {
    const Shot shot(*this, entry);
    overlay(true);
    co_await WaitSeconds{0.9f};
    overlay(false);
    shot.show(true);
    co_await WaitSeconds{3.0f};
    shot.show(false);
    events_.levelComplete();
}

// ---- The common shape ----------------------------------------------------------------------

Sequence Self::cutscene_3() { return commonShape(2, 3.0f, HandBack::ClearThenWalking); }
Sequence Self::cutscene_4() { return commonShape(3, 5.0f, HandBack::Complete); }
Sequence Self::cutscene_5() { return commonShape(4, 8.0f, HandBack::Walking); }
Sequence Self::cutscene_7() { return commonShape(6, 5.0f, HandBack::Walking); }
Sequence Self::cutscene_8() { return commonShape(7, 4.0f, HandBack::DelayedComplete); }
Sequence Self::cutscene_9() { return commonShape(8, 12.0f, HandBack::Walking); }
Sequence Self::cutscene_10() { return commonShape(9, 6.0f, HandBack::DelayedComplete); }

// ---- Short cutscenes without the fade second -----------------------------------------------

Sequence Self::cutscene_1() {
    const Shot shot(*this, 0);
    shot.show(true);
    shot.part(kFirstShot, true);
    co_await WaitSeconds{1.5f};
    fades_.start(owner_);
    walkOn(f_.thirdPersonPlayer2, "thirdPersonPlayer2", f_.thirdPersonPlayer2Cam, "thirdPersonPlayer2Cam");
    shot.show(false);
}

// The scene has shown root entry 1 already.
Sequence Self::cutscene_2() {
    const Shot shot(*this, 1);
    co_await WaitSeconds{1.5f};
    overlay(true);
    overlay(false);
    handBackWalking();
    shot.show(false);
}

// The second model walks on, seen through the first player's camera.
Sequence Self::cutscene9_1() {
    const Shot shot(*this, 12);
    shot.show(true);
    shot.part(kFirstShot, true);
    co_await WaitSeconds{2.0f};
    overlay(true);
    co_await WaitSeconds{1.0f};
    overlay(false);
    shot.show(false);
    walkOn(f_.thirdPersonPlayer2, "thirdPersonPlayer2", f_.thirdPersonPlayerCam, "thirdPersonPlayerCam");
}

// ---- Levels 4 to 6 -------------------------------------------------------------------------

// Level 4 opening: the city and the mini-map come up with the walker.
Sequence Self::cutscene10_1() {
    const Shot shot(*this, 13);
    shot.show(true);
    shot.part(kFirstShot, true);
    co_await WaitSeconds{1.6f};
    overlay(true);
    co_await WaitSeconds{1.0f};
    overlay(false);
    co_await WaitSeconds{2.0f};
    setActive(f_.CityMap.get(), true, "CityMap");
    shot.show(false);
    handBackWalking();
    auto* miniMapCamera = f_.miniMap ? f_.miniMap->getComponent<engine::Camera>() : nullptr;
    if (miniMapCamera) miniMapCamera->depth = 1.0f;
    else engine::checked::logOnce(owner_, "miniMap has no Camera");
    hooks_.music();
}

// Level 4 closing: the shot stays up and the overlay ends on, under the dialog 3 s later.
Sequence Self::cutscene10_2() {
    const Shot shot(*this, 14);
    overlay(true);
    co_await WaitSeconds{1.0f};
    overlay(false);
    shot.show(true);
    shot.part(kFirstShot, true);
    co_await WaitSeconds{1.5f};
    overlay(true);
    co_await WaitSeconds{1.0f};
    overlay(false);
    co_await WaitSeconds{2.0f};
    overlay(true);
    events_.levelCompleteLater();
}

// Level 5 opening; the root's child 0 goes with the root.
Sequence Self::cutscene_GangsterCarStart() {
    const Shot shot(*this, 16);
    shot.show(true);
    co_await WaitSeconds{8.0f};
    overlay(true);
    shot.show(false);
    co_await WaitSeconds{1.0f};
    handBackWalking();
    overlay(false);
}

// The gangster car's breakdown, run on the gangster vehicle: as the level's row says, the
// level ends on it (5) or goes on with its task chain (8).
Sequence Self::cutscene_GangsterCarBroken() {
    const Level* level = levelRow(events_.levelNumber());
    switch (level ? level->gangsterBroken : GangsterBroken::Nothing) {
        case GangsterBroken::TaskDone: events_.taskDone(); break;
        case GangsterBroken::EndingShot: {
            const Shot shot(*this, 17);
            shot.show(true);
            co_await WaitSeconds{5.0f};
            events_.levelComplete();
            break;
        }
        case GangsterBroken::Nothing: break;
    }
}

// Level 6 opening; the walker comes back with child 8 shown and objective 6 open.
Sequence Self::cutscene8_1() {
    const Shot shot(*this, 10);
    shot.show(true);
    shot.part(kFirstShot, true);
    co_await WaitSeconds{8.0f};
    engine::log("coming");
    overlay(true);
    co_await WaitSeconds{1.0f};
    overlay(false);
    shot.part(kFirstShot, false);
    shot.show(false);
    hooks_.music();
    setActive(f_.thirdPersonPlayer.get(), true, "thirdPersonPlayer");
    setActive(f_.thirdPersonPlayer ? f_.thirdPersonPlayer->child(kApron) : nullptr, true, "thirdPersonPlayer's apron");
    controls_.walking();
    setActive(f_.thirdPersonPlayerCam.get(), true, "thirdPersonPlayerCam");
    events_.objective(6);
}

// Level 6 closing: the dialog after the fade second, the overlay back on under it.
Sequence Self::cutscene8_2() {
    const Shot shot(*this, 11);
    shot.show(true);
    shot.part(kFirstShot, true);
    co_await WaitSeconds{3.0f};
    overlay(true);
    co_await WaitSeconds{1.0f};
    overlay(false);
    events_.levelComplete();
    co_await WaitSeconds{2.0f};
    overlay(true);
    shot.part(kFirstShot, false);
    shot.show(false);
}

// ---- Levels 7 to 12 ------------------------------------------------------------------------

Sequence Self::cutScene_level7() { return shortOpening(); }
Sequence Self::cutScene_level8() { return shortOpening(); }

// Level 9 opening: two shots, children 0 and 1 of root entry 8, which the scene keeps active.
Sequence Self::CutSceneLevel9() {
    const Shot shot(*this, 8);
    shot.part(kFirstShot, true);
    co_await WaitSeconds{3.0f};
    overlay(true);
    co_await WaitSeconds{1.0f};
    shot.part(kFirstShot, false);
    overlay(false);
    shot.part(kSecondShot, true);
    co_await WaitSeconds{3.0f};
    overlay(true);
    co_await WaitSeconds{0.5f};
    shot.part(kSecondShot, false);
    handBackWalking();
    overlay(false);
}

// Level 9 closing, played where the police car stands; the car stays hidden under the dialog.
Sequence Self::CutSceneLevel9_1() {
    const Shot shot(*this, 9);
    overlay(true);
    if (auto* body = f_.playerCar ? f_.playerCar->getComponent<engine::Rigidbody>() : nullptr) body->isKinematic = true;
    else engine::checked::logOnce(owner_, "playerCar has no Rigidbody");
    MissionFields::ObjectRef mark;
    if (!f_.cutscenePosition.empty()) mark = f_.cutscenePosition[0];
    if (!mark) engine::checked::logOnce(owner_, "cutscene has no cutscenePosition entry 0");
    if (mark && shot.root()) {
        shot.root()->setPosition(mark->position());
        shot.root()->setRotation(mark->rotation());
    }
    co_await WaitSeconds{0.5f};
    setActive(f_.playerCar.get(), false, "playerCar");
    if (mark) setActive(mark->parent(), false, "parent of cutscenePosition entry 0");
    shot.part(kFirstShot, true);
    co_await WaitSeconds{2.5f};
    overlay(false);
    co_await WaitSeconds{2.0f};
    overlay(true);
    co_await WaitSeconds{0.5f};
    shot.part(kFirstShot, false);
    events_.levelComplete();
}

Sequence Self::cutscene11_1() { return drivingOpening(18, 9.0f); }
Sequence Self::cutscene12_1() { return drivingOpening(20, 2.5f); }
Sequence Self::cutscene11_2() { return closingShot(19); }
Sequence Self::cutscene12_2() { return closingShot(21); }

}  // namespace game
