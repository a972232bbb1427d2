/*
 * Shows the current pet's innate skills as up to three buttons and passes a click to the fight as
 * the chosen skill. OfferPartnerSkillList decides whether the strip appears; showing it clears the
 * buttons and refills them from the pet. Skills and Buttons share one index, and the button's Tag
 * carries that index back to SkillClick.
 */
#include "features/skills/partner_skill_list.h"

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/skills/skill_planners.h"
#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "hud/skill_button.h"
#include "platform/registration.h"
#include "player/player.h"

TFq_NPCSkillForm* NPCSkillForm = nullptr;

std::string SkillNameOf(uint32_t SkillId) {
  // Ids above 0xFFFF are refused, since the cast would otherwise cut 65537 down to skill 1.
  if (SkillId == 0 || SkillId > 0xFFFF || !SkillTable) return {};
  return SkillTable->GetName(uint16_t(SkillId));
}

namespace {

// A press on a disabled skill of the strip is still a click: it takes the
// strip away without choosing anything.
class TPartnerStripButton : public Tfq_SkillButton {
 public:
  using Tfq_SkillButton::Tfq_SkillButton;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override {
    if (Disabled && Skills() != 0) {
      FireHook(OnLeftUpTag, Tag);
      return;
    }
    Tfq_SkillButton::LeftButtonDown(Shift, X, Y);
  }

 private:
  int32_t Skills() const { return ItemId; }
};

}  // namespace

TFq_NPCSkillForm::TFq_NPCSkillForm() {
  ClassTag = "TFq_NPCSkillForm";
  SetPicture("form_npcSkill", 770, 391, 30, 84, false, 0, 0, 0, 0);
  Visible = false;
  for (int32_t n = 0; n < 3; ++n) {
    auto* b = new TPartnerStripButton(this);
    b->Left = 3;
    // The tops are 3, 30 and 57, so the buttons touch without a gap.
    b->Top = 3 + 27 * n;
    b->Width = 27;
    b->Height = 27;
    b->Tag = n;
    b->Draggable = 0;
    b->OnLeftUpTag = [this](int32_t tag) { SkillClick(tag); };
    Buttons[size_t(n)] = b;
  }
}

void TFq_NPCSkillForm::Show() {
  THuman* pet = LocalPlayer ? LocalPlayer->CurrentPet() : nullptr;
  if (!pet) return;
  TFq_FixedForm::Show();
  FillFromPartner(pet);
}

void TFq_NPCSkillForm::Clear() {
  for (size_t n = 0; n < Buttons.size(); ++n) {
    Skills[n] = 0;
    Tfq_SkillButton& b = *Buttons[n];
    b.PictureName.clear();
    b.PictureIndex = -1;
    b.AltPicture = -1;
    b.ItemId = 0;
    b.SetHint({});
    b.ShowHint = false;
    b.Disabled = false;
  }
}

void TFq_NPCSkillForm::FillFromPartner(THuman* APartner) {
  if (!APartner) return;
  // AddSkill fills the first free button, so without this the former pet's skills would keep their
  // places.
  Clear();
  Partner = APartner;
  for (uint8_t n = 1; n <= 3; ++n)
    AddSkill(ShownInnateSkill(*Partner, n));
}

// Takes the first button whose Skills entry is 0. Id 0 is ignored, and so is a skill that finds
// all three taken.
void TFq_NPCSkillForm::AddSkill(uint16_t SkillId) {
  if (SkillId == 0) return;
  for (size_t n = 0; n < Buttons.size(); ++n) {
    if (Skills[n] != 0) continue;
    Skills[n] = SkillId;
    Tfq_SkillButton& b = *Buttons[n];
    b.SetPicture("icon_sk" + std::to_string(SkillId) + "s", b.Left, b.Top, 27, 27, true, 0, 0, 24,
                 24);
    b.AltPicture = PicDB ? PicDB->IndexOfName("btn_blank2") : -1;
    b.ItemId = SkillId;
    const uint16_t cost =
        SkillTable ? SkillTable->RecordOf(SkillId).U16(tables::skill_field::SpCost) : uint16_t(0);
    if (SkillId != kPlaceholderSkill) {
      b.SetHint(SkillNameOf(SkillId) + " SP:" + std::to_string(cost));
      b.ShowHint = true;
    }
    // A cost of 30 against 29 in attribute 26 disables the button; equal values leave it enabled.
    // LookState is set both ways because Clear does not reset it.
    b.Disabled = Partner && int32_t(cost) > Partner->GetAttribute(26);
    b.LookState = b.Disabled ? 3 : 0;
    return;
  }
}

void TFq_NPCSkillForm::SkillClick(int32_t Tag) {
  if (Tag >= 0 && Tag < 3 && !Buttons[size_t(Tag)]->Disabled) {
    if (TFightField* field = FightField()) field->SelectSkill(Skills[size_t(Tag)], 1, 0);
  }
  // The strip goes away after a disabled button or without a fight too.
  Hide();
}

void OfferPartnerSkillList(int32_t CommandedSlot) {
  if (!NPCSkillForm) return;
  TFightField* field = FightField();
  const TFightHum* f = field && CommandedSlot > 0 ? field->Fighter(CommandedSlot) : nullptr;
  // The test against 0 is needed because a fighter who is no pet of the player also yields slot 0,
  // which would equal an empty CurrentPetSlot.
  const bool partner = f && LocalPlayer && LocalPlayer->CurrentPetSlot != 0 &&
                       LocalPlayer->PetSlotById(uint32_t(f->CharId)) == LocalPlayer->CurrentPetSlot;
  if (partner) {
    NPCSkillForm->Show();
  } else if (NPCSkillForm->Visible) {
    NPCSkillForm->Hide();
  }
}

void HidePartnerSkillList() {
  if (NPCSkillForm && NPCSkillForm->Visible) NPCSkillForm->Hide();
}

void RegisterWindowClasses_partnerSkillList(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_NPCSkillForm", registration::WindowClass<TFq_NPCSkillForm>(
                                              "features/skills", {&NPCSkillForm}));
}
