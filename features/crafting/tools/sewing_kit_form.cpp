/*
 * Gives one bag item, the equip, the look of another, the design, using one of several tools.
 * Icons 1, 2 and 3 are the design, the equip and a preview built from both. PlaceItem checks an
 * item against the tool and the other icon; OkClick asks, SendSewing sends, and RevSewing stores
 * the new look. RequestPending freezes the icons from the sending to the reply: placing and
 * clearing do nothing meanwhile, and Hide keeps the slots and marks.
 */
#include "features/crafting/tools/sewing_kit_form.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "data/item_layout.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "data/lookups.h"
#include "features/crafting/tools/item_tool_frame.h"
#include "features/crafting/tools/tool_icon.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "sound/sound_player.h"

TKz_SewingKitForm* SewingKitForm = nullptr;

namespace {
namespace sewing {

using namespace item_tool;

constexpr uint8_t kContainerKind = 28;
constexpr const char* kSpaceTag = "SewingKitSpace";
constexpr uint16_t kNoLook = 1000;
constexpr uint8_t kWeaponPos = 3;
constexpr uint8_t kFirearmKind = 11;
constexpr const char* kDifferentType = "Different item type";

constexpr uint16_t kExemptModels[] = {10072, 10073, 11112, 14068, 14069, 14102, 14111, 18046};
// Ids in this list and the one above skip the weapon kind comparison in PlaceItem through Free.
constexpr uint16_t kTypeFreeModels[] = {10110, 10111, 10132, 11138, 11139, 11153, 11154,
                                        11159, 12076, 12082, 12083, 12085, 12086, 12087,
                                        12088, 14152, 14153, 14157, 14161, 14163, 14164,
                                        14165, 14166, 14168, 14169, 15066, 15067, 18058};

// The fields of an item record the rules read.
struct TSewRecord {
  // Stays false for id 0, an unknown id or no item table; the other fields are then 0 and mean
  // nothing.
  bool Known = false;
  uint16_t Id = 0;
  uint8_t Kind = 0;
  uint8_t Rank = 0;  // offset 45
  uint8_t Pos = 0;
  uint8_t Type = 0;  // offset 122
  uint16_t Look26 = 0, Look28 = 0, Word413 = 0;
};

uint16_t Word(const TFItem::TItemRecord& r, uint16_t at) {
  // The low byte comes first: 0x34 followed by 0x12 gives 0x1234.
  return uint16_t(r[at] | (r[at + 1] << 8));
}

TSewRecord RecordOf(uint16_t id) {
  TSewRecord s;
  if (!ItemTable || id == 0 || ItemTable->IndexOf(id) == 0) return s;
  namespace f = tables::item_field;
  TFItem::TItemRecord r{};
  ItemTable->GetRecord(id, r);
  s.Known = true;
  s.Id = id;
  s.Kind = r[f::Kind];
  s.Rank = r[f::Rank];
  s.Pos = r[f::EquipPos];
  s.Type = r[f::EquipRestriction];
  s.Look26 = Word(r, f::LookWord3);
  s.Look28 = Word(r, f::LookWord4);
  s.Word413 = Word(r, f::ExclusivePartner);
  return s;
}

// The look of a bag item: its style item, else its own id.
uint16_t LookOf(int32_t slot) {
  const TThing* t = BagThing(slot);
  if (!t) return 0;
  return t->LookItemId != 0 ? t->LookItemId : t->ItemId;
}

void CantUse(uint16_t toolItem) {
  const std::string name = ItemTable ? ItemTable->GetName(toolItem) : std::string();
  ShowTimedMessage("Can't use this" + name, 3'000);
}

bool Free(uint16_t id) {
  return TKz_SewingKitForm::IsExemptModel(id) || TKz_SewingKitForm::IsTypeFreeModel(id);
}

}  // namespace sewing
}  // namespace

bool TKz_SewingKitForm::IsTypeFreeModel(uint16_t Id) {
  return std::ranges::find(sewing::kTypeFreeModels, Id) != std::end(sewing::kTypeFreeModels);
}

bool TKz_SewingKitForm::IsExemptModel(uint16_t Id) {
  return std::ranges::find(sewing::kExemptModels, Id) != std::end(sewing::kExemptModels);
}

// Tested for tools 1 and 3 on the item's own id, not its look. Both ends of each range belong to
// it: 21161 is refused, 21162 is not.
bool TKz_SewingKitForm::RefusedByCommonTools(uint16_t Id) {
  return (Id >= 21156 && Id <= 21161) || (Id >= 21191 && Id <= 21194) ||
         (Id >= 22150 && Id <= 22175) || Id == 23101 || Id == 23102 || (Id >= 24137 && Id <= 24142);
}

TKz_SewingKitForm::TKz_SewingKitForm() {
  using namespace sewing;
  ClassTag = "TKz_SewingKitForm";
  SetPicture("Form_JanSiyon", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  PixelHitTest = false;
  SmallCloseButton = NewActionButton(this, "Btn_Close_s_1", 185, 23, 18, 18, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_2", 107, 254, 67, 25, [this] { Hide(); });
  OkButton = NewActionButton(this, "Btn_OK_2", 37, 254, 67, 25, [this] { OkClick(); });
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton, OkButton})
    b->CloseSound = true;
  SmallCloseButton->SetHint("[ESC]");
  CloseButton->SetHint("[ESC]");
  const int32_t tops[] = {62, 116, 167};
  for (int32_t n = 1; n <= 3; ++n) {
    auto* icon = new TServiceIcon(this);
    icon->SetPicture("", 56, tops[n - 1], 30, 30, false, 0, 0, 30, 30);
    icon->SetSourceKind(kContainerKind, 0);
    icon->Tag = n;
    icon->ClassTag = kSpaceTag;
    icon->Draggable = 0;
    icon->PixelHitTest = false;
    // The preview gets no right click because it follows from the other two icons.
    if (n < 3) icon->OnRightDown = [this, n] { ClearIcon(n); };
    icon->Clear();
    (n == 1 ? DesignIcon : n == 2 ? EquipIcon : PreviewIcon) = icon;
  }
  // Either index may still be -1 here; OpenWithTool looks again when the one it needs is negative.
  if (PicDB) {
    jansiyonPicture_ = PicDB->IndexOfName("Form_JanSiyon");
    weaponMoldPicture_ = PicDB->IndexOfName("Form_WeaponMold_1");
  }
  Visible = false;
}

TKz_SewingKitForm::~TKz_SewingKitForm() {
  if (SewingKitForm == this) SewingKitForm = nullptr;
}

TServiceIcon* TKz_SewingKitForm::Icon(int32_t N) const {
  return N == 1 ? DesignIcon : N == 2 ? EquipIcon : N == 3 ? PreviewIcon : nullptr;
}

void TKz_SewingKitForm::OpenWithTool(int32_t Slot) {
  if (RequestPending != 0 || Slot < 1 || Slot > 50) return;
  const TWk_EquipImage* shown = BagMarkIcon(Slot);
  const uint16_t id = shown ? uint16_t(shown->ItemId) : 0;
  const auto tool = std::ranges::find(kTools, id);
  // The place of the id in kTools becomes ToolKind, so a match at index 2 opens the weapon mold.
  // Anything that is not a tool closes the window.
  if (id == 0 || tool == kTools.end()) return Hide();
  // ClearAll zeroes ToolSlot and ToolKind, so it must run before they are set for the new tool.
  ClearAll();
  ToolKind = uint8_t(tool - kTools.begin());
  const bool mold = ToolKind == 2;
  if (PicDB && (mold ? weaponMoldPicture_ : jansiyonPicture_) < 0) {
    jansiyonPicture_ = PicDB->IndexOfName("Form_JanSiyon");
    weaponMoldPicture_ = PicDB->IndexOfName("Form_WeaponMold_1");
  }
  PictureIndex = mold ? weaponMoldPicture_ : jansiyonPicture_;
  PictureName = mold ? "Form_WeaponMold_1" : "Form_JanSiyon";
  ToolSlot = Slot;
  item_tool::SetBusyKind(Slot, kBusyKind);
  item_tool::PlaceBesideStatusWindow(*this);
  Show();
}

void TKz_SewingKitForm::Show() {
  Refresh();
  TFq_Form::Show();
}

void TKz_SewingKitForm::Hide() {
  TFq_Form::Hide();
  // While a request is out the slots and marks outlive the window. RevSewing lowers the flag and
  // hides again, and that call clears them.
  if (RequestPending == 0) ClearAll();
}

void TKz_SewingKitForm::Paint() {
  // May hide the window when the tool has left its slot, hence the test of Visible after it.
  CheckTool();
  if (Visible) TFq_Form::Paint();
}

void TKz_SewingKitForm::CheckTool() {
  if (!Visible) return;
  if (ToolKind == 0 || ToolKind >= kTools.size() ||
      item_tool::BagItemId(ToolSlot) != kTools[ToolKind]) {
    Hide();
    return;
  }
  // A slot whose item left gives its mark back and is forgotten.
  bool changed = false;
  for (const int32_t n : {1, 2}) {
    int32_t& slot = n == 1 ? DesignSlot : EquipSlot;
    // A design still waiting for the player's consent has a slot but an empty icon, so it is
    // forgotten here too; AskSlot remembers it.
    if (slot == 0 || item_tool::BagItemId(slot) == Icon(n)->ItemId) continue;
    if (RequestPending == 0) {
      // An empty icon means that this window set no mark on the slot, so there is none to release.
      if (Icon(n)->ItemId != 0) item_tool::ReleaseSlotMark(slot, kBusyKind);
      Icon(n)->Clear();
    }
    slot = 0;
    changed = true;
  }
  if (changed) Refresh();
}

// Placing one item is enough: PlaceItem checks it against the other slot and rebuilds the preview.
// The slot is passed by value, so it survives ClearIcon zeroing the member.
void TKz_SewingKitForm::Refresh() {
  if (DesignSlot != 0) {
    PlaceItem(DesignSlot, 1, false);
  } else if (EquipSlot != 0) {
    PlaceItem(EquipSlot, 2, false);
  } else {
    for (const int32_t n : {1, 2, 3})
      Icon(n)->Clear();
  }
}

void TKz_SewingKitForm::DropItem(int32_t Slot, int32_t IconNumber) {
  if (RequestPending != 0) return;
  // PlaceItem takes icons 1 and 2, so a drop on the preview has no effect.
  if (IconNumber == 2 || IconNumber == 3) return PlaceItem(Slot, IconNumber, false);
  if (IconNumber != 1) return;
  const sewing::TSewRecord own = sewing::RecordOf(item_tool::BagItemId(Slot));
  // Both look words must hold the no-look value to refuse the design; one of them alone does not.
  if (own.Known && own.Look26 == sewing::kNoLook && own.Look28 == sewing::kNoLook)
    return item_tool::Say("Not suitable", 3'000);
  PlaceItem(Slot, 1, true);
}

// Checks and places an item in icon 1 or 2. With Ask set it stops after the checks and puts the
// question; PlaceAskedDesign then calls it again without Ask, which repeats the checks on the bag
// as it is by then.
void TKz_SewingKitForm::PlaceItem(int32_t Slot, int32_t N, bool Ask) {
  using namespace sewing;
  if (RequestPending != 0 || (N != 1 && N != 2)) return;
  // The icon is emptied and its slot zeroed before the checks, so a refused item leaves it empty.
  // From here on just the other icon's slot can be set, which is why the tests below look at
  // DesignSlot and EquipSlot without asking for N.
  ClearIcon(N);
  const uint16_t ownId = BagItemId(Slot);
  if (ownId == 0) return;
  // A design placed beside an equip is judged by its look; a first design, or an equip, by its own
  // id.
  const TSewRecord L = RecordOf(EquipSlot != 0 ? LookOf(Slot) : ownId);
  if (!L.Known) return;
  const TSewRecord own = RecordOf(ownId);
  const uint16_t F = DesignSlot != 0 ? LookOf(DesignSlot) : 0;
  const TSewRecord design = RecordOf(BagItemId(DesignSlot));
  const TSewRecord equip = RecordOf(BagItemId(EquipSlot));
  switch (ToolKind) {
    case 1:
    case 3:
      if (L.Pos < 1 || L.Pos > 6 || RefusedByCommonTools(ownId)) return CantUse(kTools[1]);
      break;
    case 2:
      if (L.Pos != kWeaponPos) return CantUse(kTools[2]);
      // The mold wants the same kind on both sides, where the weapon rule below accepts kinds that
      // IsSlotCompatible pairs.
      if ((DesignSlot != 0 && design.Kind != L.Kind) || (EquipSlot != 0 && equip.Kind != L.Kind))
        return Say(kDifferentType, 3'000);
      break;
    default:
      return;
  }
  // Weapons are compared by kind, everything else by equip position alone. Firearms are refused
  // whatever the tool.
  if (L.Pos == kWeaponPos) {
    if (L.Kind == kFirearmKind) return CantUse(kTools[1]);
    if (DesignSlot != 0 && !Free(F) && !IsSlotCompatible(RecordOf(F).Kind, L.Kind))
      return Say(kDifferentType, 3'000);
    if (EquipSlot != 0 && !Free(L.Id) && !IsSlotCompatible(L.Kind, equip.Kind))
      return Say(kDifferentType, 3'000);
  } else if ((DesignSlot != 0 && design.Pos != L.Pos) || (EquipSlot != 0 && equip.Pos != L.Pos)) {
    return Say(kDifferentType, 3'000);
  }
  // Both the look and the item itself must have rank 2 or more and an empty Word413, so a good
  // look does not carry a rank 1 item through.
  if (L.Rank < 2 || own.Rank < 2 || L.Word413 != 0 || own.Word413 != 0) return CantUse(kTools[1]);
  // A slot already in this window carries its own mark, so the busy test is skipped when an item
  // moves from one icon to the other.
  if (Slot != DesignSlot && Slot != EquipSlot &&
      (!ThingManage || ThingManage->SlotBusyState(Slot, true, 0) != 0))
    return;
  if (!ThingManage || !ThingManage->CanUseSlot(Slot)) return Say("Locked, can't use item", 3'000);
  if (N == 1) {
    DesignSlot = Slot;
    // One item can't be both design and equip: placing it in one icon empties the other.
    if (EquipSlot == Slot) {
      ClearIcon(2);
      EquipSlot = 0;
    }
  } else {
    EquipSlot = Slot;
    if (DesignSlot == Slot) {
      ClearIcon(1);
      DesignSlot = 0;
    }
  }
  if (Ask) {
    // DesignSlot can't hold the slot over the question, because CheckTool forgets it at the next
    // Paint while the icon is empty.
    AskSlot = Slot;
    if (MsgBox4)
      MsgBox4->AskTimed(
          "Model equip stats will disappear.\nSure to use as design?", 10'000,
          [this] { PlaceAskedDesign(); }, [this] { NoAction(); }, [this] { NoAction(); }, false,
          false);
    return;
  }
  if (const TThing* t = BagThing(Slot)) ShowSlotOnIcon(*Icon(N), *t, Slot);
  Icon(N)->ClassTag = kSpaceTag;
  // The mark is set after the other icon was cleared, as that releases the mark of the same slot
  // when an item changes icons.
  SetBusyKind(Slot, kBusyKind);
  PlaySoundByName(kCloseSound);
  if (DesignSlot == 0 || EquipSlot == 0 || DesignIcon->ItemId == 0 || EquipIcon->ItemId == 0)
    return;
  // Both items stay placed without a preview, and OkClick repeats the refusal.
  if (!TypesMatch()) return Say("Equipment types not match", 3'000);
  const TThing* e = BagThing(EquipSlot);
  if (!e) return;
  ShowSlotOnIcon(*PreviewIcon, *e, EquipSlot);
  PreviewIcon->ClassTag = kSpaceTag;
  const uint16_t designId = uint16_t(DesignIcon->ItemId);
  PreviewIcon->PictureIndex = ItemTable ? ItemTable->GetPictureIndex(designId) : -1;
  // A design that wears another look passes that look on: item 11000 with look 12000 previews
  // 12000, without one 11000. A gift box gives its own id.
  PreviewIcon->LookItemId =
      DesignIcon->LookItemId != 0 && designId != kGiftBox ? DesignIcon->LookItemId : designId;
}

void TKz_SewingKitForm::PlaceAskedDesign() {
  PlaceItem(AskSlot, 1, false);
}

// The test is not symmetric, as the equip's type picks the rule. Equip type 0 takes a design of
// any type; equip type 6 takes types 0 and 6 but not 7; equip type 3 takes none. An empty slot or
// an unknown item never matches.
bool TKz_SewingKitForm::TypesMatch() const {
  if (DesignSlot == 0 || EquipSlot == 0) return false;
  const sewing::TSewRecord equip = sewing::RecordOf(item_tool::BagItemId(EquipSlot));
  const sewing::TSewRecord design = sewing::RecordOf(item_tool::BagItemId(DesignSlot));
  if (!equip.Known || !design.Known) return false;
  const uint8_t D = design.Type;
  switch (equip.Type) {
    case 0:
    case 10:
    case 12:
    case 14:
    case 15:
    case 16:
    case 17:
      return true;
    case 1:
    case 2:
    case 6:
    case 7:
      return D == 0 || D == equip.Type;
    default:
      return false;
  }
}

void TKz_SewingKitForm::OkClick() {
  if (DesignSlot == 0 || EquipSlot == 0 || RequestPending != 0) return;
  if (ToolKind < 1 || ToolKind > 3) return;
  if (!TypesMatch()) return item_tool::Say("Equipment types not match", 3'000);
  const std::string name = ItemTable ? ItemTable->GetName(kTools[ToolKind]) : std::string();
  if (MsgBox4)
    MsgBox4->AskTimed(
        "Change of equip model makes it #rnon-tradeable/#r.\nSure to use?" + name + "?", 10'000,
        [this] { SendSewing(); }, [this] { NoAction(); }, [this] { NoAction(); }, false, false);
}

void TKz_SewingKitForm::SendSewing() {
  // The question may be answered long after the click, so the flag is tested again.
  if (RequestPending != 0) return;
  // One raw byte per slot in the order tool, equip, design: slots 5, 12 and 30 become 05 0C 1E.
  // The text is filled before Send is called.
  RequestText = std::string{char(ToolSlot), char(EquipSlot), char(DesignSlot)};
  RequestPending = 1;
  if (FConnect) FConnect->Send(23, 105, 1);
}

void TKz_SewingKitForm::ClearIcon(int32_t N) {
  if (RequestPending != 0) return;
  TServiceIcon* icon = Icon(N);
  if (!icon) return;
  // Read before Clear empties the icon, so the sound plays just when something was taken out.
  const bool held = icon->ItemId != 0;
  icon->Clear();
  if (N == 1) {
    item_tool::ReleaseSlotMark(DesignSlot, kBusyKind);
    DesignSlot = 0;
  } else if (N == 2) {
    item_tool::ReleaseSlotMark(EquipSlot, kBusyKind);
    EquipSlot = 0;
  }
  // The preview depends on both items, so it goes whichever icon is cleared.
  if (PreviewIcon->ItemId != 0) PreviewIcon->Clear();
  if (held) PlaySoundByName(item_tool::kCloseSound);
}

void TKz_SewingKitForm::ClearAll() {
  // The pending flag goes first: the icons' clearing waits on it.
  RequestPending = 0;
  for (const int32_t n : {1, 2, 3})
    ClearIcon(n);
  // The tool's mark goes while ToolSlot still names its slot.
  item_tool::ReleaseSlotMark(ToolSlot, kBusyKind);
  ToolSlot = 0;
  ToolKind = 0;
  RequestText.clear();
}

// Does not test Visible, so a reply still takes effect after the player has closed the window.
void TKz_SewingKitForm::RevSewing(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t result = r.u8();
  if (result == 1) {
    // A success carries three more bytes: the equip's slot and the two bytes of its new look.
    r.need(3);
    const uint8_t slot = r.u8();
    const uint16_t look = r.u16();
    TThing* t = item_tool::BagThing(slot);
    if (!t) {
      platform::DeveloperLogLine("23/105: bag slot " + std::to_string(slot) + " outside 1..50");
      return;
    }
    t->LookItemId = look;
    // The bag icon holds its own copy of the look, so it is updated along with the thing.
    if (TWk_EquipImage* icon = BagMarkIcon(slot)) icon->LookItemId = look;
    // The flag must fall before Hide, which otherwise would keep the slots and their marks.
    RequestPending = 0;
    Hide();
    PlaySoundByName(item_tool::kDoneSound);
    item_tool::Say("Shape successful", 2'000);
  } else if (result == 2) {
    // A failure clears the window the same way but leaves the item's look as it was.
    RequestPending = 0;
    Hide();
    item_tool::Say("Failed to shape", 2'000);
  }
}
