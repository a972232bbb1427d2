/*
 * Reads, checks, shows and draws partner data for the windows that trade or sell partners. Item
 * entries come off the network in a fixed layout, become TEquip values and go from there into icon
 * cells, while a separate test decides whether an item may be handed over. The panel drawing
 * places everything relative to the window's origin through a table of spots, so windows with
 * different layouts can use the same code. The state held here is the set of links, which starts
 * out unset.
 */
#include "features/trade/partner_panel.h"

#include <string>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "data/attribute_codes.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "graphics/small_pictures.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/main_status.h"
#include "items/item_icon.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "text/chinese.h"

namespace {

constexpr uint16_t kPartnerAnyModelItem = 34194;
constexpr uint32_t kPartnerPotentialColour = 0xFFFF;
constexpr size_t kNonTradeableHeadBytes = 24;

}  // namespace

TEquip ReadPartnerItemEntry(net::Reader& r) {
  TEquip e;
  // The reads follow the wire order and must not be rearranged; together they take 2 + 1 + 1 + 1 +
  // 2 + 8 + 1 + 1 + 2 = 19 bytes.
  e.ItemId = r.u16();
  e.Wear = r.u8();
  e.Attribute1 = r.u8();
  e.ForgeLevel = r.u8();
  e.InsertedItemId = r.u16();
  e.TimeValue = r.f64();
  e.PlusLevel = r.u8();
  e.Attribute3 = r.u8();
  e.LookItemId = r.u16();
  const uint16_t pictured =
      e.LookItemId != 0 && e.ItemId != kPartnerAnyModelItem ? e.LookItemId : e.ItemId;
  // Without an item table the index is -1.
  e.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(pictured) : -1;
  return e;
}

bool PartnerItemBlocked(const TEquip& e, bool CheckAttached, bool CheckContainer) {
  if (ItemTable && (ItemTable->GetRestrictFlags(e.ItemId) & 2) != 0) return true;
  if (e.ForgeLevel != 0) return true;
  // A model item equal to the item itself does not count as remodelled, and item 34194 may carry
  // any model.
  if (e.LookItemId != 0 && e.LookItemId != e.ItemId && e.ItemId != kPartnerAnyModelItem)
    return true;
  if (CheckAttached && e.InsertedItemId != 0) return true;
  // A container's bag number marks that it still holds items.
  return CheckContainer && TFItem::IsBagItem(e.ItemId) && e.BagNumber != 0;
}

void RefuseNonTradeableItem(uint16_t ItemId) {
  std::string head = "Inventory[ " + (ItemTable ? ItemTable->GetName(ItemId) : std::string());
  // The opening text takes 11 of the 24 bytes, which leaves 13 for the name; the closing bracket
  // is added after the cut.
  if (head.size() > kNonTradeableHeadBytes) head.resize(kNonTradeableHeadBytes);
  ShowTimedMessage(head + " ]" + "Item is non-tradeable", 2000);
}

void FillPartnerCell(TWk_EquipImage& Cell, const TEquip& E, bool Shown) {
  // The cell takes the item even when it stays hidden, so a cell that is not visible may still
  // hold one.
  Cell.SetFromEquip(E);
  Cell.Visible = Shown && E.ItemId != 0;
}

void EmptyPartnerCell(TWk_EquipImage& Cell) {
  Cell.SetFromEquip(TEquip());
  // The hint is cleared on its own here, so none of the old item's text is left.
  Cell.SetHint("");
  Cell.Visible = false;
}

TPartnerPanelLinks& PartnerPanelLinks() {
  // Created on the first call and shared by all callers, so a link set once holds for every
  // window.
  static TPartnerPanelLinks links;
  return links;
}

void DrawPartnerPanel(THuman& Figure, const TPartnerPanelSpots& Spots, TPoint Origin, int32_t Lives,
                      bool InCage, uint8_t Potential, uint16_t AlteredModel) {
  // The caller's figure is changed: its target and screen position are overwritten and stay so.
  // The position has to be stored before the body is drawn, as the draw call receives no other
  // coordinates.
  Figure.TargetId = -2;
  Figure.ScreenX = Origin.X + Spots.Figure.X;
  Figure.ScreenY = Origin.Y + Spots.Figure.Y;
  figure::DrawBodyByType(Figure, TDrawParams{1, 1, 255, 0, 255});
  if (MainStatus) {
    MainStatus->DrawLevel(uint8_t(Figure.GetAttribute(attr::kLevel)),
                          {Origin.X + Spots.Level.X, Origin.Y + Spots.Level.Y}, false);
    MainStatus->DrawHpDigits(Figure.GetAttribute(attr::kHp), Figure.GetAttribute(attr::kMaxHp),
                             {Origin.X + Spots.Hp.X, Origin.Y + Spots.Hp.Y}, false);
  }
  DrawLifeIcon(Lives, Origin.X + Spots.Life.X, Origin.Y + Spots.Life.Y);
  Tju_Chinese::DrawText12(Origin.X + Spots.Dash.X, Origin.Y + Spots.Dash.Y, 0, 0xFFFFFF, 0, 40, 12,
                          "--");
  // Outside a cage the potential is not drawn at all. A missing picture store drops the cage
  // picture but not the number.
  if (InCage) {
    if (PicDB)
      PicDB->Draw(PicDB->IndexOfName("Icon_PetInCage"), Origin.X + Spots.Cage.X,
                  Origin.Y + Spots.Cage.Y, true, 0);
    Tju_Chinese::DrawText(Origin.X + Spots.Plus.X, Origin.Y + Spots.Plus.Y, 0,
                          kPartnerPotentialColour, 0, 40, 16, "+" + std::to_string(Potential));
  }
  if (AlteredModel != 0)
    links::Call(PartnerPanelLinks().DrawModelMark, Origin.X + Spots.Mark.X,
                Origin.Y + Spots.Mark.Y);
}

void CoverPartnerPanel(TRect Box, uint32_t Colour, uint8_t Alpha) {
  if (!FrameBuffer) return;
  // The pitch is twice the width because a pixel takes two bytes.
  FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, Box.Left,
                 Box.Top, Box.Width(), Box.Height(), ColorToARGB(Alpha, Colour));
}
