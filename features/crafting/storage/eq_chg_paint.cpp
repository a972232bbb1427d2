// The equipment sets window's frame: the slots filled from the marks, the
// preview figure dressed in the shown set, its attributes and its HP and SP.
// Nothing is kept between frames.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "actors/equip_figure_adapter.h"
#include "actors/equip_looks.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "features/crafting/equip_image.h"
#include "features/crafting/storage/eq_chg_form.h"
#include "graphics/pic_db.h"
#include "platform/rect.h"
#include "player/partner_equip_figure.h"
#include "player/player.h"
#include "player/usability_checks.h"

namespace {

// The base stats copied to the preview and, row by row, the attribute each
// one becomes with the set's equipment.
constexpr int32_t kSetBaseStats[] = {28, 29, 27, 33, 30};
// Paired by row with kSetBaseStats: DrawAttributes walks both with one index, so row 0 shows 41
// beside 28 and row 4 shows 45 beside 30. Reordering one array alone would mix up the rows.
constexpr int32_t kSetComputedStats[] = {41, 42, 43, 44, 45};
constexpr int32_t kSetLowerFirst = 14;
constexpr int32_t kSetLowerLast = 18;
constexpr int32_t kSetDigitCells = 11;
constexpr int32_t kSetSeparatorCell = 11;

int32_t PaintPic(const char* name) {
  // Callers test for a negative index before drawing, so a missing picture just leaves its part of
  // the window out.
  return PicDB ? PicDB->IndexOfName(name) : -1;
}

// A worn slot emptied without telling any window: the preview is no one's
// equipment.
void EmptyPreviewLook(TEquip& e) {
  e = TEquip(e.Slot);
}

void CopyPreviewStats(THuman& preview, const THuman& from) {
  for (const int32_t a : kSetBaseStats)
    preview.StoreAttribute(a, from.StoredAttribute(a));
}

// Passes on to the preview what the fill steps put on the icon. An attribute left out here would
// not reach the figure, even if the icon has it.
TEquipAttrs SlotAttrs(const TWk_EquipImage& icon) {
  TEquipAttrs a;
  a.Wear = icon.Wear;
  a.Attribute1 = icon.Attribute1;
  a.ForgeLevel = icon.ForgeLevel;
  a.InsertedItemId = icon.InsertedItemId;
  a.TimeValue = icon.TimeValue;
  a.PlusLevel = icon.PlusLevel;
  a.Attribute3 = icon.Attribute3;
  a.LookItemId = icon.LookItemId;
  return a;
}

uint8_t PaintPositionOf(uint16_t id) {
  return ItemTable ? ItemTable->GetEquipPos(id) : 0;
}

}  // namespace

void TOq_EQChgForm::ClearPreviewSet() {
  // These are the eleven positions a set can fill; whatever else the preview copied from its owner
  // stays.
  for (size_t i = 1; i <= 6; ++i)
    EmptyPreviewLook(Preview->EquipLooks[i]);
  for (size_t i = 7; i <= 11; ++i)
    EmptyPreviewLook(Preview->CostumeLooks[i]);
}

void TOq_EQChgForm::PreparePlayerPreview() {
  if (!LocalPlayer) return;
  Preview->CopyLocalPlayerLook();
  Preview->PreviewFlag = 1;
  CopyPreviewStats(*Preview, *LocalPlayer);
  // Has to come after the copy, which brings along what the player is wearing. Otherwise worn
  // items outside the set would stay on the figure and count in its attributes.
  ClearPreviewSet();
}

void TOq_EQChgForm::PreparePartnerPreview() {
  const THuman* pet = LocalPlayer ? LocalPlayer->CurrentPet() : nullptr;
  // The preview is left as it was. Paint does not get this far without a pet.
  if (!pet) return;
  Preview->Assign(*pet);
  Preview->PreviewFlag = 1;
  CopyPreviewStats(*Preview, *pet);
  ClearPreviewSet();
}

void TOq_EQChgForm::EmptySlot(TSetSlot& Slot) {
  TOq_EquipImage& icon = *Slot.Icon;
  icon.ItemId = 0;
  icon.PictureIndex = -1;
  icon.Count = 0;
  icon.Dimmed = 0;
  icon.ShowHint = false;
  icon.SetHint("");
  // Both codes are cleared, so one written in the other mode cannot outlive a mode change and lead
  // RemoveFromSet to the wrong item.
  Slot.OwnLocation = 0;
  Slot.PartnerLocation = 0;
  Slot.Unwearable = false;
}

void TOq_EQChgForm::FillFromEquip(TSetSlot& Slot, const TEquip& Equip, uint8_t Code) {
  TOq_EquipImage& icon = *Slot.Icon;
  icon.SetFromEquip(Equip);
  icon.Count = 1;
  icon.SetHint(ItemTable ? ItemTable->GetName(Equip.ItemId) : std::string());
  icon.ShowHint = true;
  // Only the current mode's code is written; the other stays 0 from EmptySlot.
  Location(Slot) = Code;
}

void TOq_EQChgForm::FillFromThing(TSetSlot& Slot, const TThing& Thing, uint8_t Code) {
  TOq_EquipImage& icon = *Slot.Icon;
  icon.ItemId = Thing.ItemId;
  icon.PictureIndex = Thing.PictureIndex;
  icon.Count = Thing.Count;
  icon.Wear = Thing.Wear;
  icon.Attribute1 = Thing.Attribute1;
  icon.ForgeLevel = Thing.ForgeLevel;
  icon.InsertedItemId = Thing.InsertedItemId;
  icon.TimeValue = Thing.TimeValue;
  icon.PlusLevel = Thing.PlusLevel;
  icon.Attribute3 = Thing.Attribute3;
  icon.LookItemId = Thing.LookItemId;
  icon.AmmoItemId = int16_t(Thing.AmmoItemId);
  icon.SetHint(ItemTable ? ItemTable->GetName(Thing.ItemId) : std::string());
  icon.ShowHint = true;
  Location(Slot) = Code;
}

void TOq_EQChgForm::Dress(int32_t Index) {
  TSetSlot& slot = SetSlots[size_t(Index)];
  TOq_EquipImage& icon = *slot.Icon;
  const auto id = uint16_t(icon.ItemId);
  slot.Unwearable = false;
  icon.Dimmed = 0;
  // A refused item stays in its slot, dimmed, and can still be taken out of the set, but it is not
  // put on the preview and so adds nothing to the attributes. Own mode makes no such test here.
  if (PartnerMode && !CanEquipPartnerItem(LocalPlayer->CurrentPetSlot, id, false)) {
    slot.Unwearable = true;
    icon.Dimmed = 1;
    return;
  }
  // A lower slot's tag is its costume position: index 15 dresses position 8.
  if (Index <= 6)
    SetEquipLook(*Preview, id, SlotAttrs(icon), false);
  else
    SetCostumeLook17(*Preview, id, uint8_t(icon.Tag), SlotAttrs(icon), false);
}

// Needs a non-null Owner, which Paint makes sure of. The sources are read in a fixed order: worn
// gear, costumes, inventory, extra pack. Upper slots have no occupancy test, so a later marked
// item for the same position replaces the earlier one, location code included.
void TOq_EQChgForm::FillSlots() {
  THuman& owner = *Owner();
  for (int32_t i = 1; i <= 6; ++i)
    EmptySlot(SetSlots[size_t(i)]);
  for (int32_t i = kSetLowerFirst; i <= kSetLowerLast; ++i)
    EmptySlot(SetSlots[size_t(i)]);
  const auto freeLower = [this](bool codeToo) {
    for (int32_t i = kSetLowerFirst; i <= kSetLowerLast; ++i) {
      TSetSlot& s = SetSlots[size_t(i)];
      if (s.Icon->ItemId == 0 && (!codeToo || Location(s) == 0)) return i;
    }
    return -1;
  };
  for (size_t p = 1; p <= 6; ++p) {
    TEquip& e = owner.EquipLooks[p];
    if (e.ItemId == 0 || !set_marks::Has(ModeMark(e), CurrentSet)) continue;
    FillFromEquip(SetSlots[p], e, uint8_t(50 + p));
    Dress(int32_t(p));
  }
  for (size_t k = 7; k <= 11; ++k) {
    TEquip& e = owner.CostumeLooks[k];
    if (e.ItemId == 0 || !set_marks::Has(ModeMark(e), CurrentSet)) continue;
    // Costumes fill up from the left instead of keeping their positions: marked ones at 8 and 10
    // land in slots 14 and 15, and the codes 58 and 60 still say where they are worn.
    const int32_t i = freeLower(false);
    if (i < 0) break;
    FillFromEquip(SetSlots[size_t(i)], e, uint8_t(50 + k));
    Dress(i);
  }
  const auto fromList = [&](TThing& t, uint8_t code) {
    if (t.ItemId == 0 || !set_marks::Has(ModeMark(t), CurrentSet)) return;
    const uint8_t position = PaintPositionOf(t.ItemId);
    int32_t i = -1;
    // Positions 1..6 are slot indexes themselves, and 17 takes the first free lower slot. An item
    // of another position, or one that finds the lower slots full, is not shown although it is
    // marked.
    if (position >= 1 && position <= 6)
      i = position;
    else if (position == 17)
      i = freeLower(true);
    if (i < 0) return;
    FillFromThing(SetSlots[size_t(i)], t, code);
    Dress(i);
  };
  for (size_t s = 1; s <= 50; ++s)
    fromList(LocalPlayer->Inventory[s], uint8_t(s));
  // Cell 25 gets code 87, the top of the range that ItemAt reads back.
  for (size_t c = 1; c <= 25; ++c)
    fromList(LocalPlayer->ExtraPackItems[c], uint8_t(62 + c));
}

void TOq_EQChgForm::Paint() {
  TFq_FixedForm::Paint();
  if (!PicDB || !LocalPlayer) return;
  digits_ = PaintPic("Num_MainInfo");
  glyphW_ = digits_ >= 0 ? PicDB->PicWidth(digits_) : 0;
  // The strip holds its cells one above the other, so its height is divided and its width is not.
  glyphH_ = digits_ >= 0 ? PicDB->PicHeight(digits_) / kSetDigitCells : 0;
  if (PartnerMode && !LocalPlayer->CurrentPet()) {
    // Show returns to own mode. The rest is left to the next paint, because FillSlots and DrawBars
    // would dereference a null owner here.
    Show();
    return;
  }
  const TPoint at = AbsolutePos();
  if (PartnerMode) {
    PreparePartnerPreview();
    const int32_t mark = PaintPic("Icon_EQChg_1");
    if (mark >= 0) PicDB->Draw(mark, at.X + 44, at.Y + 9, true, 0);
  } else {
    PreparePlayerPreview();
  }
  // The order matters: the preview was emptied above, this dresses it, and the drawing steps read
  // the dressed figure. DrawBars must follow DrawAttributes, which recalculates the maxima it
  // shows.
  FillSlots();
  DrawPreview(at.X, at.Y);
  DrawAttributes(at.X, at.Y);
  const int32_t empty = PaintPic("Icon_EmptySpec");
  for (int32_t i = kSetLowerFirst; i <= kSetLowerLast; ++i) {
    const TOq_EquipImage& icon = *SetSlots[size_t(i)].Icon;
    if (icon.ItemId == 0 && empty >= 0)
      PicDB->Draw(empty, at.X + icon.Left - 1, at.Y + icon.Top - 1, true, 0);
  }
  DrawBars(at.X, at.Y);
}

void TOq_EQChgForm::DrawPreview(int32_t L, int32_t T) {
  THuman& h = *Preview;
  h.TargetId = -2;
  h.FrameSet = 13;
  h.FrameIndex = 4;
  // Set from the window's corner on each paint, so the figure moves along with the window.
  h.ScreenX = h.PosX = L + 110;
  h.ScreenY = h.PosY = T + 176;
  figure::DrawBodyByType(h, TDrawParams{0, 1, 255, 0, 255});
}

void TOq_EQChgForm::DrawAttributes(int32_t L, int32_t T) {
  const TCalculator calc;
  // Item records the bonus sums cannot take leave the figure as copied.
  try {
    if (PartnerMode) {
      TPartnerEquipFigure figure(*Preview);
      calc.RecalcEquipmentEx(figure, true, true);
    } else {
      THumanEquipFigure figure(*Preview);
      calc.RecalcEquipment(figure, true, true);
    }
  } catch (const std::exception&) {
  }
  // The five rows sit 14 pixels apart, from T + 298 to T + 354, with the computed value on the
  // left and the base value on the right.
  for (int32_t r = 0; r < 5; ++r) {
    const int32_t y = T + 298 + 14 * r;
    DrawDigits(L + 127, y, Preview->GetAttribute(kSetBaseStats[r]));
    DrawDigits(L + 54, y, Preview->GetAttribute(kSetComputedStats[r]));
  }
}

void TOq_EQChgForm::DrawBars(int32_t L, int32_t T) {
  const THuman& owner = *Owner();
  const int32_t frame = PaintPic("Main_Empty"), hp = PaintPic("Main_Hp"), sp = PaintPic("Main_Sp");
  // The SP bar is cut by these measures of the HP picture too.
  const int32_t barW = hp >= 0 ? PicDB->PicWidth(hp) : 0;
  const int32_t barH = hp >= 0 ? PicDB->PicHeight(hp) : 0;
  // An empty maximum draws an empty bar rather than dividing by it.
  const auto fill = [&](int32_t picture, int32_t x, int32_t y, int32_t current, int32_t maximum) {
    if (picture < 0 || maximum <= 0) return;
    const double fraction = maximum < current ? 1.0 : double(std::max(current, 0)) / maximum;
    // Rounding up keeps a small rest visible: 1 of 1,000 on a bar 100 pixels wide gives 0.1 and
    // draws one pixel. Only a current value of 0 or less draws none.
    const auto w = int32_t(std::ceil(barW * fraction));
    if (w > 0) PicDB->DrawRect(picture, x, y, Rect(0, 0, w, barH), true, 0);
  };
  if (frame >= 0) PicDB->Draw(frame, L + 43, T + 270, true, 0);
  // The growth values are the stored fields: the attribute reader has no
  // case for them and would answer 0.
  const int32_t hpMax =
      Preview->GetAttribute(attr::kMaxHp) + owner.StoredAttribute(attr::kHpGrowth);
  // The current value is the owner's real one while the maximum belongs to the shown set, so it
  // can be the larger. The bar then stops at full and DrawPair prints the maximum twice.
  const int32_t hpNow = owner.GetAttribute(attr::kHp);
  fill(hp, L + 44, T + 271, hpNow, hpMax);
  if (frame >= 0) PicDB->Draw(frame, L + 43, T + 284, true, 0);
  const int32_t spBase = Preview->GetAttribute(attr::kMaxSp);
  // With a base of 0 the growth is not added either: the maximum stays 0, the bar empty and the
  // text shows 0 for both numbers.
  const int32_t spMax = spBase != 0 ? spBase + owner.StoredAttribute(attr::kSpGrowth) : 0;
  const int32_t spNow = owner.GetAttribute(attr::kSp);
  fill(sp, L + 44, T + 285, spNow, spMax);
  DrawPair(L + 124, T + 269, hpNow, hpMax);
  DrawPair(L + 124, T + 284, spNow, spMax);
}

void TOq_EQChgForm::DrawGlyph(int32_t X, int32_t Y, int32_t Cell) {
  // The separator's cell lies below the strip's eleven cells and draws
  // nothing, as in the other windows that name it.
  if (digits_ < 0 || glyphH_ <= 0 || Cell >= kSetDigitCells) return;
  // With glyphs 12 pixels high, cell 3 is the strip from row 36 to row 48.
  PicDB->DrawRect(digits_, X, Y, Rect(0, Cell * glyphH_, glyphW_, (Cell + 1) * glyphH_), true, 0);
}

void TOq_EQChgForm::DrawDigits(int32_t X, int32_t Y, int32_t Value) {
  const std::string text = std::to_string(Value);
  // Neighbouring glyphs overlap by 4 pixels; DrawPair must use the same step to find where the
  // digits end.
  const int32_t step = glyphW_ - 4;
  // A minus sign keeps its place but draws nothing.
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] >= '0' && text[i] <= '9') DrawGlyph(X + int32_t(i) * step, Y, text[i] - '0');
}

// The current value shown as at most the maximum, the separator right after
// its digits and the maximum's digits after the separator, so the two
// numbers never run together.
void TOq_EQChgForm::DrawPair(int32_t X, int32_t Y, int32_t Current, int32_t Maximum) {
  // For 350 of 1,200 with glyphs 12 pixels wide the step is 8: digits at X, X + 8 and X + 16, the
  // separator's place at X + 24 and the maximum from X + 32.
  const int32_t shown = std::min(Current, Maximum);
  const auto n = int32_t(std::to_string(shown).size());
  const int32_t step = glyphW_ - 4;
  DrawDigits(X, Y, shown);
  DrawGlyph(X + n * step, Y, kSetSeparatorCell);
  DrawDigits(X + (n + 1) * step, Y, Maximum);
}
