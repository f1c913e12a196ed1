#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// The coin wallet and the vehicles' price table. One instance lives for the whole run (it
// survives scene loads; copies that later scenes bring remove themselves). The saved
// "totalCoins_Earned" is the only balance: every read goes to the store.
class MyStoreHandler : public engine::Behaviour {
public:
    ENGINE_TYPE(MyStoreHandler)
    static void describe(engine::Describe<MyStoreHandler>& d);

    // The one wallet; empty until the first is created.
    static inline engine::Ref<MyStoreHandler> myStoreInstance;

    int32_t totalCoins = 0;  // a display copy of the last total written; never read back
    std::vector<int32_t> totalRewardsPerLevel;
    std::vector<int32_t> costOfProduct;  // by vehicle number
    bool inMyStoreRewardedAds = false;
    int32_t videoReward = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    int32_t getTotalCoins() const;
    void setTotalCoins(int32_t temp);
    // Whether the price table has an entry for this product.
    bool hasProduct(int32_t productNumber) const;
    // 0, logged, for a product outside the price table.
    int32_t returnCostOfProduct(int32_t productNumber) const;
    // False for a product outside the price table.
    bool returnCheckTotalCoinsForProduct(int32_t productNumber) const;
    bool buyProduct(int32_t productNumber) const;
    int32_t assignCoinsPerLevel(int32_t levelNumber) const;
    void showRewardedAd();
    void rewardedAdCompleted2();

private:
    int rewardedShownToken_ = 0;
};

}  // namespace game
