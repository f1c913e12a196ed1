/*
 * Builds a turret ready to fire and gives tests the means to run it and read its state. The
 * constructor makes the first turret, and addTurret wires further ones to the same two templates.
 * A test then places boxes or enemies on the aim line, advances time with step or hold, and checks
 * effects, cross-hairs, object counts or log lines. At least one frame must pass before the effect
 * checks, because the turret looks up its tracer's particle system on its first frame.
 */
#pragma once
// A minigun turret on its own small world: the turret faces +z with its aim line from a
// muzzle mark 1 ahead to child 0, 20 ahead; barrels with a muzzle-flash mesh, the tracer,
// both cross-hairs, two shell spawn marks and the shell and hit-effect templates. Log lines
// are kept without their time prefix.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/media/Audio.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tests/LogCapture.h"
#include "game/levelscripts/fireHandler.h"
#include "game/weapons/MiniGunScript.h"
#include "game/weapons/ShellRemover_Handler.h"

namespace game::test {

// ShellRemover_Handler pushes the shell through its Rigidbody and only logs when there is none.
// Gravity is off so that no fall mixes with that push.
inline nlohmann::json shellTemplate() {
    return {{"id", "shell"},
            {"name", "Shell"},
            {"components", {{{"type", "Rigidbody"}, {"useGravity", false}}, {{"type", "ShellRemover_Handler"}}}}};
}

// The log capture is a base class, so it is set up before the world and outlives it.
struct TurretRig : engine::test::LogCapture {
    engine::World world;
    engine::Template shell{"shell", shellTemplate()};
    engine::Template hitEffect{"effect", {{"id", "effect"}, {"name", "HitEffect"}}};

    explicit TurretRig(const std::string& name = "Turret", glm::vec3 at = glm::vec3(0.0f)) {
        // Called for its effect alone, as the result is dropped: the shell template names this
        // component only by a string.
        engine::typeOf<ShellRemover_Handler>();
        gun = addTurret(name, at);
    }
    // Turrets point at this object's own templates, and `gun` points into its world, so a copy
    // would refer back to the original.
    TurretRig(const TurretRig&) = delete;
    TurretRig& operator=(const TurretRig&) = delete;

    MiniGunScript* gun = nullptr;

    // `at` is relative to `parent`, and a world position when there is none. The world owns the
    // object.
    engine::GameObject* make(const std::string& name, glm::vec3 at, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = world.createObject(name, parent);
        o->setLocalPosition(at);
        return o;
    }

    // Only the aim end is a child of the turret; the other parts stand alone at positions worked
    // out from `at`. Moving the turret later leaves its muzzle and shell marks behind.
    MiniGunScript* addTurret(const std::string& name, glm::vec3 at) {
        engine::GameObject* turret = make(name, at);
        // Must stay the turret's first child, since the aim line ends at child 0. For a turret at
        // the origin the line runs from z = 1 to z = 20.
        make("AimEnd", {0.0f, 0.0f, 20.0f}, turret);
        auto* sound = turret->addComponent<engine::AudioSource>();
        sound->playOnAwake = false;
        sound->clip = {"minigun"};
        engine::GameObject* barrels = make(name + "Barrels", at);
        // Must be the barrels' first child, where the turret looks for the flash. It starts off,
        // like the sound and tracer, so a later "on" comes from firing.
        make("Flash", glm::vec3(0.0f), barrels)->addComponent<engine::MeshRenderer>()->setEnabled(false);
        engine::GameObject* tracer = make(name + "Tracer", at);
        tracer->addComponent<engine::ParticleSystem>()->emitting = false;

        auto* g = turret->addComponent<MiniGunScript>();
        g->miniGun_FrontSideRotator = barrels;
        g->bulletTracer = tracer;
        g->startPosition = make(name + "Muzzle", at + glm::vec3(0.0f, 0.0f, 1.0f));
        g->greenCrossHair = make(name + "Green", glm::vec3(0.0f));
        g->redCrossHair = make(name + "Red", glm::vec3(0.0f));
        g->redCrossHair->setActive(false);
        g->emptyShellSpawn_location = make(name + "ShellSpawn1", at + glm::vec3(1.0f, 0.0f, 0.0f));
        g->emptyShellSpawn_locationForGun2 = make(name + "ShellSpawn2", at + glm::vec3(-1.0f, 0.0f, 0.0f));
        // The quarter turn points this mark's forward along +x instead of +z, so a shell's
        // direction, not just its place, tells which mark it came from.
        g->emptyShellSpawn_locationForGun2->setLocalRotation(
            glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        g->gunOne = true;
        g->emptyshells = &shell;
        g->fireParticle = &hitEffect;
        g->robotObject = make(name + "Robot", at);
        // Range of both the auto-aim search and its sight ray.
        g->radius = 20.0f;
        return g;
    }

    // A box on the aim line, `ahead` in front of the origin.
    engine::GameObject* box(const std::string& name, const std::string& tag, float ahead = 10.0f) {
        // `ahead` should lie between 1 and 20 to be on the first turret's line. No layer is set
        // here; auto-aim finds only layer 13 by default (8192 = 1 << 13), so a test for it must
        // set the layer.
        engine::GameObject* o = make(name, {0.0f, 0.0f, ahead});
        o->tag = tag;
        o->addComponent<engine::BoxCollider>()->size = glm::vec3(2.0f);
        return o;
    }
    // An "Enemy" with a full fire bar.
    fireHandler* enemy(float ahead = 10.0f) {
        engine::GameObject* o = box("Gangster", "Enemy", ahead);
        auto* bar = o->addComponent<fireHandler>();
        bar->Greenbar = make("FireBar", glm::vec3(0.0f), make("FireFrame", glm::vec3(0.0f)));
        return bar;
    }

    void step(int frames = 1) {
        // At 1/60 s a frame, the 0.1 s between shells is about six frames.
        for (int i = 0; i < frames; ++i) world.frame(1.0 / 60.0);
    }
    // Frames with the fire control held, as the fire button renews it before each step.
    void hold(int frames, MiniGunScript* g = nullptr) {
        // The request is set anew for each frame because a firing turret clears it; set once, it
        // would give one firing frame unless an enemy is on the line.
        for (int i = 0; i < frames; ++i) {
            (g ? g : gun)->fireButton_State(true);
            step();
        }
    }
    // Matches the exact name and leaves out objects already destroyed.
    int count(const std::string& name) const {
        int n = 0;
        world.forEachObject([&](engine::GameObject& o) { n += o.name == name && !o.destroyed(); });
        return n;
    }

    // True only when tracer, sound and muzzle flash are all on. Being false is not the same as
    // effectsOff: with a mixture, both are false.
    bool effectsOn(const MiniGunScript& g) const {
        return g.pst->isEmitting() && g.gameObject().getComponent<engine::AudioSource>()->isPlaying() &&
               g.miniGun_FrontSideRotator->child(0)->getComponent<engine::MeshRenderer>()->enabled();
    }
    bool effectsOff(const MiniGunScript& g) const {
        return !g.pst->isEmitting() && !g.gameObject().getComponent<engine::AudioSource>()->isPlaying() &&
               !g.miniGun_FrontSideRotator->child(0)->getComponent<engine::MeshRenderer>()->enabled();
    }
    // Needs one cross-hair shown and the other hidden, so with both or neither showing, red and
    // green are both false.
    bool red(const MiniGunScript& g) const { return g.redCrossHair->activeSelf() && !g.greenCrossHair->activeSelf(); }
    bool green(const MiniGunScript& g) const { return !g.redCrossHair->activeSelf() && g.greenCrossHair->activeSelf(); }
};

}  // namespace game::test
