/*
 * Gives each Template its own heap copy of a JSON description.
 */
#include "engine/core/Assets.h"

#include <nlohmann/json.hpp>

namespace engine {

Template::Template(std::string i, const nlohmann::json& d)
    : id(std::move(i)), data_(std::make_unique<nlohmann::json>(d)) {}

// Defined here because deleting the JSON needs its complete type.
Template::~Template() = default;

}  // namespace engine
