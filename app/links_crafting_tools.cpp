#include "app/links.h"
#include "features/crafting/tools/item_tool_register.h"
#include "items/equip_messages.h"
#include "items/item_tool_links.h"

// The bag's tool items open the copier, restorer, re-roll, pliers and repair
// windows, its drops reach them, and the wear message lets a used-up tool go.
void WireCraftingToolLinks() {
  TItemToolLinks& tools = ItemToolLinks();
  tools.OpenPliers = OpenPliers;
  tools.OpenRepair = OpenRepair;
  tools.OpenCopier = OpenCopier;
  tools.OpenRestorer = OpenRestorer;
  tools.OpenReRoll = OpenReRoll;
  tools.DropOnTool = DropOnItemTool;
  tools.Raised = ItemToolRaised;
  EquipMessageLinks().ResetRepairWindow = ResetRepairWindow;
  EquipMessageLinks().ResetPliersWindow = ResetPliersWindow;
}
