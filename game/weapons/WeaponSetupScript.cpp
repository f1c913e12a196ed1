#include "game/weapons/WeaponSetupScript.h"

#include "engine/core/Checked.h"
#include "game/weapons/MiniGunScript.h"

namespace game {

namespace {
constexpr float kRise = 0.1f;
constexpr float kSink = 0.15f;  // down moves further per frame than up
constexpr float kSideways = 0.15f;
constexpr float kPlaneZ = -3.292135f;  // the rig's world depth whenever it moves
}  // namespace

void WeaponSetupScript::describe(engine::Describe<WeaponSetupScript>& d) {
    ENGINE_FIELD(d, miniGuns);
    ENGINE_FIELD(d, up);
    ENGINE_FIELD(d, down);
    ENGINE_FIELD(d, left);
    ENGINE_FIELD(d, right);
    ENGINE_METHOD(d, FireButtonState);
    ENGINE_METHOD(d, UpKeyDown);
    ENGINE_METHOD(d, DownKeyDown);
    ENGINE_METHOD(d, LeftKeyDown);
    ENGINE_METHOD(d, RightKeyDown);
    ENGINE_METHOD(d, UpKeyUp);
    ENGINE_METHOD(d, DownKeyUp);
    ENGINE_METHOD(d, LeftKeyUp);
    ENGINE_METHOD(d, RightKeyUp);
}

void WeaponSetupScript::start() { up = down = left = right = false; }

void WeaponSetupScript::FireButtonState(bool held) {
    for (const auto& gun : miniGuns) {
        if (gun) gun->fireButton_State(held);
        else engine::checked::logOnce(*this, "an empty turret entry on '" + gameObject().name + "'");
    }
}

// Per frame, not scaled by frame time. Up wins over down and left over right; each move
// reads the position anew and puts the rig back on its plane.
void WeaponSetupScript::update() {
    engine::GameObject& rig = gameObject();
    if (up || down) {
        const glm::vec3 p = rig.position();
        rig.setPosition({p.x, up ? p.y + kRise : p.y - kSink, kPlaneZ});
    }
    if (left || right) {
        const glm::vec3 p = rig.position();
        rig.setPosition({left ? p.x + kSideways : p.x - kSideways, p.y, kPlaneZ});
    }
}

void WeaponSetupScript::UpKeyDown() { up = true; }
void WeaponSetupScript::DownKeyDown() { down = true; }
void WeaponSetupScript::LeftKeyDown() { left = true; }
void WeaponSetupScript::RightKeyDown() { right = true; }
void WeaponSetupScript::UpKeyUp() { up = false; }
void WeaponSetupScript::DownKeyUp() { down = false; }
void WeaponSetupScript::LeftKeyUp() { left = false; }
void WeaponSetupScript::RightKeyUp() { right = false; }

}  // namespace game
