#include "hud/hotkey_bar.h"

#include <string>
#include <utility>

#include "data/item_table.h"
#include "data/skill_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/debug_log.h"
#include "platform/registration.h"
#include "player/player.h"

TFq_HotKeyForm* HotKeyForm = nullptr;

namespace {

constexpr const char* kHotKeyOwner = "hot-key bar";
constexpr size_t kRecordBytes = 5;
constexpr size_t kMaxRecords = 255;
constexpr uint8_t kItemSubKindRefused = 139;

bool ItemRefused(uint16_t id) {
  if (!ItemTable) return false;
  if (ItemTable->IsBattleOnly(id)) return false;
  return !ItemTable->IsStackable(id) || ItemTable->GetKind34089(id) != 0 ||
         ItemTable->GetSubKind(id) == kItemSubKindRefused || ItemTable->GetBoxContent(id) != 0 ||
         ItemTable->IsItem34169(id) || TFItem::IsItem34041(id);
}

}  // namespace

TFq_HotKeyForm::TFq_HotKeyForm() {
  for (uint8_t s = 1; s <= kSlots; ++s)
    Slots[s].Page = 1;
  SetLayout(1);
}

int32_t TFq_HotKeyForm::ItemPicture(uint16_t Id) {
  return ItemTable ? ItemTable->GetPictureIndex(Id) : -1;
}

int32_t TFq_HotKeyForm::SkillPicture(uint16_t Id) {
  if (!SkillTable || !PicDB) return -1;
  TFSkill::TSkillRecord record{};
  SkillTable->GetRecord(Id, record);
  const uint16_t number = uint16_t(record[100] | (record[101] << 8));
  return PicDB->IndexOfName("icon_sk" + std::to_string(number) + "s");
}

void TFq_HotKeyForm::ShowSlot(uint8_t Slot, uint8_t Kind, uint16_t Id, int32_t Picture,
                              uint8_t Wear) {
  if (Slot < 1 || Slot > kSlots) throw ERangeError();
  THotKeySlotView& v = Slots[Slot];
  v.Kind = Kind;
  v.Id = Id;
  v.Picture = Picture;
  v.Wear = Wear;
  v.Hint = Id == 0 ? std::string() : Kind == 1 ? ItemHint(Id) : Kind == 2 ? SkillHint(Id) : "";
}

std::string TFq_HotKeyForm::ItemHint(uint16_t Id) {
  if (!ItemTable) return {};
  TFItem::TItemRecord r{};
  ItemTable->GetRecord(Id, r);
  const auto word = [&](size_t at) { return uint16_t(r[at] | (r[at + 1] << 8)); };
  const auto value = [&](size_t at) {
    return int32_t(uint32_t(r[at]) | uint32_t(r[at + 1]) << 8 | uint32_t(r[at + 2]) << 16 |
                   uint32_t(r[at + 3]) << 24);
  };
  std::string hint = ItemTable->GetName(Id).substr(0, 14);
  for (const auto& [attrAt, valueAt] : {std::pair<size_t, size_t>{30, 36}, {32, 40}}) {
    const uint16_t attr = word(attrAt);
    const int64_t v = value(valueAt);
    if (attr == 250 || v == 0 || v == 100) continue;
    const char* label = nullptr;
    switch (attr) {
      case 25:
        label = "Hp";
        break;
      case 26:
        label = "Sp";
        break;
      case 100:
        label = "Bulletproof";
        break;
      case 207:
        label = "MaxHp";
        break;
      case 208:
        label = "MaxSp";
        break;
      case 210:
        label = "ATK";
        break;
      case 211:
        label = "DEF";
        break;
      case 214:
        label = "SPD";
        break;
      case 215:
        label = "MATK";
        break;
      case 216:
        label = "MDEF";
        break;
      case 217:
        label = "Shooting";
        break;
      default:
        break;
    }
    hint += label ? std::string(" ") + label + ": " : std::string(" ");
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
  if (percent != 0) return (name + " ").substr(0, 21) + std::to_string(percent) + "%MaxSP" + pow;
  return (name + " SP:").substr(0, 24) + std::to_string(cost) + (power != 0 ? pow : "");
}

void TFq_HotKeyForm::StoreSlot(uint16_t Id, uint8_t Slot, uint8_t Kind, uint8_t OnPage) {
  if (OnPage < 1 || OnPage > kPages || Slot < 1 || Slot > kSlots) throw ERangeError();
  Assignments[OnPage][Slot] = {Id, Kind};
}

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
  // Who knows the skill is the server's to judge; the client only refuses
  // the empty id.
  if (Id == 0) return false;
  StoreSlot(Id, Slot, 2, page);
  if (page == Page) ShowSlot(Slot, 2, Id, SkillPicture(Id), 0);
  if (Send) SendSlot(2, Id, Slot, page);
  return true;
}

void TFq_HotKeyForm::SendSlot(uint8_t Kind, uint16_t Id, uint8_t Slot, uint8_t OnPage) {
  RequestBuffer.clear();
  RequestBuffer.push_back(char(Kind));
  RequestBuffer.push_back(char(Id & 0xFF));
  RequestBuffer.push_back(char(Id >> 8));
  RequestBuffer.push_back(char(OnPage));
  RequestBuffer.push_back(char(Slot));
  if (FConnect) FConnect->Send(40, 1, 0);
  RequestBuffer.clear();
}

void TFq_HotKeyForm::RecvHotKeys(std::string_view Payload) {
  net::Reader r(Payload);
  const size_t count = r.remaining() / kRecordBytes;
  if (count > kMaxRecords) throw ERangeError();
  for (size_t i = 0; i < count; ++i) {
    const uint8_t kind = r.u8();
    const uint16_t id = r.u16();
    const uint8_t page = r.u8();
    const uint8_t slot = r.u8();
    if (page >= 128) throw ERangeError();
    if (page < 1 || page > kPages || slot < 1 || slot > kSlots) {
      platform::DeveloperLogLine("hot key record skipped: page " + std::to_string(page) +
                                 ", slot " + std::to_string(slot));
      continue;
    }
    if (kind == 1)
      PlaceItem(slot, id, false, int8_t(page));
    else if (kind == 2)
      PlaceSkill(slot, id, false, int8_t(page));
  }
}

void TFq_HotKeyForm::RefreshPage(uint8_t OnPage) {
  if (OnPage < 1 || OnPage > kPages) throw ERangeError();
  for (uint8_t s = 1; s <= kSlots; ++s) {
    Slots[s].Page = OnPage;
    const THotKeyEntry e = Assignments[OnPage][s];
    if (e.Id == 0) {
      ClearSlot(s, OnPage);
      continue;
    }
    const int32_t picture = e.Kind == 1 ? ItemPicture(e.Id) : e.Kind == 2 ? SkillPicture(e.Id) : -1;
    ShowSlot(s, e.Kind, e.Id, picture, 0);
  }
}

void TFq_HotKeyForm::NextPage() {
  Page = Page >= kPages ? 1 : uint8_t(Page + 1);
  RefreshPage(Page);
}

void TFq_HotKeyForm::PrevPage() {
  Page = Page <= 1 ? kPages : uint8_t(Page - 1);
  RefreshPage(Page);
}

void TFq_HotKeyForm::SetLayout(uint8_t NewLayout) {
  if (NewLayout != 1 && NewLayout != 2) return;
  for (uint8_t n = 1; n <= kSlots; ++n) {
    THotKeySlotView& v = Slots[n];
    v.Visible = true;
    v.X = NewLayout == 1 ? 5 : 27 * n - 2;
    v.Y = NewLayout == 1 ? 27 * n - 1 : 15;
  }
  Width = NewLayout == 1 ? 47 : 274;
  Height = NewLayout == 1 ? 261 : 56;
  PreviousLayout = Layout;
  Layout = NewLayout;
}

void TFq_HotKeyForm::ToggleMini() {
  if (Layout == 3) {
    SetLayout(PreviousLayout);
    return;
  }
  for (uint8_t n = 1; n <= kSlots; ++n)
    Slots[n].Visible = false;
  Width = 31;
  Height = 33;
  PreviousLayout = Layout;
  Layout = 3;
}

void TFq_HotKeyForm::Paint() {
  if (!PicDB) return;
  const TPoint at = AbsolutePos();
  static constexpr const char* kBars[] = {"", "Form_HotKey_V", "Form_HotKey_H", "Form_HotKey_Mini"};
  const int32_t bar = PicDB->IndexOfName(kBars[Layout <= 3 ? Layout : 1]);
  if (bar >= 0) PicDB->Draw(bar, at.X, at.Y, true, 0);
  if (Layout == 3) return;
  const TPoint pagePos = Layout == 1 ? TPoint{18, 245} : TPoint{246, 15};
  const int32_t page = PicDB->IndexOfName("HotKeyPage_" + std::to_string(Page));
  if (page >= 0) PicDB->Draw(page, at.X + pagePos.X, at.Y + pagePos.Y, true, 0);
  int32_t forbid = -1;
  for (uint8_t n = 1; n <= kSlots; ++n) {
    const THotKeySlotView& v = Slots[n];
    if (!v.Visible || v.Picture < 0) continue;
    const int32_t x = at.X + v.X, y = at.Y + v.Y;
    // A larger item picture shows its middle in the 24 x 24 slot.
    if (v.Kind == 1)
      PicDB->DrawRect(v.Picture, x, y, Rect(4, 3, 28, 27), true, 0);
    else if (v.Kind == 2)
      PicDB->DrawRect(v.Picture, x, y, Rect(0, 0, 24, 24), true, 0);
    if (v.Forbidden) {
      if (forbid < 0) forbid = PicDB->IndexOfName("Icon_Forbid_2");
      if (forbid >= 0) PicDB->Draw(forbid, x + 4, y + 4, true, 0);
    }
  }
}

void TFq_HotKeyForm::SwapSlots(uint8_t Source, uint8_t Target) {
  if (Source < 1 || Source > kSlots || Target < 1 || Target > kSlots || Source == Target) return;
  const THotKeySlotView from = Slots[Source], to = Slots[Target];
  ShowSlot(Target, from.Kind, from.Id, from.Picture, from.Wear);
  StoreSlot(from.Id, Target, from.Kind, Page);
  ShowSlot(Source, to.Kind, to.Id, to.Picture, from.Wear);
  StoreSlot(to.Id, Source, to.Kind, Page);
  SendSlot(to.Kind, to.Id, Source, Page);
  SendSlot(from.Kind, from.Id, Target, Page);
}

void TFq_HotKeyForm::AskRemove(uint8_t Slot) {
  if (Slot < 1 || Slot > kSlots) return;
  if (LocalPlayer && LocalPlayer->MapNo == 10701) {
    ShowTimedMessage("Temporarily unavailable here", 1200);
    return;
  }
  const THotKeySlotView& v = Slots[Slot];
  if (v.Id == 0) return;
  std::string name;
  if (v.Kind == 1 && ItemTable) name = ItemTable->GetName(v.Id);
  if (v.Kind == 2 && SkillTable) name = SkillTable->GetName(v.Id);
  RemovalSlot = Slot;
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Remove \"" + name + "\" link from hotbar?", false, [this] { ConfirmRemove(); },
        [this] { CancelRemove(); }, false);
}

void TFq_HotKeyForm::ConfirmRemove() {
  if (RemovalSlot < 1 || RemovalSlot > kSlots) return;
  ClearSlot(RemovalSlot, Page);
  SendSlot(0, 0, RemovalSlot, Page);
  RemovalSlot = 0;
}

void TFq_HotKeyForm::CancelRemove() {
  if (RemovalSlot < 1 || RemovalSlot > kSlots) return;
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
        if (!HotKeyForm || HotKeyForm->RequestBuffer.size() != kRecordBytes) return;
        net::Body body(40, 1);
        for (const char c : HotKeyForm->RequestBuffer)
          body.u8(uint8_t(c));
        out.add(body);
      },
      kHotKeyOwner);
}
