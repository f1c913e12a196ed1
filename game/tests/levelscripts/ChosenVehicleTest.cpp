// The garage's choice in the levels: the shipped gameplay scene boots with saved settings and
// the police car takes the chosen vehicle's model, paint and handling, or vehicle 0's.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/actors/VehicleController.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/host/HostTesting.h"
#include "engine/media/Renderers.h"
#include "engine/tests/LogCapture.h"
#include "game/GameTypes.h"
#include "game/state/Scenes.h"

namespace {

using game::kGameplayScene;

// Starts a complete host on the real content with a memory store filled from a map, runs one frame
// and copies what the police car ended up with into plain values. The copy is needed because the
// host, and the world with it, is destroyed when bootWith() returns. Every case boots its own host
// and store, so no saved value carries over to the next.
struct Drawn {
    std::string model;
    glm::vec4 colour;
    float maxSpeed;
};

Drawn bootWith(const std::map<std::string, int>& saved) {
    game::registerGameTypes();
    engine::Host host;
    engine::HostSettings s;
    s.contentDir = std::string(PRECINCT_SOURCE_DIR) + "/content";
    s.startScene = kGameplayScene;
    // Captures the map by value, so the callback does not depend on the caller's reference, and
    // fills the store before handing it over.
    s.openStore = [saved] {
        auto store = std::make_unique<engine::Store>(engine::makeMemoryBackend());
        for (const auto& [key, value] : saved) store->setInt(key, value);
        return store;
    };
    {
        const engine::test::QuietLog quiet;
        EXPECT_TRUE(host.boot(std::move(s)));
        host.frame();
    }
    engine::GameObject* car = engine::HostTesting::world(host).find("PoliceCar");
    engine::GameObject* body = engine::HostTesting::world(host).find("/PoliceCar/Body");
    // Returns a model name that matches no case, so a missing car fails the comparison instead of
    // dereferencing null.
    if (!car || !body) return {"<no police car>", {}, 0};
    auto* mesh = body->getComponent<engine::MeshRenderer>();
    return {mesh->model, mesh->colour, car->getComponent<engine::VehicleController>()->maxSpeedKmh};
}

TEST(ChosenVehicleTest, DrivesTheOwnedChoiceInItsPaintAndVehicleZeroOtherwise) {
    const glm::vec4 white{0xf4 / 255.0f, 0xf4 / 255.0f, 0xf4 / 255.0f, 1.0f};
    // Channels are bytes scaled to 0..1: 0xd4 is 212, and 212 / 255 is about 0.831.
    const glm::vec4 gold{0xd4 / 255.0f, 0xa0 / 255.0f, 0x17 / 255.0f, 1.0f};
    struct Case {
        const char* what;
        std::map<std::string, int> saved;
        const char* model;
        float maxSpeed;
        glm::vec4 colour;
        // False where the row leaves the colour empty, so vehicle 5 is judged on model and speed
        // alone.
        bool checkColour;
    } cases[] = {
        {"nothing saved", {}, "car_police", 130.0f, white, true},
        {"vehicle 5, owned", {{"selectedCar", 5}, {"Car5", 1}}, "car_pursuit", 170.0f, {}, false},
        {"vehicle 5, not owned", {{"selectedCar", 5}}, "car_police", 130.0f, white, true},
        {"no such vehicle", {{"selectedCar", 42}, {"Car42", 1}}, "car_police", 130.0f, white, true},
        {"a negative choice", {{"selectedCar", -1}}, "car_police", 130.0f, white, true},
        {"vehicle 0 in gold", {{"Car0 Paint", 4}}, "car_police", 130.0f, gold, true},
        {"an unknown paint", {{"Car0 Paint", 17}}, "car_police", 130.0f, white, true},
    };
    for (const Case& c : cases) {
        const Drawn d = bootWith(c.saved);
        EXPECT_EQ(d.model, c.model) << c.what;
        EXPECT_FLOAT_EQ(d.maxSpeed, c.maxSpeed) << c.what;
        if (c.checkColour) {
            // One byte step is 1 / 255, about 0.0039, so this tolerance absorbs rounding but still
            // catches a channel that is off by one.
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(d.colour[i], c.colour[i], 1e-3f) << c.what;
        }
    }
}

}  // namespace
