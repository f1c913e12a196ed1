/*
 * Runs the garage around shownId: the arrows change it, and the stats, engine sound, lock panel,
 * price, purchase and colour picker look up their entry by it. Ownership, the picker flag, the
 * chosen car and the level sit in the store, while coins go through the MyStoreHandler wallet.
 * initializeData() readies the panel, and each arrow press then goes through
 * leftRight_Button_Activity() to redraw it for the new vehicle. A purchase marks the vehicle in
 * the store, and the final selection saves its number before delayedSceneStart() loads the
 * gameplay scene.
 */
#include "game/frontend/VehicleSelection_Handler.h"

#include "engine/core/Checked.h"
#include "engine/core/World.h"
#include "engine/media/Audio.h"
#include "engine/media/MediaSystem.h"
#include "engine/services/AdService.h"
#include "engine/ui/Text.h"
#include "game/frontend/FrontendCommon.h"
#include "game/frontend/Menus_Script_Handler.h"
#include "game/frontend/MyStoreHandler.h"
#include "game/mission/Levels.h"
#include "game/state/SavedKeys.h"
#include "game/state/Scenes.h"

namespace game {

using engine::checked::setActive;
using frontend::playButtonClick;
using Self = VehicleSelection_Handler;

namespace {

// The wallet is reached through a static reference that is empty until one has been created, so
// callers must handle null.
MyStoreHandler* wallet(const Self& garage) {
    MyStoreHandler* store = MyStoreHandler::myStoreInstance.get();
    if (!store) engine::checked::logOnce(garage, "no coin wallet");
    return store;
}

// The levels played in the city; every other value shows the mountains.
bool isCityLevel(int32_t level) {
    const Level* row = levelRow(level);
    return row && row->city;
}

}  // namespace

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, shownId);
    ENGINE_FIELD(d, cameraLookAt_ZAxis);
    ENGINE_FIELD(d, rightButton);
    ENGINE_FIELD(d, leftButton);
    ENGINE_FIELD(d, selectButton);
    ENGINE_FIELD(d, carLocked);
    ENGINE_FIELD(d, unlockButton);
    ENGINE_FIELD(d, insufficientCoins);
    ENGINE_FIELD(d, videoCoins);
    ENGINE_FIELD(d, coinBar);
    ENGINE_FIELD(d, vehicleSelectionObject);
    ENGINE_FIELD(d, showStats);
    ENGINE_FIELD(d, inColorPicker);
    ENGINE_FIELD(d, vehicleStats);
    ENGINE_FIELD(d, colorPicker);
    ENGINE_FIELD(d, vehicleRev);
    ENGINE_FIELD(d, mountains);
    ENGINE_FIELD(d, City);
    ENGINE_FIELD(d, selectedLevel_Prefs);
    ENGINE_FIELD(d, citySkybox);
    ENGINE_FIELD(d, MountainSkybox);
    ENGINE_METHOD(d, initializeData);
    ENGINE_METHOD(d, SelectionButtonEvent);
    ENGINE_METHOD(d, unlockCar);
    ENGINE_METHOD(d, openStore);
    ENGINE_METHOD(d, notOpenStore);
    ENGINE_METHOD(d, selectCurrentCar);
    ENGINE_METHOD(d, backVehicleSelection);
    ENGINE_METHOD(d, leftRight_Button_Activity);
    ENGINE_METHOD(d, showVehicleStats);
    ENGINE_METHOD(d, checkCarUnlock);
    ENGINE_METHOD(d, delayedSceneStart);
}

void Self::initializeData() {
    world().system<engine::AdService>().hideBanner();
    leftRight_Button_Activity();
    // Level 1 stands in until a level has been saved. The read has to come before showBackdrop(),
    // which chooses the scenery from this field.
    selectedLevel_Prefs = world().store().getInt(keys::selectedLevel, 1);
    showBackdrop();
}

void Self::showBackdrop() {
    const bool city = isCityLevel(selectedLevel_Prefs);
    setActive(City, city);
    setActive(mountains, !city);
    world().system<engine::MediaSystem>().skyMaterial = city ? citySkybox : MountainSkybox;
}

// ---- Paging ------------------------------------------------------------------------------

void Self::leftRight_Button_Activity() {
    // Vehicle 0 needs no purchase, so its owned look is set directly here and checkCarUnlock() is
    // skipped for it at the end.
    if (shownId == 0) {
        setActive(leftButton, false);
        setActive(carLocked, false);
        setActive(selectButton, true);
        setActive(unlockButton, false);
    } else {
        setActive(leftButton, true);
    }
    // The right arrow goes on the last vehicle: with 5 entries that is shownId 4. The signed
    // 64-bit cast makes the last index of an empty list -1, where an unsigned size would wrap
    // round to a huge number.
    setActive(rightButton, int64_t(shownId) != int64_t(cameraLookAt_ZAxis.size()) - 1);
    if (showStats) showVehicleStats(shownId);
    if (shownId != 0) checkCarUnlock();
}

void Self::showVehicleStats(int32_t vehicleId) {
    // All panels go off first, so a vehicle without a stats entry shows none rather than keeping
    // the previous vehicle's.
    for (const ObjectRef& panel : vehicleStats) setActive(panel, false);
    if (const ObjectRef* panel = engine::checked::at(*this, vehicleStats, vehicleId, "vehicleStats"))
        setActive(*panel, true);
}

void Self::SelectionButtonEvent(const std::string& temp) {
    playButtonClick();
    // Must run before shownId changes, while it still names the vehicle being left; the matching
    // call at the end switches on the sound of the one arrived at.
    setEngineSound(false);
    if (temp == "Left") {
        // The step has no limit of its own: hiding the arrow at either end of the list is what
        // keeps shownId in range.
        --shownId;
        leftRight_Button_Activity();
    } else if (temp == "Right") {
        ++shownId;
        leftRight_Button_Activity();
    }
    setEngineSound(true);
}

// A missing entry, an empty reference or an object without an AudioSource leaves the sound alone,
// so paging still works for a vehicle with no engine sound.
void Self::setEngineSound(bool enabled) {
    const ObjectRef* rev = engine::checked::at(*this, vehicleRev, shownId, "vehicleRev");
    engine::AudioSource* source = rev && *rev ? (*rev)->getComponent<engine::AudioSource>() : nullptr;
    if (source) source->setEnabled(enabled);
}

// ---- Owned and locked --------------------------------------------------------------------

void Self::checkCarUnlock() {
    // A vehicle with nothing saved reads as 0 and so stays locked until unlockCar() writes 1.
    if (world().store().getInt(keys::carBought(shownId), 0) != 0) showOwned();
    else showLocked();
}

void Self::showOwned() {
    setActive(carLocked, false);
    setActive(selectButton, true);
    setActive(unlockButton, false);
}

// A vehicle with no entry in the price table shows no price (and cannot be bought).
void Self::showLocked() {
    setActive(carLocked, true);
    setActive(unlockButton, true);
    setActive(selectButton, false);
    MyStoreHandler* store = wallet(*this);
    // The hasProduct() test keeps an unpriced vehicle from showing the 0 that
    // returnCostOfProduct() would give, and the empty text clears the price left by the vehicle
    // shown before.
    if (store && store->hasProduct(shownId)) setPriceText(std::to_string(store->returnCostOfProduct(shownId)));
    else setPriceText("");
}

void Self::setPriceText(const std::string& text) {
    engine::GameObject* holder = carLocked ? carLocked->child(0) : nullptr;
    engine::Text* price = holder ? holder->getComponent<engine::Text>() : nullptr;
    if (price) price->text = text;
    else engine::checked::logOnce(*this, "the lock panel has no price text");
}

// The balance is paid first, then the vehicle marked bought. Exactly the price is enough.
void Self::unlockCar() {
    playButtonClick();
    MyStoreHandler* store = wallet(*this);
    if (!store) return;
    // Has to come before the price is read: outside the table the price comes back as 0, which a
    // balance of 0 would already cover.
    if (!store->hasProduct(shownId)) {
        engine::checked::log(*this, "vehicle " + std::to_string(shownId) + " has no price; not sold");
        return;
    }
    const int32_t total = store->getTotalCoins();
    const int32_t price = store->returnCostOfProduct(shownId);
    if (total < price) {
        setActive(insufficientCoins, true);
        return;
    }
    // The price is widened before its sign is flipped, because negating the lowest int32_t would
    // overflow. With 500 coins and a price of 300 the new balance is 200.
    store->setTotalCoins(frontend::clampedSum(total, -int64_t(price)));
    showOwned();
    world().store().setInt(keys::carBought(shownId), 1);
}

void Self::openStore() {
    playButtonClick();
    setActive(insufficientCoins, false);
}

void Self::notOpenStore() {
    playButtonClick();
    setActive(insufficientCoins, false);
}

// ---- Choosing ----------------------------------------------------------------------------

// The first selection of a vehicle opens its colour picker; the next one starts the level.
void Self::selectCurrentCar() {
    engine::Store& store = world().store();
    // The flag is kept per vehicle in the store, so a vehicle whose picker has been opened before
    // goes straight to the level.
    if (store.getInt(keys::carColour(shownId), 0) == 1) {
        playButtonClick();
        // Saved before the scene changes, because ChosenVehicle reads this key when it wakes.
        store.setInt(keys::selectedCar, shownId);
        startSequence("delayedSceneStart", delayedSceneStart());
        return;
    }
    inColorPicker = true;
    // With both arrows hidden, shownId stays on this vehicle while its picker is open, and the
    // select button remains for the second press.
    setActive(leftButton, false);
    setActive(rightButton, false);
    setActive(videoCoins, false);
    setActive(coinBar, false);
    setActive(selectButton, true);
    if (const ObjectRef* picker = engine::checked::at(*this, colorPicker, shownId, "colorPicker"))
        setActive(*picker, true);
    store.setInt(keys::carColour(shownId), 1);
}

// The level played is the one already saved in "Selected_level".
engine::Sequence Self::delayedSceneStart() {
    // Hidden before the wait, so that the button cannot be pressed again during the 2 seconds and
    // start a second load.
    setActive(selectButton, false);
    co_await wait(2.0f);
    // The loading overlay belongs to the menu controller. Without one the scene still loads, just
    // with no overlay.
    if (Menus_Script_Handler* menu = Menus_Script_Handler::msh.get()) setActive(menu->loadingScreenObject, true);
    else engine::checked::log(*this, "no menu controller for the loading screen");
    world().loadScene(kGameplayScene);
}

// Leaves shownId as it is, so reopening the panel in this scene continues from the same vehicle.
void Self::backVehicleSelection() {
    playButtonClick();
    setActive(vehicleSelectionObject, false);
}

}  // namespace game
