#include "game/frontend/CoinCounter.h"

#include "engine/core/Checked.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frontend/MyStoreHandler.h"

namespace game {

void CoinCounter::describe(engine::Describe<CoinCounter>& d) { ENGINE_FIELD(d, prefix); }

// A panel shown again shows the balance of now, not of when it was hidden.
void CoinCounter::onEnable() { shown_.reset(); }

void CoinCounter::update() {
    MyStoreHandler* wallet = MyStoreHandler::myStoreInstance.get();
    engine::Text* label = gameObject().getComponent<engine::Text>();
    if (!wallet || !label) {
        engine::checked::logOnce(*this, "no wallet or no text to show coins in");
        return;
    }
    const int32_t total = wallet->getTotalCoins();
    if (shown_ == total) return;
    shown_ = total;
    label->text = prefix + std::to_string(total);
}

}  // namespace game
