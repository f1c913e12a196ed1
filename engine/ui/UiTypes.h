#pragma once

namespace engine {

// Registers the interface's component types, so scene files can name them.
void registerUiTypes();

}  // namespace engine
