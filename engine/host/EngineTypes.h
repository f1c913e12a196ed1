#pragma once

namespace engine {

// Makes every engine component type known to the registry, so scene files can name them.
// Safe to call more than once.
void registerEngineTypes();

}  // namespace engine
