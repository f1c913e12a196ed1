#pragma once
#include <string>

namespace engine {
class Store;
}

namespace game {

// The names of every key the game keeps in the saved settings store. Readers pass their
// own default, as each read site has its own.
namespace keys {
inline constexpr const char* selectedLevel = "Selected_level";
inline constexpr const char* unlockLevel = "unlockLevel";
inline constexpr const char* totalCoins = "totalCoins_Earned";
inline constexpr const char* selectedCar = "selectedCar";
inline constexpr const char* savedVolume = "savedVolume";
inline constexpr const char* savedMusicVolume = "savedMusicVolume";
inline constexpr const char* rateDialogShown = "rateDialoug_show";
inline constexpr const char* comingFromGameplay = "Coming_From_GP";
inline constexpr const char* menuAdvertOwed = "ChartBoastPart";

// "Car3": 1 once garage vehicle 3 has been bought.
std::string carBought(int vehicle);
// "Car3 Color": 1 once the colour picker of vehicle 3 has been opened.
std::string carColour(int vehicle);
// "Car3 Paint": the paint chosen for vehicle 3 in the garage, counted from 0.
std::string carPaint(int vehicle);
}  // namespace keys

// At level completion: only the first completion of the highest unlocked level unlocks
// another one.
void unlockNextLevel(engine::Store& store);

}  // namespace game
