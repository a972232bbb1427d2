#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/rect.h"

class TMap;
struct TTileSlot;

// Which map frame a small map belongs to; the frames size and build their
// pictures differently.
enum class TSmallMapKind : uint8_t { World, Battle, City };

// What a small map reads from and tells its frame. The frame window owns one
// and hands it to its small map, so the picture builds without the window.
struct TSmallMapFrameInfo {
  TSmallMapKind Kind = TSmallMapKind::World;
  bool Visible = true;
  int32_t ViewWidth = 0;  // the picture window the frame shows
  int32_t ViewHeight = 0;
  int32_t ScrollX = 0;  // the view's top-left corner in small-map pixels
  int32_t ScrollY = 0;
  int32_t ViewDragMode = 0;  // nonzero while the view outline is dragged
  int32_t Left = 0;          // the window's screen position, kept current by the frame
  int32_t Top = 0;
  int32_t BattleMapOff = -1;  // 0 while the battle map is shown
  // Applies ViewWidth x ViewHeight to the window keeping its right edge,
  // given the view width before the change. Neutral: nothing.
  std::function<void(int32_t oldViewWidth)> Resize;
};

// The three frames' infos, registered by the frames when they are made; a
// small map asks them which of its siblings is showing.
struct TSmallMapFrameSet {
  TSmallMapFrameInfo* Main = nullptr;
  TSmallMapFrameInfo* Fight = nullptr;
  TSmallMapFrameInfo* City = nullptr;
};
TSmallMapFrameSet& SmallMapFrames();
inline bool SmallMapFrameShown(const TSmallMapFrameInfo* info) {
  return info && info->Visible;
}

// One ground layer of the scene map in the small map.
struct TMapInfo {
  static constexpr uint16_t kVersion = 18;
  static constexpr uint32_t kCheck = 90831;

  std::string Name;           // the layer's picture number
  int32_t PictureIndex = -1;  // the large picture; -1: none, the rest stays zero
  int32_t OriginX = 0;        // small-map pixels
  int32_t OriginY = 0;
  int32_t TileCols = 0;
  int32_t TileRows = 0;
  uint8_t Complete = 0;
  std::vector<uint8_t> Cells;  // [col * TileRows + row]: 1 once reduced
  uint32_t Stamp = 0;          // changes with the game data's picture
  uint16_t Version = 0;
  uint32_t Check = 0;
  uint8_t Kind = 0;  // 1 large tiled picture, 2 a pre-drawn "_Mini_Form" picture

  // Only the inner tiles count: the outermost ring never shows.
  int32_t InnerCells() const;
  uint8_t& Cell(int32_t col, int32_t row) { return Cells[size_t(col * TileRows + row)]; }
  uint8_t Cell(int32_t col, int32_t row) const { return Cells[size_t(col * TileRows + row)]; }
  void ClearCells();
};

// The reduced picture of the scene map that a map frame shows, built a few
// tiles per frame and kept per map in a cache file under "user\Map\".
class TFq_SmallMap {
 public:
  // At most this many tiles a frame are visited.
  static constexpr int32_t BuildBudget = 10;
  // The largest picture side; a bigger one comes only from damaged data.
  static constexpr int32_t MaxPictureSide = 4096;
  // Cache file names carry the map number under this mask.
  static constexpr uint16_t kNameMask = 0x5A3C;

  explicit TFq_SmallMap(TSmallMapFrameInfo* frame = nullptr);
  ~TFq_SmallMap();
  TFq_SmallMap(const TFq_SmallMap&) = delete;
  TFq_SmallMap& operator=(const TFq_SmallMap&) = delete;

  // --- The world picture --------------------------------------------------
  std::vector<uint16_t> Pixels;  // Width x Height, row-major; empty while detached
  int32_t ScrollX = 0;           // last passed to DrawToScreen
  int32_t ScrollY = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t FullWidth = 0;
  int32_t FullHeight = 0;
  uint8_t Padded = 0;
  std::vector<TMapInfo> Parts;  // one per ground layer, index 0 = layer 1
  TMap* SceneMapRef = nullptr;
  uint32_t LastBuild = 0;  // FrameTime of the last call that ran out of budget
  bool BuildStopped = false;
  int32_t Total = 0;
  int32_t ResumeCol = 1;
  int32_t ResumeRow = 1;
  int32_t ZoomDivisor = 16;
  TSmallMapFrameInfo* Frame = nullptr;
  TRect ViewRect{};  // the main view in small-map pixels
  int32_t CentringOffsetX = 0;
  int32_t CentringOffsetY = 0;
  int32_t MapNumber = 0;
  uint8_t ObjectsDrawn = 0;
  uint8_t GridDrawn = 0;
  std::vector<int32_t> MiniPictureIndex;
  uint8_t UsesMiniPictures = 0;

  // --- The battle picture (small_map_fight*.cpp) ---------------------------
  // The battle frame's picture of the battlefield. It shares the zoom
  // divisor, the centring offset, the padded flag, the full size, the
  // objects and grid flags, the view rectangle and the last scroll with the
  // world picture; the rest is its own. DrawSlotStructure may target it.
  static constexpr int32_t FightZoom = 8;
  // The battle picture: its name (the picture number; for kind 2 the single
  // picture's index), index, origin, tiles, drawn cells, stamp, version and
  // check.
  TMapInfo BattlePart;
  uint8_t FightMapKind = 0;            // 1 scene map, 2 single picture, 3 large picture
  std::vector<uint16_t> BattlePixels;  // BattleWidth x BattleHeight; empty: none
  int32_t BattleWidth = 0;
  int32_t BattleHeight = 0;
  TMap* BattleSceneMap = nullptr;  // kind 1: the battle ground's map
  uint32_t BattleLastBuild = 0;
  bool BattleBuildStopped = false;
  int32_t BattleTotal = 0;
  int32_t BattleResumeCol = 1;
  int32_t BattleResumeRow = 1;
  uint8_t BattleTilesDone = 0;  // kind 1: every tile swept (objects and grid may follow)
  uint8_t BattleActive = 0;     // the battle picture may be built and drawn

  // Sets up the battle map of the battle ground's scene map (kind 1).
  void ShowFightMap();
  // Sets up the battle map of the battle ground's single picture (kind 2) or
  // of its large picture, given by name and index (kind 3).
  void ShowFightPicture(const std::string& name, int32_t largePictureIndex);
  void SetFightSize(int32_t mapWidth, int32_t mapHeight);
  // One step of the battle picture's builder.
  void BuildFight();
  void DrawFightToScreen(int32_t scrollX, int32_t scrollY, int32_t left, int32_t top, int32_t width,
                         int32_t height);
  // A sign per shown fighter of the running battle, over the picture.
  void DrawFighterSigns();
  // The sign picture of a fighter's side; empty for a side without sign.
  static std::string FighterSignName(uint8_t side, bool cityBattle);
  void ClearFightPixels();
  // Starts the battle picture over from black.
  void ReloadFightMap();
  // Saves the battle cache and drops the battle picture.
  void FreeCells();
  // "user\Map\<prefix><n><suffix>.MapData"; empty when the battle name is
  // not a number (then no file is read or written).
  std::string FightCacheFileName() const;
  void LoadFightMapData();
  void SaveFightMapData();
  std::vector<uint8_t> FightCacheBytes() const;
  // False when the bytes were refused (nothing applied) or damaged (the
  // battle picture starts over from black).
  bool ApplyFightCacheBytes(std::span<const uint8_t> bytes);

  bool Attached() const { return !Pixels.empty(); }

  // Releases the map attached before, then builds the parts of this one and
  // sizes the picture. The caller sets ZoomDivisor first.
  void Attach(TMap* map);
  // Saves the cache and forgets the map.
  void Release();
  void SetSize(int32_t mapWidth, int32_t mapHeight);
  void SetZoomLimits(bool enlarged);
  // One step of the incremental builder; called every frame.
  void Build();
  void DrawSlotStructure(int32_t row, int32_t col, bool toBattlePicture);
  void DrawToScreen(int32_t scrollX, int32_t scrollY, int32_t left, int32_t top, int32_t width,
                    int32_t height);
  // Starts the picture over from black.
  void ReloadMap();

  // --- Signs and markers over the picture (small_map_signs.cpp) -----------
  // Drawn straight into the frame buffer after DrawToScreen, at the scroll
  // given to it last. The view outline (battle and city frames only), then
  // the player marker while the world frame shows.
  void DrawViewRect();
  // The local player's figure at a small-map point; nothing unless its
  // 9 x 10 box lies wholly inside the view.
  void DrawPlayerMarker(int32_t X, int32_t Y);
  // NPC and door signs with the names of the scenes doors lead to, and the
  // exit signs of a city's lit doors; only while the frame shows.
  void DrawSigns();
  // A scene name in the 12-pixel font, white with a black outline.
  void DrawSceneName(int32_t X, int32_t Y, const std::string& Text);

  // --- The cache file -----------------------------------------------------
  // "user\Map\<n>.MapData" for the current map number.
  std::string CacheFileName() const;
  void LoadMapData();
  void SaveMapData();
  // The file's bytes for the current parts and picture, and their reading:
  // false when the bytes were refused (nothing applied) or damaged (the
  // picture starts over from black).
  std::vector<uint8_t> CacheBytes() const;
  bool ApplyCacheBytes(std::span<const uint8_t> bytes);

 private:
  TSmallMapKind Kind() const;
  int32_t Zoom() const { return ZoomDivisor > 0 ? ZoomDivisor : 1; }
  int32_t TileSide() const { return 64 / Zoom(); }
  void ApplySize(int32_t w, int32_t h, int32_t maxW, int32_t maxH, int32_t oldWidth);
  void ResetBuildState();
  void ResetFightBuild();
  // Widens a picture narrower or lower than the view to the view, centring
  // it; the picture's pixels are allocated after.
  void PadToView(int32_t& width, int32_t& height, int32_t viewW, int32_t viewH);
  void ClearPicture();
  // False when the Build call must end here.
  bool BuildParts();
  // Where one picture's tile sweep stands: the world's fields or the
  // battle's.
  struct TTileSweep {
    int32_t& Total;
    int32_t& ResumeCol;
    int32_t& ResumeRow;
    uint32_t& LastBuild;
    bool& Stopped;
  };
  enum class TSweepEnd : uint8_t { Stopped, Short, Done };
  // One call's sweep over a large picture's inner tiles into the world or
  // the battle picture. Stopped: the budget ran out and the build step ends;
  // Done: the part's total reached its inner cells.
  TSweepEnd SweepTiles(TMapInfo& part, int32_t startCol, int32_t startRow, int32_t& callCount,
                       TTileSweep sweep, bool toBattle, uint32_t tint);
  // The ground objects of a map; loadMissing loads a picture the database
  // does not hold from the packs first.
  void BuildObjects(TMap& map, bool toBattle, bool loadMissing);
  // The slot grid's ground; the battle picture also gets each slot's
  // structure. False when a picture is missing (tried again next step).
  bool BuildGrid(TMap& map, bool toBattle);
  bool DrawSlotGround(TTileSlot& slot, int32_t r, int32_t c, int32_t cols, bool toBattle);
  // The visible window of a picture onto the cleared screen rectangle.
  static void BlitPictureToScreen(const std::vector<uint16_t>& pixels, int32_t picW, int32_t picH,
                                  int32_t scrollX, int32_t scrollY, int32_t left, int32_t top,
                                  int32_t width, int32_t height);
  // Stretches a whole picture to w x h and copies it colour-keyed into a
  // target at (x, y), clipped.
  static void StretchKeyedInto(std::vector<uint16_t>& target, int32_t targetW, int32_t targetH,
                               const uint16_t* src, int32_t srcW, int32_t srcH, int32_t w,
                               int32_t h, int32_t x, int32_t y);
  void StretchPicture(int32_t picIndex, int32_t w, int32_t h, int32_t x, int32_t y,
                      bool toBattle = false);
  // The scratch of one reduced tile.
  std::vector<uint16_t> scratch_;
};
