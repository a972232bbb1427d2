// The information pop-ups: the window manager hands them the control under
// the mouse by its pop-up role, and the inventory asks for a rebuild after
// it changed.
#include "app/links.h"
#include "gui/base/gui_links.h"
#include "hud/popups/pop_info_form.h"
#include "items/inventory_messages.h"
#include "items/item_icon.h"

namespace {

using PopupEntry = std::function<bool(TFq_GrBasic&, TFq_HInputDevice&)>;

// A control that asks for no pop-up of its own: the others hide.
bool NoPopup(TFq_GrBasic&, TFq_HInputDevice&) {
  return false;
}

}  // namespace

void WirePopupLinks() {
  TGuiLinks& gui = GuiLinks();
  for (PopupEntry& entry : gui.Popups)
    entry = NoPopup;
  gui.Popups[size_t(TPopupRole::ItemIcon)] = [](TFq_GrBasic& control, TFq_HInputDevice&) {
    if (!PopInfoForm) return false;
    PopInfoForm->ShowItemInfo(dynamic_cast<TFq_ItemImage*>(&control));
    return true;
  };
  gui.HidePopups = [] {
    if (PopInfoForm && PopInfoForm->Visible) PopInfoForm->Hide();
  };
  gui.VisibleItemPopup = [](int32_t& left, int32_t& top) {
    if (!PopInfoForm || !PopInfoForm->Visible) return false;
    left = PopInfoForm->Left;
    top = PopInfoForm->Top;
    return true;
  };
  InventoryMessageLinks().RebuildItemPopup = [] {
    if (PopInfoForm) PopInfoForm->ForceRebuild = 1;
  };
}
