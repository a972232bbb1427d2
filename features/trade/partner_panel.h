#pragma once
#include <cstdint>
#include <functional>

#include "gui/base/gui_types.h"

class TEquip;
class THuman;
class TWk_EquipImage;
namespace net {
class Reader;
}

// What the partner trade window and the partner stall windows share: the
// 19-byte item entry of a partner record, the test of an item that may not
// change hands, the item cells and the drawing of a partner's panel.

// One item entry: item id, wear, the first extra byte, the forge level, the
// attached item, the expiry time, two more bytes and the model item. The
// picture is the model item's when one is set (item 34194 keeps its own).
TEquip ReadPartnerItemEntry(net::Reader& r);

// An upgraded, remodelled or restricted item stays with its owner; with
// CheckAttached also one holding an attached item, with CheckContainer also
// a container that still holds items.
bool PartnerItemBlocked(const TEquip& e, bool CheckAttached, bool CheckContainer);

// "Inventory[ " and the item's name, cut to 24 bytes together, then " ]"
// and "Item is non-tradeable", for 2,000 ms.
void RefuseNonTradeableItem(uint16_t ItemId);

// A cell takes the item and shows when `Shown` and it holds one; emptied it
// holds nothing and hides.
void FillPartnerCell(TWk_EquipImage& Cell, const TEquip& E, bool Shown);
void EmptyPartnerCell(TWk_EquipImage& Cell);

// Where a partner panel's values go, relative to the window.
struct TPartnerPanelSpots {
  TPoint Figure, Level, Hp, Life, Dash, Cage, Plus, Mark;
};

// What a partner panel reaches above this floor; an unset slot answers
// neutrally.
struct TPartnerPanelLinks {
  // The altered-model mark at a screen point; neutral: nothing.
  std::function<void(int32_t x, int32_t y)> DrawModelMark;
};
TPartnerPanelLinks& PartnerPanelLinks();

// The figure (standing, at its spot), the level digits, HP / maximum HP, the
// lives, "--", in its cage the cage picture with "+" and the potential, and
// with an altered model (not 0) the altered-model mark.
void DrawPartnerPanel(THuman& Figure, const TPartnerPanelSpots& Spots, TPoint Origin, int32_t Lives,
                      bool InCage, uint8_t Potential, uint16_t AlteredModel = 0);

// A translucent cover of colour ($00BBGGRR) over a panel, in screen pixels.
void CoverPartnerPanel(TRect Box, uint32_t Colour, uint8_t Alpha);
