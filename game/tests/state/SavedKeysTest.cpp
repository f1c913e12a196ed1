// The saved keys shared by every scene, and the rule that unlocks the next level.
#include <gtest/gtest.h>

#include "engine/core/Store.h"
#include "game/state/SavedKeys.h"

namespace game {
namespace {

TEST(SavedKeysTest, VehicleKeysUsePlainDecimalIndices) {
    EXPECT_EQ(keys::carBought(3), "Car3");
    EXPECT_EQ(keys::carBought(10), "Car10");
    EXPECT_EQ(keys::carColour(3), "Car3 Color");
}

TEST(SavedKeysTest, OnlyTheHighestUnlockedLevelUnlocksAnother) {
    struct Case {
        int selected;  // 0: not stored
        int unlocked;  // 0: not stored
        int expected;
    } cases[] = {
        {0, 0, 2},                           // empty store: level 1 against 1
        {1, 1, 2},    {4, 4, 5}, {2, 4, 4},  // replaying an earlier level
        {5, 7, 7},                           // unlocked beyond by rewarded videos
        {13, 13, 14},                        // no upper bound
    };
    for (const Case& c : cases) {
        engine::Store store(engine::makeMemoryBackend());
        if (c.selected) store.setInt(keys::selectedLevel, c.selected);
        if (c.unlocked) store.setInt(keys::unlockLevel, c.unlocked);
        unlockNextLevel(store);
        EXPECT_EQ(store.getInt(keys::unlockLevel), c.expected) << c.selected << " of " << c.unlocked;
    }
}

TEST(SavedKeysTest, CompletingTheSameLevelTwiceUnlocksOnce) {
    engine::Store store(engine::makeMemoryBackend());
    store.setInt(keys::selectedLevel, 3);
    store.setInt(keys::unlockLevel, 3);
    unlockNextLevel(store);
    unlockNextLevel(store);
    EXPECT_EQ(store.getInt(keys::unlockLevel), 4);
}

}  // namespace
}  // namespace game
