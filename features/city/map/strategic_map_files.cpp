// The strategic map's two files, its obstacle test, the obstacle overlay
// and the obstacle editor.
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "features/city/map/strategic_map.h"
#include "graphics/pic_db.h"
#include "platform/files.h"

namespace {

using TStratBlocks = std::array<std::array<uint8_t, 51>, 51>;

constexpr int32_t kStratCells =
    TVillageStrategicMap::kTilesAcross * TVillageStrategicMap::kTilesDown;
// The thumbnail is cut into the same number of cells as the world, each with its side shorter by
// kMapScale. Pixels take two bytes in both parts.
constexpr int32_t kStratThumbCell = TVillageStrategicMap::kTile / TVillageStrategicMap::kMapScale;
constexpr size_t kStratThumbCellBytes = size_t(kStratThumbCell) * kStratThumbCell * 2;
constexpr size_t kStratWorldCellBytes =
    size_t(TVillageStrategicMap::kTile) * TVillageStrategicMap::kTile * 2;

// Cell n of either part, in the file's column order.
void StratCellOf(int32_t n, int32_t& tx, int32_t& ty) {
  // Cells run down a column before moving to the next: cell 0 is the top left one and cell
  // kTilesDown is the top of the second column. ReadWorldCells uses the inverse, tx * kTilesDown +
  // ty, so the two must change together.
  tx = n / TVillageStrategicMap::kTilesDown;
  ty = n % TVillageStrategicMap::kTilesDown;
}

// Copies one square cell of Side pixels between a packed cell and a
// picture of Width pixels a row.
void StratCellIn(uint16_t* picture, int32_t width, int32_t x, int32_t y, int32_t side,
                 const char* cell) {
  // The picture is stepped in pixels and the packed cell in bytes, which is why only the cell's
  // offset is multiplied by 2. Rows lie back to back in the cell but a full picture width apart in
  // the picture.
  for (int32_t r = 0; r < side; ++r)
    std::memcpy(picture + size_t(y + r) * size_t(width) + size_t(x), cell + size_t(r) * side * 2,
                size_t(side) * 2);
}

void StratCellOut(const uint16_t* picture, int32_t width, int32_t x, int32_t y, int32_t side,
                  std::string& out) {
  for (int32_t r = 0; r < side; ++r)
    out.append(reinterpret_cast<const char*>(picture + size_t(y + r) * size_t(width) + size_t(x)),
               size_t(side) * 2);
}

}  // namespace

// Next must deliver exactly the number of bytes asked for or return false, which ends the reading
// and leaves the remaining cells as they were. Either picture may be null.
void ReadStrategicMapCache(const std::function<bool(char*, size_t)>& Next, uint16_t* Thumb,
                           uint16_t* World) {
  // One world cell at a time: the file is as large as the world picture it
  // fills, and holding both at the start would double the map's memory.
  std::vector<char> cell(kStratWorldCellBytes);
  for (int32_t n = 0; n < kStratCells; ++n) {
    // A short thumbnail part leaves nothing for the world part.
    if (!Next(cell.data(), kStratThumbCellBytes)) return;
    // The bytes are taken even when no thumbnail is wanted: Next can only go forward, and the
    // world part lies behind the thumbnail part.
    if (!Thumb) continue;
    int32_t tx = 0, ty = 0;
    StratCellOf(n, tx, ty);
    StratCellIn(Thumb, TVillageStrategicMap::kThumbWidth, tx * kStratThumbCell,
                ty * kStratThumbCell, kStratThumbCell, cell.data());
  }
  if (!World) return;
  for (int32_t n = 0; n < kStratCells; ++n) {
    if (!Next(cell.data(), kStratWorldCellBytes)) return;
    int32_t tx = 0, ty = 0;
    StratCellOf(n, tx, ty);
    StratCellIn(World, TVillageStrategicMap::kWorldWidth, tx * TVillageStrategicMap::kTile,
                ty * TVillageStrategicMap::kTile, TVillageStrategicMap::kTile, cell.data());
  }
}

void ReadStrategicMapCache(std::string_view Bytes, uint16_t* Thumb, uint16_t* World) {
  size_t pos = 0;
  ReadStrategicMapCache(
      [&](char* out, size_t n) {
        // Written as a subtraction because pos never passes the size, so it cannot wrap. With 10
        // bytes, pos 8 and n 4, only 2 are left: the read fails and pos stays at 8.
        if (Bytes.size() - pos < n) return false;
        std::memcpy(out, Bytes.data() + pos, n);
        pos += n;
        return true;
      },
      Thumb, World);
}

// Writes the layout that ReadStrategicMapCache expects: all thumbnail cells, then all world cells,
// in the same column order. Unlike in the reader, neither picture may be null.
std::string WriteStrategicMapCache(const uint16_t* Thumb, const uint16_t* World) {
  std::string out;
  out.reserve(TVillageStrategicMap::kCacheBytes);
  for (int32_t n = 0; n < kStratCells; ++n) {
    int32_t tx = 0, ty = 0;
    StratCellOf(n, tx, ty);
    StratCellOut(Thumb, TVillageStrategicMap::kThumbWidth, tx * kStratThumbCell,
                 ty * kStratThumbCell, kStratThumbCell, out);
  }
  for (int32_t n = 0; n < kStratCells; ++n) {
    int32_t tx = 0, ty = 0;
    StratCellOf(n, tx, ty);
    StratCellOut(World, TVillageStrategicMap::kWorldWidth, tx * TVillageStrategicMap::kTile,
                 ty * TVillageStrategicMap::kTile, TVillageStrategicMap::kTile, out);
  }
  return out;
}

// Bytes go down one column of blocks after another, so with 50 blocks a side byte 0 is block (1,1)
// and byte 50 is block (2,1). Row and column 0 of the array are not in the file. Short input
// leaves the remaining blocks unchanged.
void ReadStrategicBlockMap(std::string_view Bytes, TStratBlocks& Blocks) {
  size_t pos = 0;
  for (int32_t x = 1; x <= TVillageStrategicMap::kBlocks; ++x) {
    for (int32_t y = 1; y <= TVillageStrategicMap::kBlocks; ++y) {
      if (pos >= Bytes.size()) return;
      Blocks[size_t(x)][size_t(y)] = uint8_t(Bytes[pos++]);
    }
  }
}

std::string WriteStrategicBlockMap(const TStratBlocks& Blocks) {
  std::string out;
  out.reserve(TVillageStrategicMap::kBlockMapBytes);
  for (int32_t x = 1; x <= TVillageStrategicMap::kBlocks; ++x)
    for (int32_t y = 1; y <= TVillageStrategicMap::kBlocks; ++y)
      out.push_back(char(Blocks[size_t(x)][size_t(y)]));
  return out;
}

// --- The map's files --------------------------------------------------------------------------

namespace {

// The cache file read into either picture (null: not read).
void ReadStrategicCacheFile(uint16_t* Thumb, uint16_t* World) {
  const std::string_view name = TVillageStrategicMap::kCacheFile;
  const std::optional<std::string> path = platform::ResolvePath(name);
  std::FILE* file =
      path ? platform::OpenRegularStream(*path, platform::kDefaultReadLimit) : nullptr;
  if (!file) {
    platform::ReportBadFile(name, "missing or unreadable");
    return;
  }
  // A partial read counts as a failure, so a half-filled cell is never copied into a picture.
  ReadStrategicMapCache([file](char* out, size_t n) { return std::fread(out, 1, n, file) == n; },
                        Thumb, World);
  std::fclose(file);
}

}  // namespace

void TVillageStrategicMap::LoadMapCache() {
  // The world part is read only if its picture has already been made; otherwise null stops the
  // reading after the thumbnail, and the world cells are left to ReadWorldCells.
  ReadStrategicCacheFile(ThumbPicture.data(), WorldPicture.empty() ? nullptr : WorldPicture.data());
  // A world read whole needs no cell of the file read at the first opening.
  if (!WorldPicture.empty()) CloseWorldFile();
}

// Can be called with no file open, and then only sets the count of cells left to 0.
void TVillageStrategicMap::CloseWorldFile() {
  if (worldFile_) std::fclose(worldFile_);
  worldFile_ = nullptr;
  worldCellsLeft_ = 0;
}

// Makes the large picture on first need and fills in nothing: it opens the file and marks every
// cell as unread, and ReadWorldCells fetches them as they are wanted. The file stays open until
// the last cell is done. If it cannot be opened, the picture remains as allocated and is not tried
// again here.
void TVillageStrategicMap::MakeWorldPicture() {
  if (!WorldPicture.empty()) return;
  WorldPicture = TStratWorldPicture(size_t(kWorldWidth) * kWorldHeight);
  worldCellRead_.assign(size_t(kStratCells), false);
  worldCellsLeft_ = size_t(kStratCells);
  const std::string_view name = kCacheFile;
  const std::optional<std::string> path = platform::ResolvePath(name);
  worldFile_ = path ? platform::OpenRegularStream(*path, platform::kDefaultReadLimit) : nullptr;
  if (!worldFile_) {
    platform::ReportBadFile(name, "missing or unreadable");
    worldCellsLeft_ = 0;
  }
}

void TVillageStrategicMap::ReadWorldCells(const TRect& World) {
  if (WorldPicture.empty() || !worldFile_) return;
  const int32_t tx0 = std::clamp(World.Left / kTile, 0, kTilesAcross - 1);
  // Right and Bottom lie just outside the area, hence the - 1: a rectangle from 0 to kTile touches
  // column 0 alone, not column 1 as well.
  const int32_t tx1 = std::clamp((World.Right - 1) / kTile, 0, kTilesAcross - 1);
  const int32_t ty0 = std::clamp(World.Top / kTile, 0, kTilesDown - 1);
  const int32_t ty1 = std::clamp((World.Bottom - 1) / kTile, 0, kTilesDown - 1);
  // Tested apart from the cell range, because clamping turns even an empty rectangle into at least
  // one cell.
  if (World.Right <= World.Left || World.Bottom <= World.Top) return;
  std::vector<char> cell(kStratWorldCellBytes);
  for (int32_t tx = tx0; tx <= tx1; ++tx) {
    for (int32_t ty = ty0; ty <= ty1; ++ty) {
      const size_t n = size_t(tx) * size_t(kTilesDown) + size_t(ty);
      if (worldCellRead_[n]) continue;
      // Marked before the reading is tried, so a cell that fails is not tried again at each call,
      // and the count still reaches 0 and lets the file be closed.
      worldCellRead_[n] = true;
      --worldCellsLeft_;
      // A cell cut short by the file's end stays blank, as does every one
      // after a short thumbnail part.
      const long at = long(kThumbPartBytes + n * kStratWorldCellBytes);
      // Cells have a fixed size, so each can be reached directly: cell 0 begins right after the
      // thumbnail part, cell 1 one world cell further on.
      if (std::fseek(worldFile_, at, SEEK_SET) == 0 &&
          std::fread(cell.data(), 1, cell.size(), worldFile_) == cell.size())
        StratCellIn(WorldPicture.data(), kWorldWidth, tx * kTile, ty * kTile, kTile, cell.data());
    }
  }
  if (worldCellsLeft_ == 0) CloseWorldFile();
}

void TVillageStrategicMap::ReadWholeWorld() {
  ReadWorldCells(TRect{0, 0, kWorldWidth, kWorldHeight});
}

void TVillageStrategicMap::SaveMapCache() {
  // Never a black world over the file's own.
  MakeWorldPicture();
  // Has to come before the writing, or cells not yet seen would be saved blank. Going through
  // every cell also closes the cache file before it is replaced.
  ReadWholeWorld();
  const std::string out = WriteStrategicMapCache(ThumbPicture.data(), WorldPicture.data());
  platform::WriteFileAtomic(kCacheFile, out.data(), out.size());
}

void TVillageStrategicMap::LoadBlockMap() {
  std::vector<uint8_t> bytes;
  // If the file cannot be read, the obstacles in memory stay as they are.
  if (!platform::ReadWholeFile(kBlockFile, bytes)) return;
  ReadStrategicBlockMap({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, BlockMap);
}

void TVillageStrategicMap::SaveBlockMap() {
  const std::string out = WriteStrategicBlockMap(BlockMap);
  platform::WriteFileAtomic(kBlockFile, out.data(), out.size());
}

bool TVillageStrategicMap::IsBlocked(uint16_t X, uint16_t Y) const {
  // Everything outside 1 to kBlocks counts as an obstacle, which also keeps the array index in
  // range. Click relies on it for picks beyond the last block.
  if (X == 0 || Y == 0 || X > kBlocks || Y > kBlocks) return true;
  return BlockMap[X][Y] != 0;
}

// --- Obstacle overlay and editor --------------------------------------------------------------

void TVillageStrategicMap::DrawBarriers() {
  if (!PicDB) return;
  const int32_t picture = PicDB->IndexOfName("BlockTestBmp");
  if (picture < 0) return;
  const TPoint v = ViewWorldOrigin();
  const TPoint s = ViewScreenCorner();
  for (int32_t x = 1; x <= kBlocks; ++x) {
    for (int32_t y = 1; y <= kBlocks; ++y) {
      if (BlockMap[size_t(x)][size_t(y)] == 0) continue;
      // Blocks count from 1 and pixels from 0: block 3 covers the world columns from 2 *
      // kBlockWidth up to 3 * kBlockWidth.
      const int32_t left = (x - 1) * kBlockWidth, right = x * kBlockWidth;
      const int32_t top = (y - 1) * kBlockHeight, bottom = y * kBlockHeight;
      if (right < v.X || bottom < v.Y || left > v.X + kViewWidth || top > v.Y + kViewHeight)
        continue;
      TRect dst;
      // A block that sticks out of the view is drawn from the view's edge: with v.X at 100 and
      // left at 80, dst starts at s.X. With left at 130 it starts at s.X + 30.
      dst.Left = left < v.X ? s.X : left - v.X + s.X;
      dst.Top = top < v.Y ? s.Y : top - v.Y + s.Y;
      dst.Right = right > v.X + kViewWidth ? s.X + kViewWidth : right - v.X + s.X;
      dst.Bottom = bottom > v.Y + kViewHeight ? s.Y + kViewHeight : bottom - v.Y + s.Y;
      // Squeezed into the visible part at the view's edges, not cut.
      PicDB->StretchDraw(picture, dst, TRect{0, 0, kBlockWidth, kBlockHeight}, true, 0);
    }
  }
}

// The result says whether the click was inside the view, not whether a block changed; Click gives
// up only on false.
bool TVillageStrategicMap::ToggleBarrierAt(int32_t MouseX, int32_t MouseY) {
  const TPoint s = ViewScreenCorner();
  if (MouseX < s.X || MouseY < s.Y || MouseX >= s.X + kViewWidth || MouseY >= s.Y + kViewHeight)
    return false;
  const TPoint v = ViewWorldOrigin();
  const int32_t bx = (MouseX - s.X + v.X) / kBlockWidth + 1;
  const int32_t by = (MouseY - s.Y + v.Y) / kBlockHeight + 1;
  // The rightmost 32 pixels of the world lie beyond block 50.
  if (bx < 1 || by < 1 || bx > kBlocks || by > kBlocks) return true;
  // Turns 0 into 1 and 1 into 0, in memory only; the file changes when SaveBlockMap is called.
  BlockMap[size_t(bx)][size_t(by)] ^= 1;
  return true;
}
