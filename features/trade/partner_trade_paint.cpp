// The partner trade window's drawing: both offered partners with their
// values, and the other partner's pop-up under the mouse.
#include <string>

#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "actors/human_draw.h"
#include "data/attribute_codes.h"
#include "data/npc_table.h"
#include "features/trade/partner_info_popup.h"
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

struct TPartnerSideSpots {
  TPoint Figure, Level, Hp, Name, Life, Dash, Cage, Plus;
};
constexpr TPartnerSideSpots kPetTradeOwnSpots{{343, 240}, {286, 77},  {268, 362}, {300, 96},
                                              {345, 345}, {289, 343}, {400, 77},  {370, 77}};
constexpr TPartnerSideSpots kPetTradeOtherSpots{{133, 240}, {72, 77},  {56, 362}, {84, 97},
                                                {130, 345}, {73, 343}, {185, 77}, {155, 77}};
constexpr uint32_t kPetTradeBlockedName = 0x1594FF;
constexpr uint32_t kPetTradeOwnName = 0xFFFF00;
constexpr uint32_t kPetTradeOtherName = 0xF0CAA6;
constexpr uint32_t kPetTradePotentialColour = 0xFFFF;

void DrawTradePicture(const char* name, int32_t x, int32_t y) {
  if (PicDB) PicDB->Draw(PicDB->IndexOfName(name), x, y, true, 0);
}

}  // namespace

void TWk_TradeFNpcMenu::Paint() {
  TFq_Form::Paint();
  if (LocalPlayer && LocalPlayer->BattleState != 0) {
    CancelTrade();
    return;
  }
  const TPoint o = AbsolutePos();
  DrawTradePicture("btn_ok_gray", o.X + 118, o.Y + 411);
  DrawTradePicture("btn_trade_gray", o.X + 199, o.Y + 411);
  if (OfferReceived && !OkButton->Visible) TradeButton->Visible = true;
  PaintSide(true, o);
  PaintSide(false, o);
}

void TWk_TradeFNpcMenu::PaintSide(bool OwnSide, TPoint O) {
  THuman* fig = OwnSide ? OwnFigure.get() : static_cast<THuman*>(OtherFigure.get());
  const TPartnerTradeValues& v = OwnSide ? Own : Other;
  const TPartnerSideSpots& s = OwnSide ? kPetTradeOwnSpots : kPetTradeOtherSpots;
  TGy_ElementIconPanel* element = OwnSide ? OwnElement : OtherElement;
  TFq_FixedButton* expIcon = OwnSide ? OwnExpIcon : OtherExpIcon;
  const bool shown = OwnSide ? PartnerSlot != 0 : OfferReceived && fig->LookReady != 0;
  if (!shown) {
    element->Visible = false;
    expIcon->Visible = false;
    return;
  }
  const uint16_t npc = uint16_t(fig->CharId);
  fig->TargetId = -2;
  fig->ScreenX = O.X + s.Figure.X;
  fig->ScreenY = O.Y + s.Figure.Y;
  figure::DrawBodyByType(*fig, TDrawParams{1, 1, 255, 0, 255});
  if (MainStatus) {
    MainStatus->DrawLevel(uint8_t(fig->GetAttribute(attr::kLevel)),
                          {O.X + s.Level.X, O.Y + s.Level.Y}, false);
    MainStatus->DrawHpDigits(fig->GetAttribute(attr::kHp), fig->GetAttribute(attr::kMaxHp),
                             {O.X + s.Hp.X, O.Y + s.Hp.Y}, false);
  }
  uint32_t nameColour = kPetTradeOtherName;
  if (OwnSide)
    nameColour =
        NpcTable && NpcTable->GetByte105(npc) != 0 ? kPetTradeBlockedName : kPetTradeOwnName;
  Tju_Chinese::DrawText(O.X + s.Name.X, O.Y + s.Name.Y, 0, nameColour, 0, 160, 16, fig->Name);
  DrawLifeIcon(v.Life, O.X + s.Life.X, O.Y + s.Life.Y);
  Tju_Chinese::DrawText12(O.X + s.Dash.X, O.Y + s.Dash.Y, 0, 0xFFFFFF, 0, 40, 12, "--");
  element->SetElement(uint8_t(fig->GetAttribute(attr::kType)), -1, -1, -1, -1, "", 0, false);
  element->Visible = true;
  if (v.InCage != 0) {
    DrawTradePicture("Icon_PetInCage", O.X + s.Cage.X, O.Y + s.Cage.Y);
    Tju_Chinese::DrawText(O.X + s.Plus.X, O.Y + s.Plus.Y, 0, kPetTradePotentialColour, 0, 40, 16,
                          "+" + std::to_string(v.Potential));
  }
  expIcon->Visible = NpcTable && NpcTable->IsFlag149(npc) && v.ExpConverted == 0;
}

void TWk_TradeFNpcMenu::PaintTree(TFq_HInputDevice& Device) {
  TFq_Form::PaintTree(Device);
  if (Visible && OfferReceived && OtherFigure && OtherFigure->MouseOver != 0 && InfoPopup)
    InfoPopup->PaintAt(Device.MouseX, Device.MouseY);
}
