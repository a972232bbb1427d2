// Large JPEG pictures: registered compressed, cut into 64 x 64 tiles that are
// decoded the first time they come into view and, in the smaller memory
// modes, recycled least recently drawn first.
#include <algorithm>
#include <cstring>
#include <new>

#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "graphics/primitives.h"
#include "platform/app_state.h"
#include "platform/display_globals.h"
#include "platform/files.h"

namespace {

// Comes to 4104 pixels, 8208 bytes, for tiles of 64. DecodeTile allocates this size every time, so
// a block can pass from one tile to another without being resized.
constexpr int32_t kTileBlockPixels =
    kJpgTileSize * kJpgTileSize + 8;  // 8 spare pixels, as every block
// Screen-sized buffer of the scaled drawing, and the most its scaled copy
// may take (a zoom past about six times draws nothing rather than asking for
// gigabytes).
constexpr int32_t kScaledWidth = 800;
constexpr int32_t kScaledHeight = 600;
constexpr int64_t kMaxScaledBytes = 64LL * 1024 * 1024;

uint8_t MemoryModeNow() {
  return MemoryMode;
}

// The spare pixels after a decoded tile are cleared; a decode that fails
// leaves the whole block cleared, not showing another tile.
void FinishTile(bool Decoded, uint16_t* Block) {
  if (!Decoded) {
    std::memset(Block, 0, size_t(kTileBlockPixels) * 2);
    return;
  }
  std::memset(Block + kJpgTileSize * kJpgTileSize, 0,
              size_t(kTileBlockPixels - kJpgTileSize * kJpgTileSize) * 2);
}

// Division truncating toward zero of a negated coordinate, as the tile
// ranges use it.
int64_t NegDiv(int32_t v, int32_t d) {
  // Widened before the minus sign, so negating the lowest 32-bit value cannot overflow. With tiles
  // of 64, -100 gives 1 and 100 gives -1; callers clamp the negative result to 0.
  return -int64_t(v) / d;
}

}  // namespace

// --- Registration --------------------------------------------------------------

void TFq_CachePicDB::AppendJpg(std::unique_ptr<TIJL_JpgToBmp> Decoder, std::string_view Name,
                               bool WholeTiles, bool WithTileUse, int32_t CountedBytes) {
  TFq_JpgGrids grid;
  const int32_t w = Decoder->Width, h = Decoder->Height;
  int32_t cols = w / kJpgTileSize, rows = h / kJpgTileSize;
  // With whole tiles a partial strip at the right or bottom is dropped: a width of 200 gives 3
  // columns and loses 8 pixels. Otherwise the remainder adds a fourth column.
  if (!WholeTiles) {
    cols += w % kJpgTileSize != 0;
    rows += h % kJpgTileSize != 0;
  }
  grid.Cols = uint16_t(cols);
  grid.Rows = uint16_t(rows);
  if (WithTileUse) grid.TileUse = std::make_unique<TDbLinkList>();
  // The outer vector holds columns, so a tile is addressed as Tiles[TileX][TileY].
  grid.Tiles.resize(size_t(cols));
  for (auto& column : grid.Tiles)
    column.resize(size_t(rows));
  // Kept so that freeing the picture subtracts exactly the amount that was counted for it.
  grid.CountedBytes = CountedBytes;
  // The decoder, name and grid lists run in parallel: one index selects the same picture in all
  // three, so they must grow and shrink together.
  Jpgs.push_back(std::move(Decoder));
  JpgNames.emplace_back(Name);
  JpgGrids.push_back(std::move(grid));
}

void TFq_CachePicDB::LoadJpgFile(const std::string& Folder, std::string_view Name) {
  if (!IsLooseFileName(Name)) return;
  // Folder is joined as it stands, so the caller supplies its trailing separator.
  const std::string path = Folder + std::string(Name) + ".jpg";
  if (!platform::FileExists(path)) return;
  auto decoder = std::make_unique<TIJL_JpgToBmp>();
  decoder->OpenFile(path);
  const uint8_t mode = MemoryModeNow();
  // Counted as 0 bytes, so freeing this picture takes nothing off the picture memory total.
  AppendJpg(std::move(decoder), Name, true, mode == HalfMemory || mode == ShortMemory, 0);
}

void TFq_CachePicDB::AddJpgFromStream(const std::vector<uint8_t>& Stream, std::string_view Name) {
  // The first registration of a name wins; a repeat returns before anything is opened or counted.
  if (IndexOfJpg(Name) >= 0) return;
  auto decoder = std::make_unique<TIJL_JpgToBmp>();
  decoder->OpenStream(Stream);
  const int32_t bytes = decoder->FileSize();
  // Only the decoder's FileSize is counted. Tiles decoded later do not change the total.
  AdjustPictureMemory(0, bytes);
  AppendJpg(std::move(decoder), Name, false, true, bytes);
}

// --- Queries -------------------------------------------------------------------

int32_t TFq_CachePicDB::IndexOfJpg(std::string_view Name) const {
  for (size_t i = 0; i < JpgNames.size(); ++i)
    if (SortedNameList::Compare(JpgNames[i], Name) == 0) return int32_t(i);
  return -1;
}

int32_t TFq_CachePicDB::JpgWidth(int32_t Index) const {
  if (!ValidJpg(Index)) return 0;
  const TFq_JpgGrids& g = JpgGrids[size_t(Index)];
  // Taken from the tile grid, not from the decoder's width, so the result carries the rounding
  // chosen in AppendJpg.
  return g.TileWidth * g.Cols;
}

int32_t TFq_CachePicDB::JpgHeight(int32_t Index) const {
  if (!ValidJpg(Index)) return 0;
  const TFq_JpgGrids& g = JpgGrids[size_t(Index)];
  return g.TileHeight * g.Rows;
}

int32_t TFq_CachePicDB::JpgTileCols(int32_t Index) const {
  return ValidJpg(Index) ? JpgGrids[size_t(Index)].Cols : 0;
}

int32_t TFq_CachePicDB::JpgTileRows(int32_t Index) const {
  return ValidJpg(Index) ? JpgGrids[size_t(Index)].Rows : 0;
}

TFq_JpgGrid* TFq_CachePicDB::JpgTileAt(int32_t Index, int32_t TileX, int32_t TileY) {
  if (!ValidJpg(Index)) return nullptr;
  TFq_JpgGrids& g = JpgGrids[size_t(Index)];
  // Callers may pass any coordinates; outside the grid they get null. The returned pointer refers
  // into the grid and dies with it.
  if (TileX < 0 || TileY < 0 || TileX >= g.Cols || TileY >= g.Rows) return nullptr;
  return &g.Tiles[size_t(TileX)][size_t(TileY)];
}

uint16_t* TFq_CachePicDB::JpgTile(int32_t Index, int32_t TileX, int32_t TileY) const {
  // The cast only lets this const query share the bounds checks of JpgTileAt; nothing is modified.
  // The result is null for a tile that holds no block.
  auto* self = const_cast<TFq_CachePicDB*>(this);
  const TFq_JpgGrid* t = self->JpgTileAt(Index, TileX, TileY);
  return t ? t->Pixels.get() : nullptr;
}

// --- Decoding ------------------------------------------------------------------

void TFq_CachePicDB::DecodeTile(int32_t Index, int32_t TileX, int32_t TileY, uint32_t ColourAdd) {
  TFq_JpgGrid* t = JpgTileAt(Index, TileX, TileY);
  if (!t) return;
  TFq_JpgGrids& g = JpgGrids[size_t(Index)];
  TIJL_JpgToBmp& decoder = *Jpgs[size_t(Index)];
  const TRect r = Rect(kJpgTileSize * TileX, kJpgTileSize * TileY,
                       kJpgTileSize * TileX + kJpgTileSize, kJpgTileSize * TileY + kJpgTileSize);
  const uint8_t mode = MemoryModeNow();
  // Outside the two smaller memory modes there is no recycling: each tile keeps its own block
  // until the picture is freed.
  if (mode != HalfMemory && mode != ShortMemory) {
    // A picture that could not be opened has no tiles to draw.
    if (decoder.Opened) {
      // Not cleared first: the decode writes every pixel, or the block is
      // cleared after it fails.
      t->Pixels.reset(new uint16_t[kTileBlockPixels]);
      FinishTile(decoder.DecodeRectTo16(t->Pixels.get(), r, ColourAdd, nullptr), t->Pixels.get());
    }
    // Set even when the decode failed or the picture is not open, so DrawJpgTiles does not try
    // again on every frame.
    t->Decoded = true;
    return;
  }
  // The list may not exist yet, as LoadJpgFile creates it only if a smaller memory mode is active
  // at that moment.
  if (!g.TileUse) g.TileUse = std::make_unique<TDbLinkList>();
  if (t->Pixels && t->UsePos) {
    // Decoded again (the mini map asks directly): its block and node serve.
    t->UsePos->MoveToBack();
  } else {
    TFq_JpgGrid* oldest = nullptr;
    // At the limit the front node gives up its tile. Decoding appends at the back and drawing
    // moves nodes there, so the front is the tile unused for longest.
    if (g.TileCount >= MaxJpgTiles && g.TileUse->Count() > 0) {
      IDbListIteratorRef first = g.TileUse->First();
      // The value packs the column above the row: column 3, row 5 is stored as 196613, and the
      // shift and mask give back 3 and 5.
      const int32_t v = first->GetValue();
      oldest = JpgTileAt(Index, v >> 16, v & 0xFFFF);
      first->Remove();
      // Without this the evicted tile would still refer to a node no longer in the list, and its
      // next decode would try to move that node.
      if (oldest) oldest->UsePos.Reset();
    }
    if (oldest && oldest->Pixels) {
      // The block changes owner, leaving the evicted tile with null Pixels. Clearing its Decoded
      // flag makes DrawJpgTiles decode it again when it returns to view.
      t->Pixels = std::move(oldest->Pixels);
      oldest->Decoded = false;
    } else {
      t->Pixels.reset(new uint16_t[kTileBlockPixels]);
      // A tile that takes over an evicted tile's place leaves the count alone, so it stops rising
      // at MaxJpgTiles while there are nodes to evict.
      if (!oldest) ++g.TileCount;
    }
    t->UsePos = g.TileUse->Append((TileX << 16) | TileY);
  }
  FinishTile(decoder.DecodeRectTo16(t->Pixels.get(), r, ColourAdd, nullptr), t->Pixels.get());
  t->Decoded = true;
}

// --- Drawing -------------------------------------------------------------------

void TFq_CachePicDB::DrawJpgTileTo(int32_t Index, int32_t TileX, int32_t TileY, int32_t X,
                                   int32_t Y, uint16_t* Target, int32_t TargetWidth,
                                   int32_t TargetHeight) {
  TFq_JpgGrid* t = JpgTileAt(Index, TileX, TileY);
  // A tile with no block, such as one of a picture that could not be opened, is skipped silently.
  if (!t || !t->Pixels || !Target) return;
  const TRect src = Rect(0, 0, kJpgTileSize, kJpgTileSize);
  const int32_t pitch = TargetWidth * 2;
  // Whole tiles inside the screen are copied without clipping.
  if (X >= 0 && Y >= 0 && X < int32_t(ScreenWidth) - kJpgTileSize &&
      Y < int32_t(ScreenHeight) - kJpgTileSize && X + kJpgTileSize <= TargetWidth &&
      Y + kJpgTileSize <= TargetHeight) {
    CopyRect16(Target, t->Pixels.get(), pitch, kJpgTileSize * 2, X, Y, src);
  } else {
    // Also takes tiles that just fit: on a screen 800 wide, X = 736 fails the strict comparison
    // above although the tile ends exactly at the edge.
    Blit16(TargetWidth, TargetHeight, Target, t->Pixels.get(), pitch, kJpgTileSize * 2, X, Y, src);
  }
  const uint8_t mode = MemoryModeNow();
  // Drawing counts as use and protects the tile from early recycling. UsePos is empty for tiles
  // decoded while no recycling mode was active.
  if ((mode == HalfMemory || mode == ShortMemory) && t->UsePos) t->UsePos->MoveToBack();
}

void TFq_CachePicDB::DrawJpgTiles(int32_t Index, int32_t X, int32_t Y, uint32_t ColourAdd,
                                  uint16_t* Target, int32_t TargetWidth, int32_t TargetHeight) {
  // Index is not checked here; DrawJpg and DrawJpgScaled validate it before calling.
  const TFq_JpgGrids& g = JpgGrids[size_t(Index)];
  // The tiles span the screen, plus one.
  int64_t c0 = NegDiv(X, kJpgTileSize), c1 = c0 + JpgTilesAcross;
  // For Y = -130 the first row is 2, drawn at -130 + 128 = -2, so its top two lines are cut off.
  int64_t r0 = NegDiv(Y, kJpgTileSize), r1 = r0 + JpgTilesDown;
  c0 = std::max<int64_t>(c0, 0);
  // A picture lying wholly outside the range leaves the end below the start, and the loops do not
  // run.
  c1 = std::min<int64_t>(c1, g.Cols - 1);
  r0 = std::max<int64_t>(r0, 0);
  r1 = std::min<int64_t>(r1, g.Rows - 1);
  for (int64_t c = c0; c <= c1; ++c) {
    for (int64_t r = r0; r <= r1; ++r) {
      const int64_t x = int64_t(X) + kJpgTileSize * c, y = int64_t(Y) + kJpgTileSize * r;
      // Tested before decoding, so tiles beyond the screen cost no decode and, in the smaller
      // modes, evict nothing.
      if (x < -kJpgTileSize || y < -kJpgTileSize || x >= ScreenWidth || y >= ScreenHeight) continue;
      try {
        // ColourAdd takes effect only while decoding; a tile already decoded keeps the colour it
        // was given then.
        if (!g.Tiles[size_t(c)][size_t(r)].Decoded)
          DecodeTile(Index, int32_t(c), int32_t(r), ColourAdd);
        // Each tile is copied out before the next is decoded, because that decode may recycle this
        // tile's block.
        DrawJpgTileTo(Index, int32_t(c), int32_t(r), int32_t(x), int32_t(y), Target, TargetWidth,
                      TargetHeight);
      } catch (const std::exception&) {
        // A tile that cannot be decoded or drawn is left out of this frame.
      }
    }
  }
}

bool TFq_CachePicDB::JpgCoversScreen(int32_t Index, int32_t X, int32_t Y) const {
  // Answers whether DrawJpg at this position would span the whole screen with tiles already
  // decoded. It decodes nothing itself, and any doubt gives false.
  if (IsAppMinimised() || !ValidJpg(Index) || !FrameBuffer || TargetBuffer != FrameBuffer)
    return false;
  const int32_t width = ScreenWidth, height = ScreenHeight;
  if (ClipWidth() != width || ClipHeight() < height) return false;
  // The tiles DrawJpgTiles visits, and the span they paint.
  const TFq_JpgGrids& g = JpgGrids[size_t(Index)];
  // These ranges must stay in step with those of DrawJpgTiles, or the answer would describe tiles
  // that are not drawn.
  const int64_t c0 = std::max<int64_t>(NegDiv(X, kJpgTileSize), 0);
  const int64_t c1 = std::min<int64_t>(NegDiv(X, kJpgTileSize) + JpgTilesAcross, g.Cols - 1);
  const int64_t r0 = std::max<int64_t>(NegDiv(Y, kJpgTileSize), 0);
  const int64_t r1 = std::min<int64_t>(NegDiv(Y, kJpgTileSize) + JpgTilesDown, g.Rows - 1);
  if (c0 > c1 || r0 > r1) return false;
  // The span must reach all four screen edges. At X = -100 a picture of 14 columns ends at 796,
  // which leaves 4 pixels bare on a screen 800 wide.
  if (int64_t(X) + kJpgTileSize * c0 > 0 || int64_t(Y) + kJpgTileSize * r0 > 0 ||
      int64_t(X) + kJpgTileSize * (c1 + 1) < width || int64_t(Y) + kJpgTileSize * (r1 + 1) < height)
    return false;
  for (int64_t c = c0; c <= c1; ++c) {
    for (int64_t r = r0; r <= r1; ++r) {
      const int64_t x = int64_t(X) + kJpgTileSize * c, y = int64_t(Y) + kJpgTileSize * r;
      if (x < -kJpgTileSize || y < -kJpgTileSize || x >= width || y >= height) continue;
      const TFq_JpgGrid& t = g.Tiles[size_t(c)][size_t(r)];
      if (!t.Decoded || !t.Pixels) return false;
    }
  }
  return true;
}

void TFq_CachePicDB::DrawJpg(int32_t Index, int32_t X, int32_t Y, uint32_t ColourAdd) {
  if (IsAppMinimised() || !ValidJpg(Index)) return;
  DrawJpgTiles(Index, X, Y, ColourAdd, TargetBuffer, ClipWidth(), ClipHeight());
}

void TFq_CachePicDB::DrawJpgScaled(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect,
                                   uint16_t Percent) {
  if (IsAppMinimised() || Index >= int32_t(JpgGrids.size())) return;
  if (!ValidJpg(Index)) return;
  // Cleared, so what no tile covers shows black.
  std::vector<uint16_t> screen(size_t(kScaledWidth) * kScaledHeight);
  // The picture is first drawn at normal size into the private buffer, which is then stretched as
  // one image.
  DrawJpgTiles(Index, X, Y, 0, screen.data(), kScaledWidth, kScaledHeight);
  if (SrcRect.Width() == 0 || SrcRect.Height() == 0) return;
  const int32_t percent = Percent == 0 ? 100 : Percent;
  const int32_t w = percent * kScaledWidth / 100, h = percent * kScaledHeight / 100;
  if (w == 0 || h == 0) return;
  // At 800 percent the copy takes 61,440,000 bytes and passes; at 900 percent it would take
  // 77,760,000 and nothing is drawn. The 16 bytes are the 8 spare pixels allocated below.
  if (int64_t(w) * h * 2 + 16 > kMaxScaledBytes || !FrameBuffer) return;
  std::vector<uint16_t> scaled(size_t(w) * size_t(h) + 8);
  StretchCopy16(scaled.data(), screen.data(), w * 2, kScaledWidth * 2, Rect(0, 0, w, h),
                Rect(0, 0, kScaledWidth, kScaledHeight));
  const int32_t cw = ClipWidth();
  // Centres the result on the 800 x 600 area: 150 percent gives 1200 x 900 placed at -200, -150,
  // while 50 percent gives 400 x 300 placed at 200, 150.
  Blit16(cw, ClipHeight(), FrameBuffer, scaled.data(), cw * 2, w * 2, -(w - kScaledWidth) / 2,
         -(h - kScaledHeight) / 2, Rect(0, 0, w, h));
}

// --- Freeing -------------------------------------------------------------------

void TFq_CachePicDB::ReleaseJpgTiles(TFq_JpgGrids& Grid) {
  // Nodes first: they point into the list freed after them.
  for (auto& column : Grid.Tiles) {
    for (TFq_JpgGrid& t : column) {
      t.UsePos.Reset();
      t.Pixels.reset();
      t.Decoded = false;
    }
  }
  Grid.TileUse.reset();
}

void TFq_CachePicDB::FreeJpg(int32_t Index) {
  if (Index < 0 || size_t(Index) >= JpgNames.size() || !ValidJpg(Index)) return;
  TFq_JpgGrids& g = JpgGrids[size_t(Index)];
  ReleaseJpgTiles(g);
  // Must come before the erase below, which ends the life of the grid that g refers to.
  AdjustPictureMemory(1, g.CountedBytes);
  // Later pictures move down one place, so an index held from before this call may now name
  // another picture.
  JpgGrids.erase(JpgGrids.begin() + Index);
  Jpgs.erase(Jpgs.begin() + Index);
  JpgNames.erase(JpgNames.begin() + Index);
}

void TFq_CachePicDB::FreeJpgs() {
  for (TFq_JpgGrids& g : JpgGrids) {
    ReleaseJpgTiles(g);
    // Each picture's share is subtracted while its grid still exists; the lists are cleared only
    // afterwards.
    AdjustPictureMemory(1, g.CountedBytes);
  }
  JpgGrids.clear();
  Jpgs.clear();
  JpgNames.clear();
}
