#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace game {

// Shows the wallet's balance in the text on its own object, so the garage and the store
// tell the player what they can spend. It reads the saved balance, the only truth, and
// rewrites the text only when the balance has changed.
class CoinCounter : public engine::Behaviour {
public:
    ENGINE_TYPE(CoinCounter)
    static void describe(engine::Describe<CoinCounter>& d);

    std::string prefix = "COINS: ";

    void onEnable() override;
    void update() override;

private:
    std::optional<int32_t> shown_;
};

}  // namespace game
