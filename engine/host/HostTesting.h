#pragma once
#include "engine/core/World.h"
#include "engine/host/Host.h"

namespace engine {

// For tests and benchmarks only (tools/lint.sh holds the shells to it): the booted host's
// world, to set up and read what no player could.
struct HostTesting {
    static World& world(Host& host) { return *host.world_; }
};

}  // namespace engine
