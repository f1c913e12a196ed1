/*
 * Reads keyframe lists from scene JSON and plays them onto the local transform of the object that
 * carries them. The readers validate the list, and applyPose() relies on that: it searches the
 * times in rising order and takes the channels from one key of the pair it blends. While enabled,
 * the component is registered with MediaSystem, whose advance() calls move the time on; play() and
 * stop() decide whether those calls have any effect.
 */
#include "engine/media/Animation.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/MediaSystem.h"

namespace engine {
namespace {

bool readChannel(const nlohmann::json& j, const char* name, bool& has, glm::vec3& out, LoadContext& c, std::string& e) {
    auto it = j.find(name);
    // A missing channel is no error: `has` stays false, and the pose then leaves that part of the
    // transform alone.
    if (it == j.end()) return true;
    has = true;
    if (FieldTraits<glm::vec3>::read(*it, out, c, e)) return true;
    e = std::string(name) + ": " + e;
    return false;
}

bool sameChannels(const AnimationKey& a, const AnimationKey& b) {
    return a.hasPosition == b.hasPosition && a.hasRotation == b.hasRotation && a.hasScale == b.hasScale;
}

glm::quat toQuat(const glm::vec3& degrees) { return glm::quat(glm::radians(degrees)); }

}  // namespace

bool FieldTraits<AnimationKey>::read(const nlohmann::json& j, AnimationKey& out, LoadContext& c, std::string& e) {
    if (!j.is_object() || !j.contains("t")) {
        e = "expected an object with \"t\"";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "t" && it.key() != "position" && it.key() != "rotation" && it.key() != "scale") {
            e = "unknown entry \"" + it.key() + "\"";
            return false;
        }
    }
    // Filled locally so that `out` keeps its old value when a later entry fails to read.
    AnimationKey k;
    if (!FieldTraits<float>::read(j.at("t"), k.t, c, e)) {
        e = "t: " + e;
        return false;
    }
    if (!readChannel(j, "position", k.hasPosition, k.position, c, e) ||
        !readChannel(j, "rotation", k.hasRotation, k.rotation, c, e) ||
        !readChannel(j, "scale", k.hasScale, k.scale, c, e))
        return false;
    out = k;
    return true;
}

nlohmann::json FieldTraits<AnimationKey>::write(const AnimationKey& k) {
    nlohmann::json j = {{"t", k.t}};
    if (k.hasPosition) j["position"] = FieldTraits<glm::vec3>::write(k.position);
    if (k.hasRotation) j["rotation"] = FieldTraits<glm::vec3>::write(k.rotation);
    if (k.hasScale) j["scale"] = FieldTraits<glm::vec3>::write(k.scale);
    return j;
}

bool FieldTraits<std::vector<AnimationKey>>::read(const nlohmann::json& j, std::vector<AnimationKey>& out,
                                                  LoadContext& c, std::string& e) {
    if (!j.is_array()) {
        e = "expected an array";
        return false;
    }
    std::vector<AnimationKey> keys(j.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string at = "entry " + std::to_string(i) + ": ";
        if (!FieldTraits<AnimationKey>::read(j[i], keys[i], c, e)) {
            e = at + e;
            return false;
        }
        if (i == 0) continue;
        // Equal times pass; two keys at one time make the pose jump there.
        if (keys[i].t < keys[i - 1].t) {
            e = at + "t goes back in time";
            return false;
        }
        // Comparing each entry with entry 0 is enough to make them all alike.
        if (!sameChannels(keys[i], keys[0])) {
            e = at + "gives other channels than entry 0";
            return false;
        }
    }
    out = std::move(keys);
    return true;
}

nlohmann::json FieldTraits<std::vector<AnimationKey>>::write(const std::vector<AnimationKey>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& k : v) a.push_back(FieldTraits<AnimationKey>::write(k));
    return a;
}

void Animation::play() {
    time_ = 0.0f;
    playing_ = !keys.empty();
    if (playing_) applyPose();
}

void Animation::stop() { playing_ = false; }

void Animation::advance(float seconds) {
    if (!playing_) return;
    time_ += seconds;
    const float end = length();
    if (time_ >= end) {
        // With a length of 2, a time of 2.3 wraps to 0.3. A length of 0 cannot loop, since fmod by
        // zero gives NaN, so it ends like a one-shot.
        if (loop && end > 0.0f) {
            time_ = std::fmod(time_, end);
        } else {
            // Pinned to the end so that the applyPose() call below sets exactly the last key's
            // pose before playback rests.
            time_ = end;
            playing_ = false;
        }
    }
    applyPose();
}

// Needs at least one key; playing_ turns true only in play(), and only when there are keys. With
// keys at 0, 1 and 3 and a time of 2, next is 2, so a is the key at 1, b the key at 3 and f is
// 0.5. Before the first key, and from the last one on, a and b are the same key, the span is 0 and
// that key's pose holds.
void Animation::applyPose() {
    // The last key at or before the time, and the one after it.
    size_t next = 0;
    while (next < keys.size() && keys[next].t <= time_) ++next;
    const AnimationKey& a = keys[next == 0 ? 0 : next - 1];
    const AnimationKey& b = keys[next < keys.size() ? next : keys.size() - 1];
    const float span = b.t - a.t;
    const float f = span > 0.0f ? (time_ - a.t) / span : 0.0f;
    GameObject& o = gameObject();
    if (a.hasPosition) o.setLocalPosition(glm::mix(a.position, b.position, f));
    if (a.hasRotation) o.setLocalRotation(glm::slerp(toQuat(a.rotation), toQuat(b.rotation), f));
    if (a.hasScale) o.setLocalScale(glm::mix(a.scale, b.scale, f));
}

void Animation::onEnable() {
    world().system<MediaSystem>().add(*this);
    if (playAutomatically) play();
}

void Animation::onDisable() {
    stop();
    world().system<MediaSystem>().remove(*this);
}

void Animation::describe(Describe<Animation>& d) {
    ENGINE_FIELD(d, clip);
    ENGINE_FIELD(d, keys);
    ENGINE_FIELD(d, loop);
    ENGINE_FIELD(d, playAutomatically);
    d.method("Play", &Animation::play);
    d.method("Stop", &Animation::stop);
}

}  // namespace engine
