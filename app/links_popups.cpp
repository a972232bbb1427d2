// The information pop-ups: the window manager hands them the control under
// the mouse by its pop-up role, and the inventory asks for a rebuild after
// it changed.
#include "app/links.h"
#include "features/skills/partner_skill_view.h"
#include "features/skills/skill_study_forms.h"
#include "features/skills/skill_tree_form.h"
#include "features/skills/skill_tree_view.h"
#include "gui/base/gui_links.h"
#include "gui/lists/tree_list.h"
#include "hud/popups/pop_info_form.h"
#include "hud/popups/skill_info.h"
#include "items/inventory_messages.h"
#include "items/item_icon.h"

namespace {

using PopupEntry = std::function<bool(TFq_GrBasic&, TFq_HInputDevice&)>;

// A control that asks for no pop-up of its own (and the equipment window
// and the city's building windows, which do not set their roles yet): the
// others hide.
bool NoPopup(TFq_GrBasic&, TFq_HInputDevice&) {
  return false;
}

TSkillIconView ViewOf(const TFq_GrBasic& icon) {
  const TPoint at = icon.AbsolutePos();
  return {at.X, at.Y, icon.Width, icon.Tag};
}

// The entry for one skill icon class: the builder runs for that class only
// (the hot-key bar's skill buttons share the role and hide the pop-ups).
template <typename Icon, typename Build>
PopupEntry SkillEntry(Build build) {
  return [build](TFq_GrBasic& control, TFq_HInputDevice&) {
    const Icon* icon = dynamic_cast<const Icon*>(&control);
    if (!icon) return false;
    build(ViewOf(*icon));
    return true;
  };
}

// Both tree pages read the player tree window's forget mode.
bool TreeForgetMode() {
  return SkillTreeViewForm && SkillTreeViewForm->ForgetMode;
}

void WireSkillPopups(TGuiLinks& gui) {
  gui.Popups[size_t(TPopupRole::SkillButton)] =
      SkillEntry<TSkillTreeButton>([](const TSkillIconView& view) {
        if (PopInfoForm) PopInfoForm->ShowSkillButtonInfo(view);
      });
  gui.Popups[size_t(TPopupRole::SkillStudy)] =
      SkillEntry<TSkillStudy>([](const TSkillIconView& view) {
        if (PopInfoForm) PopInfoForm->ShowSkillStudyInfo(view);
      });
  // Both icons of a partner study slot: the Tag is the slot, the skill the
  // one the slot stands for now.
  gui.Popups[size_t(TPopupRole::NpcStudy)] = [](TFq_GrBasic& control, TFq_HInputDevice&) {
    if (!dynamic_cast<TSkillNpcStudy*>(&control) && !dynamic_cast<TSkillNpcStudyg*>(&control))
      return false;
    const TSkillIconView view = ViewOf(control);
    const uint16_t id = SkillNpcStudyForm ? SkillNpcStudyForm->ShownIdOfSlot(view.Index) : 0;
    if (PopInfoForm) PopInfoForm->ShowPartnerSkillStudyInfo(view, id);
    return true;
  };
  gui.Popups[size_t(TPopupRole::SkillTree)] =
      SkillEntry<TSkillTreeView>([](const TSkillIconView& view) {
        if (SkillInfoForm) SkillInfoForm->ShowSkillTreeInfo(view, TreeForgetMode());
      });
  gui.Popups[size_t(TPopupRole::NpcSkillTree)] =
      SkillEntry<TSkillTreeNpcView>([](const TSkillIconView& view) {
        TPartnerSkillPage page;
        page.Grade = [](int32_t row, int32_t slot) -> uint8_t {
          return SkillNpcViewForm ? uint8_t(SkillNpcViewForm->GradeOf(row, slot)) : uint8_t(0);
        };
        page.HasDependants = [](uint16_t npc, uint16_t skill) {
          return SkillNpcViewForm && SkillNpcViewForm->HasDependants(npc, skill);
        };
        if (SkillInfoForm) SkillInfoForm->ShowPartnerSkillTreeInfo(view, TreeForgetMode(), page);
      });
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
  gui.Popups[size_t(TPopupRole::TreeList)] = [](TFq_GrBasic& control, TFq_HInputDevice&) {
    auto* list = dynamic_cast<TGy_TreeList*>(&control);
    if (!list || !PopInfoForm) return false;
    PopInfoForm->ShowRecipeInfo(*list);
    return true;
  };
  // Over a building list the pop-ups stay as they are.
  gui.Popups[size_t(TPopupRole::StructTreeList)] = [](TFq_GrBasic&, TFq_HInputDevice&) {
    return true;
  };
  WireSkillPopups(gui);
  gui.HidePopups = [] {
    if (PopInfoForm && PopInfoForm->Visible) PopInfoForm->Hide();
    if (SkillInfoForm && SkillInfoForm->Visible) SkillInfoForm->SetVisible(false);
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
