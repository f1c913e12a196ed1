/*
 * Builds the table of levels as plain data: small helpers each make one LevelAction, and one
 * function per level assembles them into a row. Nothing is carried out here; a row only records
 * what to do and in which order, with scene objects and cutscenes held as pointers to members that
 * are applied to the controller's objects later. The table is built on first use and then shared,
 * and levelRow() is the lookup by level number.
 */
#include "game/mission/Levels.h"

#include <utility>

#include "game/mission/MissionCutscenes.h"

namespace game {

namespace {

using F = MissionFields;
using C = MissionCutscenes;
using Kind = LevelAction::Kind;
using Shown = TakeOver::Shown;

// The children of a level root that rows switch on (content/LEVELS.md).
constexpr size_t kBriefingStage = 3;   // at the briefing's OK
constexpr size_t kObjectiveStage = 4;  // at the follow-up objective's OK

// Keeps only the pointer, so the text must outlive the row; the string literals passed here do.
LevelAction logLine(const char* text) { return {.kind = Kind::Log, .text = text}; }
LevelAction objective(int32_t number) { return {.kind = Kind::Objective, .number = number}; }
LevelAction fade() { return {.kind = Kind::Fade}; }
LevelAction hideButtons() { return {.kind = Kind::HideButtons}; }
LevelAction show(MissionObject object) { return {.kind = Kind::Show, .object = object}; }
LevelAction hide(MissionObject object) { return {.kind = Kind::Hide, .object = object}; }
// The objective's text number travels in `number`, and `atMark` asks for the vehicle to be placed
// first. Rows that already name the vehicle in `vehicle` leave it false, since the level start has
// placed it.
LevelAction bringIn(int32_t objective, MissionObject vehicle, MissionObject entry, bool atMark = false) {
    return {.kind = Kind::BringVehicleIn, .number = objective, .object = vehicle, .entry = entry, .atMark = atMark};
}
LevelAction drive(MissionObject vehicle) { return {.kind = Kind::Drive, .object = vehicle}; }
LevelAction timer(float seconds) { return {.kind = Kind::Timer, .seconds = seconds}; }
LevelAction levelChild(size_t child) { return {.kind = Kind::LevelChild, .number = int32_t(child)}; }
LevelAction walkerIn(float seconds) { return {.kind = Kind::WalkerIn, .seconds = seconds}; }
// Stores the member function without calling it; the name is a separate string that has to be kept
// in step with it by hand.
LevelAction cutscene(const char* name, engine::Sequence (C::*sequence)()) {
    return {.kind = Kind::Cutscene, .text = name, .sequence = sequence};
}
LevelAction radio(int32_t lower, int32_t upper) { return {.kind = Kind::Radio, .number = lower, .upper = upper}; }
LevelAction music() { return {.kind = Kind::Music}; }
LevelAction ownSound() { return {.kind = Kind::OwnSound}; }
LevelAction complete() { return {.kind = Kind::Complete}; }
LevelAction completeIn(float seconds) { return {.kind = Kind::CompleteIn, .seconds = seconds}; }
LevelAction endProtocol() { return {.kind = Kind::EndProtocol}; }
LevelAction onlyAfterStep0() { return {.kind = Kind::OnlyAfterStep0}; }

// These name fields, not objects, so they can be constants and are valid before a scene has filled
// the fields.
constexpr MissionObject car = &F::playerCar, carEntry = &F::playerCarEnter;
constexpr MissionObject truck = &F::playerFireTruck, truckEntry = &F::playerTruckEnter;
constexpr MissionObject minigunCar = &F::policeShootingCar, minigunEntry = &F::policeCarEnter;
constexpr bool kAtMark = true;

LevelActions completeAndFade() { return {complete(), fade(), hideButtons()}; }
LevelActions intoCutscene5() { return {fade(), cutscene("cutscene_5", &C::cutscene_5), hideButtons()}; }

// The take-overs: the walker and its camera go, and the vehicle's entry with them.
TakeOver takeOver(MissionObject vehicle, MissionObject entry, std::vector<Shown> shown = {}) {
    // Distance and height keep their negative defaults, which leaves the follow camera as it is
    // unless the caller sets them.
    return {.vehicle = vehicle,
            .hidden = {&F::thirdPersonPlayerCam, &F::thirdPersonPlayer, entry},
            .shown = std::move(shown)};
}
TakeOver carWithCamera() {
    TakeOver t = takeOver(car, carEntry);
    // The same distance and height that LevelSetup::seatInCar() gives the follow camera.
    t.distance = 6.0f;
    t.height = 3.0f;
    return t;
}

// 1: first shift
Level firstShift() {
    // `vehicle` stays unset, so the level start moves only the walker; the car is placed when step
    // 0 brings it in, hence kAtMark. No cutscene runs here to hand play back, so walkerIn does it
    // after 1.5 seconds.
    return {
        .logLevel = true,
        .briefing = {ownSound(), show(&F::Traffic), levelChild(kBriefingStage), walkerIn(1.5f)},
        .steps = {{bringIn(0, car, carEntry, kAtMark), radio(0, 5)}, completeAndFade()},
        .takeOver = carWithCamera(),
    };
}

// 2: the market fire
Level marketFire() {
    TakeOver fireTruck = takeOver(truck, truckEntry, {Shown::Protocol, Shown::CityMap});
    fireTruck.distance = 7.0f;
    fireTruck.height = 4.0f;
    // The truck is placed at the level start, so bringIn needs no mark. cutscene_7 also hands play
    // back to the walker itself, after 5 + 1 + 1 = 7 seconds. An empty fire meter can end the
    // level too, through hoseEndsLevel.
    return {
        .vehicle = truck,
        .briefing = {ownSound(), cutscene("cutscene_7", &C::cutscene_7), levelChild(kBriefingStage), walkerIn(5.5f)},
        .followUp = {show(truck), show(truckEntry), timer(160.0f)},
        .steps = {{bringIn(4, truck, truckEntry), music()}, {endProtocol(), fade(), hideButtons()}},
        .takeOver = fireTruck,
        .hoseEndsLevel = true,
    };
}

// 3: the getaway car
Level getawayCar() {
    // The empty second entry holds a place: step 1 only counts, and step 2 finds the closing at
    // index 2. Removing it would start the cutscene one step early. cutscene_5 serves as opening
    // and closing and ends by handing back to the walker, not by completing the level.
    return {
        .vehicle = car,
        .briefing = {cutscene("cutscene_5", &C::cutscene_5)},
        .followUp = {timer(300.0f), drive(car)},
        .steps = {{bringIn(3, car, carEntry), music()}, {}, intoCutscene5()},
        .takeOver = takeOver(car, carEntry, {Shown::CityMap}),
        .gangsterStopped = GangsterStopped::Arrest,
        .offersRating = true,
    };
}

// 4: the thief on foot
Level thiefOnFoot() {
    // No Complete action is listed because cutscene10_2 asks for the delayed completion itself;
    // adding one would ask for the results twice.
    return {
        .hideMiniMap = false,
        .briefing = {cutscene("cutscene10_1", &C::cutscene10_1)},
        .followUp = {show(car), timer(40.0f), show(&F::mThief)},
        .steps = {{objective(8)}, {hideButtons(), hide(&F::timerBg), cutscene("cutscene10_2", &C::cutscene10_2)}},
        .takeOver = takeOver(car, carEntry, {Shown::CityMap}),
    };
}

// 5: the armed robbers
Level armedRobbers() {
    // Here the results come from the breakdown: EndingShot holds its shot for 5 seconds and then
    // completes the level.
    return {
        .vehicle = minigunCar,
        .briefing = {cutscene("cutscene_GangsterCarStart", &C::cutscene_GangsterCarStart)},
        .followUp = {timer(300.0f)},
        .steps = {{bringIn(3, minigunCar, minigunEntry), music()}, {}, intoCutscene5()},
        .takeOver = takeOver(minigunCar, minigunEntry, {Shown::FireButton, Shown::CityMap}),
        .breakdownEndsChase = true,
        .gangsterStopped = GangsterStopped::HitsFireBar,
        .gangsterBroken = GangsterBroken::EndingShot,
    };
}

// 6: breakfast at home
Level breakfast() {
    // The briefing lists no objective because cutscene8_1 opens objective 6 at its end. Likewise
    // cutscene8_2 completes the level, 3 + 1 = 4 seconds after it starts.
    return {
        .city = true,
        .briefing = {cutscene("cutscene8_1", &C::cutscene8_1)},
        .followUp = {levelChild(kObjectiveStage), timer(49.0f)},
        .steps = {{hideButtons(), hide(&F::timerBg), cutscene("cutscene8_2", &C::cutscene8_2)}},
        .takeOver = takeOver(car, carEntry),
    };
}

// 7: three gangster cars. Only the OK after step 0's objective acts: the step has just
// counted itself.
Level threeGangsterCars() {
    // Step 1 opens an objective as well, and its OK would run followUp again. onlyAfterStep0 has
    // to stand first to stop that, or the 300-second timer would restart in mid-chase. Each
    // gangster stopped counts one step, so the third reaches index 3 and completeIn.
    return {
        .vehicle = car,
        .hidesCityMap = true,
        .city = true,
        .briefing = {cutscene("cutScene_level7", &C::cutScene_level7)},
        .followUp = {onlyAfterStep0(), timer(300.0f), drive(car)},
        .steps = {{bringIn(3, car, carEntry), music()}, {objective(1)}, {}, {completeIn(1.0f)}},
        .takeOver = takeOver(car, carEntry, {Shown::CityMap}),
        .gangsterStopped = GangsterStopped::NextGangster,
    };
}

// 8: the convoy, with its follow-up OK as in level 7.
Level convoy() {
    // Two empty entries put the completion at index 4, one step later than in level 7. A gangster
    // that is stopped and one that breaks down both move the task chain on.
    return {
        .vehicle = minigunCar,
        .briefing = {cutscene("cutScene_level8", &C::cutScene_level8)},
        .followUp = {onlyAfterStep0(), timer(300.0f), drive(minigunCar)},
        .steps = {{logLine("TASKE0000"), bringIn(3, minigunCar, minigunEntry), music(), ownSound()},
                  {logLine("TASKE222"), objective(1)},
                  {},
                  {},
                  {logLine("TASKE33333"), completeIn(1.0f)}},
        .takeOver = takeOver(minigunCar, minigunEntry, {Shown::CityMap, Shown::FireButton}),
        .convoy = true,
        .breakdownEndsChase = true,
        .gangsterStopped = GangsterStopped::NextGangster,
        .gangsterBroken = GangsterBroken::TaskDone,
    };
}

// 9: patrol duty
Level patrol() {
    // CutSceneLevel9_1 hides the player car and completes the level after 0.5 + 2.5 + 2 + 0.5 =
    // 5.5 seconds.
    return {
        .hideMiniMap = false,
        .vehicle = car,
        .city = true,
        .briefing = {cutscene("CutSceneLevel9", &C::CutSceneLevel9)},
        .followUp = {show(car), show(carEntry), timer(150.0f)},
        .steps = {{bringIn(9, car, carEntry), radio(1, 3), music()},
                  {cutscene("CutSceneLevel9_1", &C::CutSceneLevel9_1)}},
        .takeOver = takeOver(car, carEntry, {Shown::CityMap}),
    };
}

// 10: the vault inspection
Level vaultInspection() {
    // As in level 1, the car is placed by step 0 and not at the level start.
    return {
        .logLevel = true,
        .city = true,
        .briefing = {levelChild(kBriefingStage), walkerIn(1.5f)},
        .steps = {{bringIn(5, car, carEntry, kAtMark)}, completeAndFade()},
        .takeOver = carWithCamera(),
    };
}

// 11: school's out
Level schoolsOut() {
    // `takeOver` stays empty, so code that reads it must test the optional first.
    return {
        .pose = LevelStartPose::InCar,
        .briefing = {cutscene("cutscene11_1", &C::cutscene11_1)},
        .followUp = {fade(), show(&F::mQuizCanvas)},
        .steps = {{cutscene("cutscene11_2", &C::cutscene11_2)}},
    };
}

// 12: the homework sheet
Level homeworkSheet() {
    // The InCar start switches the car's entry off, but followUp shows it again, which is why this
    // row has a take-over.
    return {
        .pose = LevelStartPose::InCar,
        .briefing = {cutscene("cutscene12_1", &C::cutscene12_1)},
        .followUp = {show(car), show(carEntry), timer(250.0f)},
        .steps = {{cutscene("cutscene12_2", &C::cutscene12_2)}},
        .takeOver = takeOver(car, carEntry, {Shown::CityMap}),
    };
}

// 13: the apple game
Level appleGame() {
    TakeOver secondWalker = takeOver(car, carEntry, {Shown::CityMap});
    // Replaces the whole list, so the car's entry has to be named again beside the second walker
    // and its camera.
    secondWalker.hidden = {&F::thirdPersonPlayer2Cam, &F::thirdPersonPlayer2, carEntry};
    // With AsPlaced the level start moves nothing and ignores hideMiniMap.
    return {
        .pose = LevelStartPose::AsPlaced,
        .steps = {{logLine("In HEre"), hideButtons(), fade(), hide(&F::CityMap), show(&F::CollectingToys)}},
        .stepLog = "Out HEre",
        .takeOver = secondWalker,
    };
}

// One function a level, listed in level order.
std::vector<Level> builtIn() {
    // Position decides the number: a row inserted in the middle renumbers the levels after it.
    return {firstShift(), marketFire(),        getawayCar(), thiefOnFoot(), armedRobbers(),
            breakfast(),  threeGangsterCars(), convoy(),     patrol(),      vaultInspection(),
            schoolsOut(), homeworkSheet(),     appleGame()};
}

}  // namespace

std::vector<Level>& levels() {
    // Callers get the shared list itself, so adding or removing rows can invalidate pointers that
    // levelRow() returned earlier.
    static std::vector<Level> list = builtIn();
    return list;
}

const Level* levelRow(int32_t number) {
    const std::vector<Level>& list = levels();
    // Numbers start at 1: with the 13 built-in rows, 1 gives index 0, 13 gives index 12, and 0 or
    // 14 gives null.
    return number >= 1 && number <= int32_t(list.size()) ? &list[size_t(number) - 1] : nullptr;
}

}  // namespace game
