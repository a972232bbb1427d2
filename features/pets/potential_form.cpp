/*
 * Runs the window that raises the potential of the player or a partner with tool items. Show
 * resets the state and fills the rows, and SelectRow fixes the target and its base stats.
 * StrengthenClick then finds a tool, asks if needed and leads to SendStrengthen, whose two-byte
 * RequestBody the 23/131 builder picks up. The 23/238 answer reaches OnPotentialResult, which
 * stores the new level. Row 0 stands for the player and rows 1 to 10 for partner orders, which
 * rowSlots_ turns into pet slots.
 */
#include "features/pets/potential_form.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/portrait_draw.h"
#include "battle/ui/mini_pet_info.h"
#include "data/companion_rules.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "features/crafting/forging/point_enc_form.h"
#include "features/crafting/forging/potential_recover_form.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/img_list_item.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/chinese.h"

TPotentialForm* PotentialForm = nullptr;

namespace {

// A transformed player shows his own hair and skin (look digits 3..8) as
// they were before the transformation.
void KeepUntransformedLook(THuman& Figure, const THuman& Player) {
  if (Player.TransformNpcId == 0) return;
  for (size_t i = 3; i <= 8; ++i)
    Figure.PattDigits[i] = Player.PattDigits2[i];
}

constexpr const char* kPotentialOwner = "partner potential";
constexpr int32_t kPotentialMessageMs = 2000;
constexpr int32_t kPotentialConfirmMs = 5000;
constexpr uint32_t kPotentialWhite = 0xFFFFFF;
constexpr int32_t kPotentialLevelAttr = 35;
constexpr int32_t kPotentialStatAttrs[] = {28, 29, 27, 33, 30};  // STR, CON, INT, WIS, AGI
// The tool row's order and the fallback's: 34213, 34214, 34426, 34346,
// 34472, 34342.
constexpr uint8_t kPotentialRowOrder[] = {2, 1, 5, 4, 6, 3};
// Places for the visible icons from left to right, not tied to a kind; PaintTree hands them out in
// row order.
constexpr int32_t kPotentialToolLefts[] = {35, 75, 115, 155, 195, 235};
constexpr int32_t kPotentialToolTop = 455;
constexpr int32_t kPotentialMaxCount = 999;

void PotentialSay(const char* text) {
  ShowTimedMessage(text, kPotentialMessageMs);
}

TFollowNpc* PotentialPartner(uint8_t slot) {
  // Slot 0 yields null like an empty slot does, so callers can pass on a failed lookup without
  // testing it first.
  if (!LocalPlayer || slot < 1 || slot > kMaxPetSlot) return nullptr;
  return LocalPlayer->Pets[slot].get();
}

bool PotentialKnownNpc(const TFollowNpc& partner) {
  return NpcTable && NpcTable->IndexOf(partner.CharId) != 0;
}

bool PotentialMercenary(const TFollowNpc& partner) {
  // The range test comes before the cast: an id of 65537 would otherwise be cut to 1 and read
  // another NPC's flag.
  return NpcTable && partner.CharId <= 0xFFFF &&
         NpcTable->GetMercenaryFlag(uint16_t(partner.CharId)) != 0;
}

// The points window runs its continuous tries.
bool PotentialPointsRunning() {
  return UsePointEncForm && UsePointEncForm->Visible && UsePointEncForm->Running;
}

// Walks the listed partners of the orders first..last: slot 0 or an NPC
// unknown to the table ends the walk (false for the latter), mercenaries
// are passed over. Visit gets the order and the slot.
template <typename Visit>
bool PotentialWalkOrders(int32_t first, int32_t last, Visit visit) {
  for (int32_t order = first; order <= last && LocalPlayer; ++order) {
    const uint8_t slot = LocalPlayer->PetSlotByOrder(uint8_t(order));
    const TFollowNpc* partner = PotentialPartner(slot);
    if (!partner) return true;
    if (!PotentialKnownNpc(*partner)) return false;
    // A skipped mercenary keeps its order number, so the orders a visitor receives can have gaps,
    // for example 1, 2, 4.
    if (PotentialMercenary(*partner)) continue;
    visit(order, slot, *partner);
  }
  return true;
}

// The first and last partner order of page p.
void PotentialPageOrders(int32_t page, int32_t& first, int32_t& last) {
  // Page 1 gives one of its five lines to the player and so holds orders 1 to 4. Page 2 holds 5 to
  // 9 and page 3 starts at 10.
  first = page <= 1 ? 1 : 5 * page - 5;
  last = page <= 1 ? 4 : 5 * page - 1;
}

}  // namespace

TPotentialForm::TPotentialForm()
    : Figure(std::make_unique<THuman>(-1)), Portrait(std::make_unique<THuman>(-2)) {
  ClassTag = "TPotentialForm";
  SetPicture("Form_Potential_1", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  CloseButton = NewPictureButton(this, "Btn_Close_s_1", 245, 23, 18, 18);
  LeaveButton = NewPictureButton(this, "Btn_Leave_1", 185, 503, 67, 25);
  for (TFq_FixedButton* close : {CloseButton, LeaveButton}) {
    close->SetHint("[ESC]");
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }
  StrengthenButton = NewPictureButton(this, "Btn_Strengthen", 19, 503, 67, 25);
  StrengthenButton->OnLeftUp = [this] { StrengthenClick(); };
  UsePointButton = NewPictureButton(this, "btn_UsePoint", 102, 503, 67, 25);
  UsePointButton->OnLeftUp = [this] { UsePointClick(); };
  PrevButton = NewPictureButton(this, "Btn_ArrowL_1", 82, 255, 17, 27);
  PrevButton->OnLeftUp = [this] { PrevPageClick(); };
  NextButton = NewPictureButton(this, "Btn_ArrowR_1", 175, 255, 17, 27);
  NextButton->OnLeftUp = [this] { NextPageClick(); };
  for (TFq_FixedButton* b :
       {CloseButton, LeaveButton, StrengthenButton, UsePointButton, PrevButton, NextButton})
    b->Focusable = false;
  for (int32_t i = 0; i <= 10; ++i) {
    auto* row = new TGy_MiniPetInfo(this);
    // Rows share five places: row 5 opens page 2 and row 10 opens page 3, both at the top where
    // row 0 stands. RefreshList shows only those of the current page.
    row->SetPosition(20, 88 + 34 * (i % 5));
    row->FSource = 0;
    row->FIndex = 0;
    row->FFigureOrigin = {10, 2};
    row->FPartsOrigin = {0, 0};
    row->Visible = false;
    Rows[size_t(i)] = row;
  }
  RowList = new TGy_ImgListItem(this);
  RowList->SetBounds(20, 87, 233, 218);
  RowList->SetLineHeight(33);
  RowList->Color = 0;
  RowList->SetIconMode(0);
  RowList->OnItemSelect = [this](int32_t line) { SelectRow(line); };
  for (uint8_t kind = 1; kind <= 6; ++kind) {
    auto* icon = new TComImage(this);
    const int32_t createdLeft[] = {0, 72, 32, 152, 192, 112, 232};
    icon->SetPicture("", createdLeft[kind], kPotentialToolTop, 30, 30, true, 0, 0, 30, 30);
    icon->Draggable = 0;
    icon->OnLeftUp = [this, kind] { ToolIconClick(kind); };
    ToolIcons[kind] = icon;
    OpenWithTool(kind);
  }
  // OpenWithTool also chooses the kind it sets up, so the loop above leaves kind 6 chosen. This
  // clears the choice again.
  ToolKind = 0;
  Visible = false;
}

TPotentialForm::~TPotentialForm() {
  // Only the form the global points to clears it; destroying another instance leaves the pointer
  // alone.
  if (PotentialForm == this) PotentialForm = nullptr;
}

void TPotentialForm::Show() {
  TFq_Form::Show();
  ResetState();
  RefreshList();
  // Has to follow ResetState, which zeroes the counters. Random starts keep the ring's flames from
  // moving in step.
  for (size_t k = 1; k <= 10; ++k)
    Flames[k] = uint8_t(Random(12));
}

void TPotentialForm::Hide() {
  TFq_Form::Hide();
}

// CurrentPage and ToolKind are left as they are, so the page set by ShowFor and the last chosen
// tool outlive a reopening.
void TPotentialForm::ResetState() {
  RowNpcIds = {};
  Flames = {};
  StatValues = {};
  DisplayedLevel = 0;
  SelectedRow = 0;
  ToolSlot = 0;
  RequestBody.clear();
  FigureOffset = 0;
}

void TPotentialForm::OpenWithTool(uint8_t Kind) {
  // A kind outside 1..6 clears the choice and leaves the icons untouched.
  ToolKind = Kind >= 1 && Kind <= 6 ? Kind : 0;
  if (ToolKind == 0) return;
  TComImage& icon = *ToolIcons[Kind];
  icon.ItemId = kToolItems[Kind];
  if (!ItemTable) return;
  const std::string name = ItemTable->GetName(kToolItems[Kind]);
  if (icon.Hint != name) icon.SetHint(name);
  icon.PictureIndex = ItemTable->GetPictureIndex(kToolItems[Kind]);
}

void TPotentialForm::ShowFor(uint8_t PetSlot) {
  Show();
  Hide();
  int32_t b = 0;
  if (const TFollowNpc* partner = PotentialPartner(PetSlot)) b = RowOfPartner(partner->CharId);
  const int32_t page = b <= 4 ? 1 : b / 5 + 1;
  const int32_t line = b <= 4 ? b : b % 5;
  CurrentPage = page;
  Show();
  // Selecting comes after Show, which resets SelectedRow and sets the list's index to -1.
  RowList->SelectedIndex = int16_t(line);
  SelectRow(line);
}

int32_t TPotentialForm::RowOfPartner(uint32_t NpcId) {
  RowNpcIds = {};
  size_t j = 0;
  bool unknown = false;
  for (int32_t page = 1; page <= 10 && !unknown; ++page) {
    int32_t first = 0, last = 0;
    PotentialPageOrders(page, first, last);
    unknown = !PotentialWalkOrders(first, last, [&](int32_t, uint8_t, const TFollowNpc& partner) {
      if (j < 10) RowNpcIds[++j] = partner.CharId;
    });
  }
  // One partner unknown to the table voids the whole search, even if the wanted one was already
  // collected.
  if (unknown) return 0;
  // Searched from the end, so of two partners with the same id the later one is returned. The id
  // test skips unfilled entries, which hold 0.
  for (size_t i = 10; i >= 1; --i)
    if (RowNpcIds[i] != 0 && RowNpcIds[i] == NpcId) return int32_t(i);
  return 0;
}

void TPotentialForm::RefreshList() {
  RowList->SelectedIndex = -1;
  for (TGy_MiniPetInfo* row : Rows)
    row->Visible = false;
  // Slots are kept for the current page only. After a page change a partner chosen on the old page
  // no longer resolves to a slot, so SelectedTarget fails until a row is selected again.
  rowSlots_ = {};
  RowList->Clear();
  if (CurrentPage == 1) {
    Rows[0]->Visible = true;
    // The list line is blank and serves for selecting; DrawRowTexts writes the name, level and
    // potential over it.
    RowList->AddItemLine(" ", "", "0");
  }
  int32_t first = 0, last = 0;
  PotentialPageOrders(CurrentPage, first, last);
  PotentialWalkOrders(first, last, [&](int32_t order, uint8_t slot, const TFollowNpc&) {
    // Page 3 covers orders 10 to 14, but there are rows for 10 at most.
    if (order > 10) return;
    Rows[size_t(order)]->Visible = true;
    Rows[size_t(order)]->FIndex = slot;
    rowSlots_[size_t(order)] = slot;
    RowList->AddItemLine(" ", "", "0");
  });
}

uint8_t TPotentialForm::RowSlot(int32_t Row) const {
  return Row >= 1 && Row <= 10 ? rowSlots_[size_t(Row)] : 0;
}

void TPotentialForm::SelectRow(int32_t Line) {
  bool reopenPoints = false;
  if (UsePointEncForm && UsePointEncForm->Visible) {
    // While the points window is trying, the selection can't move, so its target and this window's
    // stay the same. An idle points window is closed here and opened again at the end for the new
    // target.
    if (UsePointEncForm->Running) return ShowTimedMessage("Stop enhance", kPotentialMessageMs);
    UsePointEncForm->Hide();
    reopenPoints = true;
  }
  DisplayedLevel = 0;
  RequestBody.clear();
  const int32_t r = (CurrentPage - 1) * 5 + Line;
  if (r == 0 && LocalPlayer) {
    Figure->Assign(*LocalPlayer);
    Figure->TargetId = -2;
    // Assign has just copied the transformed look, so the correction must come after it.
    KeepUntransformedLook(*Figure, *LocalPlayer);
    FigureOffset = 0;
    Figure->Action = 49;
    Figure->FacingDir = 0;
    // The potential's share is taken out because PaintTree draws it separately. An attribute of
    // 128 with a bonus of 8 is kept as 120 and shown as 120 and +8.
    const int32_t bonus = PotentialStatBonus(LocalPlayer->Potential);
    for (size_t k = 0; k < 5; ++k)
      StatValues[k] = LocalPlayer->GetAttribute(kPotentialStatAttrs[k]) - bonus;
    DisplayedLevel = LocalPlayer->Potential;
    SelectedRow = 0;
  } else if (r >= 1 && r <= 10) {
    const uint8_t slot = RowSlot(r);
    const TFollowNpc* partner = PotentialPartner(slot);
    if (slot == 0 || !partner) return;
    Figure->Assign(*partner);
    Figure->TargetId = -2;
    FigureOffset = 0;
    const tables::RecordView record =
        NpcTable ? NpcTable->RecordOf(partner->CharId) : tables::RecordView{};
    const int32_t h = figure::FrameHeight(*Figure);
    // Without a table record the bytes count as 0, and the figure is placed by its height alone.
    const uint8_t b56 = record.Data ? record.U8(56) : 0;
    const uint8_t b93 = record.Data ? record.U8(93) : 0;
    // The offset is added to the drawing height, so a positive one moves the figure down. A frame
    // 110 high with both bytes 0 moves down by 20; with byte 56 at 1, a frame 100 high moves up by
    // 20.
    if (b56 == 0 && b93 == 0 && h > 90) FigureOffset = h - 90;
    if (b56 == 0 && b93 == 1 && h > 128) FigureOffset = h - 128;
    if (b56 == 1) FigureOffset = -int32_t(std::lround(h * 0.2));
    Figure->Action = record.Data && record.U8(89) != 0 ? 11 : 49;
    Figure->FacingDir = 0;
    std::array<int32_t, 5> extra{};
    if (CompanionIndexOfId(partner->CharId) != 0 && LocalPlayer) {
      const auto e = [&](int32_t n) { return LocalPlayer->PetTableValue(partner->CharId, n); };
      // Companions carry extra points that are also taken out of the shown base, in the order of
      // kPotentialStatAttrs. Each value is divided on its own before adding: 25 and 18 give 2 + 1
      // = 3, not 4. The results are cut to eight bits.
      extra = {uint8_t(e(7) / 10 + e(10) / 10), uint8_t(e(9) / 10), uint8_t(e(12) / 10),
               uint8_t(e(11) / 10), uint8_t(e(8) / 10)};
    }
    const int32_t bonus = PotentialStatBonus(partner->Potential);
    for (size_t k = 0; k < 5; ++k)
      StatValues[k] = partner->GetAttribute(kPotentialStatAttrs[k]) - bonus - extra[k];
    DisplayedLevel = partner->Potential;
    SelectedRow = uint8_t(r);
  } else {
    return;
  }
  // Runs after SelectedRow is set, since UsePointClick takes its target from there.
  if (reopenPoints) UsePointClick();
}

void TPotentialForm::PrevPageClick() {
  if (CurrentPage < 2) return;
  --CurrentPage;
  RefreshList();
}

void TPotentialForm::NextPageClick() {
  // PageCount is brought up to date by Paint, so this limit follows the pet count as of the last
  // painting.
  if (CurrentPage >= PageCount) return;
  ++CurrentPage;
  RefreshList();
}

void TPotentialForm::ToolIconClick(uint8_t Kind) {
  // Turns off the fallback for this one click: an icon whose item can't be used does nothing
  // instead of moving on to another tool.
  ChosenByIcon = true;
  ToolKind = Kind;
  StrengthenClick();
}

uint8_t TPotentialForm::UsableSlotOf(uint16_t ItemId) const {
  if (!LocalPlayer || ItemId == 0) return 0;
  for (uint8_t s = 1; s <= 50; ++s) {
    const TThing& thing = LocalPlayer->Inventory[s];
    if (thing.ItemId != ItemId || thing.Count == 0) continue;
    // Without ThingManage the busy and permission tests are skipped and the first filled slot with
    // this item is taken. CountTools applies the same tests, so a count above 0 means a slot can
    // be found here.
    if (ThingManage && ThingManage->SlotBusyState(s, true, 0) != 0) continue;
    if (ThingManage && !ThingManage->CanUseSlot(s)) continue;
    return s;
  }
  return 0;
}

bool TPotentialForm::SelectedTarget(uint8_t& Target) const {
  if (SelectedRow > 10) return false;
  Target = SelectedRow == 0 ? 0 : RowSlot(SelectedRow);
  // A row without a slot also yields 0, which stands for the player. Returning false here keeps an
  // empty row from turning the tool on the player.
  return SelectedRow == 0 || Target != 0;
}

void TPotentialForm::StrengthenClick() {
  const uint16_t b = ToolKind >= 1 && ToolKind <= 6 ? kToolItems[ToolKind] : 0;
  const uint8_t c = UsableSlotOf(b);
  // With no usable item of the chosen kind, the click moves on to the next kind and tries again.
  // CycleWrapped lets the chain pass kind 3 once, so starting from 5 it tries 4, 6, 3, 2, 1, 5, 4,
  // 6, 3 and stops. Kind 0 is never replaced.
  if (!ChosenByIcon && c == 0 && ToolKind != 0) {
    static constexpr uint8_t kNext[] = {0, 5, 1, 2, 6, 4, 3};  // 2→1→5→4→6→3→2
    if (ToolKind != 3 || !CycleWrapped) {
      if (ToolKind == 3) CycleWrapped = true;
      ToolKind = kNext[ToolKind];
      return StrengthenClick();
    }
  }
  ChosenByIcon = false;
  CycleWrapped = false;
  // LocalPlayer needs no test of its own here: UsableSlotOf returns 0 without a player, and c == 0
  // is checked first.
  if (c == 0 || !ItemTable || ItemTable->IndexOf(b) == 0 || LocalPlayer->Inventory[c].ItemId != b)
    return;
  uint8_t target = 0;
  if (!SelectedTarget(target)) return;
  bool confirm = false;
  if (target == 0) {
    if (LocalPlayer->Potential + 1 > kMaxLevel) return PotentialSay("Reached max potential");
  } else {
    const TFollowNpc* partner = PotentialPartner(target);
    if (!partner || !PotentialKnownNpc(*partner)) return;
    if (partner->Caged != 0) return PotentialSay("Cant upgrade pet in cage");
    // PotentialKnownNpc has already proved that NpcTable exists.
    const tables::RecordView record = NpcTable->RecordOf(partner->CharId);
    // Only a partner still at potential 0 whose record has byte 105 at 0 needs the question; later
    // raises go straight to sending.
    confirm = record.Data && record.U8(105) == 0 && partner->Potential == 0;
    if (partner->Potential + 1 > kMaxLevel) return PotentialSay("Reached max potential");
  }
  ToolSlot = c;
  if (!confirm || !MsgBox3) return SendStrengthen();
  const std::string question =
      "Potential makes partner #Runtradeable/#R.\nUse " + ItemTable->GetName(kToolItems[1]) + "?";
  // The first callback sends. The other two both end in CancelConfirm, so leaving the question
  // without consent drops the chosen slot.
  MsgBox3->AskTimed(
      question, kPotentialConfirmMs, [this] { SendStrengthen(); }, [this] { CancelConfirm(); },
      [this] { CancelConfirm(); }, false, false);
}

void TPotentialForm::SendStrengthen() {
  const uint16_t b = ToolKind >= 1 && ToolKind <= 6 ? kToolItems[ToolKind] : 0;
  // Everything is checked again because the question may have stood open for up to five seconds,
  // in which the item, the selection or the partner can change. A ToolSlot of 0 after
  // CancelConfirm also ends here.
  if (b == 0 || !LocalPlayer || ToolSlot < 1 || ToolSlot > 50 || !ItemTable ||
      ItemTable->IndexOf(b) == 0 || LocalPlayer->Inventory[ToolSlot].ItemId != b)
    return;
  uint8_t target = 0;
  if (!SelectedTarget(target)) return;
  if (target == 0) {
    if (LocalPlayer->Potential + 1 > kMaxLevel) return PotentialSay("Reached max potential");
  } else {
    const TFollowNpc* partner = PotentialPartner(target);
    if (!partner || !PotentialKnownNpc(*partner)) return;
    if (partner->Caged != 0) return PotentialSay("Cant upgrade pet in cage");
    if (PotentialMercenary(*partner)) return PotentialSay("Mercenary can't use");
    if (partner->Potential + 1 > kMaxLevel) return PotentialSay("Reached max potential");
  }
  if (PotentialPointsRunning()) return PotentialSay("Stop forging first");
  // Slot 7 used on the player gives the bytes 7 and 0. The braces build the string from single
  // characters, so a zero target stays a real byte and the length is two, as the builder demands.
  RequestBody = std::string{char(ToolSlot), char(target)};
  if (FConnect) FConnect->Send(23, 131, 0);
  // Cleared right after Send, so the builder has to read the body while Send runs.
  RequestBody.clear();
}

void TPotentialForm::CancelConfirm() {
  ToolSlot = 0;
  RequestBody.clear();
}

void TPotentialForm::UsePointClick() {
  uint8_t target = 0;
  if (!LocalPlayer || !SelectedTarget(target)) return;
  if (target == 0) {
    if (LocalPlayer->Potential + 1 > kMaxLevel) return PotentialSay("Reached max potential");
  } else {
    const TFollowNpc* partner = PotentialPartner(target);
    if (!partner || !PotentialKnownNpc(*partner)) return;
    if (PotentialMercenary(*partner)) return PotentialSay("Mercenary can't use");
    if (partner->Caged != 0) return PotentialSay("Cant upgrade pet in cage");
    if (partner->Potential + 1 > kMaxLevel) return PotentialSay("Reached max potential");
  }
  THv_UsePointEncForm* points = UsePointEncForm;
  if (!points) return;
  // A running point forging keeps its target.
  if (points->Running) return PotentialSay("Stop enhance");
  if (points->Visible) points->Hide();
  // Mode and target are set while the points window is hidden, so they are in place when Show
  // runs.
  points->UseMode = 2;
  points->PetIndex = target;
  points->Show();
}

void TPotentialForm::OnPotentialResult(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t kind = r.u8();
  const uint8_t target = r.u8();
  const uint8_t level = r.u8();
  // Other kinds are ignored, and nothing has been changed by this point.
  if (kind != 1 || !LocalPlayer) return;
  // Levels and targets beyond the ten partner slots are not the window's.
  if (target > 10 || level > kMaxLevel) {
    platform::DeveloperLogLine("potential result ignored: target " + std::to_string(target) +
                               ", level " + std::to_string(level));
    return;
  }
  const auto restartFlame = [this](uint8_t mark) {
    // Level 0 has no mark in the ring, hence the lower bound.
    if (mark >= 1 && mark <= 10) Flames[mark] = 0;
  };
  const auto failure = [] {
    PotentialSay("Potential failure");
    Sleep(50);
    PlaySoundByName("sound\\wav1607.wav");
  };
  if (target == 0) {
    // Read before it is overwritten: the answer counts as a success only if the level rose.
    const uint8_t old = LocalPlayer->Potential;
    LocalPlayer->Potential = level;
    // The new level is stored even if a partner is selected, but the display, sounds and notice
    // are left out then.
    if (SelectedRow != 0) return;
    DisplayedLevel = level;
    if (level > old) {
      PlaySoundByName("sound\\SEB0300.wav");
      restartFlame(level);
    } else {
      failure();
    }
    return;
  }
  TFollowNpc* partner = PotentialPartner(target);
  if (!partner) return;
  const uint8_t old = partner->Potential;
  partner->Potential = level;
  if (SelectedRow >= 1 && RowSlot(SelectedRow) == target) DisplayedLevel = level;
  if (level > old) {
    PlaySoundByName("sound\\SEB0300.wav");
    restartFlame(DisplayedLevel);
  } else if (level > 0) {
    failure();
  }
}

int32_t TPotentialForm::ToolCount(uint8_t Kind) const {
  return Kind >= 1 && Kind <= 6 ? toolCounts_[Kind] : 0;
}

void TPotentialForm::CountTools() {
  toolCounts_ = {};
  if (!LocalPlayer) return;
  for (uint8_t kind : kPotentialRowOrder) {
    int32_t count = 0;
    for (uint8_t s = 1; s <= 50 && count < kPotentialMaxCount; ++s) {
      const TThing& thing = LocalPlayer->Inventory[s];
      if (thing.ItemId != kToolItems[kind] || thing.Count == 0) continue;
      if (ThingManage && ThingManage->SlotBusyState(s, true, 0) != 0) continue;
      if (ThingManage && !ThingManage->CanUseSlot(s)) continue;
      // The total stops at 999: two stacks of 600 count as 999, and the loop then ends.
      count = std::min(count + int32_t(thing.Count), kPotentialMaxCount);
    }
    toolCounts_[kind] = count;
  }
}

void TPotentialForm::Paint() {
  TFq_Form::Paint();
  // The player takes a line too, so 4 pets fit on one page, 5 need two and 10 need three.
  PageCount = (LocalPlayer ? LocalPlayer->PetCount : 0) / 5 + 1;
  const TPoint at = AbsolutePos();
  const std::string text = std::to_string(CurrentPage) + " / " + std::to_string(PageCount);
  Tju_Chinese::DrawText(at.X + 116, at.Y + 261, 0, kPotentialWhite, 0, int32_t(text.size()) * 8, 16,
                        text);
}

void TPotentialForm::DrawRowTexts(const TGy_MiniPetInfo& Row, const std::string& Name,
                                  int32_t Level, int32_t Potential) {
  const TPoint at = AbsolutePos();
  const int32_t x = at.X + Row.Left + 38, y = at.Y + Row.Top + 8;
  const auto right = [&](int32_t end, const std::string& s) {
    Tju_Chinese::DrawText(end - int32_t(s.size()) * 8, y, 0, kPotentialWhite, 0, 100, 16, s);
  };
  Tju_Chinese::DrawText(x, y, 0, kPotentialWhite, 0, 100, 16, Name);
  right(x + 127, std::to_string(Level));
  // Texts are set flush right at 8 pixels a character. The /10 is 24 wide, so the potential ends
  // where it begins.
  right(x + 190, "/10");
  right(x + 190 - 24, std::to_string(Potential));
}

void TPotentialForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return TFq_Form::PaintTree(Device);
  // Counts, visibility and places must be settled before the base class paints the icons below.
  CountTools();
  int32_t place = 0;
  for (uint8_t kind : kPotentialRowOrder) {
    TComImage& icon = *ToolIcons[kind];
    icon.Count = toolCounts_[kind];
    // Kind 1 stays visible at a count of 0; the others vanish and the rest close up. With only
    // kinds 1 and 4 at hand they stand at 35 and 75.
    icon.Visible = kind == 1 || toolCounts_[kind] > 0;
    if (icon.Visible) icon.Left = kPotentialToolLefts[place++];
  }
  TFq_Form::PaintTree(Device);
  if (!PicDB) return;
  const TPoint at = AbsolutePos();
  // The index is kept once found; a negative one is looked up again at the next painting.
  if (iconFrame_ < 0) iconFrame_ = PicDB->IndexOfName("Icon_ImageFrame");
  for (uint8_t kind : kPotentialRowOrder) {
    const TComImage& icon = *ToolIcons[kind];
    if (!icon.Visible || iconFrame_ < 0) continue;
    PicDB->Draw(iconFrame_, at.X + icon.Left - (kind == 1 ? 0 : 3), at.Y + kPotentialToolTop, true,
                0);
  }
  if (!LocalPlayer) return;
  // Set from the displayed level before the body is drawn, so a result for the selected target
  // shows on the figure at once.
  Figure->Potential = DisplayedLevel;
  if (CurrentPage == 1) {
    DrawRowTexts(*Rows[0], LocalPlayer->Name, LocalPlayer->GetAttribute(kPotentialLevelAttr),
                 LocalPlayer->Potential);
    // The player's small portrait: the mini panel of row 0 draws no one.
    Portrait->Assign(*LocalPlayer);
    Portrait->TargetId = -2;
    KeepUntransformedLook(*Portrait, *LocalPlayer);
    Portrait->Action = 0;
    Portrait->FacingDir = 0;
    Portrait->ScreenX = at.X + Rows[0]->Left + 16;
    Portrait->ScreenY = at.Y + Rows[0]->Top - 3;
    DrawHumanPortrait(*Portrait, 0, false);
  }
  int32_t first = 0, last = 0;
  PotentialPageOrders(CurrentPage, first, last);
  RowNpcIds = {};
  size_t j = 0;
  PotentialWalkOrders(first, last, [&](int32_t order, uint8_t, const TFollowNpc& partner) {
    if (order > 10) return;
    DrawRowTexts(*Rows[size_t(order)], partner.Name, partner.GetAttribute(kPotentialLevelAttr),
                 partner.Potential);
    if (j < 10) RowNpcIds[++j] = partner.CharId;
  });
  Figure->ScreenX = at.X + 180;
  Figure->ScreenY = at.Y + 380 + FigureOffset;
  // A figure with neither id nor name has not been filled by a selection yet and is not drawn.
  if (Figure->CharId != 0 || Figure->Name.size() > 0)
    figure::DrawBodyByType(*Figure, TDrawParams{1, 1, 255, 0, 255});
  DrawRing(at.X, at.Y);
  // The bonus follows the displayed level while StatValues stay as SelectRow left them, so a
  // successful raise changes only the plus figure.
  const int32_t bonus = PotentialStatBonus(DisplayedLevel);
  for (size_t k = 0; k < 5; ++k) {
    const int32_t y = at.Y + 304 + 14 * int32_t(k);
    Tju_Chinese::DrawText(at.X + 50, y, 0, kPotentialWhite, 0, 100, 16,
                          std::to_string(StatValues[k]));
    Tju_Chinese::DrawText(at.X + 76, y, 0, 0xFF, 0, 100, 16, "+" + std::to_string(bonus));
  }
}

void TPotentialForm::DrawRing(int32_t X, int32_t Y) {
  if (markPicture_ < 0) markPicture_ = PicDB->IndexOfName("Icon_PotentialMark_1");
  if (bigFlame_ < 0) bigFlame_ = PicDB->IndexOfName("PotentialFire1");
  if (smallFlame_ < 0) smallFlame_ = PicDB->IndexOfName("PotentialFire2");
  // Twelve steps make one round, and dividing by 3 holds each of the four pictures for three
  // paintings. Counter 7 gives picture 2, cut from 52 to 78 in the large strip.
  const auto advance = [this](size_t k) { Flames[k] = Flames[k] + 1 >= 12 ? 0 : Flames[k] + 1; };
  const size_t level = std::min<size_t>(DisplayedLevel, 10);
  for (size_t k = 1; k <= level; ++k) {
    const int32_t x = X + kMarkX[k], y = Y + kMarkY[k];
    if (markPicture_ >= 0) PicDB->Draw(markPicture_, x, y, true, 0);
    const int32_t f = Flames[k] / 3;
    if (bigFlame_ >= 0)
      PicDB->DrawRect(bigFlame_, x + 2, y - 11, {0, 26 * f, 16, 26 * f + 26}, true, 0);
    advance(k);
  }
  // The mark after the reached level gets the small flame. Level 3 shows marks 1 to 3 with large
  // flames and mark 4 with a small one; at level 10 there is no next mark.
  if (level + 1 <= 10) {
    const size_t m = level + 1;
    const int32_t x = X + kMarkX[m], y = Y + kMarkY[m];
    if (markPicture_ >= 0) PicDB->Draw(markPicture_, x, y, true, 0);
    const int32_t f = Flames[m] / 3;
    if (smallFlame_ >= 0)
      PicDB->DrawRect(smallFlame_, x + 7, y + 1, {0, 14 * f, 8, 14 * f + 14}, true, 0);
    advance(m);
  }
}

void RegisterWindowClasses_potential(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TPotentialForm",
                      registration::WindowClass<TPotentialForm>("features/pets", {&PotentialForm}));
}

void RegisterPotentialMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(
      23, 131,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const TPotentialForm* f = PotentialForm;
        // Outside SendStrengthen the body is empty, so a request composed at another time adds
        // nothing.
        if (!f || f->RequestBody.size() != 2) return;
        out.add(net::Body(23, 131).bytes(f->RequestBody).take());
      },
      kPotentialOwner);
  Handlers.on(
      23, 238,
      [](std::string_view payload) {
        if (PotentialForm) PotentialForm->OnPotentialResult(payload);
      },
      kPotentialOwner);
}
