#include "hud/hotkey_bar.h"

#include <string>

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
