/*
 * Polls named probes over the controller's scene once per fixed step and turns the differences
 * between two frames into text. runCase ties the parts together: it stages the level, applies the
 * case's setup, builds the timeline and runs the actions. The run takes its baseline when it
 * starts, so whatever staging and setup did is not reported. The probes and actions work through
 * references into the stage, which therefore has to outlive the timeline.
 */
#include "game/tests/cutscenes/CutsceneTimeline.h"

#include <cmath>
#include <cstdio>

#include "engine/media/Animator.h"
#include "engine/media/Audio.h"
#include "engine/media/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/mission/MissionTesting.h"
#include "game/state/SoundManager_Script.h"

namespace game {

namespace {

// Reads the object's own switch, not its parents': when a root goes off, its children's flags stay
// as they are. Cutscene1 shows this with -cut0 and no -cut0/0. A null object reads as off.
bool on(const engine::GameObject* o) { return o && o->activeSelf(); }

// A missing source and a stopped one both give the empty string, which is why music ending appears
// as "music=" with nothing after it.
std::string playing(const engine::AudioSource* source) {
    return source && source->isPlaying() ? source->clip.name : std::string();
}

// StagedLevel looks the host up by this object name as soon as the fixture is built, so the object
// has to be added through the fixture's own options.
GameplayFixture::Options withHost(int level) {
    GameplayFixture::Options options;
    options.level = level;
    options.extend = [](engine::World& world) { world.createObject("CutsceneHost")->addComponent<CutsceneHost>(); };
    return options;
}

}  // namespace

// The order of registration is the order of names within a line. Moving a probe, or adding one in
// the middle, can change the strings the cases expect.
CutsceneTimeline::CutsceneTimeline(Stage& stage) : stage_(stage) {
    Gameplay_Script_Handler& c = stage.c;
    flag("fade", [&c] { return on(fieldsOf(c).fadeToBlack.get()); });
    // The animator's flag outlives the overlay being switched off and clears when the overlay is
    // shown again. In Level3ThirdReport the fade goes off at 4.00 without a -fadeBool, which comes
    // with the +fade at 8.00.
    flag("fadeBool",
         [&c] { return fieldsOf(c).fadeToBlack->getComponent<engine::Animator>()->getBool("fadeToBlack"); });
    for (size_t i = 0; i < fieldsOf(c).Cutscene_level_1.size(); ++i) {
        // The root is captured once, unlike the other objects, which are looked up through the
        // controller on each read. Changes to the list after construction are not followed.
        engine::GameObject* root = fieldsOf(c).Cutscene_level_1[i].get();
        const std::string name = "cut" + std::to_string(i);
        flag(name, [root] { return on(root); });
        for (size_t child = 0; child < 2; ++child)
            flag(name + "/" + std::to_string(child), [root, child] { return on(root->child(child)); });
    }
    flag("walker", [&c] { return on(fieldsOf(c).thirdPersonPlayer.get()); });
    flag("walker/8", [&c] { return on(fieldsOf(c).thirdPersonPlayer->child(8)); });
    flag("cam", [&c] { return on(fieldsOf(c).thirdPersonPlayerCam.get()); });
    flag("walker2", [&c] { return on(fieldsOf(c).thirdPersonPlayer2.get()); });
    flag("cam2", [&c] { return on(fieldsOf(c).thirdPersonPlayer2Cam.get()); });
    flag("walkSet", [&c] { return on(fieldsOf(c).thirdPersonControl.get()); });
    flag("driveSet", [&c] { return on(fieldsOf(c).vehicleControls.get()); });
    flag("stopped", [&c] { return fieldsOf(c).joystick->stopMovement; });
    flag("car", [&c] { return on(fieldsOf(c).playerCar.get()); });
    flag("carKinematic", [&c] { return fieldsOf(c).playerCar->getComponent<engine::Rigidbody>()->isKinematic; });
    flag("marks", [&c] { return on(fieldsOf(c).cutscenePosition[0]->parent()); });
    // Compared as rounded text, so a small drift adds no line: a yaw moving from 89.7 to 90.2
    // reads 90 both times. Entry 9 has to exist even in cases that never play it.
    value("cut9At", [&c] {
        const engine::GameObject* root = fieldsOf(c).Cutscene_level_1[9].get();
        const glm::vec3 p = root->position();
        char text[64];
        std::snprintf(text, sizeof text, "%g,%g,%g yaw %.0f", double(p.x), double(p.y), double(p.z),
                      double(root->eulerAngles().y));
        return std::string(text);
    });
    flag("city", [&c] { return on(fieldsOf(c).CityMap.get()); });
    value("miniMapDepth", [&c] {
        char text[16];
        std::snprintf(text, sizeof text, "%g", double(fieldsOf(c).miniMap->getComponent<engine::Camera>()->depth));
        return std::string(text);
    });
    flag("hud", [&c] { return on(fieldsOf(c).gp_1.get()); });
    flag("timer", [&c] { return on(fieldsOf(c).timerBg.get()); });
    // A closed dialog reads as empty whatever text it holds, so opening it reports the text and
    // closing it reports "objective=".
    value("objective", [&stage] {
        const auto& dialog = fieldsOf(stage.c).secObjective_dailoug;
        return on(dialog.get()) ? stage.g.dialogText(*dialog) : std::string();
    });
    flag("complete", [&c] { return on(fieldsOf(c).level_complete.get()); });
    value("music", [&stage] {
        SoundManager_Script* sound = stage.g.soundManager();
        return playing(sound ? sound->musicSource() : nullptr);
    });
    // Unlike music, this gives the clip's name whether or not it is playing, so only a change of
    // clip shows.
    value("radio", [&c] { return fieldsOf(c).playerCar->getComponent<engine::AudioSource>()->clip.name; });
    value("tasks", [&c] { return std::to_string(fieldsOf(c).levelTasks); });
}

// The reading is itself the sign, so run can put it straight before the name.
void CutsceneTimeline::flag(std::string name, std::function<bool()> read) {
    probes_.push_back({std::move(name), true, [read = std::move(read)] { return std::string(read() ? "+" : "-"); }});
}

void CutsceneTimeline::value(std::string name, std::function<std::string()> read) {
    probes_.push_back({std::move(name), false, std::move(read)});
}

// Frame 0 takes no step, so its line holds what the starting actions did at once. Both ends are
// included: 5 seconds mean 300 steps and 301 readings.
std::vector<std::string> CutsceneTimeline::run(const std::vector<Action>& actions, double seconds) {
    std::vector<std::string> last;
    for (const Probe& p : probes_) last.push_back(p.read());
    std::vector<std::string> lines;
    const int frames = int(std::lround(seconds * 60.0));
    for (int frame = 0; frame <= frames; ++frame) {
        if (frame > 0) stage_.g.step();
        for (const Action& a : actions)
            if (std::lround(a.first * 60.0) == frame) a.second(stage_);
        std::string changes;
        for (size_t i = 0; i < probes_.size(); ++i) {
            std::string now = probes_[i].read();
            if (now == last[i]) continue;
            // A flag gives "+" and "fade" as +fade; a value gives "tasks" and "3" as tasks=3. The
            // leading space separates entries and follows the colon of the time.
            changes += " " + (probes_[i].flag ? now + probes_[i].name : probes_[i].name + "=" + now);
            last[i] = std::move(now);
        }
        if (changes.empty()) continue;
        char at[16];
        std::snprintf(at, sizeof at, "%.2f:", double(frame) / 60.0);
        lines.push_back(at + changes);
    }
    return lines;
}

// The stage refers into g, so g has to stay declared before it in the struct.
StagedLevel::StagedLevel(int level)
    : g(withHost(level)), stage{g, g.controller(), *g.object("CutsceneHost").getComponent<CutsceneHost>()} {
    g.advance(2.0);  // the loading screen
    Gameplay_Script_Handler& c = stage.c;
    fieldsOf(c).thirdPersonPlayer->setActive(false);
    fieldsOf(c).thirdPersonPlayerCam->setActive(false);
    c.loadCarControls();
    fieldsOf(c).CityMap->setActive(false);
}

// The lambda owns its copies of the name and argument, because the case tables keep it long after
// this call. A name the controller does not know fails the test instead of leaving an empty
// timeline.
std::function<void(Stage&)> byName(std::string method, engine::Value arg) {
    return [method = std::move(method), arg = std::move(arg)](Stage& s) {
        EXPECT_TRUE(engine::callMethod(s.c, method, arg)) << method;
    };
}

// The cutscene works on the controller's objects, but its sequence belongs to the host. Switching
// the host off therefore ends it without stopping sequences started on the controller.
std::function<void(Stage&)> onHost(engine::Sequence (MissionCutscenes::*cutscene)(), std::string name) {
    return [cutscene, name = std::move(name)](Stage& s) {
        s.host.startSequence(name, (MissionTesting::cutscenes(s.c).*cutscene)());
    };
}

void briefingOk(Stage& s) { s.c.Ok_dailoug_pressed(); }

void report(Stage& s) { s.c.callTaskHandler(); }

// Setup runs before the timeline exists, so its changes belong to the baseline: with two reports
// preset and the HUD up, the next report reads "-hud tasks=3".
std::vector<std::string> runCase(const CutsceneCase& c) {
    StagedLevel staged(c.level);
    if (c.setup) c.setup(staged.stage);
    CutsceneTimeline timeline(staged.stage);
    return timeline.run(c.actions, c.seconds);
}

}  // namespace game
