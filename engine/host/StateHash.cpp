/*
 * Folds a world's state into one 64-bit number so that two runs can be compared. stateHash() feeds
 * the clock, scene and random state into a Digest, then addObject() walks each root depth first.
 * Field values are hashed by type and content. The result depends on the order of the add() calls,
 * so changing that order, or what is fed in, gives other hashes for the same state and breaks
 * comparison with hashes stored earlier.
 */
#include "engine/host/StateHash.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The web build's library has no std::bit_cast.
template <class To, class From>
To bitsOf(From v) {
    static_assert(sizeof(To) == sizeof(From));
    To out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

// FNV-1a over whole words: the same on every platform whatever its byte order.
class Digest {
public:
    void add(uint64_t v) { h_ = (h_ ^ v) * 0x100000001b3ULL; }
    // Bit patterns tell 0.0 from -0.0, so two states that compare equal as numbers can still hash
    // differently.
    void add(double v) { add(std::isnan(v) ? uint64_t(0x7ff8000000000000ULL) : bitsOf<uint64_t>(v)); }
    void add(float v) { add(uint64_t(std::isnan(v) ? 0x7fc00000u : bitsOf<uint32_t>(v))); }
    void add(const std::string& s) {
        // The length goes first so that neighbouring strings cannot run together: "ab", "c" and
        // "a", "bc" give different word sequences.
        add(uint64_t(s.size()));
        for (unsigned char c : s) add(uint64_t(c));
    }
    void add(const glm::vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const glm::quat& q) {
        add(q.w);
        add(q.x);
        add(q.y);
        add(q.z);
    }
    void add(const nlohmann::json& j) {
        using T = nlohmann::json::value_t;
        // The type tag keeps equal payloads apart, such as false and integer 0; null adds nothing
        // but its tag.
        add(uint64_t(j.type()));
        switch (j.type()) {
            case T::boolean: add(uint64_t(j.get<bool>())); break;
            case T::number_integer: add(uint64_t(j.get<int64_t>())); break;
            case T::number_unsigned: add(j.get<uint64_t>()); break;
            case T::number_float: add(j.get<double>()); break;
            case T::string: add(j.get_ref<const std::string&>()); break;
            case T::array:
                add(uint64_t(j.size()));
                for (const nlohmann::json& e : j) add(e);
                break;
            case T::object:  // keys in sorted order
                add(uint64_t(j.size()));
                for (auto it = j.begin(); it != j.end(); ++it) {
                    add(it.key());
                    add(it.value());
                }
                break;
            default: break;
        }
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ULL;
};

void addObject(Digest& d, const GameObject& o) {
    d.add(o.name);
    d.add(uint64_t(o.activeSelf()));
    if (!o.activeInHierarchy()) return;
    d.add(o.tag);
    // Through uint32_t a layer of -1 goes in as 0xffffffff instead of being sign-extended to 64
    // bits.
    d.add(uint64_t(uint32_t(o.layer)));
    d.add(o.localPosition());
    d.add(o.localRotation());
    d.add(o.localScale());
    d.add(uint64_t(o.components().size()));
    for (const auto& c : o.components()) {
        d.add(c->type().name);
        d.add(uint64_t(c->enabled()));
        for (const FieldInfo& f : c->type().fields) d.add(f.get(*c));
    }
    // The count marks where this object's children end, so turning a child into a sibling changes
    // what is fed in.
    d.add(uint64_t(o.childCount()));
    for (size_t i = 0; i < o.childCount(); ++i) addObject(d, *o.child(i));
}

}  // namespace

uint64_t stateHash(World& world) {
    Digest d;
    d.add(world.frameCount());
    d.add(world.time());
    d.add(world.timeScale());
    d.add(uint64_t(uint32_t(world.activeSceneIndex())));
    for (uint32_t s : world.random().state()) d.add(uint64_t(s));
    d.add(uint64_t(world.roots().size()));
    for (const auto& root : world.roots()) addObject(d, *root);
    return d.value();
}

}  // namespace engine
