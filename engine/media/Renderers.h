#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/media/EnumField.h"

namespace engine {

enum class Shape { Box, Sphere, Capsule, Cylinder, Plane };
enum class LightType { Directional, Point, Spot };

template <>
struct FieldTraits<Shape> : EnumFieldTraits<Shape, 5> {
    static constexpr const char* kind = "shape";
    static constexpr Names names{{{Shape::Box, "box"},
                                  {Shape::Sphere, "sphere"},
                                  {Shape::Capsule, "capsule"},
                                  {Shape::Cylinder, "cylinder"},
                                  {Shape::Plane, "plane"}}};
    static bool read(const nlohmann::json& j, Shape& out, LoadContext&, std::string& e) {
        return EnumFieldTraits::read(names, j, out, e);
    }
    static nlohmann::json write(const Shape& v) { return EnumFieldTraits::write(names, v); }
};

template <>
struct FieldTraits<LightType> : EnumFieldTraits<LightType, 3> {
    static constexpr const char* kind = "light type";
    static constexpr Names names{
        {{LightType::Directional, "directional"}, {LightType::Point, "point"}, {LightType::Spot, "spot"}}};
    static bool read(const nlohmann::json& j, LightType& out, LoadContext&, std::string& e) {
        return EnumFieldTraits::read(names, j, out, e);
    }
    static nlohmann::json write(const LightType& v) { return EnumFieldTraits::write(names, v); }
};

// A primitive the shells draw at the object's world matrix while it is active and enabled.
class MeshRenderer : public Component {
public:
    ENGINE_TYPE(MeshRenderer)
    Shape shape = Shape::Box;
    glm::vec3 size{1.0f};
    glm::vec4 colour{1.0f};
    std::string label;  // text drawn on the shape, for placeholder props
    // A model the shells draw in place of the primitive, fitted to `size`; the primitive
    // stays what the engine knows of the shape (bounds, casts). Empty: the primitive.
    std::string model;
    Ref<Material> material;  // optional; its colour and texture win over `colour`

    static void describe(Describe<MeshRenderer>& d);
};

class Light : public Component {
public:
    ENGINE_TYPE(Light)
    LightType lightType = LightType::Directional;
    glm::vec4 colour{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // point and spot lights

    static void describe(Describe<Light>& d);
};

// World-level render settings a scene file sets: applied to the media system whenever the
// component becomes active and enabled. Game code sets MediaSystem::skyMaterial directly.
class RenderSettings : public Component {
public:
    ENGINE_TYPE(RenderSettings)
    Ref<Material> skybox;

    void onEnable() override;
    static void describe(Describe<RenderSettings>& d);
};

}  // namespace engine
