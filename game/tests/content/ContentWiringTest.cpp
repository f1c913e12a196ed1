// The shipped scenes' wiring, read from the loaded content: the garage's and the store's
// buttons call the handlers their behaviours are written for, and every object the minigun
// may take for an enemy can be shot down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/host/Host.h"
#include "engine/host/HostTesting.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "game/levelscripts/fireHandler.h"

namespace {

using engine::GameObject;

class ContentWiringTest : public ::testing::Test {
protected:
    void boot(int scene) {
        game::registerGameTypes();
        host = std::make_unique<engine::Host>();
        engine::HostSettings s;
        s.contentDir = std::string(PRECINCT_SOURCE_DIR) + "/content";
        s.startScene = scene;
        ASSERT_TRUE(host->boot(std::move(s))) << host->errors().front();
        host->frame();
    }
    // "Component.method(arg)" for each call of the button's click, on what it reaches.
    std::vector<std::string> clicks(const std::string& path) {
        GameObject* o = engine::HostTesting::world(*host).find(path);
        auto* button = o ? o->getComponent<engine::Button>() : nullptr;
        if (!button) return {"<no button at " + path + ">"};
        std::vector<std::string> calls;
        for (const engine::Binding& b : button->onClick) {
            if (b.kind != engine::Binding::Kind::Method) continue;
            std::string call = b.component + "." + b.member;
            if (const auto* text = std::get_if<std::string>(&b.arg)) call += "(" + *text + ")";
            const bool reached = b.target && !b.component.empty() && [&] {
                for (const auto& c : b.target->components())
                    if (c->type().name == b.component) return true;
                return false;
            }();
            calls.push_back(reached ? call : call + " <not on its target>");
        }
        return calls;
    }
    std::unique_ptr<engine::Host> host;
};

TEST_F(ContentWiringTest, GarageAndStoreButtonsReachTheirHandlers) {
    ASSERT_NO_FATAL_FAILURE(boot(1));
    using Calls = std::vector<std::string>;
    const struct {
        const char* path;
        Calls calls;
    } cases[] = {
        {"/MenuRoot/MainScreen/Garage", {"VehicleSelection_Handler.initializeData"}},
        {"/MenuRoot/Garage/Left", {"VehicleSelection_Handler.SelectionButtonEvent(Left)"}},
        {"/MenuRoot/Garage/Right", {"VehicleSelection_Handler.SelectionButtonEvent(Right)"}},
        {"/MenuRoot/Garage/Select", {"VehicleSelection_Handler.selectCurrentCar"}},
        {"/MenuRoot/Garage/Buy", {"VehicleSelection_Handler.unlockCar"}},
        {"/MenuRoot/Garage/Back", {"VehicleSelection_Handler.backVehicleSelection"}},
        {"/MenuRoot/Garage/NoCoins/OpenStore", {"VehicleSelection_Handler.openStore"}},
        {"/MenuRoot/Garage/NoCoins/NotNow", {"VehicleSelection_Handler.notOpenStore"}},
        {"/MenuRoot/Store/WatchVideo", {"MyStoreHandler.showRewardedAd"}},
    };
    for (const auto& c : cases) EXPECT_EQ(clicks(c.path), c.calls) << c.path;
}

// The minigun fires at whatever "Enemy" its aim line rests on and hits it through its
// fireHandler: an enemy without one could be fired at for ever.
TEST_F(ContentWiringTest, EveryEnemyCarriesAFireHandler) {
    ASSERT_NO_FATAL_FAILURE(boot(2));
    int enemies = 0;
    engine::HostTesting::world(*host).forEachObject([&](GameObject& o) {
        if (o.tag != "Enemy") return;
        ++enemies;
        EXPECT_NE(o.getComponent<game::fireHandler>(), nullptr) << o.path();
    });
    EXPECT_GT(enemies, 0);
}

}  // namespace
