/*
 * Shows up to three partners offered by another player and turns the ones the buyer clicks into
 * one purchase request. RevStallContents clears the old panels, decodes one record per panel into
 * its slot, cells and popup, and shows the window. From then on the slots are the shared state:
 * LeftButtonDown flips Selected in them, Paint draws them and sums TotalPrice, and Buy reads both.
 * Because the sum is made in Paint, Buy checks the gold against what was last drawn. Panels count
 * from 1, and index 0 of the panel arrays is unused.
 */
#include "features/trade/buy_pet_stall_form.h"

#include <string>

#include "data/attribute_codes.h"
#include "data/item_records.h"
#include "data/npc_table.h"
#include "features/social/partner_manage.h"
#include "features/trade/money_menu.h"
#include "features/trade/partner_info_popup.h"
#include "features/trade/partner_panel.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/bytes.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"
#include "text/chinese.h"

TZi_BuyPetSallForm* BuyPetSallForm = nullptr;

namespace {

constexpr uint8_t kBuyPetMajor = 23;
constexpr uint8_t kBuyPetMinor = 63;
constexpr int32_t kBuyPetNameBytes = 16;
// Horizontal distance between neighbouring panels. The click, hover and selection boxes and the
// drawn figure all step by it, so they must change together.
constexpr int32_t kBuyPetPanelShift = 182;
constexpr int32_t kBuyPetMostPartners = 10;
// The part of a record that is decoded: 20 bytes of fields, 18 item entries of 19 bytes and 132
// info bytes, 20 + 342 + 132 = 494. The rest of the record is skipped.
constexpr size_t kBuyPetReadBytes = 494;
constexpr size_t kBuyPetItemBytes = 19;
constexpr uint32_t kBuyPetSelectColour = 0x00FF00;  // RGB(0, 255, 0)
constexpr uint32_t kBuyPetHoverColour = 0x016CFF;   // RGB(255, 108, 1)

// Left places the window on the screen; the later numbers are x positions inside it, for the three
// buttons and the total.
struct TBuyPetLayout {
  const char* Picture;
  int32_t Left, Width, Buy, Close, SmallClose, TotalX;
};
// Indexed directly by the number of partners, so entry 0 is only a filler. Each Left keeps the
// window centred near x = 400, for example 206 + 388 / 2 = 400 for two partners.
constexpr TBuyPetLayout kBuyPetLayouts[4] = {
    {"", 0, 0, 0, 0, 0, 0},
    {"Form_BuyPet1Stall_1", 294, 211, 39, 111, 189, 126},
    {"Form_BuyPet2Stall_1", 206, 388, 123, 204, 366, 214},
    {"Form_BuyPet3Stall_1", 112, 575, 218, 299, 553, 314},
};
constexpr int32_t kBuyPetTop = 99;
constexpr int32_t kBuyPetHeight = 403;

constexpr TPartnerPanelSpots kBuyPetSpots{{107, 194}, {63, 57},  {39, 305}, {115, 290},
                                          {61, 287},  {155, 58}, {125, 58}, {133, 305}};
// Equipment columns of panels 1..3.
constexpr int32_t kBuyPetLeftColumn[4] = {0, 25, 208, 391};
constexpr int32_t kBuyPetRightColumn[4] = {0, 156, 339, 522};
// Side and height of worn cells 1..6; index 0 is unused. Cells 1, 3 and 5 run down the left column
// at 98, 150 and 202, and cells 6, 4 and 2 run down the right one.
constexpr bool kBuyPetWornRight[7] = {false, false, true, false, true, false, true};
constexpr int32_t kBuyPetWornRow[7] = {0, 98, 202, 150, 150, 202, 98};

void BuyPetSay(const char* text, int32_t ms = 2000) {
  ShowTimedMessage(text, ms);
}

TFq_FixedButton* BuyPetButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                              int32_t w, int32_t h) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->Focusable = true;
  return b;
}

// Creates a hidden 33 by 33 cell that cannot be dragged. The kind and sub-kind identify the cell's
// place: 2 for worn items, 31 and 32 for the two halves of the carried ones.
TWk_EquipImage* BuyPetCell(TFq_GrBasic* parent, int32_t x, int32_t y, uint8_t kind,
                           uint8_t subKind) {
  auto* cell = new TWk_EquipImage(parent);
  cell->SetPicture("", x, y, 33, 33, true, 0, 0, 33, 33);
  cell->Draggable = 0;
  cell->SetSourceKind(kind, subKind);
  cell->Visible = false;
  return cell;
}

// Reads two bytes, low byte first: 0x34 0x12 gives 0x1234. There is no bounds check, so the caller
// must make sure that at + 1 lies inside r.
uint16_t BuyPetWord(std::string_view r, size_t at) {
  return uint16_t(uint8_t(r[at]) | uint8_t(r[at + 1]) << 8);
}

}  // namespace

// Builds all three panels once, in the three-partner look. Later replies only move the buttons and
// refill the panels, so every slot, popup and cell exists from here on and the other methods use
// the slots and cells without null checks.
TZi_BuyPetSallForm::TZi_BuyPetSallForm() {
  ClassTag = "TZi_BuyPetSallForm";
  SetPicture("Form_BuyPet3Stall_1", 115, kBuyPetTop, 577, kBuyPetHeight, true, 0, 0, 577,
             kBuyPetHeight);
  Visible = false;
  BuyButton = BuyPetButton(this, "Btn_ok_2", kBuyPetLayouts[3].Buy, 374, 67, 25);
  BuyButton->OnLeftUp = [this] { Buy(); };
  CloseButton = BuyPetButton(this, "Btn_CLose_2", kBuyPetLayouts[3].Close, 374, 67, 25);
  CloseButton->OnLeftUp = [this] { CloseStall(); };
  SmallCloseButton = BuyPetButton(this, "btn_close_s_1", kBuyPetLayouts[3].SmallClose, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { CloseStall(); };
  for (int32_t k = 1; k <= kPanels; ++k) {
    TFq_Editor* name = NewTextField(this, 184 * k - 109, 71, 225, 17, 0xFFFF00);
    name->ReadOnly = true;
    name->Focusable = false;
    Names[size_t(k)] = name;
    TFq_Editor* price = NewTextField(this, 187 * k - 135, 328, 76, 14, 0xFFFF);
    price->ReadOnly = true;
    price->Focusable = false;
    price->SetAlignment(2);
    price->SetInputFilter(1);
    price->SetMaxLength(8);
    price->SetText("0");
    Prices[size_t(k)] = price;
    auto* element = new TGy_ElementIconPanel(this);
    element->SetPosition(182 * k - 154, 58);
    element->SetSize(25, 25);
    element->Visible = false;
    Elements[size_t(k)] = element;
    TFq_FixedButton* mark =
        NewPictureButton(this, "Icon_RidePetEXPChang", 183 * k - 11, 305, 18, 17);
    mark->SetHint("Convert EXP, only 1 use");
    mark->ShowHint = true;
    mark->Visible = false;
    ExpMarks[size_t(k)] = mark;
    TPartnerCells& cells = Cells[size_t(k)];
    for (int32_t i = 1; i <= 6; ++i) {
      const int32_t x = kBuyPetWornRight[i] ? kBuyPetRightColumn[k] : kBuyPetLeftColumn[k];
      cells.Worn[size_t(i)] = BuyPetCell(this, x, kBuyPetWornRow[i], 2, uint8_t(i));
    }
    for (int32_t e = 1; e <= 12; ++e) {
      // Only cells 7..11 are spread out, over five columns 33 pixels apart; the others share the
      // first column. In panel 2, cell 9 has column 2 and stands at 208 + 66 = 274.
      const int32_t column = e >= 7 && e <= 11 ? e - 7 : 0;
      cells.Carried[size_t(e)] =
          BuyPetCell(this, kBuyPetLeftColumn[k] + 33 * column, 251, e <= 6 ? 31 : 32, uint8_t(e));
    }
    Slots[size_t(k)] = std::make_unique<TstallPet>();
    Popups[size_t(k)] = std::make_unique<TWk_PopFNpcInfoForm>();
  }
}

TZi_BuyPetSallForm::~TZi_BuyPetSallForm() {
  // Clears the global only while it still points here, so destroying an older window cannot wipe
  // the pointer to a newer one.
  if (BuyPetSallForm == this) BuyPetSallForm = nullptr;
}

// Gives x ranges 21..191, 203..373 and 385..555. They don't overlap, so one click can hit at most
// one panel.
TRect TZi_BuyPetSallForm::PanelClickRect(int32_t Panel) {
  const int32_t left = 21 + kBuyPetPanelShift * (Panel - 1);
  return TRect{left, 64, left + 170, 64 + 280};
}

void TZi_BuyPetSallForm::ApplyLayout(int32_t Partners) {
  if (Partners < 1 || Partners > kPanels) return;
  const TBuyPetLayout& l = kBuyPetLayouts[Partners];
  SetPicture(l.Picture, l.Left, kBuyPetTop, l.Width, kBuyPetHeight, true, 0, 0, l.Width,
             kBuyPetHeight);
  BuyButton->SetPosition(l.Buy, 374);
  CloseButton->SetPosition(l.Close, 374);
  SmallCloseButton->SetPosition(l.SmallClose, 23);
}

// Replaces each figure with a new object, so nothing of the previous stall, its selection
// included, carries over. It leaves SellerId, PartnerCount and TotalPrice alone.
void TZi_BuyPetSallForm::ClearSlots() {
  for (int32_t k = 1; k <= kPanels; ++k) {
    Slots[size_t(k)] = std::make_unique<TstallPet>();
    // The popup holds a plain pointer to the figure just destroyed above, so it must be dropped
    // before the popup is painted again.
    if (Popups[size_t(k)]) Popups[size_t(k)]->Figure = nullptr;
    TPartnerCells& cells = Cells[size_t(k)];
    for (size_t i = 1; i < cells.Worn.size(); ++i)
      EmptyPartnerCell(*cells.Worn[i]);
    for (size_t e = 1; e < cells.Carried.size(); ++e)
      EmptyPartnerCell(*cells.Carried[e]);
    Elements[size_t(k)]->Visible = false;
  }
}

void TZi_BuyPetSallForm::CloseStall() {
  for (int32_t k = 1; k <= kPanels; ++k)
    Slots[size_t(k)]->MouseOver = 0;
  ClearSlots();
  Hide();
}

// Decodes the reply into the panels. The window is shown last, when slots, cells and popups agree
// with each other.
void TZi_BuyPetSallForm::RevStallContents(std::string_view Payload) {
  ClearSlots();
  net::Reader r(Payload);
  r.need(4);
  SellerId = r.u32();
  const size_t length = Payload.size();
  // Dividing by 1148 - 5 = 1143 lets a record that ends up to five bytes early count: 1143 bytes
  // after the header still give 1. Lengths under 5 give 0 and avoid an unsigned underflow.
  const size_t records = length >= 5 ? (length - 5) / (kRecordBytes - kRecordShortfall) : 0;
  PartnerCount = int32_t(records);
  ApplyLayout(PartnerCount);
  // The first record follows the minor and the seller id.
  for (size_t i = 0; i < records && i < size_t(kPanels); ++i) {
    const size_t start = 5 + kRecordBytes * i;
    if (start >= length) break;
    // Cut to the decoded part and padded with zeros, so a short last record reads as zeros and the
    // fixed offsets below stay inside the string.
    std::string record(Payload.substr(start, kBuyPetReadBytes));
    record.resize(kBuyPetReadBytes, '\0');
    const int32_t k = int32_t(i) + 1;
    TstallPet& fig = *Slots[size_t(k)];
    const uint16_t npc = BuyPetWord(record, 1);
    fig.SetupFromNpcRecord(npc);
    fig.SourceSlot = uint8_t(record[0]);
    net::Reader f(record, 4);  // positions count from 1: the price is the fourth byte
    fig.Price = f.u32();
    // These stores come after the set-up from the table record, so the values sent for this very
    // partner are the ones that remain.
    fig.StoreAttribute(attr::kLevel, f.u8());
    fig.StoreAttribute(attr::kHp, f.u16());
    fig.StoreAttribute(attr::kMaxHp, f.u16());
    fig.StoreAttribute(attr::kMaxSp, f.u16());
    fig.Lives = f.u8();
    fig.Caged = f.u8() == 1 ? 1 : 0;
    fig.Potential = f.u8();
    fig.FlagByte = f.u8();
    fig.LookNpcId = f.u16();
    if (fig.LookNpcId != 0) TFNpcManage::ApplyLookNpc(fig, fig.LookNpcId);
    for (size_t e = 1; e <= 6; ++e) {
      const TEquip item = ReadPartnerItemEntry(f);
      // An empty equipment entry's other bytes mean nothing.
      fig.EquipLooks[e] = item.ItemId != 0 ? item : TEquip();
    }
    for (size_t e = 1; e <= 12; ++e)
      fig.CostumeLooks[e] = ReadPartnerItemEntry(f);
    ShowSlotItems(k);
    auto& info = PopupRecords[size_t(k)];
    // The info block follows the 20 field bytes and the 18 item entries: 20 + 18 * 19 = 362. Its
    // 132 bytes end exactly at 494.
    std::copy_n(record.begin() + 20 + 18 * kBuyPetItemBytes, kInfoBytes, info.begin());
    fig.Name = NpcTable ? NpcTable->GetName(npc) : std::string();
    if (fig.Name.size() > size_t(kBuyPetNameBytes)) fig.Name.resize(kBuyPetNameBytes);
    Popups[size_t(k)]->Figure = &fig;
    // The look id overwrites two bytes of the copied info, low byte first. This has to happen
    // before SetInfo hands the block to the popup.
    info[125] = uint8_t(fig.LookNpcId & 0xFF);
    info[126] = uint8_t(fig.LookNpcId >> 8);
    Popups[size_t(k)]->SetInfo(info);
    Elements[size_t(k)]->SetElement(uint8_t(fig.GetAttribute(attr::kType)), -1, -1, -1, -1, "", 0,
                                    false);
    Elements[size_t(k)]->Visible = true;
  }
  Show();
}

void TZi_BuyPetSallForm::ShowSlotItems(int32_t k) {
  const TstallPet& fig = *Slots[size_t(k)];
  TPartnerCells& cells = Cells[size_t(k)];
  for (size_t i = 1; i < cells.Worn.size(); ++i)
    FillPartnerCell(*cells.Worn[i], fig.EquipLooks[i], true);
  // Only cells 7..11 are filled with true as the last argument, the same five that the constructor
  // gave columns of their own.
  for (size_t e = 1; e < cells.Carried.size(); ++e)
    FillPartnerCell(*cells.Carried[e], fig.CostumeLooks[e], e >= 7 && e <= 11);
}

// Toggles the selection of the panel under the mouse. Empty panels are passed over, and a partner
// with no lives left is refused with a message, so it can never become selected here.
void TZi_BuyPetSallForm::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_FixedForm::LeftButtonDown(Shift, X, Y);
  const TPoint o = AbsolutePos();
  for (int32_t k = 1; k <= kPanels; ++k) {
    const TRect r = PanelClickRect(k);
    // The mouse position is absolute and the click rectangle is relative to the window, so the
    // window's origin is taken off first.
    const int32_t x = X - o.X;
    const int32_t y = Y - o.Y;
    if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) continue;
    TstallPet& fig = *Slots[size_t(k)];
    if (fig.NpcId() == 0) continue;
    if (fig.Lives == 0) return BuyPetSay("Life is not 0!");
    fig.Selected = !fig.Selected;
  }
}

// Checks everything before building the request; each refusal returns with BuyRecords empty and
// the window still open, so the buyer can change the selection.
void TZi_BuyPetSallForm::Buy() {
  SelectedCount = 0;
  BuyRecords.clear();
  const TPlayer* me = LocalPlayer;
  if (!me) return;
  if (me->Gold < TotalPrice) return BuyPetSay("Not enough gold");
  if (links::Ask(MoneyMenuLinks().MiniGameRunning, false))
    return BuyPetSay("Disabled for now", 1200);
  for (int32_t k = 1; k <= kPanels; ++k) {
    const TstallPet& fig = *Slots[size_t(k)];
    if (!fig.Selected || fig.NpcId() == 0) continue;
    // Every owned partner counts, wherever it sits in the pet table.
    for (int32_t s = 1; s <= kMaxPetSlot; ++s) {
      const TFollowNpc* own = me->Pets[size_t(s)].get();
      if (own && own->LookReady != 0 && uint16_t(own->CharId) == fig.NpcId())
        return BuyPetSay("Can't buy same partner");
    }
    ++SelectedCount;
  }
  // Compares the free places with the selection: with 8 partners owned and 3 selected, 2 < 3
  // refuses. With 10 owned and none selected, 0 < 0 is false and the next check answers instead.
  if (kBuyPetMostPartners - me->PetCount < SelectedCount)
    return BuyPetSay("No space to get partner");
  if (SelectedCount == 0) return BuyPetSay("Select partner to buy");
  // The body is major, minor, four bytes of seller id with the low byte first, then one source
  // slot per selected partner. Two partners make 8 bytes.
  BuyRecords.push_back(char(kBuyPetMajor));
  BuyRecords.push_back(char(kBuyPetMinor));
  for (int32_t b = 0; b < 4; ++b)
    BuyRecords.push_back(char(uint8_t(SellerId >> (8 * b))));
  for (int32_t k = 1; k <= kPanels; ++k) {
    const TstallPet& fig = *Slots[size_t(k)];
    if (!fig.Selected || fig.NpcId() == 0) continue;
    BuyRecords.push_back(char(uint8_t(fig.SourceSlot)));
    Elements[size_t(k)]->Visible = false;
  }
  // Send is given no body, so BuyRecords must be complete before this call.
  if (FConnect) FConnect->Send(kBuyPetMajor, kBuyPetMinor, 0);
  Hide();
}

void TZi_BuyPetSallForm::Paint() {
  TFq_FixedForm::Paint();
  const TPoint o = AbsolutePos();
  // Summed afresh on every paint, so the total follows a toggled selection without any bookkeeping
  // in the click handler.
  TotalPrice = 0;
  for (int32_t k = 1; k <= kPanels; ++k) {
    TstallPet& fig = *Slots[size_t(k)];
    // An unfilled slot has its texts, element icon and mark blanked here on each paint, which also
    // cleans up after a reply with fewer partners.
    if (fig.NpcId() == 0) {
      Prices[size_t(k)]->SetText("");
      Names[size_t(k)]->SetText("");
      Elements[size_t(k)]->Visible = false;
      ExpMarks[size_t(k)]->Visible = false;
      continue;
    }
    if (fig.Selected) TotalPrice = platform::AddAmount(TotalPrice, fig.Price);
    const TPoint shifted{o.X + kBuyPetPanelShift * (k - 1), o.Y};
    fig.Action = 13;
    DrawPartnerPanel(fig, kBuyPetSpots, shifted, fig.Lives, fig.Caged != 0, fig.Potential,
                     fig.LookNpcId);
    Prices[size_t(k)]->SetText(std::to_string(fig.Price));
    Names[size_t(k)]->SetText(fig.Name);
    if (fig.Selected)
      CoverPartnerPanel(TRect{shifted.X + 18, o.Y + 48, shifted.X + 18 + 176, o.Y + 48 + 273},
                        kBuyPetSelectColour, 128);
    ExpMarks[size_t(k)]->Visible =
        NpcTable && NpcTable->IsFlag149(fig.NpcId()) && fig.FlagByte == 0;
  }
  // The hover: an occupied, unselected panel under the mouse.
  if (MouseInfo && Visible) {
    for (int32_t k = 1; k <= kPanels; ++k) {
      const TstallPet& fig = *Slots[size_t(k)];
      // Built from the window's absolute origin because MouseInfo is compared without conversion.
      // It has the same size and place as the selection cover, for example x 200..376 for panel 2.
      const TRect box{o.X + 18 + kBuyPetPanelShift * (k - 1), o.Y + 48,
                      o.X + 18 + kBuyPetPanelShift * (k - 1) + 176, o.Y + 48 + 273};
      if (fig.NpcId() == 0 || fig.Selected) continue;
      if (MouseInfo->x >= box.Left && MouseInfo->x < box.Right && MouseInfo->y >= box.Top &&
          MouseInfo->y < box.Bottom)
        CoverPartnerPanel(box, kBuyPetHoverColour, 80);
    }
  }
  if (PartnerCount >= 1 && PartnerCount <= kPanels)
    Tju_Chinese::DrawText(o.X + kBuyPetLayouts[PartnerCount].TotalX, o.Y + 351, 0, 0xFFFFFF, 0, 100,
                          12, std::to_string(TotalPrice));
}

void TZi_BuyPetSallForm::PaintTree(TFq_HInputDevice& Device) {
  TFq_FixedForm::PaintTree(Device);
  if (!Visible) return;
  // The popups are painted after the whole window tree, so they lie over the panels and buttons,
  // and they follow the mouse.
  for (int32_t k = 1; k <= kPanels; ++k)
    if (Slots[size_t(k)]->MouseOver != 0 && Popups[size_t(k)])
      Popups[size_t(k)]->PaintAt(Device.MouseX, Device.MouseY);
}

// The address of the global goes along with the factory, tying BuyPetSallForm to the registered
// class.
void RegisterWindowClasses_buyPetStall(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_BuyPetSallForm", registration::WindowClass<TZi_BuyPetSallForm>(
                                                "features/trade", {&BuyPetSallForm}));
}
