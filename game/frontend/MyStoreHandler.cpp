#include "game/frontend/MyStoreHandler.h"

#include "engine/core/Checked.h"
#include "engine/core/World.h"
#include "engine/services/AdService.h"
#include "game/frontend/FrontendCommon.h"
#include "game/state/SavedKeys.h"

namespace game {

using Self = MyStoreHandler;

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, totalCoins);
    ENGINE_FIELD(d, totalRewardsPerLevel);
    ENGINE_FIELD(d, costOfProduct);
    ENGINE_FIELD(d, inMyStoreRewardedAds);
    ENGINE_FIELD(d, videoReward);
    // The queries return values, which no binding can use; callers reach them in code.
    ENGINE_METHOD(d, setTotalCoins);
    ENGINE_METHOD(d, showRewardedAd);
    ENGINE_METHOD(d, rewardedAdCompleted2);
}

void Self::awake() {
    if (!myStoreInstance) {
        myStoreInstance = this;
    } else if (myStoreInstance.get() != this) {
        world().destroy(&gameObject());
    }
    gameObject().dontDestroyOnLoad = true;
}

// Only the kept wallet listens: a copy lives until the end of the frame that loaded it, and
// must not pay a second time for a video shown in that frame.
void Self::onEnable() {
    if (myStoreInstance.get() != this) return;
    engine::Ref<Self> self(this);
    rewardedShownToken_ = world().system<engine::AdService>().onRewardedShown([self] {
        if (self) self->rewardedAdCompleted2();
    });
}

void Self::onDisable() {
    if (rewardedShownToken_ == 0) return;
    world().system<engine::AdService>().unsubscribe(rewardedShownToken_);
    rewardedShownToken_ = 0;
}

int32_t Self::getTotalCoins() const { return world().store().getInt(keys::totalCoins, 0); }

void Self::setTotalCoins(int32_t temp) {
    totalCoins = temp;
    world().store().setInt(keys::totalCoins, temp);
}

bool Self::hasProduct(int32_t productNumber) const {
    return productNumber >= 0 && productNumber < int32_t(costOfProduct.size());
}

int32_t Self::returnCostOfProduct(int32_t productNumber) const {
    const int32_t* price = engine::checked::at(*this, costOfProduct, productNumber, "costOfProduct");
    return price ? *price : 0;
}

bool Self::returnCheckTotalCoinsForProduct(int32_t productNumber) const {
    const int32_t* price = engine::checked::at(*this, costOfProduct, productNumber, "costOfProduct");
    return price && getTotalCoins() >= *price;
}

bool Self::buyProduct(int32_t productNumber) const { return returnCheckTotalCoinsForProduct(productNumber); }

// The level number indexes the table as it comes, with no shift from counting from 1.
int32_t Self::assignCoinsPerLevel(int32_t levelNumber) const {
    const int32_t* coins = engine::checked::at(*this, totalRewardsPerLevel, levelNumber, "totalRewardsPerLevel");
    return coins ? *coins : 0;
}

void Self::showRewardedAd() {
    frontend::playButtonClick();
    world().system<engine::AdService>().showRewardedVideo();
}

// Pays when the video starts showing, whichever button asked for it.
void Self::rewardedAdCompleted2() {
    if (!inMyStoreRewardedAds) return;
    MyStoreHandler* wallet = myStoreInstance.get();
    if (!wallet) return;
    wallet->setTotalCoins(frontend::clampedSum(getTotalCoins(), videoReward));
}

}  // namespace game
