#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// Sound clips, sprites and textures are named; the shells map names to real media.
struct Clip {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Clip&) const = default;
};
struct Sprite {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};
struct Texture {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Texture&) const = default;
};

// A material is shared by name within a world, so changing its texture changes every
// renderer that uses it.
class Material : public Object {
public:
    explicit Material(std::string n) : name(std::move(n)) {}
    std::string name;
    Texture mainTexture;
    glm::vec4 colour{1.0f};
};

// A scene-file object description kept for copies made at run time.
class Template : public Object {
public:
    Template(std::string i, const nlohmann::json& d);
    ~Template() override;
    std::string id;
    const nlohmann::json& data() const { return *data_; }

private:
    std::unique_ptr<nlohmann::json> data_;
};

}  // namespace engine
