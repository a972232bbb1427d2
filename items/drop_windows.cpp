/*
 * Brings the drop windows to the top by walking a fixed list of class names and looking up one
 * bool per window. That bool comes from a link slot or, when the by-name slots give none, from the
 * window's facade. A window with a clear flag is activated if it exists, and its flag is then set,
 * so the next drag passes over it. The pet gift window has its own link, called last on each run.
 */
#include "items/drop_windows.h"

#include <string_view>

#include "gui/components/component.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "items/item_tool_links.h"
#include "items/item_window_links.h"
#include "platform/hook_calls.h"

namespace {

constexpr const char* kDropWindows[] = {
    "TZi_ChangeColorForm",   "TGPS2Form",       "TPurseForm",        "TMagicBottleForm",
    "TPetEggForm",           "TPotentialForm",  "TEnhanceEquipForm", "TBq_plierForm",
    "TPotentialRecoverForm", "TNpcExpCardForm", "TMagicSparForm",    "TSkillTreeViewForm",
    "TVillageCardForm",      "TMarryDivorce",   "TEquipRestoreForm", "TElementChangeForm",
    "TBalanceForm"};

// A window with its own slot ends the search there, even with nullptr; the by-name slots pass a
// nullptr on to the next source.
bool* RaisedFlag(std::string_view name) {
  if (name == "TPurseForm")
    return links::Ask(DropWindowLinks().PurseRaised, static_cast<bool*>(nullptr));
  if (name == "TBalanceForm")
    return links::Ask(DropWindowLinks().BalanceRaised, static_cast<bool*>(nullptr));
  if (name == "TEnhanceEquipForm")
    return links::Ask(DropWindowLinks().ForgingRaised, static_cast<bool*>(nullptr));
  if (bool* raised = links::Ask(DropWindowLinks().PanelRaised, static_cast<bool*>(nullptr), name))
    return raised;
  if (bool* raised =
          links::Ask(DropWindowLinks().PotentialRaised, static_cast<bool*>(nullptr), name))
    return raised;
  if (name == "TBq_plierForm")
    return links::Ask(ItemToolLinks().Raised, static_cast<bool*>(nullptr), "TBq_plierForm");
  return &gui::WindowFacade(name).Raised;
}

}  // namespace

TDropWindowLinks& DropWindowLinks() {
  static TDropWindowLinks links;
  return links;
}

void RaiseDropWindows() {
  for (const char* name : kDropWindows) {
    bool* raised = RaisedFlag(name);
    // A null flag leaves the window out of the raising altogether.
    if (!raised || *raised) continue;
    // Only the order changes: a hidden window stays hidden.
    if (TFq_Component* window = WindowOfClass(name); window && UIHandler)
      UIHandler->ActivateWindow(window, true);
    *raised = true;
  }
  links::Call(ItemWindowLinks().RaisePetGift);
}
