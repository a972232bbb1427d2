// The house branch of the scene pass: the flat pieces, then two cell walks
// that draw each cell's furniture slice, staircase, cursor and dragged
// object, then the actors standing in it.
#include <algorithm>
#include <array>
#include <string>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "graphics/mrg_data.h"
#include "graphics/pic_db.h"
#include "items/drag_item.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/layouts.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/house_pass.h"
#include "world/house_pass_internal.h"
#include "world/map.h"

using namespace house_detail;

namespace {

constexpr uint16_t kSeat = 39025;  // shows its seated owner between strips
constexpr int32_t kPieces = 130;
// The grid value of a staircase cell, outside the 1..130 of furniture records.
constexpr int32_t kStaircase = 201;
constexpr int32_t kSetRow = 39;  // a piece of set 39224 there changes the upstairs

struct TFloorWalk {
  THumManage& Set;
  TPlayer& Local;
  std::array<uint8_t, kHouseListSize>& Marked;  // per house entry, for the whole frame
  // By record number, index 0 unused. A set flag keeps the record from reaching Piece again in
  // either walk.
  std::array<uint8_t, kPieces + 1> Drawn{};
  // Set by Piece in pass 1 when the walk reaches row 39, so cells of earlier rows still see false
  // in that pass and true in pass 2.
  bool Stood39224 = false;
  // The area after the stair adjustments in DrawHouseFloor; it stays the same for both walks.
  uint8_t LocalArea = 0;
};

// Inside already counts Right and Bottom, so columns 27..38 become 27..39: one more column and row
// are walked.
TRect Grown(TRect r) {
  ++r.Right;
  ++r.Bottom;
  return r;
}

// The cast gives null when the figure is not a TBasePlayer, so callers must test the result.
const TBasePlayer* HouseOwner(const TFloorWalk& w) {
  const THuman* owner =
      links::Ask(HousePassLinks().HouseOwner, static_cast<const THuman*>(&w.Local));
  return dynamic_cast<const TBasePlayer*>(owner);
}

bool OwnerSeatedOn(const TFloorWalk& w, uint16_t record) {
  const TBasePlayer* owner = HouseOwner(w);
  return owner && owner->FurnitureInUse == record;
}

// A strip of the seat's picture over its slice, so the seated owner shows
// between them; none on the diagonal.
void SeatStrip(uint16_t record, int32_t dx, int32_t dy) {
  int32_t px = 0, py = 0, picture = -1;
  if (dx == dy || !PicDB ||
      !links::Ask(HousePassLinks().PieceObject, false, record, px, py, picture) || picture < 0)
    return;
  // Strips are 30 wide and step away from the middle: dx 3, dy 1 gives 210..240, and dx 1, dy 3
  // gives 60..90. The nearest ones are 180..210 and 90..120, which leaves 120..180 for DrawActor
  // to draw after the player.
  const int32_t left = dx > dy ? 150 + (dx - dy) * 30 : 150 - (dy - dx) * 30 - 30;
  PicDB->DrawRectToBuffer(picture, px - 150 + left, py - 150 + 15, TRect{left, 0, left + 30, 300},
                          FrameBuffer);
}

void Piece(TFloorWalk& w, uint16_t record, int32_t x, int32_t y, int32_t level, int32_t pass) {
  const THousePassLinks& slots = HousePassLinks();
  THouseLayout layout;
  if (!links::Ask(slots.Layout, false, record, layout)) return;
  // Tested before the size and level branches, because those may return or mark the piece as
  // drawn.
  if (pass == 1 && y == kSetRow && ItemTable && ItemTable->IsItemSet39224(layout.ItemId))
    w.Stood39224 = true;
  int32_t ex = 0, ey = 0;
  Extents(layout, ex, ey);
  // A one-cell piece is drawn whole at the first level where the grid names it; its layout level
  // is not compared.
  if (ex <= 1 && ey <= 1) {
    links::Call(slots.DrawPiece, record);
    w.Drawn[record] = 1;
    return;
  }
  if (layout.Level != level) return;
  const int32_t farX = layout.AnchorX + ex - 1, farY = layout.AnchorY + ey - 1;
  // Only cells of the anchor's column and row carry slices. Anchor (30, 20) with extents 3 by 2
  // draws at (30, 20), (31, 20), (32, 20) and (30, 21); the other two cells draw nothing.
  const bool edge = (x == layout.AnchorX && y >= layout.AnchorY && y <= farY) ||
                    (y == layout.AnchorY && x >= layout.AnchorX && x <= farX);
  if (edge) {
    const int32_t dx = x - layout.AnchorX + 1, dy = y - layout.AnchorY + 1;
    links::Call(slots.DrawSlice, record, dx, dy);
    if (layout.ItemId == kSeat && OwnerSeatedOn(w, record)) SeatStrip(record, dx, dy);
  }
  // The far corner is the last cell the walk meets. Setting the flag any earlier would keep the
  // remaining slices from being drawn.
  if (x == farX && y == farY) w.Drawn[record] = 1;
}

void Staircase(const TFloorWalk& w, uint8_t floor, int32_t x, int32_t y, int32_t level) {
  const THousePassLinks& slots = HousePassLinks();
  int32_t word = 0;
  // The word follows the floor the player is on, while the grid query below uses the floor being
  // walked; in pass 2 the two differ.
  const uint8_t local = w.Local.FloorKind;
  if (local == 0 || local == 1) {
    word = 1;
  } else if (local == 5) {
    if (x >= 31 && x <= 42) {
      if (y >= 38 && y <= 50) word = 2;
      if (y >= 26 && y <= 37) word = 3;
      if (y >= 15 && y <= 25) word = 4;
    }
    // Replaces the word chosen by row: cell (35, 30) gives 3, but 5 once a set 39224 piece was met
    // on row 39.
    if (w.Stood39224 && x >= 27 && x <= 38 && y >= 23 && y <= 34) word = 5;
  } else if (local == 6) {
    word = w.Stood39224 ? 2 : 5;
  }
  const uint16_t item = word ? links::Ask(slots.StaircaseWord, uint16_t(0), word) : uint16_t(0);
  uint16_t p1 = 0, p2 = 0;
  if (item != 0 && ItemTable && ItemTable->IndexOf(item) != 0) {
    TFItem::TItemRecord rec{};
    ItemTable->GetRecord(item, rec);
    p1 = platform::LoadLE16(&rec[tables::item_field::PlaceWord1]);
    p2 = platform::LoadLE16(&rec[tables::item_field::PlaceWord2]);
    // An item with one picture uses it for both halves.
    if (p2 == 0) p2 = p1;
  }
  // With another staircase cell to the right at this level, the second name is p2; otherwise p1 is
  // passed twice.
  const bool pair = links::Ask(slots.GridValueAt, 0, floor, x + 1, y, level) == kStaircase;
  links::Call(slots.DrawStaircase, x, y, std::to_string(p1), std::to_string(pair ? p2 : p1));
}

void DrawActor(TFloorWalk& w, const THouseEntry& e, uint16_t pieceHere, int32_t pass) {
  switch (e.Kind) {
    case 1: {
      {
        // The inner braces end this scope right after the player is drawn, before the seat picture
        // and the emoticon.
        const TFurnitureLookScope look(w.Local);
        w.Local.UpdateAndDraw();
      }
      THouseLayout layout;
      int32_t px = 0, py = 0, picture = -1;
      const THousePassLinks& slots = HousePassLinks();
      // Covers the seated owner with the middle of the seat, columns 120..180, the part SeatStrip
      // leaves out. The offsets match its placement: px - 150 + 120 is px - 30, and py - 150 + 15
      // is py - 135. PlayerCell bins a user of this seat at the anchor, where both differences are
      // 0.
      if (pieceHere != 0 && links::Ask(slots.Layout, false, pieceHere, layout) &&
          layout.ItemId == kSeat && OwnerSeatedOn(w, pieceHere) &&
          e.CellX - layout.AnchorX == e.CellY - layout.AnchorY && PicDB &&
          links::Ask(slots.PieceObject, false, pieceHere, px, py, picture) && picture >= 0)
        PicDB->DrawRectToBuffer(picture, px - 30, py - 135, TRect{120, 0, 180, 300}, FrameBuffer);
      w.Local.DrawEmoticon();
      break;
    }
    case 2:
      if (TPlayers* p = PlayerInSlot(e.Id)) {
        if (!ShownInPass(w.Local.FloorKind, *p, e, pass)) break;
        p->Draw();
        p->DrawEmoticon();
      }
      break;
    case 4:
      if (e.Id >= 1 && e.Id <= uint32_t(kMaxPetSlot)) {
        if (TFollowNpc* pet = w.Local.Pets[e.Id].get()) pet->Draw();
      } else if (TPlayers* owner = PlayerInSlot(int64_t(e.Id) - kMaxPetSlot)) {
        TFollowNpc* pet = owner->CurrentPetId != 0 ? owner->Pets[1].get() : nullptr;
        if (pet && ShownInPass(w.Local.FloorKind, *owner, e, pass)) pet->Draw();
      }
      break;
    default:
      break;
  }
}

// Tells which cells outside the floor rectangle are left out. In area 4 an outside cell on row 39
// is still walked but one on row 40 is not; in areas 0..3 nothing is skipped.
bool SkippedOutside(uint8_t area, int32_t row) {
  return (area == 4 && row != 39) || (area == 5 && row != 26) || area == 6 || area == 7;
}

void Walk(TFloorWalk& w, const TRect& rect, uint8_t floor, int32_t pass) {
  const THousePassLinks& slots = HousePassLinks();
  THouseActors& h = w.Set.House;
  int32_t cursorX = 0, cursorY = 0, cursorL = 0;
  const bool cursor = links::Ask(slots.AdornCursor, false, cursorX, cursorY, cursorL);
  // Rows ascend outside and columns inside, so later cells cover earlier ones. Within a level the
  // order is piece, staircase, cursor, dragged object, actors, each over the one before.
  for (int32_t y = kWalkFirstRow; y <= kWalkLastRow; ++y) {
    for (int32_t x = kWalkFirstColumn; x <= kWalkLastColumn; ++x) {
      if (!Inside(rect, x, y) && SkippedOutside(w.LocalArea, y)) continue;
      for (int32_t l = 1; l <= kWalkLevels; ++l) {
        const int32_t r = links::Ask(slots.GridValueAt, 0, floor, x, y, l);
        if (r >= 1 && r <= kPieces && !w.Drawn[size_t(r)]) Piece(w, uint16_t(r), x, y, l, pass);
        if (r == kStaircase && l == 1) Staircase(w, floor, x, y, l);
        if (cursor && cursorX == x && cursorY == y && cursorL == l)
          links::Call(slots.DrawAdornCursor);
        if (DragItem) DragItem->DrawDragSlice(x, y, l);
        uint16_t left = h.CellCounts[size_t(x - kHouseFirstColumn)][size_t(y - kHouseFirstRow)];
        for (uint16_t i = 1; i <= h.Count && left > 0; ++i) {
          const THouseEntry& e = h.Entries[i];
          if (e.CellX != x || e.CellY != y || w.Marked[i]) continue;
          // Marked first: an actor the rules skip is not tried again.
          w.Marked[i] = 1;
          --left;
          // Actors are met at level 1, so the piece passed along is the one the grid holds there,
          // or 0 for a staircase or an empty cell.
          DrawActor(w, e, r >= 1 && r <= kPieces ? uint16_t(r) : uint16_t(0), pass);
        }
      }
    }
  }
}

// The local player's house layout takes another rectangle for floor 5 (the
// staircase shows a different part of it).
void SetFloor5Rect(const TRect& rect) {
  if (LocalPlayer && LocalPlayer->HomeLayout) LocalPlayer->HomeLayout->SetFloorRect(5, rect);
}

// The floor seen through the staircase; false when its ground picture
// cannot be loaded.
bool SecondPass(TFloorWalk& w, int32_t row) {
  const THousePassLinks& slots = HousePassLinks();
  const TRect none{};
  uint8_t floor = w.Local.FloorKind;
  const uint8_t area = w.LocalArea;
  const bool stair = links::Ask(slots.StairCheck, false);
  if (floor == 5) {
    // Off row 39 only the rectangle changes, and control goes on to the second walk below.
    if (area == 4 && row != 39) {
      SetFloor5Rect(links::Ask(slots.AreaRect, none, uint8_t(4)));
    } else if ((row != 27 && area == 5) || row == 39) {
      // On row 39 without the stair check neither rectangle nor ground changes here, and the
      // second walk follows. Otherwise the ground becomes 10193 and the frame has no second walk.
      if (stair || row != 39) {
        SetFloor5Rect(links::Ask(slots.AreaRect, none, uint8_t(5)));
        return ChooseHouseGround("10193");
      }
    } else {
      // TakeUpstairs clears its flag when asked, and the short circuit leaves it untouched while
      // the stair check holds.
      if (stair || links::Ask(slots.TakeUpstairs, false)) {
        SetFloor5Rect(links::Ask(slots.AreaRect, none, uint8_t(6)));
        return ChooseHouseGround("10196");
      }
      return true;
    }
  }
  TRect rect;
  if (floor == 5) {
    floor = 6;
    rect = links::Ask(slots.AreaRect, none, uint8_t(7));
    // Without a set 39224 piece on row 39 the ground becomes 10191, and the test below then ends
    // the pass before the walk.
    if (!ChooseHouseGround(w.Stood39224 ? "10003" : "10191")) return false;
  } else if (floor == 6) {
    floor = 5;
    rect = links::Ask(slots.AreaRect, none, uint8_t(4));
    if (!ChooseHouseGround("10003")) return false;
  } else {
    return true;
  }
  if (HouseGroundNumber() != "10003") return true;
  // Placed again because the first walk had them placed for the player's own floor.
  links::Call(slots.PlaceAdornments, floor);
  Walk(w, Grown(rect), floor, 2);
  return true;
}

}  // namespace

std::string HouseGroundNumber() {
  return SceneMap ? std::to_string(SceneMap->Layers[1].Picture) : std::string();
}

bool ChooseHouseGround(const std::string& number) {
  if (!SceneMap || !PicDB) return false;
  int32_t index = PicDB->IndexOfJpg(number);
  // The usual case from frame to frame: the ground is already in place, so the mini map is not
  // attached again.
  if (index != -1 && SceneMap->LayerPictures[1] == index) return true;
  if (index == -1) {
    PicDB->LoadFromPacks(number, PackKindJpg, 0, false);
    index = PicDB->IndexOfJpg(number);
    // Returns before any map field is written, so the previous ground stays whole.
    if (index == -1) return false;
  }
  // Picture index, number and size change together. HouseGroundNumber reads the number back, and
  // DrawHouseTexts decides on its second walk by it. The text must be numeric, as std::stoi throws
  // otherwise.
  SceneMap->LayerPictures[1] = index;
  SceneMap->Layers[1].Picture = std::stoi(number);
  SceneMap->Width = PicDB->JpgWidth(index);
  SceneMap->Height = PicDB->JpgHeight(index);
  links::Call(HousePassLinks().AttachMiniMap);
  return true;
}

bool DrawHouseFloor(THumManage& set) {
  // Having no player is not a failed load, so the answer is true.
  if (!LocalPlayer) return true;
  const THousePassLinks& slots = HousePassLinks();
  // The marks are cleared once here and shared by both walks, so an actor handled in the first is
  // not drawn again in the second.
  TFloorWalk w{set, *LocalPlayer, set.House.StartWalk()};
  const uint8_t floor = w.Local.FloorKind;
  if (DragItem) DragItem->PlacementStep();
  const bool carpet = links::Ask(slots.ShowCarpet, false);
  const int32_t listed = std::min<int32_t>(set.FurnitureShownCount, kPieces);
  // Goes through the filled slots only: with two listed and slots 0, 7, 0, 9, it draws 7 and 9 and
  // stops.
  const auto eachListed = [&](auto&& draw) {
    for (int32_t s = 1, seen = 0; s <= kPieces && seen < listed; ++s) {
      const uint16_t record = set.FurnitureShown[size_t(s)];
      if (record == 0) continue;
      ++seen;
      draw(record);
    }
  };
  THouseLayout layout;
  if (!carpet)
    eachListed([&](uint16_t record) {
      if (links::Ask(slots.Layout, false, record, layout) && layout.Floor == floor)
        links::Call(slots.DrawPiece, record);
    });
  // The cell kept for the layout is the team leader's while following one.
  const THuman* keeper = &w.Local;
  if (w.Local.TeamLeaderId != 0 && w.Local.TeamLeaderId != w.Local.CharId)
    if (const TPlayers* leader = PlayerInSlot(set.PlayerSlotById(w.Local.TeamLeaderId)))
      keeper = leader;
  int32_t column = 0, row = 0;
  links::Ask(slots.CellAt, false, keeper->PosX, keeper->PosY, column, row);
  uint8_t area = AreaOf(column, row);
  const bool stair = links::Ask(slots.StairCheck, false);
  // A cell on row 39 can only go from area 4 to 5, since the next test needs row 27; no cell moves
  // up twice.
  if (area == 4 && row == 39 && stair) area = 5;
  if (area == 5 && row == 27 && stair) area = 6;
  w.LocalArea = area;
  links::Call(slots.SetLocalCell, column, row, area);

  // The floor is tested first, so the flag is taken only on floor 6. Asking clears it, which keeps
  // the shift from repeating each frame.
  if (floor == 6 && links::Ask(slots.TakeUpstairsOffset, false) && SceneMap) {
    SceneMap->Layers[1].X -= 173;
    SceneMap->Layers[1].Y -= 139;
  }
  // Must come before the walk, which relies on the screen positions set here.
  links::Call(slots.PlaceAdornments, floor);
  Walk(w, Grown(links::Ask(slots.FloorRect, TRect{}, floor)), floor, 1);
  // The row is the keeper's, so it may be the leader's. On false the enclosed flag below keeps its
  // previous value.
  if (!SecondPass(w, row)) return false;
  // The player is shut in by the door row while a door stood on row 39 and
  // the player is in the front room (its open wall row makes it the middle
  // room) or on floor 6.
  if (TGY_FurnitureMng* home = LocalPlayer->HomeLayout.get())
    home->ViewerEnclosed = w.Stood39224 && (area == 4 || area == 7) ? 1 : 0;
  return true;
}
