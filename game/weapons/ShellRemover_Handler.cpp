#include "game/weapons/ShellRemover_Handler.h"

#include "engine/core/Checked.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TemplatePool.h"

namespace game {

namespace {
constexpr int32_t kForceFrom = 40;
constexpr int32_t kForceTo = 70;  // excluded
constexpr float kLife = 0.5f;
}  // namespace

void ShellRemover_Handler::describe(engine::Describe<ShellRemover_Handler>& d) {
    ENGINE_METHOD(d, delayed_ObjectPool_Destroyer);
}

// Each time the shell comes out: the minigun takes its shells from the pool again and again.
void ShellRemover_Handler::onEnable() {
    if (auto* body = gameObject().getComponent<engine::Rigidbody>()) {
        // A force through the next physics step, not an impulse.
        const float force = float(world().random().range(kForceFrom, kForceTo));
        body->addForce(gameObject().forward() * force);
    } else {
        engine::checked::logOnce(*this, "shell '" + gameObject().name + "' has no rigid body");
    }
    startSequence("delayed_ObjectPool_Destroyer", delayed_ObjectPool_Destroyer());
}

engine::Sequence ShellRemover_Handler::delayed_ObjectPool_Destroyer() {
    co_await wait(kLife);
    world().system<engine::TemplatePool>().putBack(&gameObject());
}

}  // namespace game
