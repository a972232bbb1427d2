/*
 * Runs the window in which two players trade partners and gold. OpenForPlayer picks the other
 * player and resets the window, the arrows choose an own partner, ConfirmOffer checks and locks
 * the own offer, and AcceptTrade or CancelTrade sends the decision. The other side's offer arrives
 * through RevPartnerOffer, which fills that side's figure, cells and information popup.
 * PartnerSlot is the source of truth for the chosen partner, with 0 for none, while Own and
 * OwnFigure are copies made when it was chosen.
 */
#include "features/trade/partner_trade_menu.h"

#include <algorithm>
#include <string>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "features/social/partner_manage.h"
#include "features/trade/partner_info_popup.h"
#include "features/trade/partner_panel.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "player/player.h"

// The one shared pointer to the window; it is null while there is none, so users must test it.
TWk_TradeFNpcMenu* TradeFNpcMenu = nullptr;

namespace {

constexpr uint8_t kPartnerTradeMajor = 25;
// The size of one item entry as ReadPartnerItemEntry consumes it; the two must change together.
constexpr int32_t kWornRecordBytes = 19;

struct TPetTradeIconSpot {
  int32_t X, Y;
};
// Worn positions 1..6 of the own side; the other side lies 215 px left.
constexpr TPetTradeIconSpot kPetTradeOwnWornSpots[7] = {
    {0, 0}, {251, 127}, {392, 231}, {251, 179}, {392, 179}, {251, 231}, {392, 127}};
constexpr int32_t kPetTradeSideShift = 215;
constexpr int32_t kPetTradeCarriedY = 300;
constexpr int32_t kPetTradeOwnCarriedX = 250;
constexpr int32_t kPetTradeOtherCarriedX = 35;
// Slots 7 to 11 take columns 0 to 4, so the own side's icons start at x 250, 286, 322, 358 and
// 394.
constexpr int32_t kPetTradeCarriedPitch = 36;

TFq_FixedButton* PartnerTradeButton(TFq_GrBasic* parent, const std::string& picture, int32_t x,
                                    int32_t y, int32_t w, int32_t h, bool shown,
                                    const std::string& hint = {}) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->Focusable = true;
  if (!hint.empty()) {
    b->SetHint(hint);
    b->ShowHint = true;
  }
  b->Visible = shown;
  return b;
}

TWk_EquipImage* PartnerTradeIcon(TFq_GrBasic* parent, int32_t x, int32_t y) {
  auto* icon = new TWk_EquipImage(parent);
  icon->SetPicture("", x, y, 32, 32, true, 0, 0, 32, 32);
  icon->Draggable = 0;
  icon->Visible = false;
  return icon;
}

// The call passes the two codes and a 0, not the offer or the decision, so callers store Decision
// and PartnerSlot before calling. Without a connection nothing is sent.
void SendPartnerTrade(uint8_t minor) {
  if (FConnect) FConnect->Send(kPartnerTradeMajor, minor, 0);
}

bool PetTradeStallOpen(const TBasePlayer& p) {
  return p.ItemStallOpen != 0 || p.PetStallOpen != 0 || p.SecondStallOpen != 0;
}

uint16_t PetTradeNpcOf(const THuman& h) {
  // A partner's CharId carries its NPC number, and the NPC table is keyed by 16 bits.
  return uint16_t(h.CharId);
}

// Slots count from 1, so 0 gives null like an empty slot. A partner whose look is not ready is
// also treated as absent.
TFollowNpc* OwnPartnerIn(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > kMaxPetSlot) return nullptr;
  TFollowNpc* p = LocalPlayer->Pets[slot].get();
  return p && p->LookReady != 0 ? p : nullptr;
}

bool PetTradeMiniGameRuns() {
  // An unset link counts as no game running.
  const auto& f = ItemWindowLinks().MiniGameRunning;
  return f && f();
}

}  // namespace

TWk_TradeFNpcMenu::TWk_TradeFNpcMenu() {
  ClassTag = "TWk_TradeFNpcMenu";
  SetPicture("Form_TradePet_1", 171, 80, kWidth, kHeight, false, 0, 0, 0, 0);
  SetBorders(64, 38, 14, 44);

  OtherName = NewTextField(this, 93, 50, 160, 20, 0xFFFFFF);
  OwnName = NewTextField(this, 310, 50, 160, 20, 0xFFFFFF);
  OtherGold = NewTextField(this, 128, 387, 83, 13, 0xFFFF);
  OwnGold = NewTextField(this, 344, 387, 83, 13, 0xFFFFFF);
  // Only the own gold is typed in: the other three are filled by the
  // window and the server.
  for (TFq_Editor* e : {OtherName, OwnName, OtherGold}) {
    e->Focusable = false;
    e->ReadOnly = true;
  }
  for (TFq_Editor* e : {OtherGold, OwnGold})
    e->SetAlignment(2);
  OwnGold->SetInputFilter(1);
  // Nine digits keep the amount at 999,999,999 or less, which fits 32 bits.
  OwnGold->SetMaxLength(9);
  OwnGold->Focusable = true;
  OwnGold->SetText("0");

  CloseButton = PartnerTradeButton(this, "Btn_Close_s_1", 436, 22, 17, 17, true);
  // Closing by the corner button is a full cancel, the same as the cancel button, so the other
  // side is told in both cases.
  CloseButton->OnLeftUp = [this] { CancelTrade(); };
  LeftArrow = PartnerTradeButton(this, "Btn_ArrowL_1", 229, 216, 27, 17, true);
  LeftArrow->OnLeftUp = [this] { PreviousPartner(); };
  RightArrow = PartnerTradeButton(this, "Btn_ArrowR_1", 431, 216, 27, 17, true);
  RightArrow->OnLeftUp = [this] { NextPartner(); };
  OkButton = PartnerTradeButton(this, "Btn_OK_2", 118, 411, 67, 25, true);
  OkButton->OnLeftUp = [this] { ConfirmOffer(); };
  TradeButton = PartnerTradeButton(this, "Btn_Trade_2", 199, 411, 67, 25, false);
  TradeButton->OnLeftUp = [this] { AcceptTrade(); };
  CancelButton = PartnerTradeButton(this, "Btn_close_2", 280, 411, 67, 25, true);
  CancelButton->OnLeftUp = [this] { CancelTrade(); };

  OtherElement = new TGy_ElementIconPanel(this);
  OtherElement->SetPosition(35, 81);
  OtherElement->SetSize(25, 25);
  OtherElement->Visible = false;
  OwnElement = new TGy_ElementIconPanel(this);
  OwnElement->SetPosition(250, 81);
  OwnElement->SetSize(25, 25);
  OwnElement->Visible = false;
  const std::string expHint = "Convert EXP, only 1 use";
  // The two icons are built as buttons for their picture and hint; they get no click handler.
  OtherExpIcon = PartnerTradeButton(this, "Icon_RidePetEXPChang", 198, 358, 18, 17, false, expHint);
  OwnExpIcon = PartnerTradeButton(this, "Icon_RidePetEXPChang", 414, 358, 18, 17, false, expHint);

  // The other side mirrors the own one by a fixed shift: position 1 stands at x 251 for the own
  // side and 36 for the other. Index 0 stays without an icon in all four arrays.
  for (int32_t i = 1; i <= 6; ++i) {
    const TPetTradeIconSpot s = kPetTradeOwnWornSpots[i];
    OwnWorn[size_t(i)] = PartnerTradeIcon(this, s.X, s.Y);
    OtherWorn[size_t(i)] = PartnerTradeIcon(this, s.X - kPetTradeSideShift, s.Y);
  }
  for (int32_t k = 1; k <= 12; ++k) {
    // Slots 7..11 have places; the others are held but never shown.
    const int32_t column = k >= 7 && k <= 11 ? k - 7 : 0;
    // Slot 9 gets column 2, so its own icon stands at x 322 and the other side's at 107.
    OwnCarried[size_t(k)] = PartnerTradeIcon(
        this, kPetTradeOwnCarriedX + kPetTradeCarriedPitch * column, kPetTradeCarriedY);
    OtherCarried[size_t(k)] = PartnerTradeIcon(
        this, kPetTradeOtherCarriedX + kPetTradeCarriedPitch * column, kPetTradeCarriedY);
  }
  InfoPopup = std::make_unique<TWk_PopFNpcInfoForm>();
  OwnFigure = std::make_unique<THuman>(-2);
  OtherFigure = std::make_unique<TFollowNpc>(-2, 0);
}

TWk_TradeFNpcMenu::~TWk_TradeFNpcMenu() {
  // The test keeps a pointer that already belongs to another window from being cleared.
  if (TradeFNpcMenu == this) TradeFNpcMenu = nullptr;
}

// Starts a fresh trade: offers, gold, icons and the chosen partner are all reset. The other
// player's name is not touched, so OpenForPlayer can set it beforehand. OfferReceived is cleared
// in Hide instead.
void TWk_TradeFNpcMenu::Show() {
  TFq_Form::Show();
  OwnName->SetText(LocalPlayer ? LocalPlayer->Name : std::string());
  OwnGold->SetText("0");
  OwnFigure = std::make_unique<THuman>(-2);
  OtherFigure = std::make_unique<TFollowNpc>(-2, 0);
  // The popup holds a plain pointer to the figure that was just replaced, so it must be dropped
  // here; RevPartnerOffer sets it again.
  if (InfoPopup) InfoPopup->Figure = nullptr;
  Own = {};
  Other = {};
  OtherGold->SetText("0");
  OwnConfirmed = false;
  OkButton->Visible = true;
  TradeButton->Visible = false;
  PartnerSlot = 0;
  ListPosition = 0;
  EmptyIcons();
  Visible = true;
}

void TWk_TradeFNpcMenu::Hide() {
  TFq_Form::Hide();
  OfferReceived = false;
  // Clears the hover mark, so a figure under the mouse at closing does not stay marked.
  if (OtherFigure) OtherFigure->MouseOver = 0;
}

void TWk_TradeFNpcMenu::EmptyIcons() {
  // Loops start at 1 because element 0 is null and must not be dereferenced.
  for (auto* icons : {&OwnWorn, &OtherWorn})
    for (size_t i = 1; i < icons->size(); ++i)
      EmptyPartnerCell(*(*icons)[i]);
  for (auto* icons : {&OwnCarried, &OtherCarried})
    for (size_t i = 1; i < icons->size(); ++i)
      EmptyPartnerCell(*(*icons)[i]);
}

// Besides answering, this shows the message itself, so callers just return on true. The own stall
// is tested first, and a target who is no longer in the slot does not refuse.
bool TWk_TradeFNpcMenu::StallRefused() const {
  if (LocalPlayer && PetTradeStallOpen(*LocalPlayer)) {
    ShowTimedMessage("Can't do. Stall open", 2000);
    return true;
  }
  if (const TPlayers* other = PlayerInSlot(TargetSlot); other && PetTradeStallOpen(*other)) {
    ShowTimedMessage("Target is setting stall", 2000);
    return true;
  }
  return false;
}

void TWk_TradeFNpcMenu::OpenForPlayer(uint32_t PlayerId) {
  const int32_t slot = PlayerSlotById(PlayerId);
  if (slot == 0) return;
  // StallRefused reads TargetSlot, so it has to be set before the call; it stays set even when the
  // trade is refused.
  TargetSlot = slot;
  if (StallRefused()) return;
  const TPlayers* other = PlayerInSlot(slot);
  OtherName->SetText(other ? other->Name : std::string());
  for (size_t k = 1; k < OtherCarried.size(); ++k)
    OtherCarried[k]->Visible = false;
  Show();
}

void TWk_TradeFNpcMenu::CancelTrade() {
  OwnConfirmed = false;
  OkButton->Visible = true;
  TradeButton->Visible = false;
  // Accepting and cancelling send the same message code, and Decision tells them apart: 1 accepts,
  // 2 cancels. It is therefore set before sending.
  Decision = 2;
  PartnerSlot = 0;
  SendPartnerTrade(12);
  OwnElement->Visible = false;
  OtherElement->Visible = false;
  Hide();
}

void TWk_TradeFNpcMenu::NextPartner() {
  // A confirmed offer is locked: the partner cannot be changed until the trade is cancelled or the
  // window is shown anew.
  if (OwnConfirmed) return;
  const uint8_t count = LocalPlayer ? LocalPlayer->PetCount : 0;
  ++ListPosition;
  // The choices form a ring in which position 0 means no partner. With 3 partners the steps run 1,
  // 2, 3, 0 and start over. Without a local player the count is 0, so this branch is taken and the
  // pointer below is not used.
  if (ListPosition > count) {
    ListPosition = 0;
    PartnerSlot = 0;
  } else {
    PartnerSlot = LocalPlayer->PetSlotByOrder(ListPosition);
    // If the order yields no slot, the position falls back to 0, so both values agree that nothing
    // is chosen.
    if (PartnerSlot == 0) ListPosition = 0;
  }
  TakeOwnPartner();
}

void TWk_TradeFNpcMenu::PreviousPartner() {
  if (OwnConfirmed) return;
  const uint8_t count = LocalPlayer ? LocalPlayer->PetCount : 0;
  // Going back from 0 leads to the last partner, the reverse of the step in NextPartner; with no
  // partners it stays at 0.
  ListPosition = ListPosition == 0 ? count : uint8_t(ListPosition - 1);
  if (ListPosition == 0) {
    PartnerSlot = 0;
  } else {
    PartnerSlot = LocalPlayer ? LocalPlayer->PetSlotByOrder(ListPosition) : 0;
    if (PartnerSlot == 0) ListPosition = 0;
  }
  TakeOwnPartner();
}

void TWk_TradeFNpcMenu::TakeOwnPartner() {
  const TFollowNpc* p = OwnPartnerIn(PartnerSlot);
  // With no partner the cells are emptied but Own and OwnFigure keep their former values, so test
  // PartnerSlot before using them.
  if (!p) {
    for (size_t i = 1; i < OwnWorn.size(); ++i)
      EmptyPartnerCell(*OwnWorn[i]);
    for (size_t k = 1; k < OwnCarried.size(); ++k)
      EmptyPartnerCell(*OwnCarried[k]);
    return;
  }
  OwnFigure->Assign(*p);
  // Own is a snapshot: PartnerRefusal later judges cage, potential, look and life by these values,
  // not by the live partner.
  Own = {};
  Own.ExpConverted = p->FlagByte;
  if (NpcTable) OwnFigure->Name = NpcTable->GetName(PetTradeNpcOf(*p));
  Own.Life = uint8_t(p->GetAttribute(attr::kLoyalty));
  Own.AlteredLook = p->LookNpcId;
  Own.InCage = p->Caged != 0 ? 1 : 0;
  Own.Potential = p->Potential;
  for (size_t i = 1; i < OwnWorn.size(); ++i)
    FillPartnerCell(*OwnWorn[i], p->EquipLooks[i], true);
  // All twelve carried cells take their items, but those outside 7 to 11 stay hidden.
  for (size_t k = 1; k < OwnCarried.size(); ++k)
    FillPartnerCell(*OwnCarried[k], p->CostumeLooks[k], k >= 7 && k <= 11);
  // Stored after Assign, so these values stand whatever Assign wrote.
  for (const int32_t a : {attr::kLevel, attr::kHp, attr::kMaxHp, attr::kSp, attr::kMaxSp})
    OwnFigure->StoreAttribute(a, p->GetAttribute(a));
}

// Returns the first item that may not change hands, worn before carried, or 0 for none. Full adds
// the tests for attached items and filled containers; ConfirmOffer asks for them, AcceptTrade does
// not.
uint16_t TWk_TradeFNpcMenu::FirstBlockedItem(bool Full) const {
  const TFollowNpc* p = OwnPartnerIn(PartnerSlot);
  if (!p) return 0;
  for (size_t i = 1; i <= 6; ++i) {
    const TEquip& e = p->EquipLooks[i];
    if (e.ItemId != 0 && PartnerItemBlocked(e, Full, false)) return e.ItemId;
  }
  // Slot 12 has no place in the window and is not offered.
  for (size_t k = 7; k <= 11; ++k) {
    const TEquip& e = p->CostumeLooks[k];
    if (e.ItemId != 0 && PartnerItemBlocked(e, Full, Full)) return e.ItemId;
  }
  return 0;
}

namespace {

// The first refusal of the chosen partner, or null.
const char* PartnerRefusal(const TFollowNpc& p, uint8_t slot, const TPartnerTradeValues& v,
                           int32_t& ms) {
  const uint16_t npc = PetTradeNpcOf(p);
  // The usual display time; the battle refusal raises it to 2000. The order of the tests decides
  // which message appears when several apply.
  ms = 1200;
  if (NpcTable && NpcTable->GetByte105(npc) != 0) return "Can't trade";
  if (p.Foraging != 0) return "Remove equips first";
  if (LocalPlayer && LocalPlayer->BattlePetPosition(slot) != 0) {
    ms = 2000;
    return "Partner in battle mode";
  }
  if (LocalPlayer && LocalPlayer->PetDeadFlags[slot] != 0) return "Unavailable to dead partners";
  if (NpcTable && NpcTable->GetKind(npc) == 32) return "Can't trade reborn";
  // A cage lifts this and the next refusal: a partner with potential 5 is refused outside a cage
  // and passes inside one.
  if (v.InCage == 0 && v.Potential != 0) return "Can't trade w/Potential";
  if (v.InCage == 0 && v.AlteredLook != 0) return "Use Pet Cage for altered pet";
  if (v.Life == 0) return "Partner's life is 0!";
  if (NpcTable && NpcTable->GetMercenaryFlag(npc) != 0) return "Can't trade mercenary";
  if (LocalPlayer && LocalPlayer->RidingPet != 0 && LocalPlayer->RidePetSlot == slot)
    return "Riding, can't trade";
  return nullptr;
}

}  // namespace

void TWk_TradeFNpcMenu::ConfirmOffer() {
  if (StallRefused()) return;
  // Slot 0 is allowed and skips all partner checks, which makes an offer of gold alone possible.
  if (PartnerSlot != 0) {
    const TFollowNpc* p = OwnPartnerIn(PartnerSlot);
    // A slot that emptied since it was chosen cannot be offered.
    if (!p) return;
    int32_t ms = 0;
    if (const char* refusal = PartnerRefusal(*p, PartnerSlot, Own, ms)) {
      ShowTimedMessage(refusal, ms);
      return;
    }
    if (const uint16_t item = FirstBlockedItem(true); item != 0) {
      RefuseNonTradeableItem(item);
      return;
    }
  }
  // Leaves a visible 0 in the field if the player deleted the number.
  if (OwnGold->Text.empty()) OwnGold->SetText("0");
  const int64_t money = LocalPlayer ? LocalPlayer->Gold : 0;
  // Compared in 64 bits, so the unsigned amount and the player's gold meet without wrapping.
  // Without a local player the gold is 0 and any higher amount is refused.
  if (int64_t(OwnGoldValue()) > money) {
    ShowTimedMessage("Not enough gold", 1200);
    return;
  }
  SendPartnerTrade(11);
  // From here the arrows do nothing, so the chosen partner stays as it was checked.
  OwnConfirmed = true;
  OkButton->Visible = false;
  TradeButton->Visible = false;
}

// Repeats part of the confirm checks, because a stall, a game or the items may have changed since
// then. Unlike CancelTrade it leaves the window open.
void TWk_TradeFNpcMenu::AcceptTrade() {
  if (StallRefused()) return;
  if (const TFollowNpc* p = OwnPartnerIn(PartnerSlot);
      p && NpcTable && NpcTable->GetByte105(PetTradeNpcOf(*p)) != 0) {
    ShowTimedMessage("Can't trade", 1200);
    return;
  }
  if (PetTradeMiniGameRuns()) {
    ShowTimedMessage("Feature disabled", 1200);
    return;
  }
  if (const uint16_t item = FirstBlockedItem(false); item != 0) {
    RefuseNonTradeableItem(item);
    return;
  }
  Decision = 1;
  SendPartnerTrade(12);
}

// Reads the other side's offer in wire order, so the statements that read must keep their
// sequence. OfferReceived is set last: if a bad record throws midway, the fields read so far are
// already changed but the flag is not raised.
void TWk_TradeFNpcMenu::RevPartnerOffer(std::string_view Payload) {
  net::Reader r(Payload);
  OtherGold->SetText(std::to_string(r.u32()));
  const uint16_t npc = r.u16();
  OtherFigure->SetupFromNpcRecord(npc);
  OtherFigure->StoreAttribute(attr::kLevel, r.u8());
  OtherFigure->StoreAttribute(attr::kMaxHp, r.u16());
  OtherFigure->StoreAttribute(attr::kHp, r.u16());
  OtherFigure->StoreAttribute(attr::kMaxSp, r.u16());
  OtherFigure->StoreAttribute(attr::kSp, r.u16());
  // One byte gives the length of a run that is not used; skipping it brings the reader to the next
  // field.
  r.skip(r.u8());
  Other = {};
  Other.Friendship = r.u8();
  Other.Life = r.u8();
  Other.Carried19 = r.u8();
  Other.Potential = r.u8();
  Other.InCage = r.u8() != 0 ? 1 : 0;
  Other.ExpConverted = r.u8();
  Other.AlteredLook = r.u16();
  OtherFigure->StoreAttribute(attr::kLoyalty, Other.Life);
  OtherFigure->Potential = Other.Potential;
  OtherFigure->Caged = Other.InCage;
  OtherFigure->FlagByte = Other.ExpConverted;
  OtherFigure->LookNpcId = Other.AlteredLook;
  // Applied after the NPC record and the values are in place, so the altered look goes on top of
  // the partner's own.
  if (Other.AlteredLook != 0) TFNpcManage::ApplyLookNpc(*OtherFigure, Other.AlteredLook);

  const uint8_t worn = r.u8();
  for (uint8_t n = 0; n < worn; ++n) {
    r.need(kWornRecordBytes);
    const TEquip e = ReadPartnerItemEntry(r);
    // A worn entry does not say where it goes; the position comes from the item table. An item
    // without one is skipped after its entry was read, so the next entry still starts at the right
    // byte.
    const uint8_t position = ItemTable ? ItemTable->GetEquipPos(e.ItemId) : 0;
    if (position == 0) continue;
    // Positions run from 1 to 6 and index the icon array directly, so a higher one ends the
    // reading.
    if (position > 6) throw net::RangeError("partner offer record out of range");
    FillPartnerCell(*OtherWorn[position], e, true);
  }
  const uint8_t carried = r.u8();
  for (uint8_t n = 0; n < carried; ++n) {
    // A carried entry is one byte longer than a worn one, 20 in all, because its slot follows the
    // item.
    r.need(kWornRecordBytes + 1);
    const TEquip e = ReadPartnerItemEntry(r);
    const uint8_t slot = r.u8();
    if (slot == 0) continue;
    if (slot > 12) throw net::RangeError("partner offer record out of range");
    FillPartnerCell(*OtherCarried[slot], e, slot >= 7 && slot <= 11);
  }
  InfoBlock.fill(0);
  const std::string block = r.bytes(kInfoBlockSize);
  std::copy(block.begin(), block.end(), InfoBlock.begin());
  // The values read above replace the block's own at the places SetInfo reads. The look is split
  // low byte first: 0x1234 puts 0x34 at 125 and 0x12 at 126.
  InfoBlock[35] = Other.Friendship;
  InfoBlock[125] = uint8_t(Other.AlteredLook & 0xFF);
  InfoBlock[126] = uint8_t(Other.AlteredLook >> 8);
  // Has to come before SetInfo, which reads the maximum HP and SP from the figure.
  InfoPopup->Figure = OtherFigure.get();
  InfoPopup->SetInfo(InfoBlock);
  OfferReceived = true;
}

uint32_t TWk_TradeFNpcMenu::OwnGoldValue() const {
  uint32_t value = 0;
  // The editor takes at most nine digits, so the sum stays in range.
  for (const char c : OwnGold->Text) {
    // Reading stops at the first character that is not a digit, so "12a" gives 12 and an empty
    // field gives 0.
    if (c < '0' || c > '9') break;
    value = value * 10 + uint32_t(c - '0');
    if (value > 999'999'999u) return 999'999'999u;
  }
  return value;
}

// The icons are passed the colour one by one, hidden ones included, so a cell shown later already
// has it.
void TWk_TradeFNpcMenu::SetColor(uint32_t Color) {
  TFq_Form::SetColor(Color);
  // The editors keep their own text colours.
  for (auto* icons : {&OwnWorn, &OtherWorn})
    for (size_t i = 1; i < icons->size(); ++i)
      (*icons)[i]->SetColor(Color);
  for (auto* icons : {&OwnCarried, &OtherCarried})
    for (size_t i = 1; i < icons->size(); ++i)
      (*icons)[i]->SetColor(Color);
}

// A hidden window answers 0 even if its PartnerSlot is still set, since Hide does not reset it.
uint8_t TradedPartnerSlot() {
  return TradeFNpcMenu && TradeFNpcMenu->Visible ? TradeFNpcMenu->PartnerSlot : 0;
}

void RegisterWindowClasses_partnerTrade(registration::WindowRegistry& Factories) {
  // The registry receives the address of the global pointer, not its current value, which may
  // still be null at this time.
  Factories.AddWindow("TWk_TradeFNpcMenu", registration::WindowClass<TWk_TradeFNpcMenu>(
                                               "features/trade", {&TradeFNpcMenu}));
}
