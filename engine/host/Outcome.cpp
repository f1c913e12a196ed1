/*
 * Ties each outcome to its script word in both directions, with the switch as the one place the
 * words are spelled.
 */
#include "engine/host/Outcome.h"

namespace engine {

const char* outcomeName(Outcome o) {
    switch (o) {
        case Outcome::VideoDone: return "video-done";
        case Outcome::AdvertClosed: return "advert-closed";
        case Outcome::RewardedShown: return "rewarded-shown";
        case Outcome::RewardedCompleted: return "rewarded-completed";
    }
    return "";
}

bool outcomeNamed(std::string_view name, Outcome& out) {
    // This list is separate from the switch, so a new outcome must be added to both or its word is
    // never recognised.
    for (Outcome o : {Outcome::VideoDone, Outcome::AdvertClosed, Outcome::RewardedShown, Outcome::RewardedCompleted})
        if (name == outcomeName(o)) {
            out = o;
            return true;
        }
    return false;
}

}  // namespace engine
