/*
 * Sorts the actors of a house into cells and later draws their texts in the same cell order as the
 * scene walk. BinHouseActors must run first: it rebuilds Entries and CellCounts, and a walk then
 * uses the counts to know how many entries to look for in a cell. DrawHouseTexts walks the local
 * player's floor and, for some ground pictures, the floor seen beyond it, with one TWalk carrying
 * marks and caption state through both. Layout, grid and drawing go through the hooks of
 * HousePassLinks, and queries carry a fallback answer for an empty hook.
 */
#include "world/house_pass.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/actor_texts.h"
#include "world/house_pass_internal.h"

// One static object handed out by reference, so a hook set through it is seen by every caller. It
// is built on the first call, which makes it usable during static initialisation too.
THousePassLinks& HousePassLinks() {
  static THousePassLinks slots;
  return slots;
}

namespace house_detail {

// The extents of a piece along x and y (item bytes 402 and 401, swapped
// when the piece is turned).
void Extents(const THouseLayout& layout, int32_t& dx, int32_t& dy) {
  // Both extents stay 0 without an item table or when the id has index 0; Piece then takes its
  // single-cell branch.
  dx = dy = 0;
  if (ItemTable && ItemTable->IndexOf(layout.ItemId) != 0) {
    TFItem::TItemRecord rec{};
    ItemTable->GetRecord(layout.ItemId, rec);
    dx = rec[tables::item_field::PlaceByte2];
    dy = rec[tables::item_field::PlaceByte1];
  }
  // Bytes 402 = 3 and 401 = 2 give dx 3, dy 2; turned, dx 2, dy 3.
  if (layout.Rotation == 1) std::swap(dx, dy);
}

uint8_t AreaOf(int32_t column, int32_t row) {
  const THousePassLinks& slots = HousePassLinks();
  return links::Ask(slots.AreaOf, uint8_t(0), column, row);
}

// The floor and area rules of a player (and of its pet) in pass 1 or 2.
bool ShownInPass(uint8_t local, const TBasePlayer& p, const THouseEntry& e, int32_t pass) {
  // The cell tested is the entry's own, so for a pet it is the pet's cell combined with its
  // owner's FloorKind.
  if (pass == 2) return p.FloorKind == 6 || AreaOf(e.CellX, e.CellY) == 4;
  if (local == 5 && p.FloorKind == 6) return false;
  if (local == 6 && p.FloorKind != 6) return AreaOf(e.CellX, e.CellY) == 4;
  return true;
}

// All four sides count as inside: with Right = 30, column 30 still belongs to the rectangle.
bool Inside(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

}  // namespace house_detail

using namespace house_detail;

namespace {

constexpr uint16_t kSeatByAnchor = 39025;  // seated at its anchor cell
constexpr uint16_t kNoLabelPiece = 39057;

struct TCell {
  int32_t X = 0;
  int32_t Y = 0;
};

// On false the cell holds nothing usable, so callers must test the answer before binning.
bool CellUnder(int32_t x, int32_t y, TCell& cell) {
  const THousePassLinks& slots = HousePassLinks();
  return links::Ask(slots.CellAt, false, x, y, cell.X, cell.Y);
}

// Where an actor of the player kind stands: at the far corner of the piece
// it uses, or under its feet.
bool PlayerCell(const TBasePlayer& p, TCell& cell) {
  const THousePassLinks& slots = HousePassLinks();
  THouseLayout layout;
  // A record without a layout falls through to the cell under the feet.
  if (p.FurnitureInUse != 0 && links::Ask(slots.Layout, false, p.FurnitureInUse, layout)) {
    int32_t dx = 0, dy = 0;
    Extents(layout, dx, dy);
    // Anchor (30, 20) with extents 3 by 2 gives (32, 21). The walks go by ascending row, then
    // column, so this is the piece's last cell and the actor comes after all its slices.
    cell = layout.ItemId == kSeatByAnchor ? TCell{layout.AnchorX, layout.AnchorY}
                                          : TCell{layout.AnchorX + dx - 1, layout.AnchorY + dy - 1};
    return true;
  }
  return CellUnder(p.PosX, p.PosY, cell);
}

// Floors 5 and 6 pass whatever the local floor is; ShownInPass later decides which of these
// players a pass shows.
bool SharesFloor(const TBasePlayer& p, uint8_t localFloor) {
  return p.FloorKind == localFloor || p.FloorKind == 5 || p.FloorKind == 6;
}

void Bin(THouseActors& h, uint8_t kind, uint32_t id, const TCell& cell) {
  // Entries are numbered from 1 and index 0 stays unused, so the last usable index is 3011.
  // Further actors are dropped.
  if (h.Count + 1 >= kHouseListSize) return;
  ++h.Count;
  // Clamped because a plain cast would wrap: column 300 would become 44, a walked column, while
  // 255 matches no cell.
  h.Entries[h.Count] = THouseEntry{id, kind, uint8_t(std::clamp(cell.X, 0, 255)),
                                   uint8_t(std::clamp(cell.Y, 0, 255))};
  // The count uses the unclamped cell, so an actor outside the counted block stays listed but adds
  // to no cell. Column 27, row 15 lands in [1][1].
  const int32_t cx = cell.X - kHouseFirstColumn;
  const int32_t cy = cell.Y - kHouseFirstRow;
  if (cx >= 0 && cx < kHouseColumns && cy >= 0 && cy < kHouseRows)
    ++h.CellCounts[size_t(cx)][size_t(cy)];
}

// --- The text walk -----------------------------------------------------------------

struct TWalk {
  THumManage& Set;
  TPlayer& Local;
  std::array<uint8_t, kHouseListSize>& Marked;  // per house entry, for this walk only
  // Once set, goods labels are held back for the rest of both walks; captions of highlighted
  // pieces are not.
  bool CaptionShown = false;
  std::array<uint8_t, 131> Captioned{};
};

bool PlayerShown(const TWalk& w, const TBasePlayer& p, const THouseEntry& e, int32_t pass) {
  return ShownInPass(w.Local.FloorKind, p, e, pass);
}

void PlayerTexts(TBasePlayer& p) {
  p.DrawHeadTexts(0, 0, 0);
  p.DrawStallSign();
  p.DrawNameTag();
  p.DrawSpeechBubble();
}

// Looks the actor up again by id rather than keeping a pointer, so a slot emptied since the
// binning is simply passed over.
void EntryTexts(TWalk& w, const THouseEntry& e, int32_t pass) {
  switch (e.Kind) {
    case 1:
      PlayerTexts(w.Local);
      break;
    case 2:
      if (TPlayers* p = PlayerInSlot(e.Id))
        if (PlayerShown(w, *p, e, pass)) PlayerTexts(*p);
      break;
    case 4:
      if (e.Id >= 1 && e.Id <= uint32_t(kMaxPetSlot)) {
        if (TFollowNpc* pet = w.Local.Pets[e.Id].get()) pet->DrawHeadTexts(0, 0, 0);
      } else if (TPlayers* owner = PlayerInSlot(int64_t(e.Id) - kMaxPetSlot)) {
        // Another player's pet is entered as slot + 10: Id 17 is the pet of slot 7, taken from
        // Pets[1].
        TFollowNpc* pet = owner->CurrentPetId != 0 ? owner->Pets[1].get() : nullptr;
        if (pet && PlayerShown(w, *owner, e, pass)) pet->DrawHeadTexts(0, 0, 0);
      }
      break;
    default:
      break;
  }
}

// The first highlighted goods object of a sale piece shows its label.
void GoodsLabel(TWalk& w, uint16_t record, uint16_t item) {
  const THousePassLinks& slots = HousePassLinks();
  if (!ItemTable) return;
  const uint8_t sale = ItemTable->IsSaleFurniture(item);
  if (sale != 1 && sale != 3) return;
  const bool large = sale == 3;
  // Kind 3 has two large goods slots, kind 1 five small ones; the loop ends at the first
  // highlighted one.
  for (int32_t slot = 1; slot <= (large ? 2 : 5); ++slot) {
    const int32_t goods = links::Ask(slots.GoodsOf, 0, record, slot);
    if (goods == 0 || !links::Ask(slots.GoodsHighlighted, false, large, goods)) continue;
    links::Call(slots.DrawGoodsLabel, large, goods);
    w.CaptionShown = true;
    return;
  }
}

void PieceTexts(TWalk& w, uint16_t record) {
  const THousePassLinks& slots = HousePassLinks();
  THouseLayout layout;
  if (!links::Ask(slots.Layout, false, record, layout)) return;
  if (links::Ask(slots.Highlighted, false, record)) {
    // A piece spans several cells and levels: its caption is drawn once.
    if (!w.Captioned[record]) links::Call(slots.DrawCaption, record);
    w.Captioned[record] = 1;
    w.CaptionShown = true;
    return;
  }
  if (w.CaptionShown || layout.ItemId == kNoLabelPiece ||
      (ItemTable && ItemTable->IsSubKind111(layout.ItemId) != 0))
    return;
  GoodsLabel(w, record, layout.ItemId);
}

void WalkCells(TWalk& w, const TRect& rect, uint8_t floor, int32_t pass) {
  const THousePassLinks& slots = HousePassLinks();
  THouseActors& h = w.Set.House;
  int32_t cursorX = 0, cursorY = 0, cursorL = 0;
  const bool cursor = links::Ask(slots.AdornCursor, false, cursorX, cursorY, cursorL);
  for (int32_t y = kWalkFirstRow; y <= kWalkLastRow; ++y) {
    for (int32_t x = kWalkFirstColumn; x <= kWalkLastColumn; ++x) {
      // Unlike the scene walk, cells outside the rectangle are always skipped here.
      if (!Inside(rect, x, y)) continue;
      for (int32_t l = 1; l <= kWalkLevels; ++l) {
        const int32_t r = links::Ask(slots.GridValueAt, 0, floor, x, y, l);
        if (r >= 1 && r <= 130) PieceTexts(w, uint16_t(r));
        if (cursor && cursorX == x && cursorY == y && cursorL == l)
          links::Call(slots.DrawAdornCursor);
        // Stops the scan once the cell's actors are found, and an empty cell scans nothing. Level
        // 1 takes them all; higher levels find them marked.
        uint16_t left = h.CellCounts[size_t(x - kHouseFirstColumn)][size_t(y - kHouseFirstRow)];
        for (uint16_t i = 1; i <= h.Count && left > 0; ++i) {
          const THouseEntry& e = h.Entries[i];
          if (e.CellX != x || e.CellY != y || w.Marked[i]) continue;
          w.Marked[i] = 1;
          --left;
          EntryTexts(w, e, pass);
        }
      }
    }
  }
}

}  // namespace

std::array<uint8_t, kHouseListSize>& THouseActors::StartWalk() {
  // Only 0..Count is cleared, as walks read no further. Count must therefore be final: binning
  // after this call would meet stale marks.
  const size_t used = std::min<size_t>(size_t(Count) + 1, Marked.size());
  std::fill_n(Marked.begin(), used, uint8_t(0));
  return Marked;
}

void BinHouseActors(THumManage& set) {
  THouseActors& h = set.House;
  // Reset before the player test, so without a local player the walks find an empty list.
  h.Count = 0;
  for (auto& column : h.CellCounts)
    column.fill(0);
  if (!LocalPlayer) return;
  TPlayer& local = *LocalPlayer;
  const uint8_t floor = local.FloorKind;
  // Taken once: an empty slot refreshes HighestSlot, which must not move the
  // bounds of this walk.
  const int32_t highest = std::clamp(set.HighestSlot, 0, kMaxPlayerSlot);
  TCell cell;
  if (PlayerCell(local, cell)) Bin(h, 1, 1, cell);
  for (int32_t j = 1; j <= kMaxPetSlot; ++j) {
    const TFollowNpc* pet = local.Pets[size_t(j)].get();
    if (pet && pet->LookReady != 0 && pet->CharId != 0 && CellUnder(pet->PosX, pet->PosY, cell))
      Bin(h, 4, uint32_t(j), cell);
  }
  for (int32_t j = 1; j <= highest; ++j) {
    const TPlayers* p = PlayerInSlot(j);
    if (!p) {
      set.UpdateHighestSlot();
      continue;
    }
    if (p->CharId != 0 && SharesFloor(*p, floor) && PlayerCell(*p, cell))
      Bin(h, 2, uint32_t(j), cell);
  }
  // A separate loop puts these pets behind all players in the list, which is also the drawing
  // order within one cell.
  for (int32_t j = 1; j <= highest; ++j) {
    const TPlayers* p = PlayerInSlot(j);
    const TFollowNpc* pet = p && p->CurrentPetId != 0 ? p->Pets[1].get() : nullptr;
    if (pet && SharesFloor(*p, floor) && CellUnder(pet->PosX, pet->PosY, cell))
      Bin(h, 4, uint32_t(j + kMaxPetSlot), cell);
  }
}

void DrawHouseTexts(THumManage& set) {
  if (!LocalPlayer) return;
  const THousePassLinks& slots = HousePassLinks();
  TWalk w{set, *LocalPlayer, set.House.StartWalk()};
  // The first highlighted flat piece of the display list.
  const int32_t listed = std::min<int32_t>(set.FurnitureShownCount, 130);
  // The list may have gaps: seen counts filled slots only, and the loop ends when it reaches the
  // shown count.
  for (int32_t s = 1, seen = 0; s <= 130 && seen < listed; ++s) {
    const uint16_t record = set.FurnitureShown[size_t(s)];
    if (record == 0) continue;
    ++seen;
    if (record <= 130 && links::Ask(slots.Highlighted, false, record)) {
      links::Call(slots.DrawCaption, record);
      w.Captioned[record] = 1;
      w.CaptionShown = true;
      break;
    }
  }
  uint8_t floor = LocalPlayer->FloorKind;
  const TRect none{};
  WalkCells(w, links::Ask(slots.FloorRect, none, floor), floor, 1);
  const std::string ground = HouseGroundNumber();
  // ChooseHouseGround left this number during the scene pass; these two grounds are chosen there
  // without a second walk, so their texts need none either.
  if (ground == "10193" || ground == "10196") return;
  uint8_t area = 0;
  if (floor == 5) {
    floor = 6;
    area = 7;
  } else if (floor == 6) {
    floor = 5;
    area = 4;
  } else {
    return;
  }
  // Same condition as in SecondPass: the other floor is walked only over this ground.
  if (ground != "10003") return;
  WalkCells(w, links::Ask(slots.AreaRect, none, area), floor, 2);
}
