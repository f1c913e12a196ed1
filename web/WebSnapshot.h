#pragma once
#include <string>
#include <vector>

#include "engine/host/Host.h"

namespace web {

// The host's snapshot in the form the page reads: one JSON text for everything but the
// world matrices, which go in a flat float list (16 per mesh, column-major, in mesh order)
// that the page reads straight out of wasm memory. Positions and rotations are turned from
// the engine's left-handed frame (+Z forward) into three.js's right-handed one (-Z forward).
struct WebSnapshot {
    std::string json;
    std::vector<float> matrices;
};

// `deviceRequests` and `adRequests` are those of every frame run since the last call, since
// the page may step the engine several times between two draws.
void writeSnapshot(const engine::Host& host, const std::vector<engine::DeviceRequest>& deviceRequests,
                   const std::vector<engine::AdRequest>& adRequests, WebSnapshot& out);

}  // namespace web
