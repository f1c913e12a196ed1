// Adding a level: one row in the level list (game/mission/Levels.cpp) and one root in the
// content. The host counts the new level and the bot plays it to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bot/Autoplay.h"
#include "engine/tests/LogCapture.h"
#include "game/mission/Levels.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Kind = game::LevelAction::Kind;

json readJson(const fs::path& file) { return json::parse(std::ifstream(file)); }

// The object with `id` among `objects` and below them; null when none has it.
json* findId(json& objects, const std::string& id) {
    for (json& o : objects) {
        if (o.value("id", "") == id) return &o;
        if (o.contains("children"))
            if (json* found = findId(o["children"], id)) return found;
    }
    return nullptr;
}

// The shipped content with the fixture's root as the last level, and its briefing.
fs::path contentWithLevel(const fs::path& dir, const json& root, const std::string& briefing) {
    fs::remove_all(dir);
    fs::copy(PRECINCT_SOURCE_DIR "/content", dir, fs::copy_options::recursive);
    const fs::path file = dir / "scenes" / "gameplay.json";
    json scene = readJson(file);
    json* levels = findId(scene["objects"], "levels");
    json* controller = findId(scene["objects"], "gsh");
    if (!levels || !controller) throw std::runtime_error("the gameplay scene has no levels root or controller");
    (*levels)["children"].push_back(root);
    for (json& c : (*controller)["components"])
        if (c["type"] == "Gameplay_Script_Handler") c["objectiveText"].push_back(briefing);
    std::ofstream(file) << scene.dump();
    return dir;
}

// Keeps a level in the list for the test's length.
struct AddedLevel {
    explicit AddedLevel(game::Level level) { game::levels().push_back(std::move(level)); }
    ~AddedLevel() { game::levels().pop_back(); }
    AddedLevel(const AddedLevel&) = delete;
    AddedLevel& operator=(const AddedLevel&) = delete;
};

class NewLevelTest : public ::testing::Test, protected engine::test::QuietLog {};

TEST_F(NewLevelTest, AFourteenthLevelFromAFixtureIsCountedAndPlayedToItsEnd) {
    // At the briefing's OK the walker comes and the goal shows; reaching it completes the level.
    const AddedLevel added(game::Level{
        .briefing = {{.kind = Kind::LevelChild, .number = 3}, {.kind = Kind::WalkerIn, .seconds = 1.5f}},
        .steps = {{{.kind = Kind::Complete}}},
    });
    const fs::path dir = contentWithLevel(fs::temp_directory_path() / "precinct-new-level",
                                          readJson(PRECINCT_SOURCE_DIR "/game/tests/autoplay/fixtures/level14.json"),
                                          "Walk to the marker.");
    EXPECT_EQ(engine::Host::levelCount(PRECINCT_SOURCE_DIR "/content"), 13);
    EXPECT_EQ(engine::Host::levelCount(dir.string()), 14);

    bot::AutoplaySettings settings;
    settings.contentDir = dir.string();
    settings.secondsPerLevel = 60.0;
    const bot::LevelRun run = bot::playLevel(settings, 14);
    EXPECT_TRUE(run.completed) << bot::describe(run);
    fs::remove_all(dir);
}

}  // namespace
