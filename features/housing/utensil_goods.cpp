// Goods shown in furniture: where each good stands on its piece, the sale,
// case and exhibit goods put there by the messages, and the exhibit and
// gauge drawn over the display stand and the gauge machine.
#include "features/housing/utensil_goods.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/actor_context.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/housing/gd_utensil.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "gui/base/gui_types.h"
#include "gui/input/input_device.h"
#include "items/drag_item.h"
#include "net/field_codec.h"
#include "platform/clock.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {
namespace utensil_goods {

// Strength passed to the additive draw for a good whose piece is being dragged; the exhibit passes
// the same 20 as a literal in UpdateFor.
constexpr int32_t kMovedGlow = 20;

// The item whose gauge swings while the piece is in use; another piece in use holds the gauge at
// 0.
constexpr uint16_t kGaugeMachine = 39100;
// Item id of entry 0 in the offset table: 48003 gives entry 2, a shift of 6 right and 1 down.
constexpr uint16_t kFirstExhibit = 48001;

struct TOffset {
  int8_t Dx;
  int8_t Dy;
};
// Exhibit offsets of items 48001..48018 (48016 has none).
constexpr std::array<TOffset, 18> kExhibitOffsets{{{14, 5},
                                                   {9, 0},
                                                   {6, 1},
                                                   {7, 0},
                                                   {0, 15},
                                                   {-1, 13},
                                                   {7, 0},
                                                   {1, 5},
                                                   {0, 15},
                                                   {-3, 20},
                                                   {2, 10},
                                                   {7, 0},
                                                   {7, 0},
                                                   {-3, 2},
                                                   {7, 0},
                                                   {0, 0},
                                                   {20, 20},
                                                   {-2, 5}}};

// Null without a manager or when the number finds no piece, so the result has to be tested before
// use.
TGdUtensil* PieceOf(uint32_t n) {
  return UtensilManage ? UtensilManage->At(UtensilManage->IndexOfUtensil(n)) : nullptr;
}

// Left view: the piece shows its item's left-view picture or stands
// unturned; nullopt-like -1 when its picture is neither view.
int32_t ViewOf(const TGdUtensil& piece) {
  if (!ItemTable || !PicDB || piece.PictureIndex < 0) return -1;
  const uint16_t index = ItemTable->IndexOf(piece.ItemId);
  // Table index 0 stands for an unknown item.
  if (index == 0) return -1;
  const tables::RecordView r = ItemTable->Record(index);
  // The view is told from the picture's name, compared as text with the item's two placing numbers
  // in decimal. PlaceWord1 is tested first, so an item with equal words counts as the left view.
  const std::string name = PicDB->PicName(piece.PictureIndex);
  if (name == std::to_string(r.U16(tables::item_field::PlaceWord1))) return 0;
  if (name == std::to_string(r.U16(tables::item_field::PlaceWord2))) return 1;
  return -1;
}

// Needs the piece and its view. Without either, the good keeps its old map point, while its slot
// and furniture number are still set by the calling Put function.
void Place(TStallInFurItem& good, bool large, uint32_t n, uint32_t p) {
  const TGdUtensil* piece = PieceOf(n);
  if (!piece) return;
  const int32_t view = ViewOf(*piece);
  if (view < 0) return;
  const TPoint at = GoodsPosition(large, view == 0, piece->MapX, piece->MapY, int32_t(p));
  good.MapX = at.X;
  good.MapY = at.Y;
}

// Gives the good its item's picture and shows it. On false the earlier picture and Visible stay as
// they were, so the result says whether the item was known.
bool TakePicture(TStallInFurItem& good) {
  if (!ItemTable || ItemTable->IndexOf(good.ItemId) == 0) return false;
  good.UsePicture(ItemTable->GetPictureIndex(good.ItemId), 32, 32);
  good.Visible = true;
  return true;
}

// The whole name must be a number: "120" gives 120, while "120a" or an empty name gives -1 because
// the parse fails or stops before the end.
int32_t NameNumber(int32_t picture) {
  if (!PicDB || picture < 0) return -1;
  const std::string name = PicDB->PicName(picture);
  int32_t n = -1;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  return ec == std::errc() && end == name.data() + name.size() ? n : -1;
}

}  // namespace utensil_goods
}  // namespace

TStallInFurItem::TStallInFurItem() {
  ClassTag = "TStallInFurItem";
  // A press on a good starts its drag.
  ObjectRole = TObjectRole::VendorItem;
  // Table entries start hidden, and DrawAt passes over them until TakePicture finds a picture for
  // an item.
  Visible = false;
}

// Clearing the item stops drawing, label and clicks. Clearing the furniture number matters as
// well, because RelinkUtensilGoods picks goods by it and would otherwise put this one back into a
// slot.
void TStallInFurItem::Reset() {
  ItemId = 0;
  Index = 0;
  FurnitureNo = 0;
  Active = 1;
  MapX = MapY = 0;
  GrabX = GrabY = 0;
}

// The parameter Index is a picture number and hides the member of the same name, so the good's own
// table index is not changed here. Width and Height take the full picture size used for centring,
// apart from the source size that is drawn.
void TStallInFurItem::UsePicture(int32_t Index, int32_t SourceW, int32_t SourceH) {
  PictureIndex = Index;
  Width = Index >= 0 && PicDB ? PicDB->PicWidth(Index) : 0;
  Height = Index >= 0 && PicDB ? PicDB->PicHeight(Index) : 0;
  SrcX = SrcY = 0;
  SrcW = SourceW;
  SrcH = SourceH;
}

void TStallInFurItem::DrawAt(int32_t ViewX, int32_t ViewY) {
  if (ItemId == 0 || Active == 0 || !Visible) return;
  // The map point is the good's centre (its label centres on it too); the
  // picture hangs 15 pixels below it.
  ScreenX = MapX - ViewX;
  ScreenY = MapY - ViewY;
  // With MapX 500, ViewX 300 and a 32 pixel wide picture, ScreenX is 200 and Left 184. These
  // values are stored before the picture test below, so they stay current even when nothing can be
  // drawn.
  Left = ScreenX - Width / 2;
  Top = ScreenY - Height / 2 + 15;
  if (!PicDB || PictureIndex < 0) return;
  const TRect src = Rect(SrcX, SrcY, SrcX + SrcW, SrcY + SrcH);
  // While its piece is being moved the good shows only as a faint glow; a
  // refused move leaves the piece as the source of a drag that is over.
  const auto* moved =
      DragItem && DragItem->Visible ? dynamic_cast<const TGdUtensil*>(DragItem->Source) : nullptr;
  // Goods are matched to the dragged piece by furniture number, so goods on other pieces keep
  // their normal look. The cast gives null when the drag's source is no piece, for example another
  // good.
  if (moved && moved->FurnitureNo == FurnitureNo) {
    PicDB->DrawAddRectFast(PictureIndex, Left, Top, src, utensil_goods::kMovedGlow);
    return;
  }
  // Not the map objects' Paint: a good never blinks, so its square shows
  // its item in every frame.
  PicDB->DrawRectToBuffer(PictureIndex, Left, Top, src, nullptr);
  // The glow is added over the picture just drawn, so it has to come second.
  if (Hovered) PicDB->DrawAddRectFast(PictureIndex, Left, Top, src, kHoverLevel);
}

TExhibitFurItem::TExhibitFurItem() {
  ClassTag = "TExhibitFurItem";
}

void TExhibitFurItem::LookUpPictures() {
  static constexpr std::array<const char*, 4> kNames{"Sport_bar_1", "Sport_bar_2", "Sport_poise_1",
                                                     "Sport_poise_2"};
  // Picture numbers hold for one store, so they are kept until its serial changes. A name that
  // fails both tries stays negative until then or until LoadPictures.
  if (!PicDB || PicturesDb == PicDB->Serial) return;
  for (size_t i = 0; i < kNames.size(); ++i) {
    Pictures[i] = PicDB->IndexOrLoad(kNames[i]);
    if (Pictures[i] < 0) Pictures[i] = PicDB->IndexOrLoad(kNames[i]);
  }
  PicturesDb = PicDB->Serial;
}

void TExhibitFurItem::LoadPictures() {
  // Forgetting the serial makes the lookup run again for a store with a nonzero serial, even if
  // its names were already looked up.
  PicturesDb = 0;
  LookUpPictures();
  GaugeValue = 0;
  GaugeDirection = 0;
  GaugeTime = 0;
  Visible = true;
}

// Draws nothing: it sets the rectangle and the hover state, and UpdateFor does the drawing. The
// screen anchor must already be set, since Left and Top are worked out from it.
void TExhibitFurItem::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  Left = ScreenX - Width / 2;
  Top = ScreenY - Height / 2 + 15;
  Hovered = HitTest(Device.MouseX, Device.MouseY);
  if (Hovered) Device.FStopObject = this;
  Focused = Device.FFocusedObject == this;
}

TPoint TExhibitFurItem::ExhibitCorner(uint16_t Item, int32_t X, int32_t Y, int32_t W, int32_t H) {
  int32_t dx = 0, dy = 0;
  // Signed on purpose of the range test below: an id under 48001 gives a negative k, and 48019
  // gives 18, one past the table. Both leave the shift at zero.
  const int32_t k = int32_t(Item) - utensil_goods::kFirstExhibit;
  if (k >= 0 && k < int32_t(utensil_goods::kExhibitOffsets.size())) {
    dx = utensil_goods::kExhibitOffsets[size_t(k)].Dx;
    dy = utensil_goods::kExhibitOffsets[size_t(k)].Dy;
  }
  // The height terms together keep the icon's bottom edge about 68 pixels below the anchor, so
  // taller icons grow upwards. At Y 300, before the item's shift, a height of 105 gives top 263
  // and a height of 125 gives top 243; both end at 368.
  return TPoint{X - W / 2 + dx, Y - H / 2 + 15 - (H - 105) / 2 + dy};
}

void TExhibitFurItem::UpdateFor(uint16_t n) {
  namespace g = utensil_goods;
  if (!PicDB) return;
  const TGdUtensil* piece = g::PieceOf(n);
  // Each mode other than 1 takes the gauge branch, which ends in its own return.
  if (Mode != 1) {
    uint16_t user = 0;
    // The gauge follows the house owner's furniture in use, not the viewer's: the local player
    // when at home, otherwise the owner found among the other players. An owner who is not found
    // counts as using nothing.
    const bool own = UtensilManage && LocalPlayer && UtensilManage->OwnerId == LocalPlayer->Id;
    if (own) {
      user = LocalPlayer->FurnitureInUse;
    } else if (HumManage && UtensilManage) {
      const THuman* owner = OtherPlayerInSlot(HumManage->PlayerSlotById(UtensilManage->OwnerId));
      user = owner ? owner->FurnitureInUse : 0;
    }
    const bool used = piece && user != 0 && piece->FurnitureNo == user;
    if (used) {
      TUtensilRecordView record;
      UtensilRecordOf(user, record);
      if (record.ItemId == g::kGaugeMachine) {
        // A call moves the gauge by one step at most, however long ago the last step was, so slow
        // frames slow the swing.
        if (GetTickCount() - GaugeTime >= 5) {
          GaugeTime = GetTickCount();
          // The direction turns after the step: 18 rises to 19 and turns, then falls to 0 and
          // turns again, which keeps the value within 0..19.
          GaugeValue += GaugeDirection == 0 ? 1 : -1;
          if (GaugeValue > 18) GaugeDirection = 1;
          if (GaugeValue <= 0) GaugeDirection = 0;
        }
      } else {
        GaugeValue = 0;
      }
    }
    // The step above has already been made, so the gauge keeps moving even when the piece's
    // picture has no numeric name and nothing is drawn.
    const int32_t number = piece ? g::NameNumber(piece->PictureIndex) : -1;
    if (number < 0) return;
    LookUpPictures();
    // The parity of the picture number chooses the matching pair and mirrors its offsets: even
    // puts the bar left and the poise right, odd the reverse.
    const bool even = number % 2 == 0;
    const int32_t bar = Pictures[even ? 0 : 1], poise = Pictures[even ? 2 : 3];
    const int32_t barDx = even ? -24 : 24, poiseDx = even ? 15 : -16;
    if (bar >= 0) {
      const int32_t w = PicDB->PicWidth(bar), h = PicDB->PicHeight(bar);
      // In use, the first source row runs from 20 at value 0 to 1 at value 19. The poise below
      // runs the other way, from row 0 to row 19, so the two shift against each other.
      const TRect src = used ? TRect{0, 20 - GaugeValue, w, h} : TRect{0, 20, w, h};
      PicDB->DrawRect(bar, ScreenX - w / 2 + barDx, ScreenY - h / 2 - 53, src, true, 0);
    }
    if (poise >= 0) {
      const int32_t w = PicDB->PicWidth(poise), h = PicDB->PicHeight(poise);
      const TRect src = used ? TRect{0, GaugeValue, w, h} : TRect{0, 0, w, h};
      PicDB->DrawRect(poise, ScreenX - w / 2 + poiseDx, ScreenY - h / 2 - 4, src, true, 0);
    }
    return;
  }
  // Item 0 is what PutExhibitItem stores for a record too short to hold an item, and it draws
  // nothing.
  if (ItemId == 0 || !Visible || !ItemTable) return;
  const int32_t icon = ItemTable->GetPictureIndex(ItemId);
  if (icon < 0) return;
  const int32_t w = PicDB->PicWidth(icon), h = PicDB->PicHeight(icon);
  const TPoint at = ExhibitCorner(ItemId, ScreenX, ScreenY, w, h);
  const TRect src{0, 0, w, h};
  // The test of piece keeps a drag without a source from matching a piece that was not found, as
  // both would be null.
  const bool lifted = DragItem && DragItem->Visible && piece && DragItem->Source == piece;
  if (lifted) {
    PicDB->DrawAddRectFast(icon, at.X, at.Y, src, 20);
    return;
  }
  PicDB->DrawRect(icon, at.X, at.Y, src, true, 0);
  if (Hovered) PicDB->DrawAddRectFast(icon, at.X, at.Y, src, 15);
}

// Built on the first call and kept until the program ends. Messages, drawing and clicks share this
// one instance.
TUtensilGoods& UtensilGoods() {
  static TUtensilGoods goods;
  return goods;
}

void MoveUtensilGoods(uint16_t Number) {
  namespace g = utensil_goods;
  TGdUtensil* piece = g::PieceOf(Number);
  if (!piece || !ItemTable) return;
  const uint16_t item = piece->ItemId;
  const int32_t view = g::ViewOf(*piece);
  // With neither view recognised, the goods stay where they were.
  if (view < 0) return;
  TUtensilGoods& goods = UtensilGoods();
  const auto follow = [&](TStallInFurItem& good, bool large, int32_t p) {
    const TPoint at = GoodsPosition(large, view == 0, piece->MapX, piece->MapY, p);
    good.MapX = at.X;
    good.MapY = at.Y;
  };
  const uint8_t sale = ItemTable->IsSaleFurniture(item);
  // The pieces whose goods live in their windows show none on the map.
  const bool windowGoods =
      item == 39057 || item == 39069 || item == 39001 || ItemTable->IsSubKind111(item) != 0 ||
      ItemTable->IsContainerFurniture(item) != 0 || ItemTable->GetSubKind109Param(item) != 0;
  if (sale == 1 && !windowGoods)
    for (int32_t p = 1; p <= 5; ++p) {
      const uint8_t k = piece->Contents[size_t(p)];
      // Contents holds table indices, 0 being outside the range and skipped. With Contents[2] = 7
      // on a piece at (100, 200) in left view, sale good 7 moves to (132, 185).
      if (k >= 1 && k <= TUtensilGoods::kSaleItems) follow(goods.SaleItems[k], false, p);
    }
  if (sale == 3)
    for (int32_t p = 1; p <= 2; ++p) {
      const uint8_t k = piece->Contents[size_t(p)];
      if (k >= 1 && k <= TUtensilGoods::kCaseItems) follow(goods.CaseItems[k], true, p);
    }
}

// Works from the goods back to the piece: each good remembers its furniture number and position,
// and the content slots are filled from these. Slots that no good names are left as they are.
void RelinkUtensilGoods(uint16_t Number, uint8_t Rotation) {
  namespace g = utensil_goods;
  TGdUtensil* piece = g::PieceOf(Number);
  if (!piece || !ItemTable || !UtensilManage) return;
  const uint16_t item = piece->ItemId;
  TUtensilGoods& goods = UtensilGoods();
  // A good names its content slot; one outside 1..10 links nowhere.
  const auto link = [&](uint8_t position, int32_t index) {
    if (position >= 1 && position <= 10) piece->Contents[position] = uint8_t(index);
  };
  const auto relink = [&](auto& table, int32_t last, bool large, bool place) {
    // The walk goes upwards, so if two goods name the same slot the higher index stays in it.
    for (int32_t k = 1; k <= last; ++k) {
      TStallInFurItem& good = table[size_t(k)];
      if (good.FurnitureNo != Number) continue;
      link(good.Position, k);
      if (!place) continue;
      // The view comes from the caller's rotation, 0 being left, not from the piece's picture as
      // in MoveUtensilGoods.
      const TPoint at =
          GoodsPosition(large, Rotation == 0, piece->MapX, piece->MapY, good.Position);
      good.MapX = at.X;
      good.MapY = at.Y;
    }
  };
  const uint8_t sale = ItemTable->IsSaleFurniture(item);
  if (sale == 1) relink(goods.SaleItems, TUtensilGoods::kSaleItems, false, true);
  if (sale == 3) relink(goods.CaseItems, TUtensilGoods::kCaseItems, true, true);
  if (ItemTable->IsSubKind111(item) != 0)
    relink(goods.VendItems, TUtensilGoods::kVendItems, false, false);
  if (ItemTable->GetSubKind109Param(item) != 0)
    for (int32_t k = 1; k <= TUtensilManage::kShelfGoods; ++k) {
      // Shelf goods are kept as plain records in the manager, so they get a slot but no map point.
      const TUtensilManage::TStoredGoods& kept = UtensilManage->ShelfGoods[size_t(k)];
      if (kept.Number == Number) link(kept.Position, k);
    }
}

// Each position goes 32 pixels right, and 15 down in the left view or 15 up in the other. For a
// small good on a piece at (100, 200), position 1 is (100, 170) or (75, 185), and position 3 is
// (164, 200) or (139, 155).
TPoint GoodsPosition(bool Large, bool LeftView, int32_t X, int32_t Y, int32_t P) {
  if (!Large)
    return LeftView ? TPoint{X + 32 * (P - 1), Y + 15 * (P - 1) - 30}
                    : TPoint{X + 32 * (P - 1) - 25, Y - 15 * P};
  return LeftView ? TPoint{X + 32 * (P - 1) - 18, Y + 15 * (P - 1) - 24}
                  : TPoint{X + 32 * (P - 1) - 15, Y - 15 * P + 6};
}

bool PutSaleItem(uint32_t n, uint32_t p, std::string_view Record, uint32_t k) {
  // Tested before the table ranges, so a bad piece number returns false even if k or p is bad too.
  // All three tests come before the first write.
  if (n < 1 || n > uint32_t(TUtensilManage::kSlots)) return false;
  if (k < 1 || k > uint32_t(TUtensilGoods::kSaleItems))
    throw net::RangeError("sale goods index out of range");
  if (p < 1 || p > 10) throw net::RangeError("content slot out of range");
  TStallInFurItem& good = UtensilGoods().SaleItems[k];
  // The item is the word at bytes 1 and 2. The start falls back to 0 for an empty record because
  // substr throws when it starts past the end.
  good.ItemId = uint16_t(TBasicConnect::DecodeWord(Record.substr(Record.size() > 1 ? 1 : 0, 2)));
  if (Record.size() < 3) good.ItemId = 0;
  good.FurnitureNo = uint16_t(n);
  good.Index = int32_t(k);
  utensil_goods::Place(good, false, n, p);
  good.Position = uint8_t(p);
  // Without the piece the good still keeps its number and position, from which RelinkUtensilGoods
  // can fill the slot later.
  if (TGdUtensil* piece = utensil_goods::PieceOf(n)) piece->Contents[p] = uint8_t(k);
  return utensil_goods::TakePicture(good);
}

bool PutCaseItem(uint32_t k, std::string_view Entry) {
  if (k < 1 || k > uint32_t(TUtensilGoods::kCaseItems))
    throw net::RangeError("case goods index out of range");
  // One byte each for number and position, two for the item, one for the count and four for the
  // price.
  if (Entry.size() < 9) return false;
  // Through uint8_t because char may be signed: a piece number of 128 to 130 would otherwise turn
  // negative and then huge, and fail the range test.
  const uint32_t n = uint8_t(Entry[0]);
  const uint32_t p = uint8_t(Entry[1]);
  if (n < 1 || n > uint32_t(TUtensilManage::kSlots)) return false;
  if (p < 1 || p > 10) throw net::RangeError("content slot out of range");
  TStallInFurItem& good = UtensilGoods().CaseItems[k];
  good.ItemId = TBasicConnect::DecodeWord(Entry.substr(2, 2));
  good.Count = uint8_t(Entry[4]);
  good.Price = int32_t(TBasicConnect::DecodeDWord(Entry.substr(5, 4)));
  good.FurnitureNo = uint16_t(n);
  good.Index = int32_t(k);
  utensil_goods::Place(good, true, n, p);
  good.Position = uint8_t(p);
  if (TGdUtensil* piece = utensil_goods::PieceOf(n)) piece->Contents[p] = uint8_t(k);
  return utensil_goods::TakePicture(good);
}

bool PutExhibitItem(uint32_t n, uint32_t, std::string_view Record) {
  // The number is checked but not stored: there is one exhibit object, and a new record replaces
  // what it held.
  if (n < 1 || n > uint32_t(TUtensilManage::kSlots)) return false;
  TExhibitFurItem& exhibit = UtensilGoods().ExhibitItem;
  exhibit.ItemId = Record.size() >= 3 ? TBasicConnect::DecodeWord(Record.substr(1, 2)) : 0;
  const int32_t icon = ItemTable ? ItemTable->GetPictureIndex(exhibit.ItemId) : -1;
  exhibit.PictureIndex = icon;
  // The full icon size, from which PaintTree centres the exhibit's rectangle.
  exhibit.Width = icon >= 0 && PicDB ? PicDB->PicWidth(icon) : 0;
  exhibit.Height = icon >= 0 && PicDB ? PicDB->PicHeight(icon) : 0;
  exhibit.SrcW = exhibit.SrcH = 32;
  exhibit.Visible = true;
  return true;
}

void DrawUtensilGoods(TGdUtensil& Piece) {
  if (!ItemTable) return;
  const int32_t viewX = SceneMap ? SceneMap->ViewX : 0;
  const int32_t viewY = SceneMap ? SceneMap->ViewY : 0;
  TUtensilGoods& goods = UtensilGoods();
  const uint8_t sale = ItemTable->IsSaleFurniture(Piece.ItemId);
  if (sale == 1) {
    // Sale goods are drawn from the first five slots, although a sale good may be stored at
    // positions up to 10.
    for (size_t s = 1; s <= 5; ++s) {
      const uint8_t k = Piece.Contents[s];
      // A slot is a byte and may hold up to 255, so the range test also keeps the index inside the
      // table.
      if (k >= 1 && k <= TUtensilGoods::kSaleItems) goods.SaleItems[k].DrawAt(viewX, viewY);
    }
  } else if (sale == 3) {
    for (size_t s = 1; s <= 10; ++s) {
      const uint8_t k = Piece.Contents[s];
      if (k >= 1 && k <= TUtensilGoods::kCaseItems) goods.CaseItems[k].DrawAt(viewX, viewY);
    }
  }
}
