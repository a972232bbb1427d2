/*
 * Runs the battle's skill picker: a list of recently used skills above a longer list that shows
 * either the commanded fighter's skills or one category of them. Opening the window reloads the
 * saved shortcuts for the fighter's kind and fills both lists; a clicked line goes through
 * PickLine, which tests seals and passives before handing the skill to the battle field.
 * RecordSkillUse moves a used skill to the front of its owner's five shortcuts. Clones are mostly
 * served through the fighter they copy. Shortcut positions count from 1 in the window's player and
 * pet arrays, but from 0 in the saved table.
 */
#include "battle/ui/battle_skill_form.h"

#include <algorithm>
#include <string>

#include "actors/follow_npc.h"
#include "battle/field/fight_field.h"
#include "battle/field/fight_field_links.h"
#include "battle/fighters/fight_hum.h"
#include "battle/ui/battle_main_form.h"
#include "data/form_rules.h"
#include "data/mark_table.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/tip_box.h"
#include "gui/lists/img_list_item.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "text/helpers.h"

TGy_BattleSkillForm* BattleSkillForm = nullptr;

// The table is built on the first call and shared from then on. It outlives the window, which
// works on its own copies of the shortcuts and reloads them from here.
TSavedSkillShortcuts& SavedSkillShortcuts() {
  static TSavedSkillShortcuts table;
  return table;
}

TBattleSkillFormLinks& BattleSkillFormLinks() {
  static TBattleSkillFormLinks links;
  return links;
}

namespace {

namespace sf = tables::skill_field;

// The attribute whose value is passed as energy when a line's skill is tested in UpdateLineIcons.
constexpr int32_t kEnergyAttr = 66;
constexpr uint8_t kPlayerKind = 1;
constexpr uint8_t kPetKind = 4;
constexpr uint8_t kPartnerKind = 24;
constexpr uint8_t kCloneKind = 32;

// A missing table or record gives icon 0, which AddSkillLine still turns into a picture name,
// "Icon_sk0s".
uint16_t IconOf(uint16_t id) {
  if (!SkillTable) return 0;
  const tables::RecordView r = SkillTable->RecordOf(id);
  return r.Empty() ? 0 : r.U16(tables::skill_field::Icon);
}

bool IsAttackFamily(uint32_t id) {
  return id >= 10001 && id <= 10007;
}

// Any two ids from 10001 to 10007 count as one shortcut, so 10001 and 10004 can't take two of the
// five places through MoveToFront.
bool SameShortcut(uint32_t a, uint32_t b) {
  return a == b || (IsAttackFamily(a) && IsAttackFamily(b));
}

// The range test comes before the cast to 16 bits; without it 65537 would be looked up as skill 1.
bool IsGlaze(uint32_t id) {
  return SkillTable && id <= 0xFFFF && SkillTable->IsSkill12512Set(uint16_t(id));
}

// Record indexes count from 1, and 0 stands for an unknown id. A true answer also proves that
// SkillTable exists, and callers rely on this when they use the table right after the test.
bool KnownSkill(uint32_t id) {
  if (!SkillTable || id == 0 || id > 0xFFFF) return false;
  const uint16_t i = SkillTable->IndexOf(uint16_t(id));
  return i >= 1 && i <= SkillTable->RecordCount();
}

// The command skill of the player's model (65501..65513); 0 without one.
uint16_t PlayerCommandSkill() {
  if (!LocalPlayer) return 0;
  return CommandSkillId(LocalPlayer->BodyType, 0);
}

// The player's level of a skill: the level worn items grant, else the
// learnt grade at the skill's key.
uint8_t PlayerLevelOf(uint16_t id) {
  if (!LocalPlayer || !SkillTable) return 0;
  const uint8_t granted = LocalPlayer->SkillLevel(0, id);
  if (granted != 0) return granted;
  const uint16_t key = SkillTable->GetKey(id);
  // A key outside the grade array counts as a skill not learnt, level 0.
  return key < LocalPlayer->SkillGrades.size() ? LocalPlayer->SkillGrades[key] : 0;
}

// The slot is used directly as an array index. Callers pass 1..6, either from their loops or from
// a non-zero result of IndexOfSkill.
uint8_t InnateLevel(uint8_t row, int32_t slot) {
  const TFollowNpc* pet = LocalPlayerPet(row);
  return pet ? pet->InnateSkillLevels[size_t(slot)] : 0;
}

// The pet row of a pet or partner fighter (a clone answers for its source).
uint8_t PetRowOf(const TFightHum& f) {
  if (!LocalPlayer) return 0;
  if (f.Kind == kPetKind) return LocalPlayer->CurrentPetSlot;
  if (f.Kind == kPartnerKind) return LocalPlayer->BattlePetSlotById(f.CharId);
  // A clone's own kind matches neither case and gives 0, so callers resolve it with SourceOf
  // before asking for the row.
  return 0;
}

// Null covers three cases alike: no field, nobody commanded, and a slot outside 1..100. Callers
// test the pointer instead of the slot.
TFightHum* Commanded() {
  TFightField* field = FightField();
  if (!field || field->CommandedSlot < 1 || field->CommandedSlot > 100) return nullptr;
  return field->Fighter(field->CommandedSlot);
}

// A clone is served as the fighter it copies.
TFightHum* SourceOf(TFightHum* f) {
  TFightField* field = FightField();
  // Other fighters, and a null pointer, come back unchanged. A clone whose owner index is 0 gives
  // null, so the result needs a test even when the fighter passed in was valid.
  if (!f || f->Kind != kCloneKind || !field) return f;
  const uint8_t src = field->CloneOwnerIndex(f->FSlot);
  return src != 0 ? field->Fighter(src) : nullptr;
}

TFq_FixedButton* PickerButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                              int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  return b;
}

// The mark and flag condition of NPC 12052's skills 21079 and 21080.
bool MarkAllowsSkill() {
  // The word read from the mark's record names a flag the player must have set. A word of 0 asks
  // for nothing and allows the skill, and so do a missing table, an empty record or a failing
  // lookup, which all leave the word at 0.
  uint16_t word = 0;
  try {
    if (MarkTable) {
      const tables::RecordView r = MarkTable->RecordOf(21279);
      if (!r.Empty()) word = r.U16(258);
    }
  } catch (...) {
    word = 0;
  }
  return word == 0 || (LocalPlayer && LocalPlayer->TestFlagBit(word) != 0);
}

}  // namespace

// --- Creation --------------------------------------------------------------------

TGy_BattleSkillForm::TGy_BattleSkillForm() {
  ClassTag = "TGy_BattleSkillForm";
  SetPicture("Form_BattleSkill_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  FPrevButton = PickerButton(this, "Btn_ArrowUp_BS", 14, 399, 75, 25);
  FPrevButton->SetHint("Previous");
  FPrevButton->OnLeftUp = [this] { PageClick(false); };
  FNextButton = PickerButton(this, "Btn_ArrowDn_BS", 154, 399, 75, 25);
  FNextButton->SetHint("Next");
  FNextButton->OnLeftUp = [this] { PageClick(true); };
  FCloseButton = PickerButton(this, "Btn_Close_1", 77, 412, 88, 25);
  FCloseSmallButton = PickerButton(this, "Btn_Close_s_1", 216, 23, 21, 17);
  // Both close buttons share one handler and carry the same tag, so they act alike.
  for (TFq_FixedButton* b : {FCloseButton, FCloseSmallButton}) {
    b->Tag = 3;
    b->OnLeftUpTag = [this](int32_t Tag) {
      if (Tag == 3) Hide();
    };
  }
  // Both lists get the same colours, 28-pixel lines and text offset; only place, size and spacing
  // differ. The text starts 36 pixels in, which leaves room for the 30-pixel icon that
  // AddSkillLine puts on the line.
  const auto list = [this](int32_t x, int32_t y, int32_t w, int32_t h, int32_t spacing) {
    auto* l = new TGy_ImgListItem(this);
    l->SetBounds(x, y, w, h);
    l->SetLineHeight(28);
    l->LineSpacing = spacing;
    l->SetAllColors(0);
    l->Color = 0xF0CAA6;
    l->ShowIcons = false;  // the icon is the line item's picture
    l->TextOffsetX = 36;
    l->TextOffsetY = 6;
    l->AllowIconDrag = true;
    return l;
  };
  FShortcutList = list(18, 67, 206, 115, 1);
  FShortcutList->OnItemClick = [this](int32_t i) { ShortcutListClick(i); };
  FSkillList = list(18, 210, 208, 200, 4);
  FSkillList->OnItemClick = [this](int32_t i) { SkillListClick(i); };
  // Entry 0 only pads the array so that it can be indexed by tab number. Tab 2 takes '1', so its
  // picture is "Btn_SkillIcon_1", and its place is 18 + 42 x 1 = 60.
  static constexpr char kTabIcons[5] = {0, '7', '1', '2', '3'};
  for (int32_t t = 1; t <= 4; ++t) {
    FTabs[size_t(t)] = PickerButton(this, std::string("Btn_SkillIcon_") + kTabIcons[t],
                                    18 + 42 * (t - 1), 182, 42, 22);
    FTabs[size_t(t)]->Tag = t;
    FTabs[size_t(t)]->OnLeftUpTag = [this](int32_t Tag) {
      if (Tag == 1)
        AllSkillsTabClick();
      else
        CategoryTabClick(uint8_t(Tag - 1));
    };
  }
}

TGy_BattleSkillForm::~TGy_BattleSkillForm() {
  // The global is cleared only if it still points here, so destroying one window can't drop the
  // pointer to another.
  if (BattleSkillForm == this) BattleSkillForm = nullptr;
}

// Exactly one tab stays pressed for a value of 1..4; any other value releases all four.
void TGy_BattleSkillForm::SelectTab(uint8_t Tab) {
  FSelectedTab = Tab;
  for (int32_t t = 1; t <= 4; ++t) {
    FTabs[size_t(t)]->StayDown = t == Tab;
    FTabs[size_t(t)]->Look = t == Tab ? 2 : 0;
  }
}

void TGy_BattleSkillForm::Show() {
  // The shortcuts have to be loaded before ShowCommandedShortcuts, which builds its lines from the
  // window's arrays and not from the saved table. The base window shows last, when both lists are
  // filled.
  SelectTab(1);
  LoadSkillShortcuts();
  FillSkillList();
  ShowCommandedShortcuts();
  TFq_FixedForm::Show();
}

void TGy_BattleSkillForm::Hide() {
  TFq_FixedForm::Hide();
}

// Empties the lines and the window's own copies. The saved table stays as it is, so the next load
// for a fighter brings its shortcuts back unless the table is reset too, as the registered entry
// step does for the partner rows.
void TGy_BattleSkillForm::ClearLists() {
  FShortcutList->Clear();
  FSkillList->Clear();
  FPlayerShortcuts.fill(0);
  FPetShortcuts.fill(0);
  FPartnerShortcuts.fill({});
}

// --- Lines --------------------------------------------------------------------------

std::string TGy_BattleSkillForm::SkillLineText(uint16_t SkillId) const {
  if (IsAttackFamily(SkillId)) return "Basic Attack" + PadLeft("", 13);
  if (!SkillTable) return "";
  if (SkillId == kCatch) {
    const std::string name = SkillTable->GetName(kCatch);
    return "Catch" + PadLeft("", 21 - int32_t(name.size()));
  }
  // The general command id and the per-model ids all give the line of the local player's current
  // model, so the id passed in doesn't decide which name is shown.
  if (SkillId == kCommandSkill || IsCommandSkillId(SkillId)) {
    const uint16_t cmd = PlayerCommandSkill();
    const std::string name = SkillTable->GetName(cmd);
    const tables::RecordView r = SkillTable->RecordOf(cmd);
    const std::string cost = std::to_string(r.Empty() ? 0 : r.U16(sf::SpCost)) + " sp";
    return name + PadLeft(cost, 21 - int32_t(name.size()));
  }
  const tables::RecordView r = SkillTable->RecordOf(SkillId);
  if (r.Empty()) return "";
  const std::string name = SkillTable->GetName(SkillId);
  uint32_t cost = r.U16(sf::SpCost);
  // A percentage cost depends on the fighter, so it is worked out from attribute 206 of the
  // commanded fighter, held to 0..65535 to fit the 16-bit parameter. Without a fighter the base is
  // 0, and a failing calculation shows a cost of 0 instead of losing the line.
  if (r.U8(sf::SpPercent) != 0) {
    const TFightHum* f = Commanded();
    const int32_t maxSp = f ? f->GetAttribute(206) : 0;
    try {
      cost = SkillTable->GetSpCost(SkillId, uint16_t(std::clamp(maxSp, 0, 65535)));
    } catch (...) {
      cost = 0;
    }
  }
  // The cost gets the width that the name leaves of 21 characters: a name of 8 leaves 13.
  return name + PadLeft(std::to_string(cost) + " SP", 21 - int32_t(name.size()));
}

// The line's data is the skill id as text, which clicks, icon updates and tips later parse back.
// It is normalised here: the whole basic attack family is stored as "10001", and the general
// command id as the id for the player's model.
void TGy_BattleSkillForm::AddSkillLine(TGy_ImgListItem& List, uint16_t SkillId, uint8_t Level) {
  uint16_t shown = SkillId;
  std::string data = std::to_string(SkillId);
  if (IsAttackFamily(SkillId)) {
    shown = kBasicAttack;
    data = "10001";
  } else if (SkillId == kCommandSkill) {
    shown = PlayerCommandSkill();
    data = std::to_string(shown);
  }
  const uint16_t icon = IconOf(shown);
  const std::string iconName = "Icon_sk" + std::to_string(icon) + "s";
  const int32_t before = List.Count();
  // The list draws the main text beside the icon; the line item carries
  // the icon (for the greyed and forbidden looks) and the level under it.
  List.AddItemLine(SkillLineText(SkillId), iconName, data);
  // If the list didn't grow, its last line belongs to another skill; going on would give that line
  // this skill's icon and level.
  if (List.Count() == before) return;
  TLineItem item = DefaultLineItem();
  TLineItemPicture& p = item.Pictures[1];
  p.PictureIndex = PicDB ? PicDB->IndexOfName(iconName) : -1;
  p.PictureWidth = p.BoxWidth = 30;
  p.PictureHeight = p.BoxHeight = 28;
  TLineItemText& level = item.Texts[2];
  level.SetText(std::to_string(Level));
  level.X = 0, level.Y = 13, level.BoxWidth = 20, level.BoxHeight = 13;
  List.SetLineItem(item, uint8_t(List.Count() - 1));
}

// --- The full list ---------------------------------------------------------------------

void TGy_BattleSkillForm::AddItemSkills(TFightHum& /*F*/) {
  // The carried items' skills join the list once the battle knows the
  // items the fighter carries; no item grants a skill here yet.
}

// F must be the commanded fighter itself and not its source, because the first rule applies to a
// clone alone. Passing the source would let skill 21041 through.
bool TGy_BattleSkillForm::SkillHiddenFor(const TFightHum& F, uint16_t SkillId) const {
  if (F.CharId == 12007 && F.Kind == kCloneKind && SkillId == 21041) return true;
  if (F.CharId == 12052 && (SkillId == 21079 || SkillId == 21080)) return !MarkAllowsSkill();
  return false;
}

// The skill in slot s comes from the NPC, its level from the local player's pet in the given row,
// so both must describe the same pet. A slot with no level or no skill is left out.
void TGy_BattleSkillForm::ListInnateSkills(uint32_t NpcId, uint8_t Row, const TFightHum& F) {
  if (!NpcTable || NpcTable->IndexOf(NpcId) == 0 || Row < 1 || Row > kMaxPetSlot) return;
  for (int32_t s = 1; s <= 6; ++s) {
    const uint8_t level = InnateLevel(Row, s);
    const uint16_t skill = InnateSkillOfNpc(NpcId, s);
    // KnownSkill stands before IsPassive on purpose: it answers false without a skill table, which
    // keeps the call after it from using a null pointer.
    if (level == 0 || skill == 0 || !KnownSkill(skill) || SkillTable->IsPassive(skill)) continue;
    if (SkillHiddenFor(F, skill)) continue;
    AddSkillLine(*FSkillList, skill, level);
  }
}

void TGy_BattleSkillForm::FillSkillList() {
  FSkillList->Clear();
  // The basic attack goes in before any test, so it is offered even when no fighter is commanded
  // or there is no local player.
  AddSkillLine(*FSkillList, kBasicAttack, 1);
  TFightHum* commanded = Commanded();
  TFightHum* f = SourceOf(commanded);
  if (!f || !LocalPlayer) return;
  AddItemSkills(*f);
  // The two pointers differ only for a clone. It is given the pet row of the fighter it copies; a
  // clone of the player has no such row and keeps its value.
  if (commanded != f && PetRowOf(*f) != 0) commanded->FCloneRow = PetRowOf(*f);
  if (f->Kind == kPlayerKind && SkillTable) {
    for (uint32_t key = 1; key <= TFSkill::kKeyBound; ++key) {
      const uint8_t level = LocalPlayer->SkillGrades[key];
      if (level == 0) continue;
      // The loop runs over skill keys, not ids, because the learnt grades are stored by key;
      // IdOfKey leads back to the skill.
      const uint16_t skill = SkillTable->IdOfKey(key);
      if (skill == 0 || SkillTable->IsPassive(skill) || !SkillTable->HasElementAndKey(skill))
        continue;
      if (SkillHiddenFor(*commanded, skill)) continue;
      AddSkillLine(*FSkillList, skill, level);
    }
    // Filling the list again would lose the scroll place, so the one last kept by PageClick is
    // restored. The player has one of his own; pets and partners share the other.
    FSkillList->SetTopIndex(FPlayerTop);
  } else if (f->Kind == kPetKind || f->Kind == kPartnerKind) {
    // The active pet is looked up through the player's current pet, while a partner's fighter id
    // is used directly as its NPC id.
    const TFollowNpc* pet = f->Kind == kPetKind ? LocalPlayer->CurrentPet() : nullptr;
    const uint32_t npc = f->Kind == kPetKind ? (pet ? pet->CharId : 0) : f->CharId;
    ListInnateSkills(npc, PetRowOf(*f), *commanded);
    FSkillList->SetTopIndex(FPetTop);
  }
}

// Category must be 1..3; any other value leaves the list empty. Unlike the full list, this one has
// no basic attack put in front.
void TGy_BattleSkillForm::FillCategoryList(uint8_t Category) {
  FSkillList->Clear();
  if (!LocalPlayer || !SkillTable || Category < 1 || Category > 3) return;
  TFightHum* commanded = Commanded();
  uint8_t row = 0;
  bool player = true;
  // Outside a battle, or with no fighter commanded, the player's own skills are listed. Any other
  // kind of fighter is matched by CharId against the pets in their order; the first match gives
  // the row, and no match leaves the list empty.
  if (FightField() && commanded && commanded->Kind != kPlayerKind) {
    player = false;
    for (uint8_t n = 1; n <= kMaxPetSlot && row == 0; ++n) {
      const uint8_t r = LocalPlayer->PetSlotByOrder(n);
      const TFollowNpc* pet = LocalPlayerPet(r);
      if (pet && pet->CharId == commanded->CharId) row = r;
    }
    if (row == 0) return;
  }
  // For the player these five ids belong to category 3 whatever their target kind, and are
  // therefore kept out of categories 1 and 2.
  const auto special = [](uint16_t id) {
    return id == 17019 || id == 15222 || id == 15225 || id == 25067 || id == 15166;
  };
  if (Category == 3) {
    AddSkillLine(*FSkillList, kItemUse, 1);
    AddSkillLine(*FSkillList, kCatch, 1);
  } else if (Category == 1 && commanded) {
    AddItemSkills(*commanded);
  }
  if (player) {
    for (uint32_t key = 1; key <= TFSkill::kKeyBound; ++key) {
      const uint8_t level = LocalPlayer->SkillGrades[key];
      uint16_t skill = SkillTable->IdOfKey(key);
      if (level == 0 || skill == 0) continue;
      // The general command id is tested as the skill of the player's model, yet passed on as the
      // general id, which AddSkillLine resolves again for text, icon and data.
      const bool command = skill == kCommandSkill;
      const uint16_t tested = command ? PlayerCommandSkill() : skill;
      if (!KnownSkill(tested) || SkillTable->IsPassive(tested)) continue;
      const uint8_t kind = SkillTable->GetTargetKind(tested);
      bool take = false;
      if (Category == 3) {
        take = (kind >= 3 && kind <= 9) || kind == 12 || (kind >= 14 && kind <= 16) ||
               (kind >= 18 && kind <= 21) || kind == 26 || kind == 30 || special(tested);
      } else {
        // Target kind 24 belongs to both category 1 and category 2, so such a skill appears under
        // two tabs.
        take = (kind == Category || kind == 24) && !special(tested);
      }
      if (take) AddSkillLine(*FSkillList, command ? kCommandSkill : skill, level);
    }
    return;
  }
  const TFollowNpc* pet = LocalPlayerPet(row);
  for (int32_t s = 1; s <= 6 && pet; ++s) {
    const uint16_t skill = InnateSkillOfNpc(pet->CharId, s);
    const uint8_t level = InnateLevel(row, s);
    if (level == 0 || !KnownSkill(skill)) continue;
    const uint8_t kind = SkillTable->GetTargetKind(skill);
    // The rule for pets is narrower than the player's: kinds 12, 20, 21, 24, 26 and 30 fall in no
    // category here, and no id is treated as special.
    const bool take = Category == 3 ? (kind >= 3 && kind <= 9) || (kind >= 14 && kind <= 16) ||
                                          kind == 18 || kind == 19
                                    : kind == Category;
    if (take && !(pet->CharId == 12052 && (skill == 21079 || skill == 21080) && !MarkAllowsSkill()))
      AddSkillLine(*FSkillList, skill, level);
  }
}

// --- Shortcut lists --------------------------------------------------------------------

void TGy_BattleSkillForm::LoadSkillShortcuts() {
  // A clone loads the shortcuts for the kind of fighter it copies. Without a commanded fighter
  // nothing is loaded and the arrays keep what they had.
  const TFightHum* f = SourceOf(Commanded());
  if (f) LoadShortcutsOfKind(f->Kind);
}

// Overwrites the window's array for one kind and leaves the other two alone. The sync link runs
// first, so anything it changes in the saved table is already in this copy.
void TGy_BattleSkillForm::LoadShortcutsOfKind(uint8_t Kind) {
  links::Call(BattleSkillFormLinks().SyncSkillMemory);
  const TSavedSkillShortcuts& saved = SavedSkillShortcuts();
  if (Kind == kPlayerKind) {
    // The saved list starts at 0 and the window's at 1, so saved entry 0 becomes position 1.
    std::copy(saved.Player.begin(), saved.Player.end(), FPlayerShortcuts.begin() + 1);
  } else if (Kind == kPetKind) {
    // Clearing first matters when the saved row belongs to another pet: the id test below then
    // skips the copy, and the previous pet's skills must not stay behind.
    FPetShortcuts.fill(0);
    const uint8_t row = LocalPlayer ? LocalPlayer->CurrentPetSlot : 0;
    const TFollowNpc* pet = LocalPlayerPet(row);
    if (pet && saved.Rows[row - 1].PartnerId == pet->CharId)
      std::copy(saved.Rows[row - 1].Skills.begin(), saved.Rows[row - 1].Skills.end(),
                FPetShortcuts.begin() + 1);
  } else if (Kind == kPartnerKind) {
    // Saved row 0 becomes block 1 and so on. Later lookups search the blocks by partner id and
    // don't count on this order.
    std::copy(saved.Rows.begin(), saved.Rows.end(), FPartnerShortcuts.begin() + 1);
  }
}

void TGy_BattleSkillForm::ShowCommandedShortcuts() {
  TFightHum* f = Commanded();
  if (!f) return;
  switch (f->Kind) {
    case kPlayerKind:
      ShowPlayerShortcuts();
      break;
    case kPetKind:
      ShowPetShortcuts();
      break;
    case kPartnerKind:
      ShowPartnerShortcuts(f->CharId);
      break;
    case kCloneKind:
      ShowCloneShortcuts(f->FSlot);
      break;
    // A fighter of any other kind leaves the list's present lines standing.
    default:
      break;
  }
}

// Skills that IsGlaze accepts are removed from the array itself, not just from the display, and
// the rest close up: {A, glaze, B, 0, 0} becomes {A, B, 0, 0, 0}. GetShortcut reads its position
// after this step.
void TGy_BattleSkillForm::ShowPlayerShortcuts() {
  FShortcutList->Clear();
  std::array<uint32_t, 5> kept{};
  size_t n = 0;
  for (int32_t i = 1; i <= 5; ++i)
    if (!IsGlaze(FPlayerShortcuts[size_t(i)])) kept[n++] = FPlayerShortcuts[size_t(i)];
  std::copy(kept.begin(), kept.end(), FPlayerShortcuts.begin() + 1);
  for (int32_t i = 1; i <= 5; ++i) {
    const uint32_t id = FPlayerShortcuts[size_t(i)];
    // After the closing up, an empty place marks the end of the used ones.
    if (id == 0) break;
    uint8_t level = 1;
    if (!IsAttackFamily(id) && id != kCommandSkill) level = PlayerLevelOf(uint16_t(id));
    AddSkillLine(*FShortcutList, uint16_t(id), level);
  }
}

// Skills is one fighter's five shortcuts and Row its pet row. StopAtEmpty decides what a 0 means:
// partners end their list there, while the active pet's list skips the gap and goes on.
void TGy_BattleSkillForm::ShowRowShortcuts(const std::array<uint32_t, 5>& Skills, uint32_t NpcId,
                                           uint8_t Row, bool StopAtEmpty) {
  for (uint32_t id : Skills) {
    if (id == 0) {
      if (StopAtEmpty) return;
      continue;
    }
    const uint16_t skill = IsAttackFamily(id) ? kBasicAttack : uint16_t(id);
    // The result is the skill's innate slot, or 0 if it isn't innate, and it serves below as the
    // index of the level.
    const uint8_t innate = NpcTable ? NpcTable->IndexOfSkill(uint16_t(NpcId), skill) : 0;
    const uint8_t granted = LocalPlayer ? LocalPlayer->SkillLevel(Row, skill) : 0;
    // A skill the pet no longer has ends the list there.
    if (innate == 0 && skill != kBasicAttack && granted == 0) return;
    uint8_t level = 1;
    // A granted level takes precedence over the innate one. If nothing is granted, the test above
    // has made sure that innate isn't 0, so the index is a real slot.
    if (skill != kBasicAttack) level = granted != 0 ? granted : InnateLevel(Row, innate);
    AddSkillLine(*FShortcutList, skill, level);
  }
}

void TGy_BattleSkillForm::ShowPetShortcuts() {
  FShortcutList->Clear();
  if (!LocalPlayer) return;
  const TFollowNpc* pet = LocalPlayer->CurrentPet();
  if (!pet) return;
  // ShowRowShortcuts takes five entries counted from 0, so the window's positions 1..5 are copied
  // over without the unused first element.
  std::array<uint32_t, 5> skills{};
  std::copy(FPetShortcuts.begin() + 1, FPetShortcuts.end(), skills.begin());
  ShowRowShortcuts(skills, pet->CharId, LocalPlayer->CurrentPetSlot, false);
}

void TGy_BattleSkillForm::ShowPartnerShortcuts(uint32_t PartnerId) {
  FShortcutList->Clear();
  if (!LocalPlayer || !NpcTable || NpcTable->IndexOf(PartnerId) == 0) return;
  const uint8_t row = LocalPlayer->BattlePetSlotById(PartnerId);
  if (row < 1 || row > kMaxPetSlot) return;
  // Looking for the block can claim a free one, so merely showing a partner's shortcuts may
  // reserve a block for it. 0 means all ten are held by others.
  const uint8_t block = PartnerBlockOf(PartnerId);
  if (block == 0) return;
  ShowRowShortcuts(FPartnerShortcuts[block].Skills, PartnerId, row, true);
}

// Takes the fighter slot of the clone, not of its source, and shows the list of the fighter it
// copies. The list is emptied first, so a clone without a source shows nothing.
void TGy_BattleSkillForm::ShowCloneShortcuts(int32_t FighterSlot) {
  FShortcutList->Clear();
  TFightField* field = FightField();
  if (!field) return;
  const uint8_t src = field->CloneOwnerIndex(FighterSlot);
  const TFightHum* f = src != 0 ? field->Fighter(src) : nullptr;
  if (!f) return;
  if (f->Kind == kPlayerKind) ShowPlayerShortcuts();
  if (f->Kind == kPetKind) ShowPetShortcuts();
  if (f->Kind == kPartnerKind) ShowPartnerShortcuts(f->CharId);
}

// Two passes are needed: a partner held in block 7 must be found there even if block 3 is free.
// With a single pass it would get a second, empty block.
uint8_t TGy_BattleSkillForm::PartnerBlockOf(uint32_t PartnerId) {
  for (uint8_t b = 1; b <= 10; ++b)
    if (FPartnerShortcuts[b].PartnerId == PartnerId) return b;
  for (uint8_t b = 1; b <= 10; ++b) {
    if (FPartnerShortcuts[b].PartnerId == 0) {
      FPartnerShortcuts[b].PartnerId = PartnerId;
      return b;
    }
  }
  return 0;
}

void TGy_BattleSkillForm::ClearPartnerBlock(uint32_t PartnerId) {
  for (uint8_t b = 1; b <= 10; ++b)
    if (FPartnerShortcuts[b].PartnerId == PartnerId) FPartnerShortcuts[b] = {};
}

// Only reads: unlike PartnerBlockOf it claims no block. An unknown partner, an empty place or a
// position outside 1..5 all give the basic attack.
uint16_t TGy_BattleSkillForm::PartnerShortcut(uint32_t PartnerId, int32_t Position) {
  if (Position < 1 || Position > 5) return kBasicAttack;
  for (uint8_t b = 1; b <= 10; ++b) {
    const TPartnerShortcuts& block = FPartnerShortcuts[b];
    if (block.PartnerId == PartnerId && block.Skills[size_t(Position - 1)] != 0)
      return uint16_t(block.Skills[size_t(Position - 1)]);
  }
  return kBasicAttack;
}

uint16_t TGy_BattleSkillForm::GetShortcut(uint8_t Kind, uint32_t FighterId, int32_t Position) {
  // The shortcuts of the kind asked: the automatic battle asks about
  // fighters other than the commanded one.
  LoadShortcutsOfKind(Kind);
  // The full list only matters on screen (showing refills it); the
  // automatic battle asks five times per fighter each round.
  if (Visible) FillSkillList();
  // The range is tested after the reload, so a call with a bad position still refreshes the
  // window's copy of that kind.
  if (Position < 1 || Position > 5) return kBasicAttack;
  uint32_t id = 0;
  if (Kind == kPlayerKind) {
    // Has to run before the read below, because it drops skills and moves the later ones forward,
    // which changes what stands at a position.
    ShowPlayerShortcuts();
    id = FPlayerShortcuts[size_t(Position)];
  } else if (Kind == kPetKind) {
    ShowPetShortcuts();
    id = FPetShortcuts[size_t(Position)];
  } else if (Kind == kPartnerKind) {
    ShowPartnerShortcuts(FighterId);
    return PartnerShortcut(FighterId, Position);
  }
  // An empty place, an id too large for 16 bits or a kind not handled above all end in the basic
  // attack, so the caller gets a skill id in every case.
  return id != 0 && id <= 0xFFFF ? uint16_t(id) : kBasicAttack;
}

// --- Recording uses ------------------------------------------------------------------------

bool TGy_BattleSkillForm::MoveToFront(std::array<uint32_t, 5>& Skills, uint32_t SkillId) const {
  // A skill already in front changes nothing and answers false. With the basic attack family the
  // id already stored stays, even if another id of the family was used.
  if (SameShortcut(Skills[0], SkillId)) return false;
  size_t p = 4;  // none holds it: the fifth is lost
  for (size_t i = 1; i < 5; ++i) {
    if (SameShortcut(Skills[i], SkillId)) {
      p = i;
      break;
    }
  }
  // Shifts the entries before p back by one, from the end so that none is overwritten too soon.
  // With {A, B, C, D, E}, using D has p = 3 and gives {D, A, B, C, E}; using a new F has p = 4 and
  // gives {F, A, B, C, D}.
  for (size_t i = p; i >= 1; --i)
    Skills[i] = Skills[i - 1];
  Skills[0] = SkillId;
  return true;
}

// Reloads and redraws for the commanded fighter first, then files the skill under the fighter in
// FighterSlot. That fighter must be the local player, his pet or his partner; clones and other
// players' fighters are not recorded.
void TGy_BattleSkillForm::RecordSkillUse(uint16_t SkillId, int32_t FighterSlot) {
  LoadSkillShortcuts();
  FillSkillList();
  ShowCommandedShortcuts();
  TFightField* field = FightField();
  const TFightHum* f =
      field && FighterSlot >= 1 && FighterSlot <= 100 ? field->Fighter(FighterSlot) : nullptr;
  if (!f || !LocalPlayer) return;
  uint32_t skill = (IsAttackFamily(SkillId) || SkillId == 10056) ? kBasicAttack : SkillId;
  // A player fighter is its own owner; for pets and partners the owner id is stored on the
  // fighter.
  const uint32_t owner = f->Kind == kPlayerKind ? f->CharId : f->FOwnerId;
  if ((f->Kind != kPlayerKind && f->Kind != kPetKind && f->Kind != kPartnerKind) ||
      owner != LocalPlayer->Id)
    return;
  // Besides refusing unknown ids, this test guarantees a skill table for the calls below.
  if (!KnownSkill(skill) || IsGlaze(skill)) return;
  // Stored under the general id so that the shortcut follows the player's model and isn't tied to
  // one of the per-model ids.
  if (IsCommandSkillId(skill)) skill = kCommandSkill;
  if (f->Kind == kPlayerKind) {
    if (skill != kCommandSkill && !IsAttackFamily(skill) &&
        !SkillTable->HasElementAndKey(uint16_t(skill)) && PlayerLevelOf(uint16_t(skill)) > 0)
      return;
    std::array<uint32_t, 5> s{};
    std::copy(FPlayerShortcuts.begin() + 1, FPlayerShortcuts.end(), s.begin());
    MoveToFront(s, skill);
    std::copy(s.begin(), s.end(), FPlayerShortcuts.begin() + 1);
    ShowPlayerShortcuts();
    return;
  }
  const bool pet = f->Kind == kPetKind;
  const TFollowNpc* current = pet ? LocalPlayer->CurrentPet() : nullptr;
  const uint32_t npc = pet ? (current ? current->CharId : 0) : f->CharId;
  const uint8_t row = pet ? LocalPlayer->CurrentPetSlot : LocalPlayer->BattlePetSlotById(f->CharId);
  if (!NpcTable || NpcTable->IndexOf(npc) == 0) return;
  // A pet or partner skill counts only if it is innate, belongs to the basic attack family or is
  // granted at the fighter's row.
  if (NpcTable->IndexOfSkill(uint16_t(npc), uint16_t(skill)) == 0 && !IsAttackFamily(skill) &&
      LocalPlayer->SkillLevel(row, uint16_t(skill)) == 0)
    return;
  // These ids are stored as the basic attack, but only after the check above has tested them under
  // their own id. Turned round, 10019 would pass as a basic attack without being innate or
  // granted.
  if ((skill >= 10002 && skill <= 10007) || (skill >= 10018 && skill <= 10020) || skill == 10026 ||
      skill == 10027 || skill == 10056)
    skill = kBasicAttack;
  if (pet) {
    std::array<uint32_t, 5> s{};
    std::copy(FPetShortcuts.begin() + 1, FPetShortcuts.end(), s.begin());
    MoveToFront(s, skill);
    std::copy(s.begin(), s.end(), FPetShortcuts.begin() + 1);
    // Saving comes right after the change, because the next load copies the saved row over the
    // window's array.
    SavePartnerShortcuts(f->CharId);
    ShowPetShortcuts();
    return;
  }
  const uint8_t block = PartnerBlockOf(f->CharId);
  if (block == 0) return;
  // The block is changed in place, unlike the player's and the pet's arrays, which need a copy
  // because they count from 1.
  MoveToFront(FPartnerShortcuts[block].Skills, skill);
  SavePartnerShortcuts(f->CharId);
  ShowPartnerShortcuts(f->CharId);
}

void TGy_BattleSkillForm::SavePartnerShortcuts(uint32_t FighterId) {
  // While the third cancel button is visible, neither the saved table nor the store link is
  // touched.
  if (BattleMainForm && BattleMainForm->FCancelButtons[3] &&
      BattleMainForm->FCancelButtons[3]->Visible)
    return;
  if (!LocalPlayer) return;
  const TFightHum* commanded = SourceOf(Commanded());
  TSavedSkillShortcuts& saved = SavedSkillShortcuts();
  // Finds the saved row through the player's pet slots: a pet in slot r is kept at Rows[r - 1].
  // The loop doesn't stop at a match, so each slot with this CharId is written.
  for (uint8_t n = 1; n <= kMaxPetSlot; ++n) {
    const uint8_t r = LocalPlayer->PetSlotByOrder(n);
    const TFollowNpc* pet = LocalPlayerPet(r);
    if (!pet || pet->CharId != FighterId) continue;
    TPartnerShortcuts& entry = saved.Rows[r - 1];
    entry.PartnerId = FighterId;
    // The kind of the commanded fighter, with a clone resolved to its source, decides which of the
    // window's arrays is copied.
    if (commanded && commanded->Kind == kPetKind) {
      std::copy(FPetShortcuts.begin() + 1, FPetShortcuts.end(), entry.Skills.begin());
    } else if (commanded && commanded->Kind == kPartnerKind) {
      // The block that holds the partner: a partner's first use takes the
      // first free block, which need not be its row's.
      for (uint8_t b = 1; b <= 10; ++b)
        if (FPartnerShortcuts[b].PartnerId == FighterId) entry.Skills = FPartnerShortcuts[b].Skills;
    }
  }
  links::Call(BattleSkillFormLinks().StoreSkillMemory);
}

// Categories 2 and 3 write the same field, so the later call wins; any other category is ignored.
void TGy_BattleSkillForm::SetPickedActionKind(uint8_t Category, uint8_t Kind) {
  if (Category == 1) PlayerActionKind = Kind;
  if (Category == 2 || Category == 3) PetActionKind = Kind;
}

// --- Controls ------------------------------------------------------------------------

void TGy_BattleSkillForm::AllSkillsTabClick() {
  // Takes the same steps as opening the window, in the same order, so coming back to this tab also
  // picks up changed shortcuts.
  SelectTab(1);
  LoadSkillShortcuts();
  FillSkillList();
  ShowCommandedShortcuts();
}

void TGy_BattleSkillForm::CategoryTabClick(uint8_t Category) {
  SelectTab(uint8_t(Category + 1));
  FillCategoryList(Category);
}

void TGy_BattleSkillForm::PageClick(bool Next) {
  if (Next)
    FSkillList->PageDown();
  else
    FSkillList->PageUp();
  const TFightHum* f = Commanded();
  if (!f) return;
  // The new top line is remembered so that the next FillSkillList can return to it; a negative
  // index is kept as 0. Under a clone the page turns but nothing is remembered.
  const uint16_t top = uint16_t(std::max(FSkillList->TopIndex, 0));
  if (f->Kind == kPlayerKind) FPlayerTop = top;
  if (f->Kind == kPetKind || f->Kind == kPartnerKind) FPetTop = top;
}

void TGy_BattleSkillForm::SkillListClick(int32_t Line) {
  if (Line < 0 || Line >= FSkillList->Count()) return;
  uint32_t id = 0;
  try {
    // Line data that doesn't start with a number makes stoul throw, and the click is then ignored.
    id = uint32_t(std::stoul(FSkillList->LineData[size_t(Line)]));
  } catch (...) {
    return;
  }
  // The line carries the id for the player's model, and PickLine recognises the command skill by
  // the general id.
  if (IsCommandSkillId(id)) id = kCommandSkill;
  PickLine(uint16_t(id), true);
}

void TGy_BattleSkillForm::ShortcutListClick(int32_t Line) {
  if (Line < 0 || Line >= FShortcutList->Count()) return;
  uint32_t id = 0;
  try {
    id = uint32_t(std::stoul(FShortcutList->LineData[size_t(Line)]));
  } catch (...) {
    return;
  }
  PickLine(uint16_t(id), false);
}

// Tests run before anything is chosen, so a refused click leaves both the field's choice and the
// window alone. Once the field has accepted the skill, the command buttons are switched off and
// the picker closes, except where the choice is taken back.
void TGy_BattleSkillForm::PickLine(uint16_t Id, bool FromSkillList) {
  TFightField* field = FightField();
  TFightHum* f = Commanded();
  if (!field || !f || !SkillTable) return;
  // The general command id is replaced for the tests only; the field is still given the Id that
  // was passed in.
  const uint16_t tested = Id == kCommandSkill ? PlayerCommandSkill() : Id;
  const tables::RecordView r = SkillTable->RecordOf(tested);
  const bool sealed = f->FStatus[3].Class == 178 || f->FStatus[4].Class == 178;
  const bool spSealed = f->FStatus[3].Class == 181 || f->FStatus[4].Class == 181;
  // Under status class 178 only target kinds 1, 2, 10 to 13 and 20 pass, and four ids are refused
  // even then. A skill of kind 2 goes through, for example, while one of kind 5 gets the message.
  if (sealed) {
    const uint8_t kind = SkillTable->GetTargetKind(tested);
    const bool passes = (kind == 1 || kind == 2 || (kind >= 10 && kind <= 13) || kind == 20) &&
                        tested != 15222 && tested != 15225 && tested != 25067 && tested != 15166;
    if (!passes) {
      ShowTimedMessage("Can't use when sealed", 1200);
      return;
    }
  }
  // Status class 181 blocks just the skills that cost SP, whether the cost is a fixed amount or a
  // percentage, so a skill without a cost stays available.
  if (spSealed && !r.Empty() && (r.U16(sf::SpCost) != 0 || r.U8(sf::SpPercent) != 0)) {
    ShowTimedMessage("Can't use when sealed", 1200);
    return;
  }
  if (field->LacksGlazeItem(tested, true)) return;
  if (KnownSkill(tested) && SkillTable->IsPassive(tested)) {
    ShowTimedMessage("Can't use passive skill", 1200);
    return;
  }
  // The owner-aimed skill goes out at once; the window stays open.
  const bool open = Visible;
  if (FromSkillList && Id == kOwnerSkill && field->UseSkillOnOwner(Id)) {
    if (open && !Visible) TFq_FixedForm::Show();
    return;
  }
  field->SelectSkill(Id, 1, 0);
  // No skill on the fighter after the call means the field didn't take the choice, so the buttons
  // stay as they are and this function doesn't close the picker.
  if (f->FSkillId == 0) return;
  // From here on the fighter must carry the id for the player's model, since the target test below
  // and the command check read FSkillId.
  if (f->FSkillId == kCommandSkill) f->FSkillId = PlayerCommandSkill();
  if (BattleMainForm) BattleMainForm->SetButtonsEnabled(false);
  // Without a command bar the value is -1, which matches no commanded slot and gives no shown
  // fighter.
  const int32_t shown = BattleMainForm ? BattleMainForm->FShownFighter : -1;
  TFightHum* shownFighter = shown >= 1 ? field->Fighter(shown) : nullptr;
  const bool side3 = SkillTable->IsTargetSide3(f->FSkillId);
  // With the commanded fighter itself on the bar, the check runs at once only for a skill that
  // IsTargetSide3 accepts; otherwise the picker just closes.
  if (shown == field->CommandedSlot) {
    if (side3) f->CheckUseSkill();
  } else if (side3 && FromSkillList) {
    field->CancelChosenAction();
    // The field's choice closes the picker; a refusal keeps it open as it
    // was.
    if (open && !Visible) TFq_FixedForm::Show();
    if (BattleMainForm) BattleMainForm->SetButtonsEnabled(true);
    ShowTimedMessage("Can't use on this target", 1500);
    return;
  } else if (shownFighter) {
    shownFighter->CheckUseSkill();
  }
  Hide();
}

// --- Drawing ---------------------------------------------------------------------------

void TGy_BattleSkillForm::UpdateLineIcons() {
  TFightField* field = FightField();
  TFightHum* commanded = field && field->CommandedSlot >= 1 ? Commanded() : nullptr;
  // Without a commanded fighter the picker closes itself, which is why Paint looks at Visible
  // again after this call.
  if (!commanded) {
    Hide();
    return;
  }
  try {
    const bool acting = field->CommandCountdown != -1;
    const TFightHum* tested = SourceOf(commanded);
    // Works from the line's original picture and not from the one now shown, so a greyed icon can
    // turn normal again. "Icon_sk12s" becomes "Icon_sk12s_g" when unusable; if there is no grey
    // picture, the original stays.
    const auto mark = [&](TGy_ImgListItem& list, int32_t i, bool usable, bool forbidden) {
      const int32_t picture = list.LineIcons[size_t(i)];
      std::string name;
      if (PicDB && picture >= 0) name = PicDB->PicName(picture);
      TLineItem& item = list.LineItems[size_t(i)];
      const std::string shown = usable ? name : name + "_g";
      item.Pictures[1].PictureIndex = PicDB ? PicDB->IndexOfName(shown) : -1;
      if (item.Pictures[1].PictureIndex == -1) item.Pictures[1].PictureIndex = picture;
      item.Marked = forbidden ? 1 : 0;
    };
    const int32_t last = std::min(FSkillList->TopIndex + FSkillList->RowCount, FSkillList->Count());
    for (int32_t i = std::max(FSkillList->TopIndex, 0); i < last; ++i) {
      uint16_t id = uint16_t(std::stoul(FSkillList->LineData[size_t(i)]));
      if (IsCommandSkillId(id)) id = kCommandSkill;
      if (commanded->CharId == 0) id = 0;
      bool usable =
          tested &&
          links::Ask(FightFieldLinks().CanUseSkill, uint8_t(0), static_cast<const THuman&>(*tested),
                     id, uint8_t(std::clamp(commanded->GetAttribute(kEnergyAttr), 0, 255)),
                     false) == 0;
      bool forbidden = false;
      if (usable) {
        // The two special answers look different on screen: 255 greys the icon, 256 keeps it and
        // puts the forbidden mark on it.
        const uint16_t companion = field->CheckCompanionSkill(field->CommandedSlot, id, false);
        if (companion == 255) usable = false;
        if (companion == 256) forbidden = true;
      }
      // The field's own rule is asked only while the command countdown runs, that is, when it
      // isn't -1.
      if (usable && acting && !field->IsSkillUsable(field->CommandedSlot, id)) forbidden = true;
      mark(*FSkillList, i, usable, forbidden);
    }
    for (int32_t i = 0; i < FShortcutList->Count(); ++i) {
      uint16_t id = uint16_t(std::stoul(FShortcutList->LineData[size_t(i)]));
      // Shortcuts go through the field's single choice check, where 0 again means usable.
      const bool usable = field->CheckSkillChoice(field->CommandedSlot, id, false) == 0;
      const bool forbidden = usable && acting && !field->IsSkillUsable(field->CommandedSlot, id);
      mark(*FShortcutList, i, usable, forbidden);
    }
  } catch (...) {
    // A failing line ends this frame's icon update.
  }
}

void TGy_BattleSkillForm::Paint() {
  // Runs first because it can hide the window; painting without the test after it would draw a
  // closed picker for one frame.
  UpdateLineIcons();
  if (!Visible) return;
  FSkillList->MarkPicture = FShortcutList->MarkPicture = FForbidPicture =
      PicDB ? PicDB->IndexOfName("Icon_Forbid_2") : -1;
  TFq_FixedForm::Paint();
}

void TGy_BattleSkillForm::PaintTree(TFq_HInputDevice& Device) {
  TFq_FixedForm::PaintTree(Device);
  // The tip lies over the lists, so it comes after them.
  if (Visible) DrawTip();
}

// Returns the text and sets the line width and step that DrawTipBoxEx needs. An empty text means
// no tip.
std::string TGy_BattleSkillForm::TipText(uint16_t SkillId, bool FromSkillList,
                                         int32_t& CharsPerLine, int32_t& LineStep) const {
  CharsPerLine = 16;
  LineStep = 16;
  if (!SkillTable) return "";
  uint16_t id = SkillId;
  if (id == kCommandSkill || IsCommandSkillId(id)) id = PlayerCommandSkill();
  // In the lower list the basic attack gets one short word and a narrow box; from the shortcut
  // list it shows the description in its record.
  if (FromSkillList && SkillId == kBasicAttack) {
    CharsPerLine = 8;
    LineStep = 8;
    return "Attack";
  }
  const tables::RecordView r = SkillTable->RecordOf(id);
  if (r.Empty()) return "";
  std::string text = r.Str(sf::Description, sf::DescriptionCapacity);
  const uint16_t energy = r.U16(sf::Requirement);
  if (energy != 0) {
    text += ", need";
    // The text is cut before the number is added, so a long description can't push the energy
    // figure out of the tip.
    text.resize(TFq_SelectText::CutLength(text, 36));
    text += std::to_string(energy) + "energy";
  }
  return text;
}

// The tip stands to the right of the list unless it would pass the screen's edge. With the list at
// 600, 208 wide, on a screen of 800, 600 + 208 + 133 = 941 is too far, so it moves left to 600 -
// 136 = 464.
TPoint TGy_BattleSkillForm::TipPlace(const TGy_ImgListItem& List, int32_t Row) const {
  const TPoint p = List.AbsolutePos();
  int32_t x = p.X + List.Width + 5;
  if (p.X + List.Width + 133 > ScreenWidth) x = p.X - 136;
  return {x, p.Y + (List.LineHeight + List.LineSpacing) * Row};
}

void TGy_BattleSkillForm::DrawTip() {
  // At most one tip is drawn, and the lower list is asked first.
  for (TGy_ImgListItem* list : {FSkillList, FShortcutList}) {
    if (!list->Hovered || list->HoverRow < 0) continue;
    const int32_t line = list->TopIndex + list->HoverRow;
    // The mouse can rest on an empty row below the last line, where there is no data to read.
    if (line < 0 || line >= list->Count()) continue;
    uint16_t id = 0;
    try {
      id = uint16_t(std::stoul(list->LineData[size_t(line)]));
    } catch (...) {
      return;
    }
    int32_t chars = 16, step = 16;
    const std::string text = TipText(id, list == FSkillList, chars, step);
    if (text.empty()) return;
    const TPoint at = TipPlace(*list, list->HoverRow);
    DrawTipBoxEx(at.X, at.Y, text, chars, step, 0xFFFFFF, 0xF98B3D, 0xFF0000);
    return;
  }
}

// --- Registration ----------------------------------------------------------------------

void RegisterWindowClasses_battleSkillPicker(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGy_BattleSkillForm",
                      registration::WindowClass<TGy_BattleSkillForm>("battle", {&BattleSkillForm}));
}

void RegisterBattleSkillListsEntry(registration::StepRegistry& Entry) {
  Entry.Register("BattleSkillLists", [] {
    // The window may not exist when the step runs, but the saved rows must be reset all the same,
    // so only this call depends on the pointer.
    if (BattleSkillForm) BattleSkillForm->ClearLists();
    // The partner entries are the character's own file's; a character
    // without one must not take over the last one's.
    SavedSkillShortcuts().Rows = {};
    SavedSkillShortcuts().RowsOwner = 0;
  });
}
