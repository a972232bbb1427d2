/*
 * Lists the usable skills of the player or one of the pets on four pages, shows details of the
 * line under the cursor and starts the use of a clicked skill. RebuildPage fills the list from
 * grades, innate skills and equipment. A click goes to the fight if there is one; otherwise the
 * skill is armed, the window hides, and UseSkillOnTarget later completes the choice and sends
 * 51/1. That request is built from the Pending and Target fields, so they must be set before
 * sending.
 */
#include "features/skills/skill_form.h"

#include "features/skills/skill_record_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "actors/follow_npc.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/rules/motion_skill.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/battle_skill_form.h"
#include "data/calculator.h"
#include "data/form_rules.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/mark_table.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/skills/skill_drop.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/img_list_item.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/drag_item.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/chinese.h"
#include "text/helpers.h"

TGy_SkillForm* SkillForm = nullptr;

const char kSelfTargetText[] = "\xb5\x4c\xaa\x6b\xb9\xef\xa6\xdb\xa4\x76\xa8\xcf\xa5\xce";

// The static is created on the first call, so other files can fill in links without depending on
// the order of global construction.
TSkillFormLinks& SkillFormLinks() {
  static TSkillFormLinks links;
  return links;
}

namespace {

namespace sf = tables::skill_field;

constexpr int32_t kSkillFormSpAttr = 26;
constexpr int32_t kSkillFormMaxSpAttr = 206;
constexpr int32_t kSkillFormEnergyAttr = 66;
constexpr int32_t kSkillFormTextStep = 18;
constexpr int32_t kSkillFormRefusalMs = 1200;

// True only when the table exists and the id leads to a record from 1 to the record count. Callers
// use SkillTable without a further test after it succeeds.
bool SkillFormKnows(uint16_t id) {
  if (!SkillTable || id == 0) return false;
  const uint16_t i = SkillTable->IndexOf(id);
  return i >= 1 && i <= SkillTable->RecordCount();
}

// The skills that the page rules keep on page 3 rather than pages 1 and 2.
bool SkillFormSpecial(uint16_t id) {
  return id == 17019 || id == 15222 || id == 15225 || id == 25067 || id == 15166;
}

uint16_t SkillFormCommandSkill() {
  return LocalPlayer ? CommandSkillId(LocalPlayer->BodyType, 0) : 0;
}

// The record that stands for a line's skill: the class command for 65535.
uint16_t SkillFormShownId(uint16_t id) {
  return id == TGy_SkillForm::kCommandSkill ? SkillFormCommandSkill() : id;
}

uint16_t SkillFormAttr(const THuman& h, int32_t attr) {
  return uint16_t(std::clamp(h.GetAttribute(attr), 0, 65535));
}

// NPC 12052's skills 21079 and 21080 wait for the flag of mark 21279.
bool SkillFormMarkHides(uint32_t npc, uint16_t skill) {
  if (npc != 12052 || (skill != 21079 && skill != 21080) || !MarkTable) return false;
  const tables::RecordView r = MarkTable->RecordOf(21279);
  const uint16_t flag = r.Empty() ? 0 : r.U16(258);
  // A flag number of 0 hides nothing. With a flag number but no local player the skill stays
  // hidden.
  return flag != 0 && !(LocalPlayer && LocalPlayer->TestFlagBit(flag) == 1);
}

// Decides by kind which page lists a player's skill. Kind 24 appears on both page 1 and page 2.
// Skill 15222 with kind 1 is kept off page 1 by the special list and shown on page 3.
bool SkillFormPlayerPageKeeps(int32_t page, uint8_t t, uint16_t id) {
  if (page == 1 || page == 2) return (t == page || t == 24) && !SkillFormSpecial(id);
  if (page == 4) return t == 13;
  if (page == 3)
    return (t >= 3 && t <= 9) || t == 12 || (t >= 14 && t <= 16) || (t >= 18 && t <= 21) ||
           t == 26 || t == 30 || SkillFormSpecial(id);
  return false;
}

// The pet pages have fewer kinds on page 3 and no special ids. RebuildPage passes the target kind
// here, but the record's ActionKind to the player's rule.
bool SkillFormPartnerPageKeeps(int32_t page, uint8_t t) {
  if (page == 1 || page == 2) return t == page || t == 24;
  if (page == 4) return t == 13;
  if (page == 3) return (t >= 3 && t <= 9) || (t >= 14 && t <= 16) || t == 18 || t == 19;
  return false;
}

TFq_FixedButton* SkillFormButton(TFq_GrBasic* parent, const std::string& picture, int32_t x,
                                 int32_t y, int32_t w, int32_t h, const char* hint) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  if (hint) b->SetHint(hint);
  return b;
}

TFightHum* SkillFormCommanded() {
  TFightField* field = FightField();
  // Slots outside 1 to 100 count as no commanded fighter, so callers need only test for null.
  if (!field || field->CommandedSlot < 1 || field->CommandedSlot > 100) return nullptr;
  return field->Fighter(field->CommandedSlot);
}

void SkillFormPointer(uint8_t mode) {
  links::Call(SkillFormLinks().SetupMouse, mode);
  if (MouseInfo) MouseInfo->SetCursorKind(7);
}

// Reads the number at the start of a line's data. Empty or non-numeric data and values such as
// 70000 give 0, which callers treat as no skill.
uint16_t SkillFormDataId(const std::string& data) {
  uint32_t v = 0;
  const auto [p, ec] = std::from_chars(data.data(), data.data() + data.size(), v);
  if (ec != std::errc() || v > 0xFFFF) return 0;
  return uint16_t(v);
}

}  // namespace

// --- Creation --------------------------------------------------------------------------

TGy_SkillForm::TGy_SkillForm() {
  ClassTag = "TGy_SkillForm";
  SetPicture("Form_Skill_2", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  SetHint("Skills [Ctrl+S]");
  Visible = false;
  FCloseSmall = SkillFormButton(this, "Btn_Close_s_1", 265, 23, 17, 17, nullptr);
  FCloseSmall->OnLeftUp = [this] { Hide(); };
  FClose = SkillFormButton(this, "btn_Close_1", 103, 454, 88, 25, "[ESC]");
  FClose->OnLeftUp = [this] { Hide(); };
  FPrev = SkillFormButton(this, "Btn_ArrowL_1", 73, 44, 17, 27, "Previous");
  FPrev->Tag = 1;
  FNext = SkillFormButton(this, "Btn_ArrowR_1", 191, 44, 17, 27, "Next");
  FNext->Tag = 2;
  for (TFq_FixedButton* b : {FPrev, FNext})
    b->OnLeftUpTag = [this](int32_t Tag) { PrevNextClick(Tag); };
  FTree = SkillFormButton(this, "Btn_MissionFlow", 210, 45, 67, 25, "Tree");
  FTree->OnLeftUp = [this] { TreeClick(); };
  for (int32_t n = 1; n <= 4; ++n) {
    // The tabs start at 18, 60, 102 and 144, and the partner tab follows at 186.
    TFq_FixedButton* tab = SkillFormButton(this, "Btn_SkillIcon_" + std::to_string(n),
                                           18 + 42 * (n - 1), 73, 42, 22, nullptr);
    tab->Tag = n;
    tab->OnLeftUpTag = [this](int32_t Tag) { SelectPage(Tag); };
    FTabs[size_t(n)] = tab;
  }
  FPartnerTab = SkillFormButton(this, "Btn_SkillIcon_6", 186, 73, 42, 22, nullptr);
  FPartnerTab->OnLeftUp = [this] { OpenPartnerSkills(); };
  FList = new TGy_ImgListItem(this);
  FList->SetBounds(kListX, kListY, 240, 220);
  FList->SetLineHeight(28);
  FList->LineSpacing = 3;
  FList->SetAllColors(0xFFFF);
  FList->Color = 0xFFFFFF;
  FList->ShowIcons = false;  // the icon is the line item's picture
  FList->AllowIconDrag = true;
  FList->OnItemClick = [this](int32_t i) { LineClick(i); };
  FList->OnLeftDown = [this] { ListLeftDown(); };
  FPageUp = SkillFormButton(this, "Btn_ArrowUp_BS", 52, 321, 75, 25, nullptr);
  FPageUp->OnLeftUp = [this] { FList->PageUp(); };
  FPageDown = SkillFormButton(this, "Btn_ArrowDn_BS", 165, 321, 75, 25, nullptr);
  FPageDown->OnLeftUp = [this] { FList->PageDown(); };
  if (PicDB) {
    for (int32_t i = 1; i <= 5; ++i)
      WeaponIcons[size_t(i)] = PicDB->IndexOfName("Icon_Weapon" + std::to_string(i) + "_1");
    PageBackground = PicDB->IndexOfName("form_skill_2");
  }
  // Only sets the look of the tabs; the list stays empty until Show or SelectPage builds a page.
  PressTab(1);
  // Does nothing while the battle picker does not exist yet, which is why the world entry step
  // wires it again.
  WireBattlePickerSkillDrops();
}

TGy_SkillForm::~TGy_SkillForm() {
  if (SkillForm == this) SkillForm = nullptr;
}

// --- Pages -----------------------------------------------------------------------------

std::string TGy_SkillForm::Caption(uint16_t SkillId) const {
  if (!SkillTable) return "";
  if (SkillId == kBasicAttack) return "Basic Attack" + PadLeft("", 17);
  if (SkillId == kItemUse || SkillId == kCatch)
    return SkillTable->GetName(SkillId) + PadLeft("", 21);
  const uint16_t shown = SkillFormShownId(SkillId);
  const tables::RecordView r = SkillTable->RecordOf(shown);
  if (r.Empty()) return "";
  const std::string name = SkillTable->GetName(shown);
  const int32_t width = 25 - int32_t(name.size());
  if (SkillId == kCommandSkill)
    return name + PadLeft(std::to_string(r.U16(sf::SpCost)) + " sp", width);
  if (r.U8(sf::SpPercent) > 0)
    return name + PadLeft(std::to_string(r.U8(sf::SpPercent)) + "% MaxSP", width);
  return name + PadLeft(std::to_string(r.U16(sf::SpCost)) + " SP", width);
}

// Adds a line, or updates the level if the skill is already listed. Lines counts from 1 while the
// list's own items count from 0, hence the i - 1. Lines keeps the given id, so the class command
// stays 65535 there although icon and data use its real id.
void TGy_SkillForm::AddSkillLine(uint16_t SkillId, uint8_t Level) {
  const uint16_t shown = SkillFormShownId(SkillId);
  if (!SkillFormKnows(shown)) return;
  for (int32_t i = 1; i <= FList->Count() && i <= kMaxLines; ++i) {
    if (Lines[size_t(i)].SkillId != SkillId) continue;
    Lines[size_t(i)].Level = Level;
    if (size_t(i - 1) < FList->LineItems.size())
      FList->LineItems[size_t(i - 1)].Texts[2].SetText(std::to_string(Level));
    return;
  }
  // Tested after the search for duplicates, so a full list can still have its levels updated.
  if (FList->Count() >= kMaxLines) return;
  const tables::RecordView r = SkillTable->RecordOf(shown);
  const std::string icon = "Icon_sk" + std::to_string(r.U16(sf::Icon)) + "s";
  FList->AddItemLine(" ", icon, std::to_string(shown));
  TLineItem item = DefaultLineItem();
  TLineItemPicture& p = item.Pictures[1];
  p.PictureIndex = PicDB ? PicDB->IndexOfName(icon) : -1;
  // A missing picture gives size 0 by 0; the index test also keeps PicDB from being used when it
  // is null.
  const int32_t w = p.PictureIndex >= 0 ? PicDB->PicWidth(p.PictureIndex) : 0;
  const int32_t h = p.PictureIndex >= 0 ? PicDB->PicHeight(p.PictureIndex) : 0;
  p.PictureWidth = p.BoxWidth = w;
  p.PictureHeight = p.BoxHeight = h;
  TLineItemText& caption = item.Texts[1];
  caption.SetText(Caption(SkillId));
  caption.X = 35, caption.Y = 8, caption.BoxWidth = 200, caption.BoxHeight = 30;
  caption.HAlign = 1, caption.VAlign = 1;
  TLineItemText& level = item.Texts[2];
  level.SetText(std::to_string(Level));
  level.X = 0, level.Y = 13, level.BoxWidth = 20, level.BoxHeight = 13;
  level.HAlign = 1, level.VAlign = 3;
  // AddItemLine has already appended the line, so the detailed layout goes to the last index.
  FList->SetLineItem(item, uint8_t(FList->Count() - 1));
  LineCount = uint8_t(FList->Count());
  Lines[LineCount] = {SkillId, Level};
}

// Adds the skill an item grants, unless its wearer already has it. Item skills are put on page 1
// whatever their kind, so without this test a learnt skill of page 3 would show up on page 1 as
// well.
void TGy_SkillForm::AddItemSkill(uint8_t Slot, int32_t ItemId) {
  if (!ItemTable || !SkillTable || ItemId <= 0 || ItemId > 0xFFFF) return;
  const uint16_t n = ItemTable->IndexOf(uint16_t(ItemId));
  if (n == 0) return;
  const uint16_t g = ItemTable->Record(n).U16(tables::item_field::SkillId);
  if (g == 0 || !SkillFormKnows(g)) return;
  if (Slot == 0) {
    if (!LocalPlayer) return;
    try {
      if (LocalPlayer->LearnedSkillIndex(g) != 0) return;
    } catch (...) {
      return;  // a key beyond the skill table's keys is no learnt skill
    }
  } else {
    const TFollowNpc* pet = LocalPlayerPet(Slot);
    if (!pet) return;
    for (int32_t j = 1; j <= 6; ++j)
      if (InnateSkillOfNpc(pet->CharId, j) == g && pet->InnateSkillLevels[size_t(j)] > 0) return;
  }
  const uint8_t top = SkillTable->RecordOf(g).U8(sf::MaxGrade);
  // The line shows the skill's top grade, or 1 when the record gives 0.
  AddSkillLine(g, top == 0 ? 1 : top);
}

// Slot 0 is the player and others are pets. Both the six equipment and the twelve costume places
// are read, and two items with the same skill end up as one line.
void TGy_SkillForm::AddEquipmentSkills(uint8_t Slot) {
  const THuman* who = Slot == 0 ? static_cast<const THuman*>(LocalPlayer) : LocalPlayerPet(Slot);
  if (!who) return;
  for (size_t s = 1; s <= 6; ++s)
    if (who->EquipLooks[s].ItemId != 0) AddItemSkill(Slot, who->EquipLooks[s].ItemId);
  for (size_t s = 1; s <= 12; ++s)
    if (who->CostumeLooks[s].ItemId != 0) AddItemSkill(Slot, who->CostumeLooks[s].ItemId);
}

// Empties the list and fills it for page P and the shown row: 0 is the player, higher rows are
// pets in their order. Fixed lines come first, then skills in key or innate column order.
void TGy_SkillForm::RebuildPage(int32_t P) {
  FList->Clear();
  LineCount = 0;
  Lines.fill({});
  if (PageBackground < 0 && PicDB) PageBackground = PicDB->IndexOfName("form_skill_2");
  if (PageBackground >= 0) PictureIndex = PageBackground;
  if (!LocalPlayer || !SkillTable) return;
  if (ShownRow == 0) {
    if (P == 1) {
      AddSkillLine(kBasicAttack, 1);
      AddEquipmentSkills(0);
    } else if (P == 3) {
      AddSkillLine(kItemUse, 1);
      AddSkillLine(kCatch, 1);
    }
    // Grades are stored by key, so each key is turned back into a skill id; keys with grade 0 are
    // not learnt.
    for (uint32_t k = 1; k <= TFSkill::kKeyBound; ++k) {
      const uint8_t level = LocalPlayer->SkillGrades[k];
      if (level == 0) continue;
      uint16_t s = SkillTable->IdOfKey(k);
      if (!SkillFormKnows(s)) continue;
      // Passive skills are left out of pages 1 to 3 and can appear only on page 4.
      if (P != 4 && SkillTable->IsPassive(s)) continue;
      // The class command's line keeps 65535; its record gives the kind.
      const bool command = s == kCommandSkill;
      if (command) s = SkillFormCommandSkill();
      // Checked again because the id has just changed: the class command may have no record of its
      // own.
      if (!SkillFormKnows(s)) continue;
      const tables::RecordView r = SkillTable->RecordOf(s);
      if (!SkillFormPlayerPageKeeps(P, r.U8(sf::ActionKind), s)) continue;
      AddSkillLine(command ? kCommandSkill : r.U16(sf::Id), level);
    }
  } else {
    // ShownRow is a position in the pet order, not a slot number, so it is converted before a pet
    // is fetched.
    const uint8_t slot = LocalPlayer->PetSlotByOrder(ShownRow);
    const TFollowNpc* pet = LocalPlayerPet(slot);
    if (pet) {
      if (P == 1) {
        AddSkillLine(kBasicAttack, 1);
        AddEquipmentSkills(slot);
      } else if (P == 3) {
        AddSkillLine(kItemUse, 1);
        AddSkillLine(kCatch, 1);
      }
      for (int32_t j = 1; j <= 6; ++j) {
        const uint16_t s = InnateSkillOfNpc(pet->CharId, j);
        if (pet->InnateSkillLevels[size_t(j)] == 0 || !SkillFormKnows(s)) continue;
        if (SkillFormMarkHides(pet->CharId, s)) continue;
        if (!SkillFormPartnerPageKeeps(P, SkillTable->GetTargetKind(s))) continue;
        AddSkillLine(s, pet->InnateSkillLevels[size_t(j)]);
      }
    }
  }
  // Set last, once the lines it refers to exist.
  FList->SetTopIndex(SavedTop);
}

void TGy_SkillForm::SelectPage(int32_t N) {
  if (N < 1 || N > 4) return;
  Page = N;
  PressTab(N);
  RebuildPage(N);
  FPrev->Visible = true;
  FNext->Visible = true;
}

void TGy_SkillForm::PressTab(int32_t N) {
  if (N == 0) return;
  for (int32_t t = 1; t <= 4; ++t) {
    FTabs[size_t(t)]->StayDown = t == N;
    FTabs[size_t(t)]->Look = t == N ? 2 : 0;
  }
}

// Steps through the player and the pets in a circle. With two pets, next goes 0, 1, 2, 0 and
// previous goes from 0 to 2.
void TGy_SkillForm::PrevNextClick(int32_t Tag) {
  const uint8_t count = LocalPlayer ? LocalPlayer->PetCount : 0;
  const uint8_t before = ShownRow;
  if (Tag == 1) ShownRow = ShownRow == 0 ? count : uint8_t(ShownRow - 1);
  if (Tag == 2) ShownRow = ShownRow == count ? 0 : uint8_t(ShownRow + 1);
  // Another row has another list, so its scroll position starts at the top. With no pets the row
  // does not change and the position is kept.
  if (ShownRow != before) SavedTop = 0;
  RebuildPage(Page);
}

void TGy_SkillForm::OpenPartnerSkills() {
  // The position is read before hiding so the partner page can open in the same place.
  const TPoint at = AbsolutePos();
  Hide();
  OpenSkillMemoryPage(at.X, at.Y, ShownRow);
}

void TGy_SkillForm::TreeClick() {
  ShowSkillTreeView();
}

void TGy_SkillForm::ResetView() {
  ShownRow = 0;
  SavedTop = 0;
}

// In battle the window turns to whoever is being commanded, the player or one of the pets. If the
// fighter is neither, the last shown row stays. The row is settled before the page is built from
// it.
void TGy_SkillForm::Show() {
  if (LocalPlayer && LocalPlayer->BattleRole != 0) {
    if (const TFightHum* c = SkillFormCommanded()) {
      if (c->CharId == LocalPlayer->CharId) {
        ShownRow = 0;
      } else {
        for (uint8_t n = 1; n <= kMaxPetSlot; ++n) {
          const TFollowNpc* pet = LocalPlayerPet(LocalPlayer->PetSlotByOrder(n));
          if (pet && pet->CharId == c->CharId) {
            ShownRow = n;
            break;
          }
        }
      }
    }
  }
  RebuildPage(Page);
  TFq_FixedForm::Show();
}

void TGy_SkillForm::Hide() {
  // Kept for the next Show, whose RebuildPage scrolls back to it.
  SavedTop = uint16_t(std::clamp(FList->TopIndex, 0, 0xFFFF));
  TFq_FixedForm::Hide();
}

// --- Using a line ----------------------------------------------------------------------

uint16_t TGy_SkillForm::LineSkill(int32_t Index) const {
  if (Index < 0 || Index >= FList->Count()) return 0;
  return SkillFormDataId(FList->LineData[size_t(Index)]);
}

void TGy_SkillForm::ClearArmed() {
  PendingSkill = 0;
  PendingSlot = 0;
  TargetKind = 0;
  TargetId = 0;
  TargetOwner = 0;
}

void TGy_SkillForm::ClearSkillTarget() {
  ClearArmed();
}

// Unlike ClearSkillTarget, this also gives the mouse pointer back its normal mode.
void TGy_SkillForm::CancelSkillTarget() {
  ClearArmed();
  SkillFormPointer(0);
}

void TGy_SkillForm::LineClick(int32_t Index) {
  // Any click on the list drops the skill armed before, even if the new one is then refused.
  ClearArmed();
  if (Index < 0 || Index >= FList->Count()) return;
  const uint16_t s = LineSkill(Index);
  if (FightField())
    LineClickInBattle(s);
  else
    LineClickOutside(s);
}

// Tests the clicked skill for the shown user and arms it for a target. Energy is tested before SP,
// so the player sees only the first reason that applies.
void TGy_SkillForm::LineClickOutside(uint16_t S) {
  if (!LocalPlayer || !SkillTable) return;
  const THuman* user = nullptr;
  uint8_t slot = 0;
  if (ShownRow == 0) {
    if (SkillTable->IsPassive(S)) {
      ShowTimedMessage("Can't use passive skill", kSkillFormRefusalMs);
      return;
    }
    user = LocalPlayer;
  } else if (ShownRow <= 4) {
    slot = LocalPlayer->PetSlotByOrder(ShownRow);
    const TFollowNpc* pet = LocalPlayerPet(slot);
    // The list may be older than the pet's present state, so the skill must still belong to this
    // NPC.
    if (!pet || !NpcTable || NpcTable->IndexOfSkill(uint16_t(pet->CharId), S) == 0) return;
    user = pet;
  } else {
    return;
  }
  if (!MeetsSkillRequirement(SkillFormAttr(*user, kSkillFormEnergyAttr), S)) {
    ShowTimedMessage("Low energy", kSkillFormRefusalMs);
    return;
  }
  if (!HasSkillSp(SkillFormAttr(*user, kSkillFormSpAttr), S,
                  SkillFormAttr(*user, kSkillFormMaxSpAttr))) {
    ShowTimedMessage("Low SP", kSkillFormRefusalMs);
    return;
  }
  if (LocalPlayer->BattleRole == 0 && S == kBattleOnlySkill) {
    ShowTimedMessage("Can only use in battle", kSkillFormRefusalMs);
    return;
  }
  const uint8_t kind = SkillTable->GetTargetKind(S);
  // Only target kinds 6 and 7 can be used outside battle; a click on another kind ends here
  // without a message.
  if (kind != 6 && kind != 7) return;
  // From here UseSkillOnTarget can finish the use. Slot 0 stands for the player, and the window
  // hides to free the view for choosing a target.
  PendingSkill = S;
  PendingSlot = slot;
  SkillFormPointer(15);
  Hide();
}

// Checks the commanded fighter's seals, the needed item and passivity, then hands the skill to the
// field. The field works with 65535 for a class command, while the tests use its real record.
void TGy_SkillForm::LineClickInBattle(uint16_t S) {
  TFightField* field = FightField();
  TFightHum* c = SkillFormCommanded();
  if (!field || !c || !SkillTable) return;
  if (IsCommandSkillId(S)) S = kCommandSkill;
  const uint16_t tested = SkillFormShownId(S);
  const tables::RecordView r = SkillTable->RecordOf(tested);
  // Either of the two status places may hold the state, so both are compared.
  const auto state = [&](uint16_t v) {
    return c->FStatus[3].Class == v || c->FStatus[4].Class == v;
  };
  if (state(178)) {
    const uint8_t t = SkillTable->GetTargetKind(tested);
    // State 178 lets through only these target kinds, and never the four listed ids. A skill of
    // target kind 3 is refused, for example.
    const bool passes = (t == 1 || t == 2 || t == 10 || t == 11 || t == 12 || t == 13 || t == 20) &&
                        !(tested == 15222 || tested == 15225 || tested == 25067 || tested == 15166);
    if (!passes) {
      ShowTimedMessage("Can't use when sealed", kSkillFormRefusalMs);
      return;
    }
  }
  // State 181 blocks only skills that cost SP, flat or as a percentage; free ones pass.
  if (state(181) && !r.Empty() && (r.U16(sf::SpCost) != 0 || r.U8(sf::SpPercent) != 0)) {
    ShowTimedMessage("Can't use when sealed", kSkillFormRefusalMs);
    return;
  }
  if (field->LacksGlazeItem(tested, true)) return;
  if (SkillFormKnows(tested) && SkillTable->IsPassive(tested)) {
    ShowTimedMessage("Can't use passive skill", kSkillFormRefusalMs);
    return;
  }
  // Remembered because the field calls below may hide the window, which is then shown again if no
  // target has to be chosen.
  const bool open = Visible;
  // The owner-aimed skill goes to the owner's cell at once (or is refused
  // there); the window stays open.
  if (S == kOwnerSkill && field->UseSkillOnOwner(S)) {
    // The base Show is called so the list is not rebuilt and keeps its place.
    if (open && !Visible) TFq_FixedForm::Show();
    return;
  }
  field->SelectSkill(S, 1, 0);
  // The result is read back from the fighter: 0 means no skill was chosen, so the window stays and
  // the pointer is not changed.
  if (c->FSkillId == 0) {
    if (open && !Visible) TFq_FixedForm::Show();
    return;
  }
  // Replaced by the real id before the table is asked about it below.
  if (c->FSkillId == kCommandSkill) c->FSkillId = SkillFormCommandSkill();
  SkillFormPointer(15);
  if (BattleMainForm) BattleMainForm->SetButtonsEnabled(false);
  if (SkillTable->IsTargetSide3(c->FSkillId)) c->CheckUseSkill();
  Hide();
}

// Completes an armed skill with the clicked target and sends the request. Does nothing when no
// skill is armed.
void TGy_SkillForm::UseSkillOnTarget(uint8_t Kind, uint32_t Id, uint32_t Owner) {
  if (PendingSkill == 0 || !LocalPlayer) return;
  const uint16_t skill = uint16_t(PendingSkill);
  const THuman* user = nullptr;
  if (PendingSlot == 0)
    user = LocalPlayer;
  else if (PendingSlot <= 4)
    user = LocalPlayerPet(PendingSlot);
  if (user && !MeetsSkillRequirement(SkillFormAttr(*user, kSkillFormEnergyAttr), skill) &&
      !HasSkillSp(SkillFormAttr(*user, kSkillFormSpAttr), skill,
                  SkillFormAttr(*user, kSkillFormMaxSpAttr))) {
    ClearArmed();
    ShowTimedMessage("Low SP", kSkillFormRefusalMs);
    SkillFormPointer(0);
    return;
  }
  if (SkillTable && SkillTable->GetTargetKind(skill) == 6) {
    // The user is the player, or the pet of the pending slot; a partner's
    // skill may still be used on the player.
    const TFollowNpc* own = LocalPlayerPet(PendingSlot);
    const bool self = PendingSlot == 0 ? Owner == 0 && Id == LocalPlayer->CharId
                                       : Owner == LocalPlayer->CharId && own && Id == own->CharId;
    if (self) {
      // The skill stays armed after this message, so the player can go on to pick another target.
      ShowTimedMessage(kSelfTargetText, kSkillFormRefusalMs);
      return;
    }
  }
  // Stored before Send because the 51/1 builder takes the target from these fields.
  TargetKind = Kind;
  TargetId = Id;
  TargetOwner = Owner;
  if (FConnect) FConnect->Send(51, 1, 0);
}

// --- Drag and drop ---------------------------------------------------------------------

void TGy_SkillForm::ListLeftDown() {
  if (!DragItem) return;
  // Set on every press because the one drag item also serves the battle picker's lists, which
  // install their own handler.
  DragItem->OnDrop = [](TFq_DragItem& Drag, TFq_GrBasic* Target) { DropSkill(Drag, Target); };
  DragItem->DragKind = 0;
}

// Takes the skill id from the dragged line and offers it to the target. The line index is checked
// again, since the list may have changed during the drag.
void TGy_SkillForm::DropSkill(TFq_DragItem& Drag, TFq_GrBasic* Target) {
  if (Drag.Visible) {
    if (auto* list = dynamic_cast<TFq_SelectText*>(Drag.Source)) {
      const int32_t i = list->DragIndex;
      if (i >= 0 && i < list->Count()) {
        const uint16_t id = SkillFormDataId(list->LineData[size_t(i)]);
        if (id != 0) DropSkillOnKeyTarget(Target, id);
      }
    }
  }
  // Cleared on every path, so a finished drag keeps no pointer to its list.
  Drag.Source = nullptr;
}

// Gives the battle picker's two lists the same drop handling. Calling it again merely sets the
// same handlers anew.
void WireBattlePickerSkillDrops() {
  if (!BattleSkillForm) return;
  for (TGy_ImgListItem* list : {BattleSkillForm->FSkillList, BattleSkillForm->FShortcutList}) {
    if (!list) continue;
    list->OnLeftDown = [] {
      if (!DragItem) return;
      DragItem->OnDrop = [](TFq_DragItem& Drag, TFq_GrBasic* Target) {
        TGy_SkillForm::DropSkill(Drag, Target);
      };
      DragItem->DragKind = 0;
    };
  }
}

// --- Drawing ---------------------------------------------------------------------------

double TGy_SkillForm::ProgressPercent(int64_t Exp, int64_t Low, int64_t High) {
  // Bounds that do not rise leave no progress to show (and no division).
  if (High <= Low) return 0;
  const double p = double(Exp - Low) / double(High - Low) * 100.0;
  return std::min(p, 100.0);
}

std::string TGy_SkillForm::ProgressText(bool Maxed, double Percent) {
  if (Maxed) return "Maxed";
  // A full bar without the top grade reads 99.00%, so only the word Maxed stands for completion.
  // 25 becomes "25.00%", padded to seven characters.
  if (Percent == 100.0) Percent = 99.0;
  if (!std::isfinite(Percent)) Percent = 0;
  char number[64];
  std::snprintf(number, sizeof number, "%*.*f", 3, 2, Percent);
  return PadLeft(std::string(number) + "%", 7);
}

void TGy_SkillForm::DrawSkillDetails(uint16_t S, int32_t X0, int32_t Y0) {
  const auto text = [](int32_t x, int32_t y, uint32_t colour, int32_t wrap, const std::string& t) {
    Tju_Chinese::DrawText(x, y, 0, colour, 0, wrap, kSkillFormTextStep, t);
  };
  if (S == kBasicAttack || S == kCatch || S == kItemUse) {
    text(X0 + 25, Y0 + 356, 0xFFFFFF, 250,
         S == kBasicAttack ? "Basic Attack"
         : S == kCatch     ? "Catch"
                           : "Wait");
    return;
  }
  if (!SkillFormKnows(S) || !LocalPlayer) return;
  const tables::RecordView r = SkillTable->RecordOf(S);
  text(X0 + 25, Y0 + 356, 0xFFFFFF, 250, r.Str(sf::Description, sf::DescriptionCapacity));
  const uint8_t slot = ShownRow == 0 ? 0 : LocalPlayer->PetSlotByOrder(ShownRow);
  if (LocalPlayer->SkillLevel(slot, S) != 0) return;

  uint8_t g = 0;
  int32_t* exp = nullptr;
  if (ShownRow == 0) {
    // The class command's grade is stored under the key of 65535, not under the key of the id
    // shown in the line.
    const uint16_t key = SkillTable->GetKey(IsCommandSkillId(S) ? kCommandSkill : S);
    if (key >= 1 && key <= TFSkill::kKeyBound) {
      g = LocalPlayer->SkillGrades[key];
      // Points at the stored value itself, so the correction further down changes the player's
      // data and not a copy.
      exp = &LocalPlayer->SkillExps[key];
    }
  } else if (TFollowNpc* pet = LocalPlayerPet(slot); pet && NpcTable) {
    const uint8_t j = NpcTable->IndexOfSkill(uint16_t(pet->CharId), S);
    if (j >= 1 && j <= 6) {
      g = pet->InnateSkillLevels[j];
      exp = &pet->InnateSkillPoints[j];
    }
  }
  double percent = 0;
  bool maxed = false;
  if (g > 0 && exp) {
    int64_t low = 0, high = 0;
    bool ruled = true;
    // The bounds of the current grade come from one of three sources: growth totals, the record's
    // own grade values or the general calculator. Taking g + 1 no higher than 255 keeps the cast
    // from wrapping to 0; at grade 255 both bounds are equal and the progress is 0.
    if (r.U8(sf::GrowthKind) != 0) {
      low = SkillTable->GetTotalGradeExp(S, g);
      high = SkillTable->GetTotalGradeExp(S, uint8_t(std::min(g + 1, 255)));
    } else if (r.I32(sf::GradeExp) != 0) {
      low = SkillTable->GetGradeExp(S, g);
      high = SkillTable->GetGradeExp(S, uint8_t(std::min(g + 1, 255)));
    } else {
      ruled = false;
      if (Calculator) {
        low = Calculator->SkillExpTotal(g);
        high = Calculator->SkillExpTotal(uint8_t(std::min(g + 1, 255)));
      }
    }
    // Raises a player's value that lies below the start of the grade held, but only when the
    // bounds come from the skill table. Pets are left as they are.
    if (ruled && ShownRow == 0 && *exp < low) *exp = int32_t(low);
    percent = ProgressPercent(*exp, low, high);
    maxed = r.U8(sf::MaxGrade) == g;
  }
  text(X0 + 183, Y0 + 379, 0xFFFFFF, 60, ProgressText(maxed, percent));
  text(X0 + 60, Y0 + 379, 0xFFFFFF, 150, PadLeft(std::to_string(g), 2));
  const uint8_t kind = r.U8(sf::ActionKind);
  std::string range = "Special";
  if (kind == 1 || kind == 2) range = r.U16(sf::Reach) == 3 ? "Distant" : "Nearby";
  if (kind == 13) range = "Crafting";
  text(X0 + 93, Y0 + 404, 0xFFFFFF, 150, range);
  // Without a motion table m is 0 and the method returns, so the loop can use MotionSkill without
  // testing it.
  const uint16_t m = MotionSkill ? MotionSkill->MotionOfSkill(r.U16(sf::Motion2)) : 0;
  if (m == 0) return;
  for (uint8_t i = 1; i <= 5; ++i) {
    const int32_t pic = WeaponIcons[i];
    if (MotionSkill->WeaponFlag(m, i) != 1 || pic < 0 || !PicDB) continue;
    const int32_t w = PicDB->PicWidth(pic);
    // Each place is one icon width plus 2 wide: with 20-pixel icons the third is at X0 + 63 + 44.
    // Weapons that do not apply leave their place empty.
    PicDB->Draw(pic, X0 + 63 + (w + 2) * (i - 1), Y0 + 427, true, 0);
  }
  const uint8_t yesNo = r.U8(sf::YesNo);
  // Here 0 means Yes and 1 means No; any other value draws nothing.
  if (yesNo <= 1) text(X0 + 214, Y0 + 404, 0xFFFFFF, 150, yesNo == 0 ? "Yes" : "No");
}

void TGy_SkillForm::PaintDetails() {
  if (!LocalPlayer) return;
  // The shown pet may have left since the last frame; the window then falls back to the player and
  // rebuilds before anything is drawn.
  if (ShownRow != 0 && LocalPlayer->PetSlotByOrder(ShownRow) == 0) {
    ShownRow = 0;
    SavedTop = 0;
    RebuildPage(Page);
  }
  const TPoint at = AbsolutePos();
  const TFollowNpc* pet =
      ShownRow == 0 ? nullptr : LocalPlayerPet(LocalPlayer->PetSlotByOrder(ShownRow));
  const std::string& name = pet ? pet->Name : LocalPlayer->Name;
  // Centres the name by counting 4 pixels to the left for each byte, half of an assumed width of
  // 8.
  Tju_Chinese::DrawText(at.X + Width / 2 - 4 * int32_t(name.size()) - 4, at.Y + 49, 0, 0xFFFF, 0,
                        230, kSkillFormTextStep, name);
  const int32_t i = FList->CursorIndex();
  if (i < 0) return;
  DrawSkillDetails(LineSkill(i), at.X, at.Y);
}

void TGy_SkillForm::Paint() {
  TFq_FixedForm::Paint();
  try {
    PaintDetails();
  } catch (...) {
    // A failing detail ends this frame's drawing; the window keeps working.
  }
}

// Draws the current and total page of the list and hides the scroll buttons when it is empty. Both
// numbers are rounded up, so a partly filled page counts as one and a top index of 0 gives page 1.
void TGy_SkillForm::UpdatePageCounter() {
  const int32_t lines = FList->Count();
  FPageUp->Visible = lines > 0;
  FPageDown->Visible = lines > 0;
  if (lines == 0) return;
  const int32_t total = (lines + kVisibleLines - 1) / kVisibleLines;
  const int32_t top = std::max(FList->TopIndex, 0) + kVisibleLines;
  const int32_t current = top / kVisibleLines + (top % kVisibleLines != 0 ? 1 : 0);
  const TPoint at = AbsolutePos();
  DrawMainInfoPair(at.X + 131, at.Y + 328, current, total);
}

void TGy_SkillForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  TFq_FixedForm::PaintTree(Device);
  // Drawn after the window's tree so the counter is not covered by it.
  UpdatePageCounter();
}

// --- Registration ----------------------------------------------------------------------

void RegisterSkillFormRequests(net::Composer& Builders) {
  // Builds the 14-byte body: 51, 1, slot, target kind, four bytes of target id, four of owner and
  // two of skill id. Numbers go lowest byte first, so id 0x01020304 is written as 04 03 02 01.
  // Without the window the fields stay zero.
  Builders.on(
      51, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const TGy_SkillForm* f = SkillForm;
        std::string body(14, '\0');
        body[0] = char(51);
        body[1] = char(1);
        if (f) {
          body[2] = char(f->PendingSlot);
          body[3] = char(f->TargetKind);
          for (int32_t b = 0; b < 4; ++b) {
            body[size_t(4 + b)] = char((f->TargetId >> (8 * b)) & 0xFF);
            body[size_t(8 + b)] = char((f->TargetOwner >> (8 * b)) & 0xFF);
          }
          body[12] = char(f->PendingSkill & 0xFF);
          body[13] = char((f->PendingSkill >> 8) & 0xFF);
        }
        out.add(body);
      },
      "skill window");
}

void RegisterWindowClasses_skillForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGy_SkillForm",
                      registration::WindowClass<TGy_SkillForm>("skills", {&SkillForm}));
}

void RegisterSkillFormEntry(registration::StepRegistry& Entry) {
  Entry.Register("SkillSelection", [] {
    // Entering the world returns to the player's own row and the top of the list, since a
    // remembered pet row may no longer fit.
    if (SkillForm) SkillForm->ResetView();
    // Every window exists by the first world entry.
    WireBattlePickerSkillDrops();
  });
}
