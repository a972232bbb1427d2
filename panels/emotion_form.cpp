/*
 * Shows a companion's values as bars and lets two arrows walk the pet slots. ShowFor picks the
 * companion by NPC id, while the arrows search with Steppable and commit with Take, which sets
 * NpcId and Slot together. Paint asks RowShown and RowValue afresh for each row, so a step only
 * has to change those two fields. Depending on NPC and row, a value comes from the pet's fatigue,
 * the special skill's grade or the player's pet table.
 */
#include "panels/emotion_form.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "actors/follow_npc.h"
#include "data/companion_rules.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_status.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"

TEmotionForm* EmotionForm = nullptr;

namespace {

constexpr uint16_t kSpecialSkill = 14047;
constexpr int32_t kFatigueRow = 5;

TFq_FixedButton* NewButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                           int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  return b;
}

// The local player's grade of the special skill, at most its maximum.
int32_t SpecialGrade() {
  if (!SkillTable || !LocalPlayer) return 0;
  const uint16_t key = SkillTable->GetKey(kSpecialSkill);
  // Key 0 or a key beyond the player's grade array counts as grade 0, so the array is not read out
  // of range.
  if (key == 0 || key >= LocalPlayer->SkillGrades.size()) return 0;
  const int32_t maximum = SkillTable->RecordOf(kSpecialSkill).U8(tables::skill_field::MaxGrade);
  return std::min<int32_t>(LocalPlayer->SkillGrades[key], maximum);
}

bool IsSpecial(uint32_t npc) {
  return NpcTable && npc <= 0xFFFF && NpcTable->IsSpecialNpc(uint16_t(npc));
}

}  // namespace

TEmotionForm::TEmotionForm() {
  ClassTag = "TEmotionForm";
  SetPicture("Form_Emotion", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  CloseTopButton = NewButton(this, "Btn_Close_s_1", kWidth - 23, 6, 17, 17);
  CloseTopButton->CloseSound = true;
  CloseTopButton->OnLeftUp = [this] { Hide(); };
  CloseButton = NewButton(this, "Btn_Close_1", (kWidth - 88) / 2, kHeight - 33, 88, 25);
  CloseButton->CloseSound = true;
  CloseButton->SetHint("[ESC]");
  CloseButton->OnLeftUp = [this] { Hide(); };
  PrevButton = NewButton(this, "Btn_EmotionrL", 55, 51, 12, 21);
  PrevButton->OnLeftUp = [this] { PrevCompanion(); };
  NextButton = NewButton(this, "Btn_EmotionrR", 164, 51, 12, 21);
  NextButton->OnLeftUp = [this] { NextCompanion(); };
  Visible = false;
}

void TEmotionForm::ShowFor(uint32_t Npc) {
  NpcId = Npc;
  Slot = LocalPlayer ? LocalPlayer->PetSlotById(Npc) : 0;
  Show();
}

bool TEmotionForm::Steppable(int32_t PetSlot) const {
  if (!LocalPlayer || PetSlot < 1 || PetSlot > kMaxPetSlot) return false;
  const TFollowNpc* pet = LocalPlayer->Pets[size_t(PetSlot)].get();
  return pet && (CompanionIndexOfId(pet->CharId) != 0 || IsSpecial(pet->CharId));
}

// Call only after Steppable accepted the slot: player and pet are dereferenced unchecked.
void TEmotionForm::Take(int32_t PetSlot) {
  NpcId = LocalPlayer->Pets[size_t(PetSlot)]->CharId;
  Slot = PetSlot;
}

// Steps down and wraps: from Slot 4 it tries 3, 2, 1, then kMaxPetSlot down to 5. Slot 0 or 1
// starts from 11, so the first loop alone covers 10 down to 1.
void TEmotionForm::PrevCompanion() {
  const int32_t from = Slot <= 1 ? 11 : Slot;
  for (int32_t s = from - 1; s >= 1; --s)
    if (Steppable(s)) return Take(s);
  for (int32_t s = kMaxPetSlot; s > from; --s)
    if (Steppable(s)) return Take(s);
  NpcId = 0;
}

// Steps up and wraps. The second loop ends on the starting slot itself, so a lone companion stays
// selected.
void TEmotionForm::NextCompanion() {
  const int32_t from = Slot >= kMaxPetSlot ? 0 : Slot;
  for (int32_t s = from + 1; s <= kMaxPetSlot; ++s)
    if (Steppable(s)) return Take(s);
  for (int32_t s = 1; s <= from; ++s)
    if (Steppable(s)) return Take(s);
  NpcId = 0;
}

bool TEmotionForm::RowShown(int32_t Row) const {
  if (Row < 1 || Row > 6) return false;
  if (IsSpecial(NpcId) && Row == 6) return false;
  if (Row <= 4) return true;
  // Rows 5 and 6 depend on the NPC's table byte; the first four do not.
  return NpcTable && NpcId <= 0xFFFF && NpcTable->GetByte105(uint16_t(NpcId)) != 0;
}

int32_t TEmotionForm::RowValue(int32_t Row) const {
  if (!RowShown(Row)) return 0;
  const uint16_t npc = uint16_t(NpcId);
  // RowShown passes row 5 only with NpcTable present and an id within 16 bits, so neither is
  // checked again here.
  if (Row == kFatigueRow && NpcTable->IsUntrainable(npc) && LocalPlayer && Slot >= 1 &&
      Slot <= kMaxPetSlot) {
    const TFollowNpc* pet = LocalPlayer->Pets[size_t(Slot)].get();
    return pet ? pet->Fatigue : 0;
  }
  // A true IsSpecial also implies a table. The grade is scaled to the bar: grade 10 gives 40,
  // grade 25 gives 100.
  if (IsSpecial(NpcId)) return NpcTable->IsNpc14272Or14276(npc) ? 100 : SpecialGrade() * 4;
  return LocalPlayer ? LocalPlayer->PetTableValue(NpcId, Row) : 0;
}

void TEmotionForm::Paint() {
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  const std::string name = NpcTable && NpcId != 0 && NpcId <= 0xFFFF
                               ? NpcTable->GetName(uint16_t(NpcId))
                               : std::string();
  // Centres the name in 87 pixels at 8 per byte: 5 bytes take 40, leaving an indent of 23. The
  // signed cast lets a longer name start further left instead of wrapping around.
  const int32_t nameX = at.X + 74 + (87 - int32_t(name.size()) * 8) / 2;
  Tju_Chinese::DrawText(nameX, at.Y + 52, 2, 0xFFFFFF, 0, 176, 18, name);
  for (int32_t row = 1; row <= 6; ++row) {
    if (!RowShown(row)) continue;
    // Rows are 18 pixels apart with a gap of 12 more before row 5: row 4 lies at 131, row 5 at
    // 161.
    const int32_t y = at.Y + 77 + (row - 1) * 18 + (row >= 5 ? 12 : 0);
    const int32_t value = RowValue(row);
    if (MainStatus) MainStatus->DrawHpBar(100, value, TPoint{at.X + 85, y});
    Tju_Chinese::DrawText12(at.X + 185, y - 2, 0, 0xFFFFFF, 0, 0, 0, std::to_string(value));
  }
}

void RegisterWindowClasses_emotion(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TEmotionForm",
                      registration::WindowClass<TEmotionForm>("panels", {&EmotionForm}));
}
