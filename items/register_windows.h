#pragma once

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// The window classes of the items that the loading routine creates.
void RegisterWindowClasses_items(registration::WindowRegistry& Factories);
// The status and equipment window's rows of the world entry and of the
// return to the server list.
void RegisterEquipFormSteps(registration::StepRegistry& WorldEntry,
                            registration::StepRegistry& Return);
