#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// One pose of a keyframed animation; local to the object's parent. Every key of one
// animation gives the same channels (a scene file that mixes them fails to load).
struct AnimationKey {
    float t = 0.0f;
    bool hasPosition = false, hasRotation = false, hasScale = false;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // euler degrees
    glm::vec3 scale{1.0f};
};

// Scene form: {"t": 0.5, "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z]}
template <>
struct FieldTraits<AnimationKey> {
    static constexpr const char* kind = "animation key";
    static constexpr ArgKind arg = ArgKind::None;
    static bool read(const nlohmann::json& j, AnimationKey& out, LoadContext& c, std::string& e);
    static nlohmann::json write(const AnimationKey& k);
};

// The keys: times rising, channels the same in every key.
template <>
struct FieldTraits<std::vector<AnimationKey>> {
    static constexpr const char* kind = "array of animation key";
    static constexpr ArgKind arg = ArgKind::None;
    static bool read(const nlohmann::json& j, std::vector<AnimationKey>& out, LoadContext& c, std::string& e);
    static nlohmann::json write(const std::vector<AnimationKey>& v);
};

// Keyframed local transform for cutscene actors and pulsing labels. Advances in game time;
// position and scale interpolate linearly, rotation spherically.
class Animation : public Component {
public:
    ENGINE_TYPE(Animation)
    std::string clip;  // a name for the shells and the log
    std::vector<AnimationKey> keys;
    bool loop = false;
    bool playAutomatically = true;  // plays from the start each time it becomes active and enabled

    // From the start: the first key's pose applies at once.
    void play();
    void stop();  // keeps the pose reached
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    float length() const { return keys.empty() ? 0.0f : keys.back().t; }

    // Called by the media system with the game time step.
    void advance(float seconds);

    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<Animation>& d);

private:
    void applyPose();
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
