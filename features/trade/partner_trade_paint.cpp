// The partner trade window's drawing: both offered partners with their
// values, and the other partner's pop-up under the mouse.
#include <string>

#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "actors/human_draw.h"
#include "data/attribute_codes.h"
#include "data/npc_table.h"
#include "features/trade/partner_info_popup.h"
#include "features/trade/partner_panel.h"
#include "features/trade/partner_trade_menu.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/input/input_device.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_status.h"
#include "player/player.h"
#include "text/chinese.h"

namespace {

// Both sides fill the same panel layout, so the two tables keep one field order and differ just in
// offsets from the window's corner.
constexpr TPartnerPanelSpots kPetTradeOwnSpots{{343, 240}, {286, 77}, {268, 362}, {345, 345},
                                               {289, 343}, {400, 77}, {370, 77},  {375, 360}};
constexpr TPartnerPanelSpots kPetTradeOtherSpots{{133, 240}, {72, 77},  {56, 362}, {130, 345},
                                                 {73, 343},  {185, 77}, {155, 77}, {159, 360}};
constexpr TPoint kPetTradeOwnNameSpot{300, 96};
constexpr TPoint kPetTradeOtherNameSpot{84, 97};
constexpr uint32_t kPetTradeBlockedName = 0x1594FF;
constexpr uint32_t kPetTradeOwnName = 0xFFFF00;
constexpr uint32_t kPetTradeOtherNameColour = 0xF0CAA6;

void DrawTradePicture(const char* name, int32_t x, int32_t y) {
  if (PicDB) PicDB->Draw(PicDB->IndexOfName(name), x, y, true, 0);
}

}  // namespace

void TWk_TradeFNpcMenu::Paint() {
  TFq_Form::Paint();
  // A battle is noticed while drawing: the trade is cancelled and neither partner is painted in
  // this pass.
  if (LocalPlayer && LocalPlayer->BattleState != 0) {
    CancelTrade();
    return;
  }
  const TPoint o = AbsolutePos();
  DrawTradePicture("btn_ok_gray", o.X + 118, o.Y + 411);
  DrawTradePicture("btn_trade_gray", o.X + 199, o.Y + 411);
  // Trade appears once the other offer has arrived and OK is no longer shown, so accepting comes
  // after the own confirmation.
  if (OfferReceived && !OkButton->Visible) TradeButton->Visible = true;
  PaintSide(true, o);
  PaintSide(false, o);
}

// Draws one side from its own figure, values, spots and widgets. The own side counts as filled
// when a partner slot is chosen. The other side needs a received offer first and then a figure
// whose look is ready, so that figure is not read before an offer exists. An unfilled side hides
// its element and EXP icons, which would otherwise keep their last state.
void TWk_TradeFNpcMenu::PaintSide(bool OwnSide, TPoint O) {
  THuman* fig = OwnSide ? OwnFigure.get() : static_cast<THuman*>(OtherFigure.get());
  const TPartnerTradeValues& v = OwnSide ? Own : Other;
  const TPartnerPanelSpots& s = OwnSide ? kPetTradeOwnSpots : kPetTradeOtherSpots;
  TGy_ElementIconPanel* element = OwnSide ? OwnElement : OtherElement;
  TFq_FixedButton* expIcon = OwnSide ? OwnExpIcon : OtherExpIcon;
  const bool shown = OwnSide ? PartnerSlot != 0 : OfferReceived && fig->LookReady != 0;
  if (!shown) {
    element->Visible = false;
    expIcon->Visible = false;
    return;
  }
  const uint16_t npc = uint16_t(fig->CharId);
  DrawPartnerPanel(*fig, s, O, v.Life, v.InCage != 0, v.Potential, v.AlteredLook);
  uint32_t nameColour = kPetTradeOtherNameColour;
  // Only the own name can change colour: it takes the blocked colour when byte 105 of the NPC
  // record is set.
  if (OwnSide)
    nameColour =
        NpcTable && NpcTable->GetByte105(npc) != 0 ? kPetTradeBlockedName : kPetTradeOwnName;
  const TPoint name = OwnSide ? kPetTradeOwnNameSpot : kPetTradeOtherNameSpot;
  Tju_Chinese::DrawText(O.X + name.X, O.Y + name.Y, 0, nameColour, 0, 160, 16, fig->Name);
  element->SetElement(uint8_t(fig->GetAttribute(attr::kType)), -1, -1, -1, -1, "", 0, false);
  element->Visible = true;
  // The icon needs both the NPC flag and an unused conversion, so ExpConverted of 1 hides it.
  expIcon->Visible = NpcTable && NpcTable->IsFlag149(npc) && v.ExpConverted == 0;
}

void TWk_TradeFNpcMenu::PaintTree(TFq_HInputDevice& Device) {
  // The window and its children are painted first, so the pop-up lies on top of them.
  TFq_Form::PaintTree(Device);
  if (Visible && OfferReceived && OtherFigure && OtherFigure->MouseOver != 0 && InfoPopup)
    InfoPopup->PaintAt(Device.MouseX, Device.MouseY);
}
