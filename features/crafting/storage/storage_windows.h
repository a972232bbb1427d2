#pragma once

namespace registration {
class WindowRegistry;
}  // namespace registration

// The extra packs window's row and the tactics bags' not-a-window row,
// whose object creates the seven bag windows.
void RegisterWindowClasses_storage(registration::WindowRegistry& Factories);
