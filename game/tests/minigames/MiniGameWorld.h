#pragma once
// A bare world for the mini-games and props that need no mission controller: objects are
// made inside one build, so every field is set before anything wakes; the log is kept
// without its time prefix; game time runs at the fixed step of 1/60 s.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/media/Audio.h"
#include "engine/tests/LogCapture.h"

namespace game::test {

class MiniGameWorld : public engine::test::LogCapture {
public:
    static constexpr double kStep = 1.0 / 60.0;

    explicit MiniGameWorld(uint64_t seed = 1) : world(nullptr, seed) { world.beginBuild(); }
    MiniGameWorld(const MiniGameWorld&) = delete;
    MiniGameWorld& operator=(const MiniGameWorld&) = delete;

    engine::World world;

    engine::GameObject* make(const std::string& name, engine::GameObject* parent = nullptr, bool active = true) {
        engine::GameObject* o = world.createObject(name, parent);
        o->setActive(active);
        return o;
    }
    // A quiet sound source with a clip, so that playing it shows.
    engine::AudioSource* sound(engine::GameObject& object, const std::string& clip) {
        auto* s = object.addComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->clip = {clip};
        return s;
    }
    // Ends the build: everything made so far wakes.
    void wake() { world.endBuild(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.frame(kStep);
    }
    void advance(double seconds) { step(int(std::lround(seconds / kStep))); }
};

}  // namespace game::test
