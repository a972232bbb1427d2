/*
 * Keeps a table of item and skill shortcuts by page and slot, and shows one page of it as a
 * movable bar. Assignments is the table, while Slots holds only the look of the shown page, so an
 * edit writes the table and redraws a slot only when its page is shown. Edits to be reported go
 * through SendSlot, which fills RequestBuffer for the 40/1 builder registered at the end, and
 * replies come back through RecvHotKeys into the same placing methods without being sent again.
 * Drops, clicks and the removal question all work on the shown page, with RemovalSlot linking the
 * question to its answer. Layout, PreviousLayout and the mouse position decide the bar's shape.
 */
#include "hud/hotkey_bar.h"

#include <string>
#include <utility>

#include "graphics/mouse_info.h"

#include "actors/follow_npc.h"
#include "data/attribute_labels.h"
#include "data/form_rules.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "data/skill_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/hotkey_links.h"
#include "items/drag_item.h"
#include "items/item_window_links.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"

// Null while there is no bar; the message handlers, the entry step and DropItemOnHotKey test it at
// each call.
TFq_HotKeyForm* HotKeyForm = nullptr;

namespace {

constexpr const char* kHotKeyOwner = "hot-key bar";
// Kind 1 byte, id 2, page 1, slot 1; the reply reader and the request builder both depend on this
// size.
constexpr size_t kRecordBytes = 5;
constexpr size_t kMaxRecords = 255;
constexpr uint8_t kItemSubKindRefused = 139;

// Tells which items may not become shortcuts. The battle-only test comes first, so such an item is
// accepted even when a later test would refuse it; any other item must be stackable and pass every
// remaining test. Without an item table nothing is refused.
bool ItemRefused(uint16_t id) {
  if (!ItemTable) return false;
  if (ItemTable->IsBattleOnly(id)) return false;
  return !ItemTable->IsStackable(id) || ItemTable->GetKind34089(id) != 0 ||
         ItemTable->GetSubKind(id) == kItemSubKindRefused || ItemTable->GetBoxContent(id) != 0 ||
         ItemTable->IsItem34169(id) || TFItem::IsItem34041(id);
}

constexpr uint16_t kBasicAttack = 10001;
constexpr uint16_t kCommandSkill = 65535;

// These 13 ids count as one skill, 65535, when PlaceSkill checks who knows it.
bool IsCommandSkill(uint16_t id) {
  return id >= 65501 && id <= 65513;
}

// The player's level in the skill (the grade of its key).
bool PlayerKnowsSkill(uint16_t id) {
  if (!LocalPlayer || !SkillTable) return false;
  // Grades are indexed by the skill's key, not its id; key 0 or a key beyond the list counts as
  // not known.
  const uint16_t key = SkillTable->GetKey(id);
  return key != 0 && key < LocalPlayer->SkillGrades.size() && LocalPlayer->SkillGrades[key] != 0;
}

// One of the player's pets, in list order, has the skill among the innate
// skills of its NPC record.
bool PetKnowsSkill(uint16_t id) {
  if (!LocalPlayer || !NpcTable) return false;
  for (uint8_t n = 1; n <= kMaxPetSlot; ++n) {
    // Order n is turned into the real pet slot first; 0 means no pet has that place, and the
    // search goes on.
    const uint8_t slot = LocalPlayer->PetSlotByOrder(n);
    if (slot == 0) continue;
    const TFollowNpc* pet = LocalPlayer->Pets[slot].get();
    if (pet && NpcTable->IndexOfSkill(pet->NpcId(), id) != 0) return true;
  }
  return false;
}

}  // namespace

THotKeyLinks& HotKeyLinks() {
  // Made on the first call, so other code can fill the links whatever the start-up order.
  static THotKeyLinks links;
  return links;
}

TFq_HotKeyForm::TFq_HotKeyForm() {
  ClassTag = "TFq_HotKeyForm";
  EscClosable = false;
  EscRole = TEscRole::AlwaysPresent;
  ClampToScreen = false;  // the bar keeps itself on the screen
  PixelHitTest = false;
  SetHint("Hotbar");
  SetPosition(int32_t(ScreenWidth) - 20, 220);
  SetSize(44, 262);
  // The first child lies on top: the minimise button over the slots.
  MinimiseButton = new TFq_FixedButton(this);
  MinimiseButton->SetHint("Toggle bar");
  MinimiseButton->OnLeftUp = [this] { ToggleMini(); };
  // Index 0 is filled too, so slot numbers 1 to 8 index the array directly; it stays hidden and
  // gets no handlers.
  for (uint8_t n = 0; n <= kSlots; ++n) {
    auto* slot = new THotKeyImage(this);
    Slots[n] = slot;
    slot->SetPicture("", 2, 27 * n - 2, 24, 24, true, 0, 0, 24, 24);
    slot->Tag = n;
    slot->SetRole(THotKeyImage::kBarRole);
    slot->Page = 1;
    slot->Visible = n != 0;
    if (n == 0) continue;
    // The left release is not set here: ShowSlot sets it for a filled slot and removes it for an
    // empty one.
    slot->OnLeftDown = [this] { BeginSlotDrag(); };
    slot->OnRightUp = [this, n] { AskRemove(n); };
  }
  PrevButton = new TFq_FixedButton(this);
  PrevButton->OnLeftUp = [this] { PrevPage(); };
  NextButton = new TFq_FixedButton(this);
  NextButton->OnLeftUp = [this] { NextPage(); };
  RefreshPage(1);
  // Must come last, as it places the children made above. It also moves the bar 27 to the left: on
  // a screen 1024 wide, 1004 becomes 977, and the width of 47 ends exactly at the edge.
  SetLayout(1);
}

int32_t TFq_HotKeyForm::PictureOf(uint8_t Kind, uint16_t Id) {
  return Kind == 1 ? ItemPicture(Id) : Kind == 2 ? SkillPicture(Id) : -1;
}

int32_t TFq_HotKeyForm::ItemPicture(uint16_t Id) {
  return ItemTable ? ItemTable->GetPictureIndex(Id) : -1;
}

int32_t TFq_HotKeyForm::SkillPicture(uint16_t Id) {
  if (!SkillTable || !PicDB) return -1;
  TFSkill::TSkillRecord record{};
  SkillTable->GetRecord(Id, record);
  // The icon number is stored low byte first: bytes 44 and 1 give 44 + 256 = 300, so the picture
  // is "icon_sk300s".
  const uint16_t number = uint16_t(record[100] | (record[101] << 8));
  return PicDB->IndexOfName("icon_sk" + std::to_string(number) + "s");
}

// Changes only the look of a slot, never the table; use ShowAndStoreSlot or StoreSlot to keep the
// shortcut across page changes. A slot outside 1 to 8 throws before anything is changed.
void TFq_HotKeyForm::ShowSlot(uint8_t Slot, uint8_t Kind, uint16_t Id, int32_t Picture,
                              uint8_t Wear) {
  if (Slot < 1 || Slot > kSlots) throw ERangeError();
  THotKeyImage& v = *Slots[Slot];
  v.Kind = Kind;
  v.ItemId = Id;
  v.PictureName.clear();
  v.PictureIndex = Picture;
  v.Wear = Wear;
  v.ChosenInBattle = false;
  v.SetHint(Id == 0 ? std::string() : Kind == 1 ? ItemHint(Id) : Kind == 2 ? SkillHint(Id) : "");
  v.ShowHint = Id != 0;
  // An empty slot loses its click handler, so a release over it does nothing.
  if (Id == 0)
    v.OnLeftUp = nullptr;
  else
    v.OnLeftUp = [this, Slot] { SlotReleased(Slot); };
}

void TFq_HotKeyForm::ShowAndStoreSlot(uint8_t Slot, uint8_t OnPage, uint8_t Kind, uint16_t Id,
                                      int32_t Picture, uint8_t Wear) {
  ShowSlot(Slot, Kind, Id, Picture, Wear);
  StoreSlot(Id, Slot, Kind, OnPage);
}

void TFq_HotKeyForm::SetSlotForbidden(uint8_t Slot, bool Flag) {
  if (Slot < 1 || Slot > kSlots) throw ERangeError();
  Slots[Slot]->Forbidden = Flag;
}

void TFq_HotKeyForm::SetSlotContent(uint8_t Slot, uint8_t Kind, uint8_t Value, int32_t Picture,
                                    uint16_t Id) {
  if (Slot < 1 || Slot > kSlots) throw ERangeError();
  THotKeyImage& v = *Slots[Slot];
  v.Kind = Kind;
  v.ItemId = Id;
  v.Wear = Value;
  // With the picture unchanged, a picture name already set is kept as well.
  if (v.PictureIndex != Picture) {
    v.PictureName.clear();
    v.PictureIndex = Picture;
  }
}

std::string TFq_HotKeyForm::ItemHint(uint16_t Id) {
  if (!ItemTable) return {};
  TFItem::TItemRecord r{};
  ItemTable->GetRecord(Id, r);
  const auto word = [&](size_t at) { return uint16_t(r[at] | (r[at + 1] << 8)); };
  // Joined as unsigned so that a high top byte does not overflow a signed shift, then read as
  // signed.
  const auto value = [&](size_t at) {
    return int32_t(uint32_t(r[at]) | uint32_t(r[at + 1]) << 8 | uint32_t(r[at + 2]) << 16 |
                   uint32_t(r[at + 3]) << 24);
  };
  std::string hint = ItemTable->GetName(Id).substr(0, 14);
  // Two bonuses, each an attribute number and a value: words at 30 and 32, values at 36 and 40.
  for (const auto& [attrAt, valueAt] : {std::pair<size_t, size_t>{30, 36}, {32, 40}}) {
    const uint16_t attr = word(attrAt);
    // Held in 64 bits so that 100 - v below cannot overflow even for the lowest 32-bit value.
    const int64_t v = value(valueAt);
    // Values are stored around 100, so 100 means no change; 0 and attribute 250 also add nothing
    // to the hint.
    if (attr == 250 || v == 0 || v == 100) continue;
    const char* label = AttributeLabel(attr, AttrLabels::Hint);
    hint += *label ? std::string(" ") + label + ": " : std::string(" ");
    // A stored 115 is shown as +15 and a stored 80 as -20.
    hint += v > 100 ? "+" + std::to_string(v - 100) : "-" + std::to_string(100 - v);
    if (attr == 100) hint += "%";
  }
  return hint;
}

std::string TFq_HotKeyForm::SkillHint(uint16_t Id) {
  if (Id == 10001) return "Basic Attack";
  if (Id == 10008) return "Capture";
  if (!SkillTable) return {};
  const std::string name = SkillTable->GetName(Id);
  if (Id == 60021) return name;
  TFSkill::TSkillRecord r{};
  SkillTable->GetRecord(Id, r);
  const uint16_t cost = uint16_t(r[24] | (r[25] << 8));
  const uint8_t percent = r[117];
  const uint16_t power = uint16_t(r[122] | (r[123] << 8));
  const std::string pow = " Pow:" + std::to_string(power);
  // A cost in percent takes the place of the plain SP cost, and the power is then shown even when
  // 0: percent 10 and power 0 end in "10%MaxSP Pow:0".
  if (percent != 0) return (name + " ").substr(0, 21) + std::to_string(percent) + "%MaxSP" + pow;
  // The cut at 24 leaves room for a name of 20 characters and " SP:"; cost 12 with power 50 then
  // ends in "SP:12 Pow:50".
  return (name + " SP:").substr(0, 24) + std::to_string(cost) + (power != 0 ? pow : "");
}

// The id comes first here, unlike in ShowSlot. All parameters are integers, so swapped arguments
// would still compile. The range check keeps row 0 and column 0 of the table unused.
void TFq_HotKeyForm::StoreSlot(uint16_t Id, uint8_t Slot, uint8_t Kind, uint8_t OnPage) {
  if (OnPage < 1 || OnPage > kPages || Slot < 1 || Slot > kSlots) throw ERangeError();
  Assignments[OnPage][Slot] = {Id, Kind};
}

// Local only: the server hears of an emptied slot when the caller also sends kind 0, as
// ConfirmRemove does. The look changes only if the page is the shown one.
void TFq_HotKeyForm::ClearSlot(uint8_t Slot, uint8_t OnPage) {
  if (OnPage == Page) ShowSlot(Slot, 0, 0, -1, 0);
  StoreSlot(0, Slot, 0, OnPage);
}

void TFq_HotKeyForm::ClearAll() {
  for (uint8_t p = 1; p <= kPages; ++p)
    for (uint8_t s = 1; s <= kSlots; ++s)
      ClearSlot(s, p);
  CancelPending();
}

// The item must be in the inventory at this moment, also when the server's table is being read, so
// the inventory has to be filled before that reply arrives. A bad page or slot makes StoreSlot
// throw before anything is drawn or sent.
bool TFq_HotKeyForm::PlaceItem(uint8_t Slot, uint16_t Id, bool Send, int8_t OnPage) {
  const uint8_t page = OnPage < 0 ? Page : uint8_t(OnPage);
  const uint8_t found = InventorySlotOf(Id);
  if (found == 0) return false;
  if (ItemRefused(Id)) {
    ShowTimedMessage("Can't place", 1000);
    return false;
  }
  StoreSlot(Id, Slot, 1, page);
  if (page == Page) ShowSlot(Slot, 1, Id, ItemPicture(Id), LocalPlayer->Inventory[found].Wear);
  if (Send) SendSlot(1, Id, Slot, page);
  return true;
}

bool TFq_HotKeyForm::PlaceSkill(uint8_t Slot, uint16_t Id, bool Send, int8_t OnPage) {
  const uint8_t page = OnPage < 0 ? Page : uint8_t(OnPage);
  if (Id == 0) return false;
  // The checks use this value, while Id is what gets stored; ids 65501 to 65513 are all looked up
  // as 65535.
  const uint16_t checked = IsCommandSkill(Id) ? kCommandSkill : Id;
  // Placed when the player or one of the pets knows the skill.
  int32_t misses = 0;
  if (checked != kBasicAttack && !PlayerKnowsSkill(checked)) ++misses;
  // The player's own command skill; characters carry no form byte yet, so
  // the body type's first form stands for it.
  if (Id == kCommandSkill && LocalPlayer) Id = CommandSkillId(LocalPlayer->BodyType, 0);
  // Only two misses refuse the skill. The basic attack can miss neither check, and 60021 and 10008
  // skip this one, so they reach at most one miss and are always placed. A skill known only to a
  // pet has one miss and is placed too.
  if (checked != kBasicAttack && checked != 60021 && checked != 10008 && !PetKnowsSkill(checked))
    ++misses;
  if (misses == 2) return false;
  StoreSlot(Id, Slot, 2, page);
  if (page == Page) ShowSlot(Slot, 2, Id, SkillPicture(Id), 0);
  if (Send) SendSlot(2, Id, Slot, page);
  return true;
}

// Sends one record, low byte of the id first: item 26001 (hex 6591) for page 2, slot 3 becomes the
// hex bytes 01 91 65 02 03. Kind 0 with id 0 reports an empty slot.
void TFq_HotKeyForm::SendSlot(uint8_t Kind, uint16_t Id, uint8_t Slot, uint8_t OnPage) {
  RequestBuffer.clear();
  RequestBuffer.push_back(char(Kind));
  RequestBuffer.push_back(char(Id & 0xFF));
  RequestBuffer.push_back(char(Id >> 8));
  RequestBuffer.push_back(char(OnPage));
  RequestBuffer.push_back(char(Slot));
  // The 40/1 builder reads RequestBuffer during this call, so the buffer is filled before it and
  // emptied only after it.
  if (FConnect) FConnect->Send(40, 1, 0);
  RequestBuffer.clear();
}

void TFq_HotKeyForm::RecvHotKeys(std::string_view Payload) {
  net::Reader r(Payload);
  // Left-over bytes short of a whole record are ignored: 12 bytes give two records.
  const size_t count = r.remaining() / kRecordBytes;
  if (count > kMaxRecords) throw ERangeError();
  for (size_t i = 0; i < count; ++i) {
    const uint8_t kind = r.u8();
    const uint16_t id = r.u16();
    const uint8_t page = r.u8();
    const uint8_t slot = r.u8();
    // Pages are passed on as int8_t, where a negative value means the shown page. A page of 128 or
    // more throws and drops the rest of the reply, though records already placed stay; other bad
    // pages and slots lose only their own record.
    if (page >= 128) throw ERangeError();
    if (page < 1 || page > kPages || slot < 1 || slot > kSlots) {
      platform::DeveloperLogLine("hot key record skipped: page " + std::to_string(page) +
                                 ", slot " + std::to_string(slot));
      continue;
    }
    // Nothing is sent back, since the server already holds these records. Kinds other than 1 and 2
    // leave the slot as it was, so a reply adds to the table and does not empty it.
    if (kind == 1)
      PlaceItem(slot, id, false, int8_t(page));
    else if (kind == 2)
      PlaceSkill(slot, id, false, int8_t(page));
  }
}

// Redraws the slots from the table. Page must already equal OnPage, because ClearSlot blanks the
// look of an empty slot only on the shown page.
void TFq_HotKeyForm::RefreshPage(uint8_t OnPage) {
  if (OnPage < 1 || OnPage > kPages) throw ERangeError();
  for (uint8_t s = 1; s <= kSlots; ++s) {
    Slots[s]->Page = OnPage;
    const THotKeyEntry e = Assignments[OnPage][s];
    if (e.Id == 0) {
      ClearSlot(s, OnPage);
      continue;
    }
    // The table does not keep wear, so the slot starts at 0.
    ShowSlot(s, e.Kind, e.Id, PictureOf(e.Kind, e.Id), 0);
  }
}

void TFq_HotKeyForm::NextPage() {
  // Wraps from 3 to 1; Page is changed before the redraw because RefreshPage depends on it.
  Page = Page >= kPages ? 1 : uint8_t(Page + 1);
  RefreshPage(Page);
}

void TFq_HotKeyForm::PrevPage() {
  Page = Page <= 1 ? kPages : uint8_t(Page - 1);
  RefreshPage(Page);
}

// Switches to one of the two full shapes and ignores any other value, so the mini shape is reached
// only through ToggleMini.
void TFq_HotKeyForm::SetLayout(uint8_t NewLayout) {
  if (NewLayout != 1 && NewLayout != 2) return;
  const bool vertical = NewLayout == 1;
  // Reads the button's place inside the mini frame, so this must run before SetPicture moves the
  // button further down.
  if (Layout == 3) {
    // The restore button stays where the mini button was.
    const TPoint at = AbsolutePos();
    Left = at.X + MinimiseButton->Left - (vertical ? 0 : 4);
    Top = at.Y + MinimiseButton->Top - (vertical ? 0 : 5);
  }
  // Applied on every switch to vertical, also from horizontal, so a caller that wants an exact
  // edge sets Left after this method. Coming from mini it completes the way back: a vertical bar
  // at 800, 200 shrinks to 818, 197 and returns to 818 + 9 - 27 = 800 and 197 + 9 - 6 = 200.
  if (vertical) {
    Left -= 27;
    Top -= 6;
  }
  SetSize(vertical ? 47 : 274, vertical ? 261 : 56);
  for (uint8_t n = 1; n <= kSlots; ++n) {
    THotKeyImage& v = *Slots[n];
    v.Visible = true;
    // Slots are 27 apart and 24 wide. In the vertical bar slot 1 starts at 26 and slot 8 at 215,
    // ending at 239, above the arrows at 245.
    v.SetPosition(vertical ? 5 : 27 * n - 2, vertical ? 27 * n - 1 : 15);
  }
  MinimiseButton->Visible = true;
  MinimiseButton->SetPicture("Btn_Minimize_1", vertical ? 25 : 5, 5, 17, 17, true, 0, 0, 17, 17);
  PrevButton->Visible = true;
  NextButton->Visible = true;
  if (vertical) {
    PrevButton->SetPicture("Btn_ArrowL_3", 6, 245, 13, 13, true, 0, 0, 13, 13);
    NextButton->SetPicture("Btn_ArrowR_3", 31, 245, 13, 13, true, 0, 0, 13, 13);
  } else {
    PrevButton->SetPicture("Btn_ArrowUp_2", 246, 3, 12, 12, true, 0, 0, 12, 12);
    NextButton->SetPicture("Btn_ArrowDn_2", 246, 29, 12, 12, true, 0, 0, 12, 12);
  }
  // The old shape is saved before it is replaced; MouseMove reads it to stop a bar that was just
  // horizontal from turning back in a corner.
  PreviousLayout = Layout;
  Layout = NewLayout;
}

void TFq_HotKeyForm::ToggleMini() {
  if (Layout == 3) {
    SetLayout(PreviousLayout);
  } else if (Layout == 1 || Layout == 2) {
    const TPoint at = AbsolutePos();
    // Centres the 31 by 33 frame on the button: (31 - 17) / 2 = 7 to the left and (33 - 17) / 2 =
    // 8 up. It needs the button's old place, so it comes before SetPicture.
    Left = at.X + MinimiseButton->Left - (31 - MinimiseButton->Width) / 2;
    Top = at.Y + MinimiseButton->Top - (33 - MinimiseButton->Height) / 2;
    SetSize(31, 33);
    MinimiseButton->SetPicture("Btn_Window_1", 9, 9, 17, 17, true, 0, 0, 17, 17);
    PrevButton->Visible = false;
    NextButton->Visible = false;
    for (uint8_t n = 1; n <= kSlots; ++n)
      Slots[n]->Visible = false;
    // Remembers the full shape that the next toggle restores.
    PreviousLayout = Layout;
    Layout = 3;
  } else {
    return;
  }
  // Either change of size can push the bar off the screen. The lowest 50 pixels stay free: at a
  // height of 600 the bar may reach down to 550.
  if (Left < 0) Left = 0;
  if (Top < 0) Top = 0;
  if (Right() > int32_t(ScreenWidth)) Left = int32_t(ScreenWidth) - Width;
  if (Bottom() > int32_t(ScreenHeight) - 50) Top = int32_t(ScreenHeight) - 50 - Height;
}

void TFq_HotKeyForm::Paint() {
  if (!PicDB) return;
  const TPoint at = AbsolutePos();
  static constexpr const char* kBars[] = {"", "Form_HotKey_V", "Form_HotKey_H", "Form_HotKey_Mini"};
  // A layout number above 3 falls back to the vertical picture instead of reading past the array.
  const int32_t bar = PicDB->IndexOfName(kBars[Layout <= 3 ? Layout : 1]);
  if (bar >= 0) PicDB->Draw(bar, at.X, at.Y, true, 0);
  if (Layout != 1 && Layout != 2) return;
  const TPoint pagePos = Layout == 1 ? TPoint{18, 245} : TPoint{246, 15};
  const int32_t page = PicDB->IndexOfName("HotKeyPage_" + std::to_string(Page));
  if (page >= 0) PicDB->Draw(page, at.X + pagePos.X, at.Y + pagePos.Y, true, 0);
}

void TFq_HotKeyForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // Runs before the paint, so a dragged bar is drawn inside the same limits that ToggleMini uses.
  if (Grabbed) {
    if (Left < 0) Left = 0;
    if (Top < 0) Top = 0;
    if (Right() > int32_t(ScreenWidth)) Left = int32_t(ScreenWidth) - Width;
    if (Bottom() > int32_t(ScreenHeight) - 50) Top = int32_t(ScreenHeight) - 50 - Height;
  }
  links::Call(HotKeyLinks().RefreshSlotMarks);
  TFq_FixedForm::PaintTree(Device);
}

void TFq_HotKeyForm::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  // The base handles the move first; the turns below then set the final position over it.
  TFq_FixedForm::MouseMove(Shift, X, Y);
  if (!Grabbed || Layout == 3) return;
  const int32_t w = int32_t(ScreenWidth), h = int32_t(ScreenHeight);
  const auto turn = [this](uint8_t layout) {
    SetLayout(layout);
    // The grab point turns with the bar: 200 along and 10 down on the horizontal bar becomes 10
    // along and 200 down. Without the swap the mouse would lie outside a bar only 47 wide.
    std::swap(GrabX, GrabY);
  };
  if (Layout == 2) {
    if (X <= 20) {
      turn(1);
      Left = 0;
    } else if (X >= w - 20) {
      turn(1);
      // Width is already that of the vertical bar, and SetLayout has moved Left, so this has to
      // follow the turn.
      Left = w - Width;
    }
    return;
  }
  // A vertical bar turns in a corner only when it did not just come from
  // the horizontal layout, so it does not flip back and forth there.
  const bool corner = X <= 20 || X >= w - 20;
  if (corner && PreviousLayout == 2) return;
  if (Y <= 20) {
    turn(2);
    Top = 0;
  } else if (Y >= h - 60) {
    turn(2);
    // At a screen height of 600 the horizontal bar, 56 high, comes to rest at 494, just above the
    // free strip.
    Top = h - 50 - Height;
  }
}

// Compares addresses from slot 1 on, so the hidden slot 0 also answers 0, as null does.
uint8_t TFq_HotKeyForm::SlotOf(const TFq_GrBasic* Control) const {
  if (!Control) return 0;
  for (uint8_t n = 1; n <= kSlots; ++n)
    if (Slots[n] == Control) return n;
  return 0;
}

void TFq_HotKeyForm::BeginSlotDrag() {
  if (!DragItem) return;
  // The drag item is shared, so the bar puts in its own drop handler at each press on a slot.
  DragItem->OnDrop = [this](TFq_DragItem& drag, TFq_GrBasic* target) { DropOnBar(drag, target); };
  DragItem->DragKind = 0;
}

void TFq_HotKeyForm::DropOnBar(TFq_DragItem& Sender, TFq_GrBasic* Target) {
  if (!Sender.Visible) return;
  const uint8_t source = SlotOf(Sender.Source);
  if (source == 0) return;
  const uint8_t target = SlotOf(Target);
  // A copy, taken before the table can change, so that restore can redraw the shortcut from it.
  const THotKeyEntry from = Assignments[Page][source];
  const auto restore = [&] {
    ShowSlot(source, from.Kind, from.Id, PictureOf(from.Kind, from.Id), Slots[source]->Wear);
  };
  if (target != 0 && target != source) {
    // An empty target works as well: the shortcut moves there and the source slot is stored and
    // reported as empty.
    SwapSlots(source, target);
  } else if (Target == nullptr) {
    // The slot stays blank until the question is answered; without a
    // question (an empty slot, a map without the bar) it shows again.
    AskRemove(source);
    if (RemovalSlot == source) return;
    restore();
  } else {
    // A skill dropped on the skill memory page's list or on a method key
    // of the auto-battle settings is set there; the bar keeps it.
    if (from.Kind == 2 && !links::Ask(HotKeyLinks().DropOnSkillMemory, false, Target, from.Id))
      links::Ask(HotKeyLinks().DropOnAutoBattleKey, false, Target, from.Id);
    restore();
  }
  Sender.Source = nullptr;
}

void TFq_HotKeyForm::SlotReleased(uint8_t Slot) {
  if (Slot < 1 || Slot > kSlots) return;
  // On map 10701 the bar answers with this message only; AskRemove applies the same rule.
  if (LocalPlayer && LocalPlayer->MapNo == 10701) {
    ShowTimedMessage("Temporarily unavailable here", 1200);
    return;
  }
  THotKeyImage& v = *Slots[Slot];
  if (v.Kind != 1) return;
  // A slot marked as chosen in battle uses up the mark on this release and starts no target use.
  if (v.ChosenInBattle) {
    v.ChosenInBattle = false;
    return;
  }
  if (!LocalPlayer || LocalPlayer->BattleState == 0) {
    links::Call(ItemWindowLinks().SetupMouse, uint8_t(15));
    // Kind and id together name the use that waits for its target; UsePendingOnPlayer or
    // UsePendingOnPet carries it on.
    PendingKind = 1;
    PendingId = v.Id();
    if (MouseInfo) MouseInfo->SetCursorKind(7);
  }
  if (InventorySlotOf(v.Id()) == 0) ShowTimedMessage("Unable to find item", 1500);
}

// True means only that the control was a slot: the result of PlaceItem is not passed on, so the
// answer is also true when the item was refused.
bool DropItemOnHotKey(TFq_GrBasic* Target, uint16_t ItemId) {
  if (!HotKeyForm) return false;
  const uint8_t slot = HotKeyForm->SlotOf(Target);
  if (slot == 0) return false;
  HotKeyForm->PlaceItem(slot, ItemId, true, -1);
  return true;
}

void TFq_HotKeyForm::SwapSlots(uint8_t Source, uint8_t Target) {
  if (Source < 1 || Source > kSlots || Target < 1 || Target > kSlots || Source == Target) return;
  // Both entries are copied first, because the first store below overwrites the target's entry.
  const THotKeyEntry from = Assignments[Page][Source], to = Assignments[Page][Target];
  const uint8_t wear = Slots[Source]->Wear;
  ShowAndStoreSlot(Target, Page, from.Kind, from.Id, PictureOf(from.Kind, from.Id), wear);
  ShowAndStoreSlot(Source, Page, to.Kind, to.Id, PictureOf(to.Kind, to.Id), wear);
  SendSlot(to.Kind, to.Id, Source, Page);
  SendSlot(from.Kind, from.Id, Target, Page);
}

void TFq_HotKeyForm::AskRemove(uint8_t Slot) {
  if (Slot < 1 || Slot > kSlots) return;
  if (LocalPlayer && LocalPlayer->MapNo == 10701) {
    ShowTimedMessage("Temporarily unavailable here", 1200);
    return;
  }
  const THotKeyEntry e = Assignments[Page][Slot];
  // An empty slot opens no question and leaves RemovalSlot alone, which is how DropOnBar knows to
  // show the slot again.
  if (e.Id == 0) return;
  std::string name;
  if (e.Kind == 1 && ItemTable) name = ItemTable->GetName(e.Id);
  if (e.Kind == 2 && SkillTable) name = SkillTable->GetName(e.Id);
  // Set before the box opens, as both answers find their slot through it.
  RemovalSlot = Slot;
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Remove \"" + name + "\" link from hotbar?", false, [this] { ConfirmRemove(); },
        [this] { CancelRemove(); }, false);
}

void TFq_HotKeyForm::ConfirmRemove() {
  if (RemovalSlot < 1 || RemovalSlot > kSlots) return;
  ClearSlot(RemovalSlot, Page);
  // Kind 0 and id 0 tell the server that the slot is empty. RemovalSlot goes back to 0 only after
  // its last use here, and a second answer then does nothing.
  SendSlot(0, 0, RemovalSlot, Page);
  RemovalSlot = 0;
}

void TFq_HotKeyForm::CancelRemove() {
  if (RemovalSlot < 1 || RemovalSlot > kSlots) return;
  // The table was not touched while the question was open, so the shortcut can be shown again from
  // it.
  const THotKeyEntry e = Assignments[Page][RemovalSlot];
  if (e.Kind == 1)
    ShowSlot(RemovalSlot, 1, e.Id, ItemPicture(e.Id), 0);
  else if (e.Kind == 2)
    PlaceSkill(RemovalSlot, e.Id, true, -1);
  RemovalSlot = 0;
}

// --- Registration -----------------------------------------------------------------------

void RegisterWindowClasses_hotKeys(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_HotKeyForm",
                      registration::WindowClass<TFq_HotKeyForm>("hud", {&HotKeyForm}));
}

void RegisterHotKeyEntry(registration::StepRegistry& Entry) {
  Entry.Register("HotKeyForm", [] {
    if (!HotKeyForm) return;
    // Empties the table without sending anything, so the server's copy stays as it is for the
    // reply that fills the bar again.
    HotKeyForm->ClearAll();
    HotKeyForm->Show();
  });
}

void RegisterHotKeyMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(
      40, 1,
      [](std::string_view payload) {
        if (HotKeyForm) HotKeyForm->RecvHotKeys(payload);
      },
      kHotKeyOwner);
  RegisterHotKeyUseRequest(builders);
  builders.on(
      40, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Only SendSlot leaves a full record here, and only while it sends; at any other time no
        // body is added.
        if (!HotKeyForm || HotKeyForm->RequestBuffer.size() != kRecordBytes) return;
        net::Body body(40, 1);
        for (const char c : HotKeyForm->RequestBuffer)
          body.u8(uint8_t(c));
        out.add(body);
      },
      kHotKeyOwner);
}
