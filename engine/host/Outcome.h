#pragma once
#include <string_view>

namespace engine {

// What a shell reports back about a request it was given: a video ended, an advert card
// was closed, a rewarded video was shown or watched to its end.
enum class Outcome { VideoDone, AdvertClosed, RewardedShown, RewardedCompleted };

// Script names: "video-done", "advert-closed", "rewarded-shown", "rewarded-completed".
const char* outcomeName(Outcome o);
bool outcomeNamed(std::string_view name, Outcome& out);

}  // namespace engine
