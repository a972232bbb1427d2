#pragma once
#include <cstdint>

class TFq_GrBasic;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// The copier, restorer, re-roll, pliers and repair windows of the window table.
void RegisterItemToolWindows(registration::WindowRegistry& Factories);
// 23/84, 23/86, 23/177, 23/178 and 106/2 out; 23/143, 106/1 and 106/2 in.
void RegisterItemToolMessages(net::Dispatcher& Handlers, net::Composer& Builders);
// The window reset's "RepairWindow": the repair window lets its tool go.
void RegisterItemToolReset(registration::StepRegistry& WindowReset);

// A bag item dropped on a control of one of these windows: the window takes
// it when the drop lands where it accepts drops (the copy, restore and
// re-roll windows on their icons, the pliers and repair windows anywhere on
// them); true when the control belongs to one of them.
bool DropOnItemTool(const TFq_GrBasic* Target, uint8_t Slot, uint16_t ItemId);
// The pliers (mode 1, 2 or 3), the repair tools, the copier, the restorer
// and the re-roll open their window with the tool of the bag slot.
void OpenPliers(uint8_t Slot, uint8_t Mode);
void OpenRepair(uint8_t Slot);
void OpenCopier(uint8_t Slot);
void OpenRestorer(uint8_t Slot);
void OpenReRoll(uint8_t Slot);
// The repair tool or the pliers ran out of uses.
void ResetRepairWindow();
void ResetPliersWindow();
// Clears the raised-once flags of the windows a bag press raises.
bool* ItemToolRaised(const char* ClassName);
