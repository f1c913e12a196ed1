#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/host/Query.h"

namespace bot {

// A walkable map of the ground in square cells: a cell is blocked when a sphere of the
// mover's clearance at its centre touches a solid that does not move, or the water. Paths
// are found on it with A* over the eight neighbours.
class NavGrid {
public:
    // Covers every box, with a margin, within the playable area round the world's origin.
    void build(const std::vector<engine::SolidBox>& solids, float clearance, float cell = 2.0f);
    bool built() const { return !blocked_.empty(); }

    // Ground points from near `from` to `to`, the last one `to` itself; empty when the goal
    // cannot be reached (beyond the playable area among them).
    std::vector<glm::vec2> path(glm::vec2 from, glm::vec2 to) const;
    // True when every cell on the straight way from a to b is free.
    bool lineFree(glm::vec2 a, glm::vec2 b) const;
    bool free(glm::vec2 p) const;

private:
    int index(int x, int z) const { return z * width_ + x; }
    bool inside(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < height_; }
    glm::ivec2 cellOf(glm::vec2 p) const;
    glm::vec2 centreOf(glm::ivec2 c) const;
    bool blockedAt(glm::ivec2 c) const { return !inside(c.x, c.y) || blocked_[size_t(index(c.x, c.y))]; }
    // The free cell nearest to c (c itself when free); (-1, -1) when there is none near.
    glm::ivec2 nearestFree(glm::ivec2 c) const;

    glm::vec2 origin_{0.0f};
    float cell_ = 2.0f;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> blocked_;
};

}  // namespace bot
