/*
 * Plays the game on a headless host and reports for each level played whether it was completed, or
 * why not. playLevel boots straight into one level, while playAll boots to the splash and lets
 * MenuFlow press its way through the menu and the level list. Both hand the gameplay scene to
 * playLoaded, which steps pilot and host together until a result shows, the scene is left or time
 * runs out. Time limits are counted in fixed steps of the host, not in wall-clock time.
 */
#include "bot/Autoplay.h"

#include <cmath>
#include <cstdio>

#include "bot/Fingers.h"
#include "bot/Look.h"
#include "bot/Pilot.h"
#include "engine/host/HeadlessShell.h"
#include "engine/host/Host.h"

namespace bot {

namespace {

constexpr int kMenuScene = 1;
constexpr double kMenuWait = 30.0;  // seconds of run time for a screen to come up
constexpr const char* kLevelComplete = "/Dialogs/LevelCompleteDialog";
constexpr const char* kLevelFail = "/Dialogs/LevelFailDialog";
constexpr const char* kLevelGrid = "/MenuRoot/LevelSelection/LevelGrid";

// Level 0: the splash, as a player's run starts.
bool boot(engine::Host& host, const AutoplaySettings& s, int level, std::string& error) {
    engine::HostSettings settings;
    settings.contentDir = s.contentDir;
    settings.openStore = s.openStore;
    settings.seed = s.seed;
    settings.startLevel = level;
    if (host.boot(std::move(settings))) return true;
    error = "the game did not start: " + (host.errors().empty() ? std::string("no reason given") : host.errors()[0]);
    return false;
}

// The pilot acts first, so its input is there for the frame that follows. The menu code passes
// null and presses through its own fingers.
void frame(engine::Host& host, Pilot* pilot) {
    if (pilot) pilot->step();
    host.frame();
    engine::answerRequests(host);
}

// With a step of 0.02 s, 30 s make 1500 frames. Rounding keeps a quotient such as 1499.9999 from
// losing one.
uint64_t framesFor(const engine::Host& host, double seconds) {
    return uint64_t(std::llround(seconds / host.fixedStep()));
}

// Runs frames until `done` holds, at most `seconds` of run time; true when it held.
template <class Done>
bool runUntil(engine::Host& host, Pilot* pilot, double seconds, Done done) {
    // The test comes before each frame, so a condition that already holds costs none; the test
    // after the loop sees the outcome of the last frame.
    for (uint64_t i = 0, n = framesFor(host, seconds); i < n; ++i) {
        if (done()) return true;
        frame(host, pilot);
    }
    return done();
}

LevelRun failed(int level, std::string reason) {
    LevelRun run;
    run.level = level;
    run.reason = std::move(reason);
    return run;
}

// Plays the level whose gameplay scene is loading or loaded until its result shows.
LevelRun playLoaded(engine::Host& host, Pilot& pilot, int level, double seconds) {
    LevelRun run;
    run.level = level;
    const uint64_t first = host.frames();
    const double start = host.snapshot().time;
    const Look look(host);
    std::string before;  // what the pilot did before the result came up
    bool ended = false;
    for (uint64_t i = 0, n = framesFor(host, seconds); i < n && !ended; ++i) {
        // Taken before the step, since the frame that brings up the result may also change what
        // the pilot reports.
        before = pilot.doing();
        frame(host, &pilot);
        if (look.shows(kLevelComplete)) {
            run.completed = true;
            ended = true;
        } else if (look.shows(kLevelFail)) {
            run.reason = "the level failed while " + before;
            ended = true;
        } else if (host.snapshot().scene != engine::Host::levelScene() && !host.sceneLoading()) {
            // The scene counts as left only when no load is under way, because play may begin
            // while the gameplay scene is still loading.
            run.reason = "the gameplay scene was left while " + before;
            ended = true;
        }
    }
    if (!ended) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%.0f", seconds);
        run.reason = std::string("no result after ") + limit + " s of play, last " + pilot.doing();
    }
    // The host may already have run menus and earlier levels, so both figures are differences from
    // the start.
    run.frames = host.frames() - first;
    run.gameTime = host.snapshot().time - start;
    return run;
}

// One pass through the menus on a host booted to the splash. The settings are held by reference
// and must outlive the flow, and host_ must stay declared before look_, whose initialiser uses it.
class MenuFlow {
public:
    MenuFlow(engine::Host& host, const AutoplaySettings& settings)
        : host_(host), settings_(settings), fingers_(host), pilot_(host) {}

    std::vector<LevelRun> run() {
        std::vector<LevelRun> runs;
        if (!toScene(kMenuScene)) return {failed(1, "the splash did not lead to the menu")};
        const int listed = listedLevels();
        const int levels = host_.levelCount();
        for (int level = 1; level <= levels; ++level) {
            // A level without a button in the list is started straight, as `play --level` does.
            LevelRun r = level <= listed ? playFromList(level) : playLevel(settings_, level);
            // With 12 levels listed of 13, levels 1 to 11 get this check, 12 has no next button to
            // look at, and 13 runs on a host of its own. The check can turn a completed level into
            // a failed one, so it comes before the run is stored.
            if (r.completed && level < listed) checkNextUnlocks(r);
            runs.push_back(r);
            if (!r.completed) return runs;
        }
        return runs;
    }

private:
    bool toScene(int scene) {
        return runUntil(host_, nullptr, kMenuWait,
                        [&] { return host_.snapshot().scene == scene && !host_.sceneLoading(); });
    }

    // The path of the button labelled `label`, once a press can reach it; empty when it never
    // comes up. The rate-us dialog may come up over the result: not now.
    std::string waitForButton(const std::string& label, std::string_view root = {}) {
        std::string button;
        runUntil(host_, nullptr, kMenuWait, [&] {
            if (const std::string later = look_.button("NOT NOW"); !later.empty() && look_.reachable(later))
                fingers_.tap(look_.centre(later));
            button = look_.button(label, root);
            return !button.empty() && look_.reachable(button);
        });
        // After a timeout this may be the path of a button that is drawn but covered, which counts
        // as not found.
        return look_.reachable(button) ? button : std::string();
    }

    bool tapButton(const std::string& label) {
        const std::string button = waitForButton(label);
        if (button.empty()) return false;
        fingers_.tap(look_.centre(button));
        // One frame lets the game take the press before the caller looks at the screen again.
        frame(host_, nullptr);
        return true;
    }

    // The level list's buttons, "Level 1" on, counted while the menu is loaded.
    int listedLevels() const {
        int n = 0;
        while (host_.object(std::string(kLevelGrid) + "/Level " + std::to_string(n + 1))) ++n;
        return n;
    }

    std::string levelButton(int level) { return waitForButton(std::to_string(level), kLevelGrid); }

    // A locked level's button shows a padlock over its number.
    bool unlocked(const std::string& button) const { return !look_.shows(button + "/Lock"); }

    LevelRun playFromList(int level) {
        // After a Next the list is already open and the button is found at once. A button drawn
        // but covered is waited for, and with none drawn PLAY has to open the list first.
        std::string button = look_.button(std::to_string(level), kLevelGrid);
        if (!button.empty() && !look_.reachable(button)) button = levelButton(level);
        if (button.empty() && !tapButton("PLAY")) return failed(level, "no play button on the menu");
        if (button.empty()) button = levelButton(level);
        if (button.empty()) return failed(level, "no button for the level in the list");
        if (!unlocked(button)) return failed(level, "the level is locked in the list");
        fingers_.tap(look_.centre(button));
        if (!toScene(engine::Host::levelScene()))
            return failed(level, "the level's button did not start the gameplay scene");
        return playLoaded(host_, pilot_, level, settings_.secondsPerLevel);
    }

    // Next from the result goes to the menu, which opens its level list.
    void checkNextUnlocks(LevelRun& r) {
        if (!tapButton("NEXT")) return fail(r, "no Next button on the result");
        if (!toScene(kMenuScene)) return fail(r, "Next did not lead to the menu");
        const std::string next = levelButton(r.level + 1);
        if (next.empty()) return fail(r, "Next did not open the level list");
        if (!unlocked(next)) fail(r, "the next level's button did not unlock");
    }

    // Overturns a completed run but keeps its measured frames and time, unlike failed, which
    // starts an empty one.
    static void fail(LevelRun& r, std::string reason) {
        r.completed = false;
        r.reason = std::move(reason);
    }

    engine::Host& host_;
    const AutoplaySettings& settings_;
    Fingers fingers_;
    Pilot pilot_;
    Look look_{host_};
};

}  // namespace

std::string describe(const LevelRun& run) {
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "game time %.2f s, %llu frames", run.gameTime,
                  static_cast<unsigned long long>(run.frames));
    return "level " + std::to_string(run.level) + ": " + (run.completed ? "completed" : "failed") + ", " + numbers +
           (run.completed ? "" : ": " + run.reason);
}

LevelRun playLevel(const AutoplaySettings& settings, int level) {
    engine::Host host;
    std::string error;
    if (!boot(host, settings, level, error)) return failed(level, error);
    Pilot pilot(host);
    LevelRun run = playLoaded(host, pilot, level, settings.secondsPerLevel);
    run.progressSaved = host.settingsSaved();
    return run;
}

std::vector<LevelRun> playAll(const AutoplaySettings& settings) {
    engine::Host host;
    std::string error;
    if (!boot(host, settings, 0, error)) return {failed(1, error)};
    std::vector<LevelRun> runs = MenuFlow(host, settings).run();
    const bool saved = host.settingsSaved();
    // The last level may have run on its own host, and its flag then speaks for that host's store;
    // joining the two keeps a loss on either.
    if (!runs.empty()) runs.back().progressSaved = saved && runs.back().progressSaved;
    return runs;
}

}  // namespace bot
