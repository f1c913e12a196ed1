/*
 * Sorts a level's objects into two lists in one pass over the scene and keeps them until they are
 * due again.
 */
#include "bot/Survey.h"

#include "engine/core/World.h"
#include "game/levelscripts/ButtonHandlerAction.h"
#include "game/levelscripts/LevelTaskHandler.h"
#include "game/levelscripts/MomTask.h"
#include "game/levelscripts/PlayerEntering_Car.h"
#include "game/levelscripts/catch_gangster.h"
#include "game/minigames/AppleCollisionDetection.h"
#include "game/minigames/CompareHomeWorkOptions.h"
#include "game/minigames/EyeScanner_Handler.h"
#include "game/minigames/FingerPrint_Handler.h"
#include "game/minigames/HomeWorkHandler.h"
#include "game/minigames/KeyCodePress.h"
#include "game/minigames/QuizScreenHandler.h"

namespace bot {

namespace {

template <class... T>
bool carriesAny(const engine::GameObject& o) {
    return ((o.getComponent<T>() != nullptr) || ...);
}

}  // namespace

void Survey::refresh(engine::World& world, uint64_t frame, bool anew) {
    // After a listing at frame 100, calls up to frame 129 return here and 130 lists again. Without
    // ever_, a first call at frame 0 would pass for fresh and leave both lists empty.
    if (ever_ && !anew && frame < listed_ + kFrames) return;
    ever_ = true;
    listed_ = frame;
    volumes_.clear();
    screens_.clear();
    world.forEachObject([&](engine::GameObject& o) {
        // The thief is known by its tag, the others by a component. The two tests are independent,
        // so one object can land in both lists.
        if (o.tag == "Thief" || carriesAny<game::LevelTaskHandler, game::ButtonHandlerAction, game::MomTask,
                                           game::PlayerEntering_Car, game::catch_gangster>(o))
            volumes_.emplace_back(&o);
        if (carriesAny<game::QuizScreenHandler, game::KeyCodePress, game::FingerPrint_Handler, game::EyeScanner_Handler,
                       game::HomeWorkHandler, game::CompareHomeWorkOptions, game::AppleCollisionDetection>(o))
            screens_.emplace_back(&o);
    });
}

}  // namespace bot
