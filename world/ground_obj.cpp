/*
 * Reads the objects standing on a scene's ground from records in the Wem archive, animates them
 * and draws them opaque, blended or scaled for the slanted view of the flight maps. TMap fills the
 * next slot and has LoadWem read the record; the picture is loaded at once or left for
 * LoadNearGroundObj. The paint methods choose what to draw, pass it to DrawAt and then advance the
 * frame. PictureIndex links an object to the shared picture store, with -1 for no picture. Slots
 * count from 1 to GroundObjCount, and slot 0 is not used.
 */
#include "world/ground_obj.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "data/map_rules.h"
#include "data/scene_table.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "player/player.h"
#include "sound/archive.h"
#include "text/chinese.h"
#include "world/map.h"
#include "world/world_links.h"

namespace {

bool Within(int64_t v, int64_t lo, int64_t hi) {
  return lo <= v && v <= hi;
}

// Converting a double outside the int32 range is undefined, so the value is limited first.
// Stopping at 2e9 also leaves room for the 20 that GroundObjPerspective adds to the scale.
int32_t ClampToInt32(double v) {
  if (!(v > -2e9)) return -2'000'000'000;  // also NaN
  if (v > 2e9) return 2'000'000'000;
  return int32_t(v);
}

bool FitsInt32(int64_t v) {
  return v >= INT32_MIN && v <= INT32_MAX;
}

// Numbers whose pictures always stand among the actors, drawn opaque.
bool IsForcedDepthObject(std::string_view name) {
  static constexpr std::array<std::string_view, 6> kPrefixes = {"11011", "11012", "11013",
                                                                "11014", "11015", "11031"};
  // Only the first five characters count: 1101203 matches through 11012. A shorter name is
  // compared whole and matches none.
  const std::string_view head = name.substr(0, 5);
  return std::find(kPrefixes.begin(), kPrefixes.end(), head) != kPrefixes.end();
}

// Objects of the flight maps that the slanted view leaves out.
bool HiddenInPerspective(int32_t number) {
  return (number >= 60016005 && number <= 60016040) || (number >= 58002001 && number <= 58002002);
}

uint32_t SceneTint() {
  return SceneMap ? SceneMap->GroundTint() : 0;
}

int32_t SceneOffsetX() {
  return SceneMap ? SceneMap->ScreenOffsetX : 0;
}

int32_t SceneOffsetY() {
  return SceneMap ? SceneMap->ScreenOffsetY : 0;
}

bool LocalPlayerFlies() {
  return LocalPlayer && IsFlyingOnMap(LocalPlayer->SceneNumber, true, false);
}

bool LocalPlayerRobotStyle() {
  return LocalPlayer && (LocalPlayer->RobotStyle != 0 || LocalPlayer->WearsRobotLook != 0);
}

std::string_view FileNameOf(std::string_view path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

int32_t Le32(const uint8_t* p) {
  // Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more does not
  // overflow an int. The bytes 10 27 00 00 (hex) give 10000.
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                 uint32_t(p[3]) << 24);
}

uint16_t Le16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}

// The bytes of one entry of "Data\Wem.MMG", at most `want` of them; empty
// when the archive has no such entry or cannot be read.
std::vector<uint8_t> ReadWemEntry(std::string_view entryName, int32_t want, int32_t& entrySize) {
  entrySize = 0;
  std::vector<uint8_t> bytes;
  // An absent entry would have its offset 0 read as a record of the first
  // object: refuse it.
  if (!WemPack || !WemPack->Contains(entryName)) return bytes;
  const int32_t offset = WemPack->OffsetOf(entryName);
  // The caller gets the full size of the entry, not the number of bytes read; ReadRecord uses it
  // to tell whether a start frame follows.
  entrySize = WemPack->SizeOf(entryName);
  if (offset < 0 || entrySize <= 0) return bytes;
  const std::optional<std::string> real = platform::ResolvePath(ExeDir + "Data\\Wem.MMG");
  if (!real) return bytes;
  // Reading no more than the entry's own size keeps bytes of a neighbouring entry out of a short
  // record.
  return platform::ReadFileRange(*real, uint64_t(offset), uint64_t(std::min(want, entrySize)))
      .value_or(std::vector<uint8_t>());
}

}  // namespace

// Maps the centre of an object from the flat screen to the slanted view. For (400, 300), t is 599,
// n 20 and r 19: the scale is 71 + 20 = 91, and Y is 13 + 104 + 231 = 348. X stays at 400, since
// the view narrows evenly about the middle.
TGroundObjPlacement GroundObjPerspective(int32_t cx, int32_t cy) {
  TGroundObjPlacement p;
  const int64_t t = int64_t(cy) + 299;
  p.Scale = ClampToInt32(std::nearbyint(double(t) / 29 * 100 / 29)) + 20;
  const int64_t n = t / 29;
  const int64_t r = t % 29;
  double y = std::nearbyint(double(r) * double(n) / 29) + 104;
  // Rows grow by i up to row 24 and by i + 2 from row 25 on.
  const int64_t rows = n + 1;
  // Closed form of the row sum: 26 rows give 26 * 27 / 2 + 2 * 2 = 355. Points far above the
  // screen have no rows and add nothing.
  if (rows >= 1) y += double(rows * (rows + 1) / 2 + 2 * std::max<int64_t>(0, rows - 24));
  // The width of the flat strip that is spread over 800 pixels: 925 at cy 0 and 450 at cy 600.
  // Objects near the top thus move towards the middle and those near the bottom away from it.
  const double w = std::nearbyint(600 * 0.75) + double(600 - int64_t(cy)) * 19 / 24;
  p.Y = ClampToInt32(y);
  p.X = ClampToInt32(std::nearbyint((double(cx) - (800 - w) / 2) * 800 / w));
  return p;
}

TGroundObj::TGroundObj() = default;
TGroundObj::~TGroundObj() = default;

void TGroundObj::LoadWem(const std::string& path, bool mayDefer) {
  // Nothing of an earlier object may draw when the record cannot be read.
  PictureIndex = -1;
  PicName.clear();
  number_ = 0;
  SrcW = SrcH = 0;
  Translucent = 0;
  // A failing step ends the load; the object keeps what it had read.
  try {
    ReadRecord(path, mayDefer);
  } catch (...) {
  }
}

void TGroundObj::ReadRecord(const std::string& path, bool mayDefer) {
  int32_t entrySize = 0;
  // Only the last part of the path counts, as the entry name within the archive; the folders
  // before it are ignored.
  const std::vector<uint8_t> b = ReadWemEntry(FileNameOf(path), kRecordBytesWithStart, entrySize);
  if (b.size() < size_t(kRecordBytes)) return;

  const int32_t number = Le32(&b[0]);
  number_ = number;
  // The picture's name comes from the number inside the record, not from the entry name the record
  // was found under.
  PicName = std::to_string(number);
  CurrentFrame = 1;
  RecordIntE = Le32(&b[4]);
  // Held in 64 bits so that the product with 20 can be checked before it is narrowed.
  const int64_t depthCells = Le32(&b[8]);
  Frames = b[12];
  FrameInterval = Le16(&b[13]);
  const uint16_t width = Le16(&b[15]);
  const uint16_t height = Le16(&b[17]);
  AlphaByte = b[19];
  Level = b[20];
  // These values override the record. Level 3 is skipped by both PaintObjectsBelow and
  // PaintObjectsAbove, which leaves the object to be painted among the actors.
  if (IsForcedDepthObject(PicName)) {
    AlphaByte = 255;
    Level = 3;
  }
  // The start frame is an extra byte that only longer entries have; 0 stands for none.
  StartFrame = entrySize > kRecordBytes && b.size() > size_t(kRecordBytes) ? b[21] : 0;
  Width = width;
  Height = height;
  // A depth beyond the integer range or no frames at all end the load as a
  // failed step would: the object keeps what it has and draws nothing.
  if (!FitsInt32(depthCells * 20)) return;
  DepthOffset = int32_t(depthCells * 20);
  if (Frames == 0) return;
  // The frames lie one below the other: a height of 300 with 3 frames gives 100 lines each.
  SrcH = Height / Frames;
  SrcW = Width;
  UseSrcRect = true;

  bool fixed = false;
  if (Frames > 1) {
    if (StartFrame != 0) {
      CurrentFrame = StartFrame;
      fixed = true;
    } else {
      CurrentFrame = uint8_t(Random(Frames == 2 ? 2 : 3) + 1);
    }
  }

  // The picture is put off only if the caller allows it, no start frame is given, the player is
  // far away and the scene kind is neither 4 nor 6. Until LoadPicture runs, Paint skips the
  // object.
  bool loadNow = fixed || !mayDefer || IsNearPlayer();
  if (!loadNow) {
    const uint8_t kind = CurrentSceneKind();
    loadNow = kind == 4 || kind == 6;
  }
  if (loadNow) LoadPicture();
}

void TGroundObj::ResolvePictureByName() {
  if (!PicDB) {
    PictureIndex = -1;
    return;
  }
  PictureIndex = PicDB->IndexOfName(PicName);
  if (PictureIndex == -1 && !PicName.empty()) {
    PicDB->LoadFromPacks(PicName, PackKindBmp, SceneTint(), true);
    PictureIndex = PicDB->IndexOfName(PicName);
  }
}

void TGroundObj::LoadPicture() {
  ResolvePictureByName();
  // A top left pixel of exactly 1 marks a picture to be blended. ResolvePictureByName does not
  // renew this, so it holds from the last LoadPicture.
  Translucent = PictureIndex != -1 && PicDB->GetPixel(PictureIndex, 0, 0) == 1 ? 1 : 0;
}

// Name, picture and position stay. The object remains in its slot, and the next AddGroundObj sets
// them afresh.
void TGroundObj::Clear() {
  Frames = 0;
  CurrentFrame = 0;
  LastFrameTime = 0;
  FrameInterval = 0;
  ViewX = 0;
  ViewY = 0;
  RecordIntE = 0;
  DepthOffset = 0;
}

bool TGroundObj::IsNearPlayer() const {
  if (!LocalPlayer) return false;
  const int64_t px = LocalPlayer->X, py = LocalPlayer->Y;
  const int64_t x = X, y = Y, r = int64_t(X) + Width, b = int64_t(Y) + Height;
  const bool objectInView = (Within(x, px - 800, px + 800) || Within(r, px - 800, px + 800)) &&
                            (Within(y, py - 600, py + 600) || Within(b, py - 600, py + 600));
  // Catches objects larger than the window. With the player at X 5000 and an object from 3000 to
  // 7000, neither edge lies within 4200 to 5800, but 4200 lies within the object.
  const bool viewInObject = (Within(px - 800, x, r) || Within(px + 800, x, r)) &&
                            (Within(py - 600, y, b) || Within(py + 600, y, b));
  return objectInView || viewInObject;
}

bool TGroundObj::IsInSight() const {
  if (!LocalPlayer) return false;
  const int64_t px = LocalPlayer->X, py = LocalPlayer->Y;
  const int64_t vx = SceneMap ? SceneMap->ViewX : ViewX;
  const int64_t vy = SceneMap ? SceneMap->ViewY : ViewY;
  const int64_t x = X, y = Y, r = int64_t(X) + Width, b = int64_t(Y) + Height;
  // A match on one axis is enough here, so this is a much wider test than IsNearPlayer. Paint adds
  // its own check of both axes before drawing.
  return Within(x, px - 800, px + 800) || Within(r, px - 800, px + 800) ||
         Within(y, py - 600, py + 600) || Within(b, py - 600, py + 600) || Within(vx, x, r) ||
         Within(vx + 800, x, r) || Within(vy, y, b) || Within(vy + 600, y, b);
}

TRect TGroundObj::FrameRect() const {
  if (Frames <= 1) return Rect(0, 0, SrcW, SrcH);
  const int64_t top = int64_t(CurrentFrame) * SrcH;
  const int64_t bottom = std::min<int64_t>(top + SrcH, Height);
  // A frame below the picture (a start frame of two frames) is empty.
  if (bottom <= top) return Rect(0, 0, 0, 0);
  return Rect(0, int32_t(std::max<int64_t>(top, 0)), SrcW, int32_t(bottom));
}

void TGroundObj::AdvanceFrame() {
  if (Frames <= 1) return;
  // The difference, not a sum, so that the tick count's wrap does not stop
  // the animation.
  if (uint32_t(FrameTime - LastFrameTime) <= FrameInterval) return;
  CurrentFrame = uint8_t(CurrentFrame + 1);
  LastFrameTime = FrameTime;
  // Three frames run 0, 1, 2 and back to 0. A start at frame 3 also returns to 0 at the first
  // step.
  if (CurrentFrame > Frames - 1) CurrentFrame = 0;
}

void TGroundObj::DrawAt(int32_t offsetX, int32_t offsetY, bool noPerspective) {
  const bool perspective = !noPerspective && LocalPlayerFlies();
  if (perspective && HiddenInPerspective(number_)) return;
  if (!PicDB) return;
  // Pictures can be freed while objects still hold their index, so the name behind the index is
  // compared before each draw and looked up again if it differs.
  if (PicDB->PicName(PictureIndex) != PicName) ResolvePictureByName();
  if (PictureIndex == -1) return;

  const TRect src = FrameRect();
  int64_t sx = int64_t(X) - ViewX + offsetX;
  int64_t sy = int64_t(Y) - ViewY + offsetY;
  int32_t scale = 100;
  if (perspective && LocalPlayerRobotStyle()) {
    // The mapping works on the object's centre, so half the frame is added before it and taken off
    // after it.
    if (!FitsInt32(sx + SrcW / 2) || !FitsInt32(sy + SrcH / 2)) return;
    const TGroundObjPlacement p =
        GroundObjPerspective(int32_t(sx + SrcW / 2), int32_t(sy + SrcH / 2));
    sx = int64_t(p.X) - SrcW / 2;
    sy = int64_t(p.Y) - SrcH / 2;
    scale = p.Scale;
  }
  if (!FitsInt32(sx) || !FitsInt32(sy)) return;
  const int32_t x = int32_t(sx), y = int32_t(sy);

  // The mark in the picture goes before the record's alpha. Both blended branches draw at full
  // size, even where the position comes from the slanted view.
  if (Translucent == 1) {
    PicDB->DrawAddRect(PictureIndex, x, y, 30, src);
  } else if (AlphaByte == 255) {
    if (perspective) {
      // Beyond the horizon the scale turns negative, and 0 would mean 100.
      if (scale < 1) return;
      PicDB->DrawScaledToBuffer(PictureIndex, x, y, src, uint16_t(std::min(scale, 65535)));
    } else {
      PicDB->DrawRectToBuffer(PictureIndex, x, y, src, nullptr);
    }
  } else {
    // The alpha is handed over inverted: 200 becomes 55.
    PicDB->DrawAddRect(PictureIndex, x, y, uint8_t(255 - AlphaByte), src);
  }
}

void TGroundObj::Paint() {
  if (PictureIndex == -1) return;
  try {
    const int64_t sx = int64_t(X) - ViewX;
    const int64_t sy = int64_t(Y) - ViewY;
    // Leaves a margin of one object size and a pixel on each side: a width of 100 accepts sx from
    // -101 to 901.
    const bool onScreen = Within(sx, -int64_t(Width) - 1, 800 + int64_t(Width) + 1) &&
                          Within(sy, -int64_t(Height) - 1, 600 + int64_t(Height) + 1);
    if (!IsInSight()) return;
    if (onScreen) DrawAt(SceneOffsetX(), SceneOffsetY(), false);
    // Runs for an object in sight even when it was not drawn, so its animation does not stall just
    // off the screen.
    AdvanceFrame();
  } catch (...) {
    // Paint skips the object from now on instead of failing at each frame; PaintAt would look the
    // picture up again.
    PictureIndex = -1;
  }
}

// Unlike Paint, this looks up a missing picture itself, makes no sight test and never uses the
// slanted view.
void TGroundObj::PaintAt(int32_t offsetX, int32_t offsetY) {
  try {
    if (PictureIndex == -1) ResolvePictureByName();
    if (PictureIndex != -1) DrawAt(offsetX, offsetY, true);
    AdvanceFrame();
  } catch (...) {
    PictureIndex = -1;
  }
}

void TGroundObj::PaintInMovie() {
  if (PictureIndex == -1) return;
  try {
    if (!IsInSight()) return;
    const TPoint camera = links::Ask(world::WorldLinks().MovieCamera, TPoint{});
    // DrawAt still subtracts the object's own view origin, so the camera position comes off in
    // addition to it.
    const int64_t ox = int64_t(SceneOffsetX()) - camera.X;
    const int64_t oy = int64_t(SceneOffsetY()) - camera.Y;
    if (FitsInt32(ox) && FitsInt32(oy)) DrawAt(int32_t(ox), int32_t(oy), true);
    AdvanceFrame();
  } catch (...) {
    PictureIndex = -1;
  }
}

void TGroundObj::DrawDebugBox() {
  if (!FrameBuffer || ScreenWidth == 0) return;
  const int64_t sx = int64_t(X) - ViewX + SceneOffsetX();
  const int64_t sy = int64_t(Y) - ViewY + SceneOffsetY();
  // The extra 30 covers the lowest text line, drawn at y + 30.
  if (!FitsInt32(sx + SrcW) || !FitsInt32(sy + SrcH + 30) || !FitsInt32(sx) || !FitsInt32(sy)) {
    return;
  }
  const int32_t x = int32_t(sx), y = int32_t(sy);
  const int32_t w = ScreenWidth;
  // Limits the box to the rows the frame buffer can hold at two bytes a pixel. The zero width test
  // above also guards this division.
  const int32_t h = std::min<int32_t>(ScreenHeight, int32_t(kFrameBufferBytes / (size_t(w) * 2)));
  TRect box = Rect(x, y, x + SrcW - 1, y + SrcH - 1);
  FrameRect16(w, h, FrameBuffer, box, 0xFF0000, 1);
  constexpr uint32_t kWhite = 0xFFFFFF;
  Tju_Chinese::DrawText12(x, y, 0, kWhite, 0, 0, 0, PicName);
  Tju_Chinese::DrawText12(x, y + 15, 0, kWhite, 0, 0, 0, "Lv:" + std::to_string(Level));
  Tju_Chinese::DrawText12(x, y + 30, 0, kWhite, 0, 0, 0, "Idx:" + std::to_string(DepthOffset / 20));
}

// --- The map's objects -----------------------------------------------------------

void TMap::AddGroundObj(int32_t x, int32_t y, const std::string& number) {
  // Slot 0 is not used, so a list of 101 entries holds 100 objects and refuses the next.
  if (GroundObjCount >= MaxGroundObjs || size_t(GroundObjCount) + 1 >= GroundObjs.size()) return;
  TGroundObj& obj = GroundObjAt(GroundObjCount + 1);
  // Counted before the load, so an object whose record cannot be read still takes up its slot.
  ++GroundObjCount;
  obj.X = int16_t(x);
  obj.Y = int16_t(y);
  obj.LoadWem(DataFolder + "DATA\\" + number + ".wem", true);
}

void TMap::ClearGroundObjs() {
  for (int32_t i = std::min<int32_t>(GroundObjCount, int32_t(GroundObjs.size()) - 1); i >= 1; --i)
    GroundObjs[size_t(i)]->Clear();
  GroundObjCount = 0;
}

void TMap::LoadNearGroundObj(int32_t entry) {
  if (entry < 1 || size_t(entry) >= GroundObjs.size()) return;
  GroundObjAt(entry).LoadPicture();
}

void TMap::ReloadGroundObjPictures(const TRgb& colour) {
  if (!PicDB) return;
  // Packed with red highest: R 1, G 2, B 3 gives 0x010203.
  const uint32_t tint = uint32_t(colour.R) << 16 | uint32_t(colour.G) << 8 | colour.B;
  for (const std::string& name : GroundObjNames)
    PicDB->RecolourFromPacks(name, PackKindBmp, tint);
}

void TMap::FreeGroundObjPictures(bool emptyList) {
  // Goes from the back so that erasing a name does not move those still to be visited.
  for (size_t i = GroundObjNames.size(); i-- > 0;) {
    // Looked up without IndexOfName, which would load a picture only to free it.
    if (PicDB) {
      const int32_t index = PicDB->Names.ObjectOf(GroundObjNames[i]);
      if (index >= 0) PicDB->FreePicture(index);
    }
    if (emptyList) GroundObjNames.erase(GroundObjNames.begin() + std::ptrdiff_t(i));
  }
}

namespace {

template <typename Pred>
void PaintLevels(TMap& map, Pred wanted) {
  // The count is held to the list's last index, so a count larger than the list cannot lead past
  // its end.
  const int32_t last = std::min<int32_t>(map.GroundObjCount, int32_t(map.GroundObjs.size()) - 1);
  for (int32_t i = 1; i <= last; ++i) {
    TGroundObj& obj = *map.GroundObjs[size_t(i)];
    if (wanted(obj.Level)) obj.PaintAt(map.ScreenOffsetX, map.ScreenOffsetY);
  }
}

}  // namespace

void TMap::PaintObjectsBelow() {
  PaintLevels(*this, [](uint8_t level) { return level <= 2; });
}

void TMap::PaintObjectsAbove() {
  PaintLevels(*this, [](uint8_t level) { return level >= 4; });
}

void TMap::DrawGroundObjOverlay() {
  const int32_t last = std::min<int32_t>(GroundObjCount, int32_t(GroundObjs.size()) - 1);
  for (int32_t i = 1; i <= last; ++i)
    GroundObjs[size_t(i)]->DrawDebugBox();
}
