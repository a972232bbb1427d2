// The equipment sets window: its controls, the set tabs and the mode menu,
// taking an item out of a set and the change-over.
#include "features/crafting/storage/eq_chg_form.h"

#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "features/crafting/equip_image.h"
#include "features/crafting/storage/extra_pack_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/player.h"

// Turns clicks in the equipment sets window into two queued requests: 23/166 for changed marks and
// 23/167 for putting a set on. CurrentSet and PartnerMode are the shared state: they choose the
// mark digit, the mark byte, the location code and the figure that the other steps work on. A slot
// is only a view. Painting fills its icon and location code from the marked items, and a right
// click follows that code back through ItemAt to the item's own mark byte. Removal changes the
// mark and leaves the slot itself to the next paint.
TOq_EQChgForm* EQChgForm = nullptr;

namespace set_marks {

uint8_t Weight(uint8_t Set) {
  return Set == 1 ? 100 : Set == 2 ? 10 : Set == 3 ? 1 : 0;
}

// Only a digit of exactly 1 counts. Mark 101 is in sets 1 and 3: 101 / 100 is 1, (101 % 100) / 10
// is 0 and 101 % 10 is 1.
bool Has(uint8_t Mark, uint8_t Set) {
  switch (Set) {
    case 1:
      return Mark / 100 == 1;
    case 2:
      return (Mark % 100) / 10 == 1;
    case 3:
      return Mark % 10 == 1;
    default:
      return false;
  }
}

uint8_t Added(uint8_t Mark, uint8_t Set) {
  const uint8_t w = Weight(Set);
  // The weight is tested first because a set outside 1..3 would divide by zero. Mark 101 with set
  // 2 gives (101 / 10) % 10 = 0 and becomes 111.
  if (w == 0 || (Mark / w) % 10 != 0) return Mark;
  // Cannot pass 255: a weight is added only where its digit is 0, so the largest results are 199,
  // 219 and 251.
  return uint8_t(Mark + w);
}

uint8_t Removed(uint8_t Mark, uint8_t Set) {
  // Without the test the subtraction would borrow from the next digit: set 3 taken from 110 would
  // give 109 and lose set 2 as well.
  return Has(Mark, Set) ? uint8_t(Mark - Weight(Set)) : Mark;
}

}  // namespace set_marks

namespace {

constexpr uint8_t kSetMarkMinor = 166;
constexpr uint8_t kChangeOverMinor = 167;
constexpr int32_t kSetSlotSize = 32;

struct TSetSlotPlace {
  int32_t Index, X, Y;
};
constexpr TSetSlotPlace kSetUpperSlots[] = {{1, 23, 80},   {2, 166, 178}, {3, 23, 129},
                                            {4, 166, 129}, {5, 23, 178},  {6, 166, 80}};
constexpr int32_t kSetLowerX[] = {23, 59, 95, 131, 167};
constexpr int32_t kSetLowerY = 227;

}  // namespace

TOq_EQChgForm::TOq_EQChgForm() {
  ClassTag = "TOq_EQChgForm";
  SetPicture("Form_EQChg_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  PixelHitTest = true;
  ChangeOverButton =
      NewActionButton(this, "Btn_EQChg_1", 36, 378, 67, 25, [this] { ChangeOverClick(); });
  CloseButton = NewActionButton(this, "Btn_Close_2", 117, 378, 67, 25, [this] { Hide(); });
  CloseButton->CloseSound = true;
  // The tag is both the set number and the index in SetTabs. Entry 0 stays null, so loops over the
  // tabs start at 1.
  for (int32_t n = 1; n <= 3; ++n) {
    TFq_FixedButton* tab =
        NewPictureButton(this, "Btn_EQChg" + std::to_string(n), 16 + 48 * (n - 1), 51, 49, 22);
    tab->Tag = n;
    tab->OnLeftUpTag = [this](int32_t set) { SelectSet(set); };
    SetTabs[size_t(n)] = tab;
  }
  SetTabs[1]->StayDown = true;
  OwnModeButton =
      NewActionButton(this, "btn_EQChg_3", 166, 16, 34, 18, [this] { ChooseOwnMode(); });
  OwnModeButton->Visible = false;
  PartnerModeButton =
      NewActionButton(this, "btn_EQChg_4", 166, 34, 34, 18, [this] { ChoosePartnerMode(); });
  PartnerModeButton->Visible = false;
  ModeButton = NewActionButton(this, "btn_EQChg_2", 166, 52, 34, 18, [this] { ToggleModeMenu(); });
  SmallCloseButton = NewActionButton(this, "Btn_Close_S_1", 194, 23, 17, 17, [this] { Hide(); });
  SmallCloseButton->CloseSound = true;

  // Hidden indexes get an icon too, so the rest of the class can use SetSlots[i].Icon without a
  // null test.
  for (int32_t i = 0; i < kSlotCount; ++i) {
    auto* icon = new TOq_EquipImage(this);
    icon->SetPicture("", 0, 0, kSetSlotSize, kSetSlotSize, true, 0, 0, kSetSlotSize, kSetSlotSize);
    icon->PictureIndex = -1;
    icon->Draggable = 0;
    // An empty slot has no picture to hit: the whole square takes drops.
    icon->PixelHitTest = false;
    // Indexes 1..6 show positions 1..6; 14..18 are the lower slots 7..11.
    const int32_t tag = i <= 6 ? i : i - 7;
    // Index 14 gets tag 7 and index 18 tag 11, the costume position numbers. The hidden indexes
    // 7..13 repeat tags 0..6, so a tag has to go through SlotIndexOfTag to find the shown slot.
    icon->Tag = tag;
    icon->SetSourceKind(kSlotKind, uint8_t(tag));
    icon->OnRightUpTag = [this](int32_t t) { RemoveFromSet(t); };
    icon->Visible = (i >= 1 && i <= 6) || (i >= 14 && i <= 18);
    SetSlots[size_t(i)].Icon = icon;
  }
  for (const TSetSlotPlace& p : kSetUpperSlots)
    SetSlots[size_t(p.Index)].Icon->SetPicture("", p.X, p.Y, kSetSlotSize, kSetSlotSize, true, 0, 0,
                                               kSetSlotSize, kSetSlotSize);
  for (int32_t k = 0; k < 5; ++k)
    SetSlots[size_t(14 + k)].Icon->SetPicture("", kSetLowerX[k], kSetLowerY, kSetSlotSize,
                                              kSetSlotSize, true, 0, 0, kSetSlotSize, kSetSlotSize);
  Visible = false;
  // A separate figure, so that clearing and dressing it leaves the gear of the player and the pet
  // alone.
  Preview = std::make_unique<THuman>(-1);
  Preview->PreviewFlag = 1;
  CurrentSet = 1;
  // Counting from creation also refuses a change-over in the window's first 1,500 ms.
  LastChangeOverTick = GetTickCount();
}

TOq_EQChgForm::~TOq_EQChgForm() {
  // The global may already point to another window; only a pointer to this one is cleared.
  if (EQChgForm == this) EQChgForm = nullptr;
}

void TOq_EQChgForm::Toggle() {
  if (Visible)
    Hide();
  else
    Show();
}

// Also the way back from partner mode: Paint calls it when the pet is gone. Whatever was chosen
// before, the window restarts at set 1 in own mode with the mode menu closed.
void TOq_EQChgForm::Show() {
  PreparePlayerPreview();
  for (int32_t n = 1; n <= 3; ++n)
    SetTabs[size_t(n)]->StayDown = n == 1;
  CurrentSet = 1;
  PartnerMode = false;
  OwnModeButton->Visible = false;
  PartnerModeButton->Visible = false;
  TFq_FixedForm::Show();
}

void TOq_EQChgForm::SelectSet(int32_t Set) {
  for (int32_t n = 1; n <= 3; ++n)
    SetTabs[size_t(n)]->StayDown = false;
  // Runs before the range test, so a set outside 1..3 still empties the preview and leaves no tab
  // down, while CurrentSet keeps its value.
  ClearPreviewSet();
  if (Set < 1 || Set > 3) return;
  SetTabs[size_t(Set)]->StayDown = true;
  CurrentSet = uint8_t(Set);
}

// Flips rather than sets: the two Choose methods use it to close the menu they are clicked in, and
// calling them with the menu closed would open it.
void TOq_EQChgForm::ToggleModeMenu() {
  OwnModeButton->Visible = !OwnModeButton->Visible;
  PartnerModeButton->Visible = !PartnerModeButton->Visible;
}

void TOq_EQChgForm::ChooseOwnMode() {
  ToggleModeMenu();
  PartnerMode = false;
}

void TOq_EQChgForm::ChoosePartnerMode() {
  ToggleModeMenu();
  // Without a current pet the mode stays as it is.
  if (LocalPlayer && LocalPlayer->CurrentPetSlot != 0) PartnerMode = true;
}

int32_t TOq_EQChgForm::SlotIndexOfTag(int32_t Tag) {
  if (Tag >= 0 && Tag <= 6) return Tag;
  if (Tag >= 7 && Tag <= 12) return Tag + 7;
  return -1;
}

uint8_t& TOq_EQChgForm::Location(TSetSlot& Slot) const {
  return PartnerMode ? Slot.PartnerLocation : Slot.OwnLocation;
}

uint8_t& TOq_EQChgForm::ModeMark(TThing& Thing) const {
  // The modes use different bytes, so one item can belong to a player set and a partner set at
  // once.
  return PartnerMode ? Thing.Attribute5 : Thing.Attribute4;
}

uint8_t& TOq_EQChgForm::ModeMark(TEquip& Equip) const {
  return PartnerMode ? Equip.Attribute5 : Equip.Attribute4;
}

THuman* TOq_EQChgForm::Owner() const {
  if (!LocalPlayer) return nullptr;
  if (!PartnerMode) return LocalPlayer;
  // Can be null when no pet is out, so callers test it or rely on Paint having done so.
  return LocalPlayer->CurrentPet();
}

TOq_EQChgForm::TMarkedItem TOq_EQChgForm::ItemAt(uint8_t Code, bool Lower) {
  TPlayer* p = LocalPlayer;
  if (!p || Code == 0) return {};
  // One byte names every place: 1..50 the inventory, 51..61 worn gear, 63..87 the extra pack, so
  // 70 is pack cell 8. The values 0, 62 and those above 87 name nothing.
  if (Code >= 63 && Code <= 87) {
    TThing& t = p->ExtraPackItems[size_t(Code - 62)];
    return {t.ItemId, &ModeMark(t)};
  }
  if (Code >= 51 && Code <= 61) {
    // Lower settles what the code alone cannot: 53 is costume slot 3 for a lower slot but worn
    // position 3 for an upper one.
    THuman* owner = Owner();
    const size_t index = size_t(Code - 50);
    if (!owner) return {};
    // Codes 51..61 name costume slots 1..11 and worn positions 1..6.
    if (Lower) return {owner->CostumeLooks[index].ItemId, &ModeMark(owner->CostumeLooks[index])};
    if (index <= 6) return {owner->EquipLooks[index].ItemId, &ModeMark(owner->EquipLooks[index])};
    return {};
  }
  if (Code <= 50) {
    TThing& t = p->Inventory[Code];
    return {t.ItemId, &ModeMark(t)};
  }
  return {};
}

void TOq_EQChgForm::ClearDigit(uint8_t Code, uint8_t& Mark,
                               std::vector<TMarkRecord>& Records) const {
  if (!set_marks::Has(Mark, CurrentSet)) return;
  // The item changes at once, before any reply. The record carries the whole new byte, not just
  // the digit: taking set 2 out of 111 notes 101.
  Mark = set_marks::Removed(Mark, CurrentSet);
  Records.push_back({Code, Mark});
}

void TOq_EQChgForm::SendMarks(const std::vector<TMarkRecord>& Records) const {
  if (Records.empty()) return;
  // The braces build the string byte by byte, so a mode of 0 stays in it as a real zero byte.
  std::string body{char(23), char(kSetMarkMinor), char(PartnerMode ? 1 : 0)};
  for (const TMarkRecord& r : Records) {
    body += char(r.Code);
    body += char(r.Mark);
  }
  net::Wk_AddSedQueue(body);
}

// Relies on the location code the last FillSlots wrote. An empty slot has code 0, ItemAt answers
// with a null mark and SendMarks drops the empty list, so nothing is sent.
void TOq_EQChgForm::RemoveFromSet(int32_t Tag) {
  const int32_t index = SlotIndexOfTag(Tag);
  if (index < 0) return;
  TSetSlot& slot = SetSlots[size_t(index)];
  const uint8_t code = Location(slot);
  std::vector<TMarkRecord> records;
  const TMarkedItem item = ItemAt(code, Tag >= 7);
  if (item.Mark && item.ItemId != 0) ClearDigit(code, *item.Mark, records);
  ClearPreviewSet();
  SendMarks(records);
}

// The first member of the shown set that is offered in the stall, held by a
// feature or in use; its name, or false when every member may change.
bool TOq_EQChgForm::LockedMember(std::string& Name) const {
  // The caller must have tested LocalPlayer. Only the inventory and the extra pack are searched,
  // not the members already worn.
  const TPlayer* p = LocalPlayer;
  const auto nameOf = [](uint16_t id) {
    return ItemTable ? ItemTable->GetName(id) : std::string();
  };
  for (int32_t s = 1; s <= 50; ++s) {
    const TThing& t = p->Inventory[size_t(s)];
    const uint8_t mark = PartnerMode ? t.Attribute5 : t.Attribute4;
    if (t.ItemId == 0 || !set_marks::Has(mark, CurrentSet)) continue;
    const bool busy = ThingManage && ThingManage->SlotBusyState(s, false, 0) != 0;
    const TWk_EquipImage* icon = BagMarkIcon(s);
    const bool inUse = icon && icon->LockFlags[4] != 0;
    if (t.StallMarked || busy || inUse) {
      Name = nameOf(t.ItemId);
      return true;
    }
  }
  for (int32_t c = 1; c <= 25; ++c) {
    const TThing& t = p->ExtraPackItems[size_t(c)];
    const uint8_t mark = PartnerMode ? t.Attribute5 : t.Attribute4;
    if (t.ItemId == 0 || !set_marks::Has(mark, CurrentSet)) continue;
    const TWk_EquipImage* icon = ExtraPackForm ? ExtraPackForm->Cells[size_t(c)] : nullptr;
    if (t.StallMarked || (icon && icon->LockFlags[4] != 0)) {
      Name = nameOf(t.ItemId);
      return true;
    }
  }
  return false;
}

void TOq_EQChgForm::ChangeOverClick() {
  TPlayer* p = LocalPlayer;
  if (!p) return;
  if (p->BattleState != 0) {
    ShowTimedMessage("Can't use here", 2000);
    return;
  }
  // The icons hold what the last paint found, so the check judges the set as it was shown.
  const int32_t second = SetSlots[2].Icon->ItemId;
  if (second != 0 && ItemTable && ItemTable->GetCompanionItemKind(uint16_t(second))) {
    ShowTimedMessage("This class can't wear", 2000);
    return;
  }
  // The tick is a whole millisecond count: 1,500 ms is still too soon.
  const uint32_t now = GetTickCount();
  // Unsigned subtraction stays right when the tick counter wraps: 0x00000100 - 0xFFFFFF00 is 512
  // ms.
  if (now - LastChangeOverTick <= kChangeOverMs) {
    ShowTimedMessage("Changeover is too frequent", 1500);
    return;
  }
  std::string locked;
  if (LockedMember(locked)) {
    ShowTimedMessage("[" + locked + "]" + "Locked, change up error", 1500);
    return;
  }
  // Stamped before the space question, so cancelling there uses up the wait too, while the
  // refusals above do not.
  LastChangeOverTick = now;
  // What comes off against what goes on: the player's own worn positions
  // are counted in partner mode too.
  int32_t n = 0;
  for (size_t i = 1; i <= 6; ++i)
    if (p->EquipLooks[i].ItemId == 0) ++n;
  for (size_t i = 7; i <= 11; ++i)
    if (p->CostumeLooks[i].ItemId == 0) ++n;
  for (int32_t i : {1, 2, 3, 4, 5, 6, 14, 15, 16, 17, 18})
    if (SetSlots[size_t(i)].Icon->ItemId == 0) --n;
  // The sum is the free slots left afterwards. With all 11 positions worn, a set of 3 items and 5
  // free slots, it is 0 - 8 + 5 = -3, and the player is asked first.
  n += ThingManage ? ThingManage->CountFreeSlots() : 0;
  if (n < 0 && MsgBox) {
    MsgBox->ShowMessageBox(
        "Insufficient space, dressing will be paused", true, [this] { SendChangeOver(); },
        [this] { CancelChangeOver(); }, false);
    return;
  }
  SendChangeOver();
}

void TOq_EQChgForm::SendChangeOver() {
  // Read again because the question box may be answered some time after ChangeOverClick tested it.
  const uint8_t battle = LocalPlayer ? LocalPlayer->BattleState : 0;
  const std::string body{char(23), char(kChangeOverMinor), char(PartnerMode ? 1 : 0),
                         char(CurrentSet), char(battle)};
  net::Wk_AddSedQueue(body);
}

void RegisterWindowClasses_equipSets(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TOq_EQChgForm",
                      registration::WindowClass<TOq_EQChgForm>("features/crafting", {&EQChgForm}));
}
