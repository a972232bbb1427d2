/*
 * Shows whose skills ShownRow selects (0 the player, above that a pet by its order): the skills at
 * hand in the lower list, up to five remembered ones in the upper. Dragging sets or swaps
 * remembered skills and a right click removes one. The player's changes go out as requests, and
 * the server's list refills the upper list; a partner's changes go into the memory entries, which
 * are saved to the character's file, read back and shown again. In battle the battle window is
 * refreshed as well. Drawing also renews the icons and asks the server to clear skills the player
 * no longer has.
 */
#include "features/skills/skill_record_form.h"

#include "features/skills/skill_form.h"
#include "features/skills/skill_tree_view.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/form_rules.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/mark_table.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/skills/skill_drop.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/tip_box.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "items/drag_item.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/helpers.h"

TGy_SkillRecordForm* SkillRecordForm = nullptr;

namespace {

namespace srf = tables::skill_field;

constexpr uint16_t kRecBasicAttack = 10001;
constexpr uint16_t kRecCatch = 10008;
constexpr uint16_t kRecItemUse = 60021;
constexpr uint16_t kRecItemUse2 = 60043;
constexpr uint16_t kRecCommand = 65535;
constexpr uint8_t kRecPlayerKind = 1;
constexpr uint8_t kRecPetKind = 4;
constexpr uint8_t kRecPartnerKind = 24;
constexpr uint8_t kRecCloneKind = 32;

bool RecAttackFamily(uint32_t id) {
  return id >= 10001 && id <= 10007;
}

// Record numbers start at 1. The range is tested before the cast, as 75537 would otherwise wrap to
// 10001 and pass for the basic attack.
bool RecKnownSkill(uint32_t id) {
  if (!SkillTable || id == 0 || id > 0xFFFF) return false;
  const uint16_t i = SkillTable->IndexOf(uint16_t(id));
  return i >= 1 && i <= SkillTable->RecordCount();
}

// AddRecordLine makes no line for such a skill, and RefreshPlayerMemory removes it from the
// player's remembered ones.
bool RecGlaze(uint32_t id) {
  return SkillTable && id != 0 && id <= 0xFFFF && SkillTable->IsSkill12512Set(uint16_t(id));
}

// Skills every character may remember whatever it learnt.
bool RecAlwaysOwned(uint32_t id) {
  return id == kRecBasicAttack || id == kRecItemUse || id == kRecItemUse2 || id == kRecCatch;
}

// The attack variants a partner remembers as the basic attack.
uint32_t RecPartnerSkillOf(uint32_t id) {
  // 10019 becomes 10001, while 10008 passes unchanged because it is the catch skill and remembered
  // as itself.
  if ((id >= 10002 && id <= 10007) || (id >= 10018 && id <= 10020) || id == 10026 || id == 10027 ||
      id == 10056)
    return kRecBasicAttack;
  return id;
}

// Gives 0 without a player, which RecKnownSkill turns down, so no line appears.
uint16_t RecCommandSkill() {
  return LocalPlayer ? CommandSkillId(LocalPlayer->BodyType, 0) : 0;
}

// The record a line of a skill shows: 10001 for the attack family, the
// command skill of the player's class for 65535.
uint16_t RecShownRecord(uint16_t id) {
  if (RecAttackFamily(id)) return kRecBasicAttack;
  if (id == kRecCommand) return RecCommandSkill();
  return id;
}

std::string RecIconName(uint16_t id) {
  // Stays 0 without a table or record, which gives the name "Icon_sk0s".
  uint16_t icon = 0;
  if (SkillTable) {
    const tables::RecordView r = SkillTable->RecordOf(RecShownRecord(id));
    if (!r.Empty()) icon = r.U16(srf::Icon);
  }
  return "Icon_sk" + std::to_string(icon) + "s";
}

bool RecKnownNpc(uint32_t npcId) {
  return NpcTable && npcId != 0 && NpcTable->IndexOf(npcId) != 0;
}

// SkillGrades is indexed by the skill's key in the table, not by its id; a key past the end counts
// as not learnt.
uint8_t RecPlayerGrade(uint16_t id) {
  if (!LocalPlayer || !SkillTable) return 0;
  const uint16_t key = SkillTable->GetKey(id);
  return key < LocalPlayer->SkillGrades.size() ? LocalPlayer->SkillGrades[key] : 0;
}

// Row 0 is the player, otherwise a pet slot. A lookup that throws counts as not granted, so that
// filling or drawing a list can go on.
uint8_t RecGranted(uint8_t row, uint16_t id) {
  if (!LocalPlayer) return 0;
  try {
    return LocalPlayer->SkillLevel(row, id);
  } catch (...) {
    return 0;
  }
}

// The mark and flag condition of NPC 12052's skills 21079 and 21080.
bool RecMarkAllows() {
  // Word 0 means there is no condition, so a missing table, an empty record or a failed read lets
  // the skills through. Any other word asks for that flag bit of the player.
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

// A line carries its skill id as decimal text in LineData. A line out of range, or text that does
// not start with a number, gives 0, which callers take as no skill.
uint32_t RecLineSkill(const TFq_SelectText& list, int32_t line) {
  if (line < 0 || line >= list.Count()) return 0;
  const std::string& d = list.LineData[size_t(line)];
  uint32_t v = 0;
  std::from_chars(d.data(), d.data() + d.size(), v);
  return v;
}

// The one-pass packing of a loaded entry: each empty skill 1..4 takes the
// next one.
void RecPackOnce(TPartnerShortcuts& e) {
  // Each skill moves up by one place at most: {A,0,B,C,0} becomes {A,B,C,0,0}, but {A,0,0,B,0}
  // becomes {A,0,B,0,0}.
  for (size_t j = 0; j < 4; ++j) {
    if (e.Skills[j] == 0) {
      e.Skills[j] = e.Skills[j + 1];
      e.Skills[j + 1] = 0;
    }
  }
}

// Low byte first, and the bits above 16 are dropped: 10001 (0x2711) is stored as 11 27.
void RecPut16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

uint16_t RecGet16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}

// Lays the ten entries out as the file holds them: 14 bytes each, made of the partner id, a spare
// word and five skills, all 16 bits wide. Loading uses the same image as the base that a short
// file is copied over, so the layout here and the reading there must change together.
std::array<uint8_t, TGy_SkillRecordForm::kFileBytes> RecImageOf(
    const std::array<TPartnerShortcuts, 10>& entries) {
  std::array<uint8_t, TGy_SkillRecordForm::kFileBytes> out{};
  for (size_t i = 0; i < 10; ++i) {
    uint8_t* p = out.data() + i * TGy_SkillRecordForm::kEntryBytes;
    const TPartnerShortcuts& e = entries[i];
    if (e.PartnerId == 0) continue;  // an empty entry is 14 zero bytes
    RecPut16(p, e.PartnerId);
    RecPut16(p + 2, e.Spare);
    for (size_t k = 0; k < 5; ++k)
      RecPut16(p + 4 + 2 * k, e.Skills[k]);
  }
  return out;
}

TFq_FixedButton* RecButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                           int32_t w, int32_t h, const char* hint = nullptr) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  if (hint) b->SetHint(hint);
  return b;
}

}  // namespace

// --- Creation ---------------------------------------------------------------------------

TGy_SkillRecordForm::TGy_SkillRecordForm() {
  ClassTag = "TGy_SkillRecordForm";
  SetPicture("Form_Skill_2", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  SetHint("Skills [Ctrl+S]");
  Visible = false;
  FCloseButton = RecButton(this, "Btn_Close_s_1", 265, 23, 17, 17);
  FCloseButton->OnLeftUp = [this] { Hide(); };
  FEscButton = RecButton(this, "btn_Close_1", 103, 454, 88, 25, "[ESC]");
  FEscButton->OnLeftUp = [this] { Hide(); };
  FPrevButton = RecButton(this, "Btn_ArrowL_1", 73, 44, 17, 27, "Previous");
  FPrevButton->Tag = 1;
  FNextButton = RecButton(this, "Btn_ArrowR_1", 191, 44, 17, 27, "Next");
  FNextButton->Tag = 2;
  for (TFq_FixedButton* b : {FPrevButton, FNextButton})
    b->OnLeftUpTag = [this](int32_t Tag) { PrevNextClick(Tag); };
  FTreeButton = RecButton(this, "Btn_MissionFlow", 210, 45, 67, 25, "Tree");
  FTreeButton->OnLeftUp = [this] { TreeClick(); };
  for (int32_t n = 1; n <= 5; ++n) {
    // The fifth tab takes picture 6 and opens the memory page, whose Page value is 6 as well.
    const int32_t icon = n == 5 ? 6 : n;
    FTabs[size_t(n)] =
        RecButton(this, "Btn_SkillIcon_" + std::to_string(icon), 18 + 42 * (n - 1), 73, 42, 22);
    FTabs[size_t(n)]->Tag = n;
    FTabs[size_t(n)]->OnLeftUpTag = [this](int32_t Tag) {
      if (Tag == 5)
        OpenMemoryPage();
      else
        OpenSkillPage(Tag);
    };
  }
  // The lists differ in place, size and the gap between lines. DrawHoveredTip works out a row's
  // height from the line height and this gap.
  const auto setup = [](TGy_ImgListItem* l, int32_t x, int32_t y, int32_t w, int32_t h,
                        int32_t gap) {
    l->LineHeight = 28;
    l->LineSpacing = gap;
    l->SetBounds(x, y, w, h);
    l->SetAllColors(0xFFFFFF);
    l->HighlightColor = 0xF0CAA6;
    l->ShowIcons = false;  // the icon is the line item's picture
    l->AllowIconDrag = true;
  };
  FMemoryList = new TMemSkillList(this);
  setup(FMemoryList, 24, 130, 208, 120, 1);
  FMemoryList->OnLeftDown = [this] { MemoryListLeftDown(); };
  FMemoryList->OnItemRightClick = [this](int32_t Line) { RemoveShortcutAt(Line); };
  FSkillList = new TGy_ImgListItem(this);
  setup(FSkillList, 24, 285, 208, 180, 4);
  FSkillList->OnLeftDown = [this] { SkillListLeftDown(); };
  FScrollBar = new TFq_ScrollButton(this);
  // The bar needs its pictures and has to exist before the list is attached to it.
  FScrollBar->SetPicture("Rail_H5", 246, 285, 17, 150, true, 0, 0, 17, 150);
  FScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 11);
  FScrollBar->Focusable = false;
  FSkillList->AttachScrollBar(FScrollBar);
  PressTab(1);
}

TGy_SkillRecordForm::~TGy_SkillRecordForm() {
  // Clears the global pointer only if it still points here, so destroying another instance leaves
  // the current window reachable.
  if (SkillRecordForm == this) SkillRecordForm = nullptr;
}

// --- Pages and buttons --------------------------------------------------------------------

void TGy_SkillRecordForm::PressTab(int32_t N) {
  // Tabs are counted from 1 to 5; other numbers leave the pressed tab as it is.
  if (N < 1 || N > 5) return;
  for (int32_t t = 1; t <= 5; ++t) {
    FTabs[size_t(t)]->StayDown = t == N;
    FTabs[size_t(t)]->Look = t == N ? 2 : 0;
  }
}

void TGy_SkillRecordForm::ApplyPagePicture() {
  // Keeps the window where it is by passing its own Left and Top. Other pages keep the picture
  // they have.
  if (Page == 6)
    SetPicture("form_Skill_rec", Left, Top, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
}

void TGy_SkillRecordForm::Show() {
  ApplyPagePicture();
  // The entries are read before the window appears, so partners released meanwhile are gone from
  // them.
  SyncSkillMemory();
  TFq_FixedForm::Show();
}

void TGy_SkillRecordForm::Hide() {
  TFq_FixedForm::Hide();
  // Closing writes the partners' entries to the file; SaveSkillMemory decides whether it may.
  SaveSkillMemory();
}

void TGy_SkillRecordForm::OpenMemoryPage() {
  Page = 6;
  PressTab(5);
  FPrevButton->Visible = FNextButton->Visible = true;
  ApplyPagePicture();
  // Has to come before BuildSkillList, which fills the upper list from the entries read here.
  SyncSkillMemory();
  BuildSkillList();
}

void TGy_SkillRecordForm::OpenSkillPage(int32_t N) {
  if (N < 1 || N > 4) return;
  // The place and the row are copied before the window closes, then handed to the other window so
  // that it opens at the same spot for the same figure.
  const int32_t left = Left, top = Top;
  const uint8_t row = ShownRow;
  Hide();
  OpenSkillWindowPage(N, left, top, row);
}

void TGy_SkillRecordForm::PrevNextClick(int32_t Tag) {
  // Goes round from the player (0) through the pets and back: with two pets, Next runs 0, 1, 2, 0
  // and Previous goes from 0 to 2.
  const uint8_t count = LocalPlayer ? LocalPlayer->PetCount : 0;
  if (Tag == 1)
    ShownRow = ShownRow == 0 ? count : uint8_t(ShownRow - 1);
  else if (Tag == 2)
    ShownRow = ShownRow == count ? 0 : uint8_t(ShownRow + 1);
  ApplyPagePicture();
  BuildSkillList();
}

void TGy_SkillRecordForm::TreeClick() {
  ShowSkillTreeView();
}

// --- Lines ----------------------------------------------------------------------------------

uint8_t TGy_SkillRecordForm::ShownPetSlot() const {
  // Turns the shown order number into the pet's slot. The two can differ, and the entries, levels
  // and pets are looked up by slot. 0 means the player's row or no such pet, and callers test for
  // it.
  if (!LocalPlayer || ShownRow < 1 || ShownRow > kMaxPetSlot) return 0;
  return LocalPlayer->PetSlotByOrder(ShownRow);
}

std::string TGy_SkillRecordForm::CaptionOf(uint16_t SkillId, uint16_t Record,
                                           bool SkillLine) const {
  if (!SkillTable) return "";
  const std::string name = SkillTable->GetName(Record);
  // Name and cost share 21 columns: a name of 9 characters leaves 12, in which the cost is set to
  // the right.
  const int32_t rest = 21 - int32_t(name.size());
  // The attack family and the catch skill show no cost, just blanks in its place.
  if (RecAttackFamily(SkillId)) return "Basic Attack" + PadLeft("", 13);
  if (SkillId == kRecCatch) return "Catch" + PadLeft("", SkillLine ? 17 : rest);
  if (SkillLine && SkillId == kRecItemUse) return name + PadLeft("", 17);
  const tables::RecordView r = SkillTable->RecordOf(Record);
  if (r.Empty()) return "";
  if (SkillId == kRecCommand)
    return name + PadLeft(std::to_string(r.U16(srf::SpCost)) + " sp", rest);
  uint32_t cost = r.U16(srf::SpCost);
  // For these skills the cost depends on the maximum SP of the figure shown, so the same skill can
  // read differently for the player and for a pet.
  if (r.U8(srf::SpPercent) != 0) {
    int32_t maxSp = 0;
    if (ShownRow == 0) {
      maxSp = LocalPlayer ? LocalPlayer->GetAttribute(206) : 0;
    } else if (const TFollowNpc* pet = LocalPlayerPet(ShownPetSlot())) {
      maxSp = pet->GetAttribute(206);
    }
    try {
      // The clamp keeps the cast from wrapping: 70000 would turn into 4464 and give too low a
      // cost.
      cost = SkillTable->GetSpCost(SkillId, uint16_t(std::clamp(maxSp, 0, 65535)));
    } catch (...) {
      // If the table cannot work the cost out, the line shows 0 instead of failing.
      cost = 0;
    }
  }
  return name + PadLeft(std::to_string(cost) + " SP", rest);
}

// With a negative Index a new line is added at the end; otherwise the line at Index, which the
// caller has inserted before, gets its picture and texts. A skill that is unknown, passive or in
// the 12512 set is passed over without a message.
void TGy_SkillRecordForm::AddRecordLine(uint16_t SkillId, uint8_t Level, bool ToMemoryList,
                                        int32_t Index) {
  if (!SkillTable) return;
  const uint16_t rec = RecShownRecord(SkillId);
  if (!RecKnownSkill(rec) || SkillTable->IsPassive(SkillId) || RecGlaze(SkillId)) return;
  TGy_ImgListItem& list = ToMemoryList ? *FMemoryList : *FSkillList;
  const std::string icon = RecIconName(SkillId);
  TLineItem item = DefaultLineItem();
  TLineItemPicture& p = item.Pictures[1];
  p.PictureIndex = PicDB ? PicDB->IndexOfName(icon) : -1;
  p.PictureWidth = p.BoxWidth = 30;
  p.PictureHeight = p.BoxHeight = 28;
  TLineItemText& caption = item.Texts[1];
  caption.SetText(CaptionOf(SkillId, rec, false));
  caption.X = 10, caption.Y = 0, caption.BoxWidth = 214, caption.BoxHeight = 30;
  caption.HAlign = 3, caption.VAlign = 3;
  TLineItemText& level = item.Texts[2];
  level.SetText(std::to_string(Level));
  level.X = 0, level.Y = 13, level.BoxWidth = 20, level.BoxHeight = 13;
  level.VAlign = 3;
  if (Index < 0) {
    const int32_t before = list.Count();
    // The attack family is stored as 10001, other skills under their own id. 65535 stays 65535, so
    // a drag passes on the command itself and not the skill it stands for at the moment.
    list.AddItemLine(" ", icon, std::to_string(RecAttackFamily(SkillId) ? rec : SkillId));
    // If the list took no line, the last one belongs to another skill and must not be overwritten.
    if (list.Count() == before) return;
    list.SetLineItem(item, uint8_t(list.Count() - 1));
  } else {
    // Line numbers are passed in one byte, so they stop at 255 instead of wrapping to the top of
    // the list.
    list.SetLineItem(item, uint8_t(std::min(Index, 255)));
  }
}

// Adds a skill that comes from a worn item. If two items give the same skill, the second changes
// the level of the line already there.
void TGy_SkillRecordForm::AddSkillLine(uint16_t SkillId, uint8_t Level) {
  if (!RecKnownSkill(RecShownRecord(SkillId))) return;
  // Lines is counted from 1, in step with the list's lines. Lines made by AddRecordLine leave
  // their places empty, with skill 0, so they never match here.
  for (int32_t i = 1; i <= std::min<int32_t>(LineCount, FSkillList->Count()); ++i) {
    if (Lines[size_t(i)].first != SkillId) continue;
    Lines[size_t(i)].second = Level;
    if (size_t(i - 1) < FSkillList->LineItems.size())
      FSkillList->LineItems[size_t(i - 1)].Texts[2].SetText(std::to_string(Level));
    return;
  }
  const std::string icon = RecIconName(SkillId);
  const int32_t before = FSkillList->Count();
  FSkillList->AddItemLine(" ", icon, std::to_string(SkillId));
  if (FSkillList->Count() == before) return;
  TLineItem item = DefaultLineItem();
  TLineItemPicture& p = item.Pictures[1];
  p.PictureIndex = PicDB ? PicDB->IndexOfName(icon) : -1;
  p.PictureWidth = p.BoxWidth = 30;
  p.PictureHeight = p.BoxHeight = 28;
  TLineItemText& caption = item.Texts[1];
  caption.SetText(CaptionOf(SkillId, RecShownRecord(SkillId), true));
  caption.X = 35, caption.Y = 8, caption.BoxWidth = 214, caption.BoxHeight = 30;
  TLineItemText& level = item.Texts[2];
  level.SetText(std::to_string(Level));
  level.X = 0, level.Y = 13, level.BoxWidth = 20, level.BoxHeight = 13;
  level.VAlign = 3;
  FSkillList->SetLineItem(item, uint8_t(FSkillList->Count() - 1));
  LineCount = uint8_t(std::min(FSkillList->Count(), 255));
  if (LineCount < Lines.size()) Lines[LineCount] = {SkillId, Level};
}

// Slot 0 stands for the player. An item without a skill, or with one the table does not know, adds
// nothing.
void TGy_SkillRecordForm::AddItemSkill(uint8_t Slot, int32_t ItemId) {
  if (!ItemTable || !SkillTable || ItemId <= 0) return;
  const uint16_t n = ItemTable->IndexOf(uint32_t(ItemId));
  if (n == 0) return;
  const uint16_t g = ItemTable->Record(n).U16(tables::item_field::SkillId);
  if (g == 0 || !RecKnownSkill(g)) return;
  if (Slot == 0) {
    if (!LocalPlayer) return;
    try {
      // A skill the player has learnt is not added a second time by an item. If the lookup throws,
      // the skill is left out.
      if (LocalPlayer->LearnedSkillIndex(g) != 0) return;
    } catch (...) {
      return;
    }
  } else {
    const TFollowNpc* pet = LocalPlayerPet(Slot);
    if (!pet) return;
    // The same for a pet, where an innate skill counts once its level is above 0. With level 0 the
    // item's skill is still listed.
    for (int32_t j = 1; j <= 6; ++j)
      if (InnateSkillOfNpc(pet->CharId, j) == g && pet->InnateSkillLevels[size_t(j)] > 0) return;
  }
  // Item skills are listed at their highest grade; a record that gives 0 shows level 1.
  const uint8_t grade = SkillTable->RecordOf(g).U8(srf::MaxGrade);
  AddSkillLine(g, grade == 0 ? 1 : grade);
}

void TGy_SkillRecordForm::AddEquipmentSkills(uint8_t Row) {
  if (!LocalPlayer) return;
  const uint8_t slot = Row == 0 ? 0 : LocalPlayer->PetSlotByOrder(Row);
  const THuman* h = Row == 0 ? static_cast<const THuman*>(LocalPlayer) : LocalPlayerPet(slot);
  // Slot 0 would stand for the player in AddItemSkill, so a pet row without a slot has to stop
  // here.
  if (!h || (Row != 0 && slot == 0)) return;
  // Both loops start at 1 and leave out place 0 of the looks.
  for (size_t i = 1; i < h->EquipLooks.size(); ++i)
    if (h->EquipLooks[i].ItemId != 0) AddItemSkill(slot, int32_t(h->EquipLooks[i].ItemId));
  for (size_t i = 1; i < h->CostumeLooks.size(); ++i)
    if (h->CostumeLooks[i].ItemId != 0) AddItemSkill(slot, int32_t(h->CostumeLooks[i].ItemId));
}

void TGy_SkillRecordForm::BuildSkillList() {
  FSkillList->Clear();
  // LineCount and Lines are reset together with the list; entries left over would point
  // AddSkillLine at lines that are gone.
  LineCount = 0;
  Lines.fill({});
  // The basic attack and the catch skill are offered to anyone, so they come before the checks for
  // a player and a pet.
  AddRecordLine(kRecBasicAttack, 1, false, -1);
  AddRecordLine(kRecCatch, 1, false, -1);
  if (!LocalPlayer || !SkillTable) return;
  if (ShownRow == 0) {
    // The loop runs over skill keys, as SkillGrades is indexed by them, and turns each learnt key
    // back into an id.
    for (uint32_t k = 1; k <= 500; ++k) {
      const uint8_t level = LocalPlayer->SkillGrades[k];
      if (level == 0) continue;
      const uint16_t s = SkillTable->IdOfKey(k);
      if (s == 0 || !SkillTable->HasElementAndKey(s)) continue;
      const uint8_t cls = SkillTable->RecordOf(s).U8(srf::WeaponClass);
      // Skills whose weapon class lies outside 1 to 7 are not offered for remembering.
      if (cls < 1 || cls > 7) continue;
      AddRecordLine(SkillTable->RecordOf(s).U16(srf::Id), level, false, -1);
    }
    FSkillList->SetTopIndex(0);
    RefreshPlayerMemory();
  } else {
    const uint8_t slot = ShownPetSlot();
    const TFollowNpc* pet = LocalPlayerPet(slot);
    // Without a pet or its NPC record the list keeps just the two common lines, and the upper list
    // is not refilled.
    if (slot == 0 || !pet || !RecKnownNpc(pet->CharId)) return;
    for (int32_t j = 1; j <= 6; ++j) {
      const uint8_t level = pet->InnateSkillLevels[size_t(j)];
      const uint16_t s = InnateSkillOfNpc(pet->CharId, j);
      if (level == 0 || s == 0 || !RecKnownSkill(s)) continue;
      if (pet->CharId == 12052 && (s == 21079 || s == 21080) && !RecMarkAllows()) continue;
      AddRecordLine(s, level, false, -1);
    }
    FSkillList->SetTopIndex(0);
    RefreshPartnerMemory();
  }
  // Comes last, so skills from worn items stand below the figure's own.
  AddEquipmentSkills(ShownRow);
}

void TGy_SkillRecordForm::RefreshPlayerMemory() {
  if (ShownRow != 0) return;
  FMemoryList->Clear();
  // A reference, so the cleaning and packing below change the remembered skills themselves and not
  // a copy.
  std::array<uint32_t, 5>& m = PlayerMemory();
  for (uint32_t& s : m)
    if (RecGlaze(s)) s = 0;
  // Closes the gap a cleared skill leaves: {A,0,B,C,0} becomes {A,B,C,0,0}. The filling loop ends
  // at the first 0, so B and C would not be shown without this.
  for (size_t i = 0; i < 4; ++i) {
    if (m[i] != 0) continue;
    for (size_t k = i; k < 4; ++k)
      m[k] = m[k + 1];
    m[4] = 0;
  }
  for (size_t j = 0; j < 5 && m[j] != 0; ++j) {
    uint32_t s = m[j];
    if (RecAttackFamily(s)) s = kRecBasicAttack;
    if (s > 0xFFFF) continue;
    uint8_t level = 1;
    // The attack family and the catch skill have level 1. For others a granted level goes first,
    // and the learnt grade counts when nothing is granted.
    if (!(s >= 10001 && s <= 10008)) {
      level = RecGranted(0, uint16_t(s));
      if (level == 0) level = RecPlayerGrade(uint16_t(s));
    }
    // Skipped skills leave the list shorter than the index, so the place is held to the end of the
    // list.
    const int32_t at = std::min<int32_t>(int32_t(j), FMemoryList->Count());
    // The bare line is inserted first, then AddRecordLine fills that same place with picture, name
    // and level.
    FMemoryList->InsertLine(" ", at, RecIconName(uint16_t(s)), std::to_string(s));
    AddRecordLine(uint16_t(s), level, true, at);
  }
}

void TGy_SkillRecordForm::RefreshPartnerMemory() {
  FMemoryList->Clear();
  const uint8_t slot = ShownPetSlot();
  if (slot == 0) return;
  // Entries are found by pet slot: slot 1 has entry 0. SetPartnerShortcut writes by the same rule,
  // and CleanPartnerMemory puts the entries back into that order.
  const TPartnerShortcuts& e = MemoryEntries()[slot - 1];
  const TFollowNpc* pet = LocalPlayerPet(slot);
  for (size_t i = 0; i < 5; ++i) {
    uint32_t s = e.Skills[i];
    if (RecAttackFamily(s)) s = kRecBasicAttack;
    // Empty places are passed over and do not end the list, unlike in the player's memory.
    if (s == 0 || !RecKnownSkill(s)) continue;
    uint8_t level = 1;
    if (!(s >= 10001 && s <= 10008)) {
      level = RecGranted(slot, uint16_t(s));
      if (level == 0 && pet && NpcTable) {
        // Without a granted level, the pet's innate level is used, found by the skill's position
        // in the NPC record.
        const uint8_t j = NpcTable->IndexOfSkill(uint16_t(pet->CharId), uint16_t(s));
        level = j < pet->InnateSkillLevels.size() ? pet->InnateSkillLevels[j] : 0;
      }
    }
    const int32_t at = std::min<int32_t>(int32_t(i), FMemoryList->Count());
    FMemoryList->InsertLine(" ", at, RecIconName(uint16_t(s)), std::to_string(s));
    AddRecordLine(uint16_t(s), level, true, at);
  }
}

// --- Changes --------------------------------------------------------------------------------

void TGy_SkillRecordForm::SendSkillRecordRequest(std::string Text) {
  // The text is stored before Send because the builder registered for 5, 18 takes the body from
  // RequestText, not from the arguments.
  RequestText = std::move(Text);
  if (FConnect) FConnect->Send(5, 18, uint8_t(RequestText.empty() ? 0 : RequestText[0]));
}

namespace {

// One code byte, one place byte counted from 1, then the skill in four bytes, low byte first.
// Setting the first place to 10003 with code 1 gives 01 01 13 27 00 00.
std::string RecSlotSkill(uint8_t code, uint8_t slot, uint32_t skill) {
  std::string t;
  t.push_back(char(code));
  t.push_back(char(slot));
  for (int b = 0; b < 4; ++b)
    t.push_back(char(uint8_t(skill >> (8 * b))));
  return t;
}

}  // namespace

// Brings the battle window's shortcuts up to date. It does nothing outside a battle, and the part
// for a pet, partner or clone depends on the kind of the fighter being commanded.
void TGy_SkillRecordForm::BattleRefresh() {
  if (!LocalPlayer || LocalPlayer->BattleRole == 0 || !BattleSkillForm) return;
  BattleSkillForm->LoadSkillShortcuts();
  BattleSkillForm->FillSkillList();
  TFightField* field = FightField();
  if (!field || field->CommandedSlot < 1 || field->CommandedSlot > 100) return;
  const TFightHum* f = field->Fighter(field->CommandedSlot);
  if (!f) return;
  if (f->Kind == kRecPetKind) BattleSkillForm->ShowPetShortcuts();
  if (f->Kind == kRecPartnerKind) BattleSkillForm->ShowPartnerShortcuts(f->CharId);
  if (f->Kind == kRecCloneKind) BattleSkillForm->ShowCloneShortcuts(field->CommandedSlot);
}

// Index counts from 0, while the request counts places from 1. For the player the value is stored
// at once, but the upper list is redrawn when the server's list arrives; a partner's change is
// complete on return.
void TGy_SkillRecordForm::SetShortcut(uint8_t Index, uint32_t SkillId) {
  if (Index > 4) return;
  if (ShownRow == 0) {
    PlayerMemory()[Index] = SkillId;
    SendSkillRecordRequest(RecSlotSkill(1, uint8_t(Index + 1), SkillId));
    return;
  }
  const uint8_t slot = ShownPetSlot();
  const TFollowNpc* pet = LocalPlayerPet(slot);
  if (slot == 0 || !pet) return;
  SetPartnerShortcut(int32_t(pet->CharId), int32_t(SkillId), Index);
  RefreshPartnerMemory();
  BattleRefresh();
}

void TGy_SkillRecordForm::SetPartnerShortcut(int32_t NpcId, int32_t SkillId, uint8_t Index) {
  if (!LocalPlayer || Index > 4) return;
  uint8_t slot = 0;
  for (uint8_t n = 1; n <= kMaxPetSlot && slot == 0; ++n) {
    const uint8_t r = LocalPlayer->PetSlotByOrder(n);
    // The entry belongs to the first pet, in shown order, with this NPC id.
    const TFollowNpc* pet = LocalPlayerPet(r);
    if (pet && pet->CharId == uint32_t(NpcId)) slot = r;
  }
  // Converted before the search for duplicates, so two variants of the attack cannot fill two
  // places.
  const uint32_t s = RecPartnerSkillOf(uint32_t(SkillId));
  if (slot == 0 || NpcId <= 0 || !RecKnownNpc(uint32_t(NpcId))) return;
  TPartnerShortcuts& e = MemoryEntries()[slot - 1];
  if (std::find(e.Skills.begin(), e.Skills.end(), s) != e.Skills.end()) {
    ShowTimedMessage("Skill is set", 2000);
    return;
  }
  // The basic attack, the catch skill and granted skills are accepted right away; otherwise the
  // skill must be one of the six innate ones of this NPC.
  bool accepted =
      s == kRecCatch || s == kRecBasicAttack || (s <= 0xFFFF && RecGranted(slot, uint16_t(s)) != 0);
  for (int32_t j = 1; j <= 6 && !accepted; ++j)
    accepted = s != 0 && InnateSkillOfNpc(uint32_t(NpcId), j) == s;
  if (accepted) {
    e.PartnerId = uint32_t(NpcId);
    e.Skills[Index] = s;
  } else {
    ShowTimedMessage("Select partner skill", 2000);
  }
  // Saving has to come first: SyncSkillMemory reads the file again, and a change not yet written
  // would be replaced by the old content.
  SaveSkillMemory();
  SyncSkillMemory();
}

// The argument is not used; the line under the cursor is removed.
void TGy_SkillRecordForm::RemoveShortcut(int32_t) {
  RemoveShortcutAt(FMemoryList->CursorIndex());
}

void TGy_SkillRecordForm::RemoveShortcutAt(int32_t Line) {
  if (Line < 0 || Line > 4) return;
  if (ShownRow == 0) {
    // For the player only the request goes out. The memory and the list stay as they are until the
    // server's list comes back.
    SendSkillRecordRequest(RecSlotSkill(2, uint8_t(Line + 1), PlayerMemory()[size_t(Line)]));
    return;
  }
  const uint8_t slot = ShownPetSlot();
  if (slot == 0) return;
  std::array<uint32_t, 5>& s = MemoryEntries()[slot - 1].Skills;
  s[size_t(Line)] = 0;
  // A full packing: every empty place takes the first later skill.
  for (size_t i = 0; i < 5; ++i) {
    if (s[i] != 0) continue;
    for (size_t k = i + 1; k < 5; ++k) {
      if (s[k] == 0) continue;
      s[i] = s[k];
      s[k] = 0;
      break;
    }
  }
  SaveSkillMemory();
  SyncSkillMemory();
  RefreshPartnerMemory();
  BattleRefresh();
}

// The drag item is shared, so each press sets the handler and the kind anew: 3 for a skill from
// the lower list, 2 for a remembered one. DropSkill tells setting from swapping by this number.
void TGy_SkillRecordForm::SkillListLeftDown() {
  if (!DragItem) return;
  DragItem->OnDrop = [this](TFq_DragItem& d, TFq_GrBasic* t) { DropSkill(d, t); };
  DragItem->DragKind = 3;
}

void TGy_SkillRecordForm::MemoryListLeftDown() {
  if (!DragItem) return;
  DragItem->OnDrop = [this](TFq_DragItem& d, TFq_GrBasic* t) { DropSkill(d, t); };
  DragItem->DragKind = 2;
}

// Ends a drag from one of the two lists. Other targets are offered the skill first; on the upper
// list a remembered skill changes places with the one it is dropped on, and a skill from the lower
// list is set there.
void TGy_SkillRecordForm::DropSkill(TFq_DragItem& Drag, TFq_GrBasic* Target, int32_t Line) {
  if (!Drag.Visible) return;
  auto* source = dynamic_cast<TFq_SelectText*>(Drag.Source);
  const int32_t from = source ? source->DragIndex : -1;
  const uint32_t s = source ? RecLineSkill(*source, from) : 0;
  const auto clearSource = [&Drag] { Drag.Source = nullptr; };
  if (Target && Target != FMemoryList && s != 0 && s <= 0xFFFF &&
      DropSkillOnKeyTarget(Target, uint16_t(s))) {
    clearSource();
    return;
  }
  if (Target != FMemoryList || !source) {
    clearSource();
    return;
  }
  // A Line of -2 asks for the line under the cursor; any other value is taken as the line itself.
  const int32_t d = Line != -2 ? Line : FMemoryList->CursorIndex();
  // Becomes -1 below the last line, which means no swap for a remembered skill and a new last line
  // for one from the lower list.
  const int32_t under = d >= 0 && d < FMemoryList->Count() ? d : -1;
  if (Drag.DragKind == 2) {
    // Both lines must be among the five places and must differ; otherwise the drop changes
    // nothing.
    if (under >= 0 && under != from && from >= 0 && from <= 4 && under <= 4) {
      if (ShownRow == 0) {
        std::string t = RecSlotSkill(3, uint8_t(from + 1), PlayerMemory()[size_t(from)]);
        // The second half is built with a dummy code that is cut off, so the request holds code 3
        // once, followed by two pairs of place and skill: 11 bytes in all.
        t += RecSlotSkill(0, uint8_t(under + 1), PlayerMemory()[size_t(under)]).substr(1);
        SendSkillRecordRequest(std::move(t));
      } else {
        const uint8_t slot = ShownPetSlot();
        if (slot == 0) return;  // the source stays
        std::array<uint32_t, 5>& k = MemoryEntries()[slot - 1].Skills;
        std::swap(k[size_t(from)], k[size_t(under)]);
        SaveSkillMemory();
        SyncSkillMemory();
        RefreshPartnerMemory();
        BattleRefresh();
      }
    }
    clearSource();
    return;
  }
  if (Drag.DragKind == 3) {
    // A drop on a line replaces its skill, and a drop on free space adds one while fewer than five
    // are shown. With a full list nothing is set and the drag keeps its source.
    if (under >= 0)
      SetShortcut(uint8_t(std::min(under, 4)), s);
    else if (FMemoryList->Count() < 5)
      SetShortcut(uint8_t(FMemoryList->Count()), s);
    else
      return;
  }
  clearSource();
}

// The same placing for a skill that comes from outside the two lists. The result says whether the
// upper list was the target, so it is true even when the list was full and nothing was set.
bool TGy_SkillRecordForm::DropHotKeySkill(TFq_GrBasic* Target, uint16_t SkillId, int32_t Line) {
  if (!Target || Target != FMemoryList || SkillId == 0) return false;
  const int32_t d = Line != -2 ? Line : FMemoryList->CursorIndex();
  if (d >= 0 && d < FMemoryList->Count())
    SetShortcut(uint8_t(std::min(d, 4)), SkillId);
  else if (FMemoryList->Count() < 5)
    SetShortcut(uint8_t(FMemoryList->Count()), SkillId);
  return true;
}

// --- Replies --------------------------------------------------------------------------------

void TGy_SkillRecordForm::RevSkillList(std::string_view Payload) {
  // The five skills start after the first three bytes and take two bytes each, hence the ten asked
  // for. They are collected in a local array, and the memory is replaced in one step after the
  // last is read.
  net::Reader r(Payload, 3);
  r.need(10);
  std::array<uint32_t, 5> skills{};
  for (uint32_t& s : skills)
    s = r.u16();
  PlayerMemory() = skills;
  // The server has answered, so RefreshLines may ask again for a line that is still wrong.
  sentClears_.clear();
  RefreshPlayerMemory();
}

namespace {

// Sub-code 1 carries the whole list, sub-code 2 the reason a change was turned down.
void RevSkillRecordReply(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t sub = r.u8();
  if (sub == 1) {
    if (SkillRecordForm) {
      SkillRecordForm->RevSkillList(payload);
    } else {
      // Without the window the list still has to be kept, so it goes into the shared shortcuts,
      // read in the same layout as in RevSkillList.
      net::Reader s(payload, 3);
      s.need(10);
      for (uint32_t& v : SavedSkillShortcuts().Player)
        v = s.u16();
    }
    if (LocalPlayer && LocalPlayer->BattleRole != 0 && BattleSkillForm) {
      BattleSkillForm->LoadSkillShortcuts();
      BattleSkillForm->FillSkillList();
      BattleSkillForm->ShowPlayerShortcuts();
    }
  } else if (sub == 2) {
    const uint8_t result = r.u8();
    if (result == 1) ShowTimedMessage("Skill is set", 2000);
    if (result == 2) ShowTimedMessage("Select player skill", 2000);
  }
}

}  // namespace

// --- The memory file --------------------------------------------------------------------------

std::string TGy_SkillRecordForm::MemoryFileName() {
  // Each character has its own file: id 42 gives "user\42NpcSkillMem.Dat".
  const uint32_t id = LocalPlayer ? LocalPlayer->Id : 0;
  return "user\\" + std::to_string(id) + "NpcSkillMem.Dat";
}

void TGy_SkillRecordForm::LoadSkillMemory() {
  // Set before the file is looked for, so a character that has none yet counts as loaded and
  // SaveSkillMemory may create it.
  SavedSkillShortcuts().RowsOwner = LocalPlayer ? LocalPlayer->Id : 0;
  const std::optional<std::string> path = platform::ResolvePath(MemoryFileName());
  if (!path || !platform::IsRegularFile(*path)) return;
  // A longer file gives its first 140 bytes.
  const std::optional<std::vector<uint8_t>> read = platform::ReadFileRange(*path, 0, kFileBytes);
  if (!read) return;
  const std::vector<uint8_t>& bytes = *read;
  // A short file overwrites only the bytes it has: the entry it ends in
  // keeps the rest of its former bytes, the entries after it stay.
  std::array<uint8_t, kFileBytes> image = RecImageOf(MemoryEntries());
  std::array<TPartnerShortcuts, 10>& entries = MemoryEntries();
  // Bytes of an empty entry were written as zeros above; the reserved
  // word of a used one is its own.
  const size_t n = std::min(bytes.size(), kFileBytes);
  std::copy(bytes.begin(), bytes.begin() + std::ptrdiff_t(n), image.begin());
  for (size_t i = 0; i < 10; ++i) {
    const uint8_t* p = image.data() + i * kEntryBytes;
    if (i * kEntryBytes >= n) break;  // entries past the end keep their content
    TPartnerShortcuts e;
    e.PartnerId = RecGet16(p);
    e.Spare = RecGet16(p + 2);
    for (size_t k = 0; k < 5; ++k)
      e.Skills[k] = RecGet16(p + 4 + 2 * k);
    entries[i] = e;
  }
  // Entries from a short file are left unpacked.
  if (bytes.size() < kFileBytes) return;
  for (TPartnerShortcuts& e : entries)
    RecPackOnce(e);
}

void TGy_SkillRecordForm::SaveSkillMemory() {
  // Clears the fifth place of each used entry in memory as well as in the file, since the image is
  // made after this loop.
  for (TPartnerShortcuts& e : MemoryEntries())
    if (e.PartnerId != 0) e.Skills[4] = 0;
  const std::array<uint8_t, kFileBytes> image = RecImageOf(MemoryEntries());
  // Only into the file the entries were read for: a save before the
  // character's first load (a hide at log-in) must not overwrite its file.
  if (!LocalPlayer || LocalPlayer->Id == 0 || SavedSkillShortcuts().RowsOwner != LocalPlayer->Id)
    return;
  // Written whole through a temporary file: a failed save keeps the old one.
  platform::CreateDir("user");
  platform::WriteFileAtomic(MemoryFileName(), image.data(), image.size());
}

void TGy_SkillRecordForm::SyncSkillMemory() {
  // Reads the file again first, so changes in memory that were not saved are replaced.
  LoadSkillMemory();
  // Stays all zeros unless the current pet has an entry below.
  PetMemory.fill(0);
  if (!LocalPlayer) return;
  const TFollowNpc* current = LocalPlayerPet(LocalPlayer->CurrentPetSlot);
  for (TPartnerShortcuts& e : MemoryEntries()) {
    if (e.PartnerId == 0) continue;
    bool owned = false;
    for (uint8_t slot = 1; slot <= kMaxPetSlot && !owned; ++slot) {
      const TFollowNpc* pet = LocalPlayerPet(slot);
      owned = pet && pet->CharId == e.PartnerId;
    }
    if (!owned) {
      // Forgets a partner that is in none of the pet slots. The file still holds its entry until
      // the next save.
      e = {};
      continue;
    }
    if (current && current->CharId == e.PartnerId) PetMemory = e.Skills;
  }
}

// Rebuilds the entries so that entry i - 1 belongs to pet slot i, whatever order they were found
// in, and drops remembered skills the partner does not have.
void TGy_SkillRecordForm::CleanPartnerMemory() {
  // Set before the work and even without a player, so RefreshLines, which runs with each drawing,
  // starts this once.
  PartnerMemoryCleaned = true;
  if (!LocalPlayer) return;
  std::array<TPartnerShortcuts, 10> fresh{};
  for (uint8_t i = 1; i <= kMaxPetSlot; ++i) {
    const TFollowNpc* pet = LocalPlayerPet(i);
    if (!pet || pet->CharId == 0) continue;
    for (size_t j = 0; j < 10; ++j) {
      TPartnerShortcuts& e = MemoryEntries()[j];
      if (e.PartnerId == 0 || e.PartnerId != pet->CharId) continue;
      fresh[i - 1].PartnerId = e.PartnerId;
      for (size_t k = 0; k < 5; ++k) {
        const uint32_t s = e.Skills[k];
        bool innate = false;
        for (int32_t w = 1; w <= 6 && !innate; ++w)
          innate = s != 0 && InnateSkillOfNpc(pet->CharId, w) == s;
        // A skill stays if it is granted to this slot, is one that any character may remember, or
        // is among the pet's six innate skills.
        if (s != 0 && (s > 0xFFFF || RecGranted(i, uint16_t(s)) == 0) && !RecAlwaysOwned(s) &&
            !innate)
          e.Skills[k] = 0;
        fresh[i - 1].Skills[k] = e.Skills[k];
      }
      RecPackOnce(e);
      SaveSkillMemory();
      SyncSkillMemory();
      RefreshPartnerMemory();
    }
  }
  // Replaces all ten entries at once; those that matched no carried pet are gone with this step.
  MemoryEntries() = fresh;
}

void TGy_SkillRecordForm::RefreshLines() {
  if (ShownRow != 0 && !PartnerMemoryCleaned) CleanPartnerMemory();
  try {
    for (TGy_ImgListItem* list : {static_cast<TGy_ImgListItem*>(FMemoryList), FSkillList}) {
      // Only lines in view are renewed, which keeps the work per drawing small in a long list.
      const int32_t last = std::min(list->Count(), list->TopIndex + std::max(list->RowCount, 0));
      for (int32_t i = std::max(list->TopIndex, 0); i < last; ++i) {
        if (size_t(i) >= list->LineItems.size()) break;
        TLineItem& item = list->LineItems[size_t(i)];
        item.Pictures[2].InUse = 0;
        item.Marked = 0;
        const uint32_t s = RecLineSkill(*list, i);
        if (s != 0 && s <= 0xFFFF && PicDB)
          item.Pictures[1].PictureIndex = PicDB->IndexOfName(RecIconName(uint16_t(s)));
      }
    }
    // The rest deals with the player's remembered skills; a partner's are cleaned in
    // CleanPartnerMemory.
    if (ShownRow != 0) return;
    const uint32_t now = GetTickCount();
    // Requests older than the wait are forgotten, so an unanswered one is sent again. The unsigned
    // difference stays right when the tick count wraps.
    std::erase_if(sentClears_, [now](const auto& c) { return now - c.second >= kClearRetryMs; });
    const int32_t last =
        std::min(FMemoryList->Count(), FMemoryList->TopIndex + std::max(FMemoryList->RowCount, 0));
    for (int32_t i = std::max(FMemoryList->TopIndex, 0); i < last; ++i) {
      const uint32_t s = RecLineSkill(*FMemoryList, i);
      if (s == 0 || s > 0xFFFF || RecAlwaysOwned(s)) continue;
      // What is left is a skill that is neither granted nor learnt any more, for which the server
      // is asked to clear the place.
      if (RecGranted(0, uint16_t(s)) != 0 || RecPlayerGrade(uint16_t(s)) != 0) continue;
      // Asked once per (line, skill) until a reply comes or the wait ends.
      const std::pair<uint8_t, uint32_t> key{uint8_t(i + 1), s};
      if (std::any_of(sentClears_.begin(), sentClears_.end(),
                      [&](const auto& c) { return c.first == key; }))
        continue;
      // Noted before sending; without it each drawing would send the same request again.
      sentClears_.push_back({key, now});
      SendSkillRecordRequest(RecSlotSkill(2, uint8_t(i + 1), s));
    }
  } catch (...) {
    // A failing line ends this drawing's refresh; the window keeps working.
  }
}

// Looks for a remembered skill whose record has a requirement other than 0, in the memory that
// fits the fighter's kind, and gives 0 if there is none.
uint16_t TGy_SkillRecordForm::EnergySkillOf(int32_t FighterSlot) {
  SyncSkillMemory();
  TFightField* field = FightField();
  if (!field || FighterSlot < 1 || FighterSlot > 100 || !SkillTable) return 0;
  const TFightHum* f = field->Fighter(FighterSlot);
  if (!f) return 0;
  const auto qualifies = [](uint32_t s) {
    return RecKnownSkill(s) && SkillTable->RecordOf(uint16_t(s)).U16(srf::Requirement) != 0;
  };
  if (f->Kind == kRecPlayerKind) {
    uint16_t found = 0;
    // Runs through all five places, so the last fitting skill wins for the player; pets, partners
    // and clones below take the first. If places 2 and 4 both fit, the player gets the one in 4.
    for (const uint32_t s : PlayerMemory())
      if (qualifies(s) && !field->LacksGlazeItem(uint16_t(s), false)) found = uint16_t(s);
    return found;
  }
  if (!RecKnownNpc(f->CharId)) return 0;
  if (f->Kind == kRecPetKind) {
    for (const uint32_t s : PetMemory)
      if (qualifies(s)) return uint16_t(s);
    return 0;
  }
  if (f->Kind == kRecPartnerKind || f->Kind == kRecCloneKind) {
    for (const TPartnerShortcuts& e : MemoryEntries()) {
      // Partners and clones are matched by NPC id, since a fighter's slot in battle says nothing
      // about the pet slot.
      if (e.PartnerId != f->CharId) continue;
      for (const uint32_t s : e.Skills)
        if (qualifies(s)) return uint16_t(s);
    }
  }
  return 0;
}

// --- Drawing ----------------------------------------------------------------------------------

void TGy_SkillRecordForm::Paint() {
  // Comes before the base drawing, so the lists are painted with the icons renewed here.
  RefreshLines();
  TFq_FixedForm::Paint();
  // When the shown pet is gone, the window falls back to the player's row.
  if (ShownRow != 0 && ShownPetSlot() == 0) ShownRow = 0;
  std::string name;
  if (ShownRow == 0) {
    if (LocalPlayer) name = LocalPlayer->Name;
  } else if (const TFollowNpc* pet = LocalPlayerPet(ShownPetSlot())) {
    name = pet->Name;
  }
  const TPoint at = AbsolutePos();
  // Centres the name at 8 pixels a character: 10 characters start 44 pixels left of the middle.
  Tju_Chinese::DrawText(at.X + Width / 2 - 4 * int32_t(name.size()) - 4, at.Y + 49, 0, 0xFFFF, 0,
                        230, 18, name);
}

void TGy_SkillRecordForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  TFq_FixedForm::PaintTree(Device);
  RefreshLines();
  // The tip lies over the lists, so it comes after them.
  DrawHoveredTip();
}

void TGy_SkillRecordForm::DrawHoveredTip() {
  if (!SkillTable) return;
  TGy_ImgListItem* list = nullptr;
  // The lower list is asked first; the upper one counts only when no row is hovered there.
  if (FSkillList->HoverRow >= 0 && FSkillList->Count() > 0)
    list = FSkillList;
  else if (FMemoryList->HoverRow >= 0 && FMemoryList->Count() > 0)
    list = FMemoryList;
  if (!list) return;
  const int32_t row = list->HoverRow;
  const int32_t line = list->TopIndex + row;
  // The hovered row may lie below the last line or outside the visible part, and then there is no
  // tip.
  if (row < 0 || (list->RowCount > 0 && row >= list->RowCount) || line < 0 || line >= list->Count())
    return;
  const uint32_t s = RecLineSkill(*list, line);
  const uint16_t rec = s <= 0xFFFF ? RecShownRecord(uint16_t(s)) : 0;
  if (!RecKnownSkill(rec)) return;
  const tables::RecordView r = SkillTable->RecordOf(rec);
  const bool lower = list == FSkillList;
  int32_t chars = 16, step = 16;
  std::string text = r.Str(srf::Description, srf::DescriptionCapacity);
  if (lower && s != kRecCommand && r.U16(srf::Id) == kRecBasicAttack) {
    text = "Attack";
    // The short word gets a box 8 characters wide instead of 16.
    chars = step = 8;
  } else if (s != kRecCommand && r.U16(srf::Requirement) != 0) {
    text += ", need" + std::to_string(r.U16(srf::Requirement)) + "energy";
  }
  const TPoint p = list->AbsolutePos();
  const int32_t extra = lower ? 40 : 5;
  int32_t x = p.X + list->Width + extra;
  // The tip stands to the right of the list unless 128 more pixels would pass the screen's edge;
  // then it moves to the left side, 136 pixels before the list.
  if (ScreenWidth < p.X + list->Width + extra + 128) x = p.X - 136;
  // Rows count from the top visible line. In the lower list a line takes 28 + 4 pixels, so row 2
  // lies 64 below the top.
  const int32_t y = p.Y + (list->LineHeight + list->LineSpacing) * row;
  DrawTipBoxEx(x, y, text, chars, step, 0xFFFFFF, 0xF98B3D, 0xFF0000);
}

// --- Requests and registration ------------------------------------------------------------

void SendSkillRecordState(uint8_t Code) {
  // A request of the code alone, sent through the same text and builder as the window's own; it
  // works without the window because RequestText belongs to the class.
  TGy_SkillRecordForm::RequestText = std::string(1, char(Code));
  if (FConnect) FConnect->Send(5, 18, Code);
}

void RegisterSkillRecordRequests(net::Composer& Builders) {
  Builders.on(
      5, 18,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // The body is the two bytes 05 12, which are the numbers 5 and 18, followed by whatever
        // RequestText holds when it is built.
        out.add(std::string("\x05\x12", 2) + TGy_SkillRecordForm::RequestText);
      },
      "skill record");
}

void RegisterSkillRecordReplies(net::Dispatcher& Handlers) {
  // Replies come under 5, 11, while the requests go out under 5, 18.
  Handlers.on(5, 11, RevSkillRecordReply, "skill record");
}

void RegisterWindowClasses_skillRecord(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGy_SkillRecordForm", registration::WindowClass<TGy_SkillRecordForm>(
                                                 "features/skills", {&SkillRecordForm}));
}

void OpenSkillMemoryPage(int32_t Left, int32_t Top, uint8_t ShownRow) {
  if (!SkillRecordForm) return;
  // The place is set first because OpenMemoryPage passes Left and Top on with the picture, and the
  // row because it fills the lists for that figure.
  SkillRecordForm->Left = Left;
  SkillRecordForm->Top = Top;
  SkillRecordForm->ShownRow = ShownRow;
  SkillRecordForm->OpenMemoryPage();
  SkillRecordForm->Show();
}

void OpenSkillWindowPage(int32_t N, int32_t Left, int32_t Top, uint8_t ShownRow) {
  if (!SkillForm) return;
  // As in OpenSkillMemoryPage, place and row are set before the page is chosen and shown.
  SkillForm->Left = Left;
  SkillForm->Top = Top;
  SkillForm->ShownRow = ShownRow;
  SkillForm->SelectPage(N);
  SkillForm->Show();
}

void ShowSkillTreeView() {
  if (SkillTreeViewForm) SkillTreeViewForm->Open(false);
}
