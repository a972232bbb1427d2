#include "items/drop_windows.h"

#include "gui/components/component.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "items/item_window_links.h"
#include "platform/hook_calls.h"

namespace {

constexpr const char* kDropWindows[] = {
    "TZi_ChangeColorForm",   "TGPS2Form",       "TPurseForm",        "TMagicBottleForm",
    "TPetEggForm",           "TPotentialForm",  "TEnhanceEquipForm", "TBq_plierForm",
    "TPotentialRecoverForm", "TNpcExpCardForm", "TMagicSparForm",    "TSkillTreeViewForm",
    "TVillageCardForm",      "TMarryDivorce",   "TEquipRestoreForm", "TElementChangeForm",
    "TBalanceForm"};

}  // namespace

void RaiseDropWindows() {
  for (const char* name : kDropWindows) {
    gui::TWindowFacade& facade = gui::WindowFacade(name);
    if (facade.Raised) continue;
    // Only the order changes: a hidden window stays hidden.
    if (TFq_Component* window = WindowOfClass(name); window && UIHandler)
      UIHandler->ActivateWindow(window, true);
    facade.Raised = true;
  }
  links::Call(ItemWindowLinks().RaisePetGift);
}
