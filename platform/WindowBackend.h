// What the window class needs of a backend beyond the public window API.
#pragma once

namespace platform {
namespace backend {

// Keeps the module that holds the window class's procedure loaded for the rest of the process:
// called when a window cannot be handed back, so that the procedures chained above ours never
// call into code that was unloaded.
void keepWindowCodeLoaded();

}  // namespace backend
}  // namespace platform
