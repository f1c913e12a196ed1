/*
 * Turns presses on one on-screen control into a held flag and passes that flag on once per frame.
 * start() hooks two entries to the pointer trigger on the same object, the delegates they call set
 * or clear `down`, and update() sends its current value to the rig, pressed or not, so a release
 * reaches the rig by the same path as a press.
 */
#include "game/weapons/fire_control_script.h"

#include "engine/core/Checked.h"
#include "engine/ui/EventTrigger.h"
#include "game/weapons/WeaponSetupScript.h"

namespace game {

void fire_control_script::describe(engine::Describe<fire_control_script>& d) {
    ENGINE_FIELD(d, gun_object);
    ENGINE_FIELD(d, down);
    ENGINE_METHOD(d, OnPointerDownDelegate);
    ENGINE_METHOD(d, OnPointerUpDelegate);
}

void fire_control_script::start() {
    auto* trigger = gameObject().getComponent<engine::EventTrigger>();
    if (!trigger) {
        engine::checked::log(*this, "no event trigger on '" + gameObject().name + "'");
        return;
    }
    // The trigger lives on this object, yet a weak handle keeps the entries harmless should
    // this behaviour go first.
    engine::Ref<fire_control_script> self(this);
    trigger->addEntry(engine::EventTrigger::Type::PointerDown, [self](engine::PointerEvent&) {
        if (self) self->OnPointerDownDelegate();
    });
    trigger->addEntry(engine::EventTrigger::Type::PointerUp, [self](engine::PointerEvent&) {
        if (self) self->OnPointerUpDelegate();
    });
}

// Only stores a value, so a second call for the same press, from a scene binding as well as from
// the entry made in start(), changes nothing.
void fire_control_script::OnPointerDownDelegate() { down = true; }

void fire_control_script::OnPointerUpDelegate() { down = false; }

// The rig is looked up anew each frame; an unset gun_object and one without the component end in
// the same log call.
void fire_control_script::update() {
    auto* rig = gun_object ? gun_object->getComponent<WeaponSetupScript>() : nullptr;
    if (rig) rig->FireButtonState(down);
    else engine::checked::logOnce(*this, "gun_object of '" + gameObject().name + "' has no WeaponSetupScript");
}

}  // namespace game
