#include "bot/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace bot {

namespace {

constexpr float kMargin = 30.0f;
constexpr int kMaxCells = 400;  // a side; the city is far smaller
// Half the side of the square round the world's origin that the bot plays in; the city is
// about 300 m across. A solid beyond it is left out, and a goal beyond it is unreachable.
constexpr float kPlayable = 500.0f;
// In cells, not metres: 12 m on a 1 m grid, 24 m on a 2 m one.
constexpr int kSearchRing = 12;

// NaN fails both comparisons, so it is not playable either.
bool playable(glm::vec2 p) { return std::abs(p.x) <= kPlayable && std::abs(p.y) <= kPlayable; }

}  // namespace

void NavGrid::build(const std::vector<engine::SolidBox>& solids, float clearance, float cell) {
    cell_ = cell;
    glm::vec2 lo(-kMargin), hi(kMargin);
    for (const engine::SolidBox& box : solids) {
        const glm::vec3 mn = box.min, mx = box.max;
        lo = glm::min(lo, glm::vec2(mn.x, mn.z) - kMargin);
        hi = glm::max(hi, glm::vec2(mx.x, mx.z) + kMargin);
    }
    // min and max before the subtraction also turn NaN bounds into the playable edge.
    lo = glm::clamp(lo, glm::vec2(-kPlayable), glm::vec2(kPlayable));
    hi = glm::clamp(hi, glm::vec2(-kPlayable), glm::vec2(kPlayable));
    width_ = std::clamp(int(std::ceil((hi.x - lo.x) / cell_)), 1, kMaxCells);
    height_ = std::clamp(int(std::ceil((hi.y - lo.y) / cell_)), 1, kMaxCells);
    origin_ = lo;
    blocked_.assign(size_t(width_) * size_t(height_), 0);
    for (const engine::SolidBox& box : solids) {
        const glm::vec3 mn = box.min, mx = box.max;
        if (mx.y < 0.3f) continue;  // kerbs and floors are walked over
        const glm::ivec2 a = cellOf(glm::vec2(mn.x, mn.z) - clearance);
        const glm::ivec2 b = cellOf(glm::vec2(mx.x, mx.z) + clearance);
        for (int z = std::max(a.y, 0); z <= std::min(b.y, height_ - 1); ++z)
            for (int x = std::max(a.x, 0); x <= std::min(b.x, width_ - 1); ++x) blocked_[size_t(index(x, z))] = 1;
    }
}

// Anything beyond the grid (or not a number) lands one cell outside it, so it reads as
// blocked and no cell number overflows.
glm::ivec2 NavGrid::cellOf(glm::vec2 p) const {
    const auto cellAlong = [this](float at, float origin, int cells) {
        const float q = std::floor((at - origin) / cell_);
        if (!(q >= 0.0f)) return -1;
        return q < float(cells) ? int(q) : cells;
    };
    return {cellAlong(p.x, origin_.x, width_), cellAlong(p.y, origin_.y, height_)};
}

glm::vec2 NavGrid::centreOf(glm::ivec2 c) const { return origin_ + (glm::vec2(c) + 0.5f) * cell_; }

bool NavGrid::free(glm::vec2 p) const { return !blockedAt(cellOf(p)); }

glm::ivec2 NavGrid::nearestFree(glm::ivec2 c) const {
    if (!blockedAt(c)) return c;
    for (int r = 1; r <= kSearchRing; ++r)
        for (int dz = -r; dz <= r; ++dz)
            for (int dx = -r; dx <= r; ++dx) {
                // Only the rim of the ring is new; smaller rings have been tried.
                if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
                const glm::ivec2 n = c + glm::ivec2(dx, dz);
                if (!blockedAt(n)) return n;
            }
    return {-1, -1};
}

bool NavGrid::lineFree(glm::vec2 a, glm::vec2 b) const {
    if (!playable(a) || !playable(b)) return false;
    const float length = glm::length(b - a);
    // Samples lie at most half a cell apart: 5 m on a 1 m grid takes 10 steps. The minimum of one
    // avoids dividing by zero when a equals b.
    const int steps = std::max(1, int(std::ceil(length / (cell_ * 0.5f))));
    for (int i = 0; i <= steps; ++i)
        if (!free(a + (b - a) * (float(i) / float(steps)))) return false;
    return true;
}

std::vector<glm::vec2> NavGrid::path(glm::vec2 from, glm::vec2 to) const {
    if (!built()) return {to};
    // Without this a far goal would be snapped to the grid's edge, because cellOf() puts it just
    // one cell outside.
    if (!playable(from) || !playable(to)) return {};
    const glm::ivec2 start = nearestFree(cellOf(from));
    const glm::ivec2 goal = nearestFree(cellOf(to));
    if (start.x < 0 || goal.x < 0) return {};
    const size_t n = blocked_.size();
    std::vector<float> cost(n, std::numeric_limits<float>::infinity());
    std::vector<int> came(n, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    // Measured in cells, the same unit as the step costs.
    const auto guess = [&](glm::ivec2 c) { return glm::length(glm::vec2(c - goal)); };
    const int s = index(start.x, start.y), g = index(goal.x, goal.y);
    cost[size_t(s)] = 0.0f;
    open.push({guess(start), s});
    while (!open.empty()) {
        const auto [f, i] = open.top();
        open.pop();
        if (i == g) break;
        const glm::ivec2 c(i % width_, i / width_);
        // A cell is pushed again when a cheaper way turns up. If it was queued at cost 5 and later
        // reached at 4.83, the older entry is dropped here; the small tolerance absorbs rounding.
        if (f - guess(c) > cost[size_t(i)] + 1e-3f) continue;  // a stale entry
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                const glm::ivec2 m = c + glm::ivec2(dx, dz);
                if ((dx == 0 && dz == 0) || blockedAt(m)) continue;
                // No cutting corners between two blocked cells.
                if (dx && dz && (blockedAt({c.x + dx, c.y}) || blockedAt({c.x, c.y + dz}))) continue;
                const int j = index(m.x, m.y);
                const float step = (dx && dz) ? 1.4142f : 1.0f;
                if (cost[size_t(i)] + step >= cost[size_t(j)]) continue;
                cost[size_t(j)] = cost[size_t(i)] + step;
                came[size_t(j)] = i;
                open.push({cost[size_t(j)] + guess(m), j});
            }
    }
    // The start has no predecessor either, so a goal in the start's own cell still counts as
    // reached.
    if (s != g && came[size_t(g)] < 0) return {};
    // Walks back from the goal, leaving out the start cell and using the exact point for the goal:
    // cells s, a, b, g become a, b, to.
    std::vector<glm::vec2> out{to};
    for (int i = came[size_t(g)]; i >= 0 && i != s; i = came[size_t(i)])
        out.push_back(centreOf({i % width_, i / width_}));
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace bot
