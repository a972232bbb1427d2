#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/scene_grid.h"

namespace platform {
class Display;
}
class TGroundObj;

// Half the view of actors/scene_grid.h.
constexpr int16_t HalfViewWidth = 400;
constexpr int16_t HalfViewHeight = 300;

constexpr int32_t MaxLayers = 20;
constexpr int32_t MaxSoundAreas = 255;
constexpr int32_t MaxGroundObjs = 300;
constexpr int32_t MaxRegions = 255;
constexpr int32_t MaxTileRows = 37;
constexpr int32_t MaxTileOverlays = MaxTileRows * MaxTileRows;
// Ground objects carry the target ids 1601..1900: 1600 + their entry.
constexpr int32_t GroundObjTargetBase = 1600;

struct TGroundLayer {
  int32_t X = 0;  // map pixels of the picture's top-left corner
  int32_t Y = 0;
  int32_t Picture = 0;  // picture number
  uint8_t Spare = 0;
};

// A square of cells around (X, Y) where a sound plays.
struct TSoundArea {
  uint16_t X = 0;  // cells
  uint16_t Y = 0;
  uint8_t Sound = 0;
  uint8_t Range = 0;  // cells
};

struct TMapRegion {
  uint8_t Number = 0;  // named after scene record 59000 + Number
  uint16_t Left = 0;   // map pixels
  uint16_t Top = 0;
  uint16_t Right = 0;
  uint16_t Bottom = 0;
};

struct TTileSlot {
  // Picture indexes, resolved at run time.
  int32_t TilePicture = -1;
  int32_t OverlayPicture = -1;
  uint16_t TileNumber = 0;
  uint16_t OverlayBase = 0;  // 0: no overlay
  uint8_t TileLetter = 0;    // 1..6 stand for "A".."F"; 0: no tile
  uint8_t OverlayAdd = 0;
  uint8_t OverlayLetter = 0;  // 1..4 stand for "A".."D"
  int32_t OverlayDepth = 0;   // map y at which the overlay stands in the depth order
  int32_t BackPicture = -1;   // a building's back picture (overlay name + "_B")
  // Names built once at load, so drawing compares without building strings.
  std::string TileName;
  std::string OverlayName;
};

struct TTileOverlay {
  int16_t Order = 0;  // its own 1-based number
  int32_t Picture = -1;
  uint8_t Row = 0;
  uint8_t Column = 0;
};

struct TGroundObjEntry {
  int32_t Number = 0;
  int16_t X = 0;  // map pixels
  int16_t Y = 0;
};

struct TRgb {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
};

// The scene the player stands in: one map record of "Data\Ground.MMG" with
// its ground layers, cell grid, sound areas, ground objects, regions and
// optional tile grid, and the view origin.
class TMap {
 public:
  TMap();
  // A map drawing on a display (only its width and height are read) with the
  // program folder as its data folder.
  TMap(platform::Display* display, std::string dataFolder);
  virtual ~TMap();
  TMap(const TMap&) = delete;
  TMap& operator=(const TMap&) = delete;

  // --- Fields -------------------------------------------------------------
  std::string DataFolder;
  platform::Display* DXDraw = nullptr;
  int32_t ViewX = 0;  // the map point at the screen's top-left corner
  int32_t ViewY = 0;
  int32_t ScreenOffsetX = 0;  // where the map's (0, 0) is shown on a small map
  int32_t ScreenOffsetY = 0;
  int32_t Width = 0;  // pixels
  int32_t Height = 0;
  std::array<TGroundLayer, MaxLayers + 1> Layers{};  // 1..LayerCount
  int32_t LayerCount = 0;
  std::array<int32_t, MaxLayers + 1> LayerPictures{};  // large picture indexes, -1 absent
  int32_t CellsAcross = 0;
  int32_t CellsDown = 0;
  std::array<TSoundArea, MaxSoundAreas + 1> SoundAreas{};  // 1..SoundAreaCount
  int32_t SoundAreaCount = 0;
  int32_t GroundObjCount = 0;
  // 301 entries, each object made on its first use (GroundObjAt): a map
  // with few objects, and a battle ground with none, makes few. 1..
  // GroundObjCount are in use and always made.
  std::vector<std::unique_ptr<TGroundObj>> GroundObjs;
  uint8_t RecordByteA = 100;
  uint8_t RecordByteB = 0;
  uint8_t RegionCount = 0;
  std::array<TMapRegion, MaxRegions + 1> Regions{};  // 1..RegionCount
  uint8_t DebugOverlay = 0;
  std::string SmallMapName;  // up to 9 characters
  int32_t RecordIntC = 300;
  int32_t RecordIntD = 300;
  TRgb PrevGroundColour;
  TRgb GroundColour;
  std::vector<std::string> LayerNames;
  std::vector<std::string> GroundObjNames;
  std::vector<std::string> TileNames;
  uint8_t TileKind = 0;  // 0 none, 1 isometric, 2 square
  uint8_t TileRows = 0;
  uint8_t TileColumns = 0;
  uint8_t TileOverlayCount = 0;
  // [row][column], both from 1.
  std::vector<std::array<TTileSlot, MaxTileRows + 1>> TileSlots;
  std::array<TTileOverlay, MaxTileOverlays + 1> TileOverlays{};
  int32_t SavedViewX = 0;  // the cut-scene player's start view
  int32_t SavedViewY = 0;
  int32_t ParallaxX = 0;  // far layer's view origin on scene kinds 9 and 11
  int32_t ParallaxY = 0;
  int32_t FirstLayerX = 0;
  int32_t FirstLayerY = 0;
  uint8_t ArrowDirection = 0;
  uint8_t ButtonDirection = 0;
  uint8_t ArrowHeld = 0;
  uint16_t MapNumber = 0;

  // The cell grid, [column][row] from 1; index 0 is never read.
  uint8_t Cell(int32_t column, int32_t row) const;
  void SetCell(int32_t column, int32_t row, uint8_t value);
  // The whole grid, for the actors' view of it (actors/scene_grid.h).
  TSceneCells Cells();

  // --- Loading, cells and view (map.cpp) ---------------------------------
  void LoadMap(const std::string& path, bool keepPictures);
  void ChangeMap(uint16_t mapNumber, int32_t x, int32_t y);
  void CenterView(int32_t x, int32_t y);
  void SetViewOrigin(int32_t x, int32_t y);
  uint8_t CellAt(int32_t x, int32_t y) const;
  int32_t SoundAreaAt(int32_t cellX, int32_t cellY) const;
  void AddLayer(int32_t x, int32_t y, int32_t picture);
  void ClearLayers() { LayerCount = 0; }
  void ClearSoundAreas() { SoundAreaCount = 0; }
  void FillCells();
  void LoadLayerPictures();
  void Reset();

  // --- Ground objects (ground_obj.cpp) ------------------------------------
  // Entry 0..MaxGroundObjs, made if it was not yet.
  TGroundObj& GroundObjAt(int32_t entry);
  void AddGroundObj(int32_t x, int32_t y, const std::string& number);
  void ClearGroundObjs();
  void LoadNearGroundObj(int32_t entry);
  void ReloadGroundObjPictures(const TRgb& colour);
  void FreeGroundObjPictures(bool emptyList);
  void PaintObjectsBelow();
  void PaintObjectsAbove();
  void DrawGroundObjOverlay();

  // --- Scrolling (map_scroll.cpp) ------------------------------------------
  uint8_t FollowScroll();
  void ArrowKeyDown(uint16_t key);
  void ArrowKeyUp(uint16_t key);
  void SetButtonScroll(uint8_t position);
  void KeyScroll();
  void CastleEditScroll();

  // --- Ground drawing and tiles (map_draw.cpp) -----------------------------
  void DrawGround();
  void DrawGroundInMovie();
  void DrawGroundInBattle();
  void DrawTiles();
  void DrawTilesInBattle();
  void DrawTilesInMovie();
  void DrawSquareTiles();
  void DrawTileOverlay(int32_t row, int32_t column);
  void PreloadTiles();
  void FreeTilePictures();
  void DrawCellOverlay();
  void DrawRegionOverlay();
  void DrawSoundAreaOverlay();
  // The ground colour as the picture database's colour offset.
  uint32_t GroundTint() const;

 protected:
  // The battle map frees less when it goes.
  struct KeepOnDestroy {};
  explicit TMap(KeepOnDestroy, platform::Display* display, std::string dataFolder);
  bool freeOnDestroy_ = true;

 private:
  void MakeGroundObjs();
  void MakeCells();
  // Reset but for the tile slots' records.
  void ResetAllButTiles();
  // (MaxCells + 1) x (MaxCells + 1), column-major; made on the first write or
  // hand-out, every cell 1 until then.
  std::vector<uint8_t> cells_;
};

// The map of a battle background: freeing it releases neither the map's state
// nor any picture, which the scene map may share.
class TFightGround : public TMap {
 public:
  TFightGround(platform::Display* display, std::string dataFolder);
  ~TFightGround() override;
};

// The ground-object entries of the map loaded last by any TMap; 1..300.
extern std::array<TGroundObjEntry, MaxGroundObjs + 1> GroundObjEntries;

// The scene of the world, made by the shell at start-up.
extern TMap* SceneMap;
// The cut-scene player's map while a cut-scene with its own map plays.
extern TMap* MovieMap;
// Shared by all drawing variants: a missing-expansion notice was shown since
// the last world entry or scene change.
extern bool ExpansionNoticeShown;

// The arrow-key scroll direction after an arrow key (virtual keys 37..40)
// goes down or up: 1 up, 2 right, 3 down, 4 left, 5 up-right, 6 down-right,
// 7 down-left, 8 up-left, 0 none. Two held keys give a diagonal; releasing
// one returns to the other's straight direction. The map and the battle
// camera share it.
uint8_t ArrowDirectionAfterKeyDown(uint8_t direction, uint16_t key);
uint8_t ArrowDirectionAfterKeyUp(uint8_t direction, uint16_t key);

// The scene-table kind of the scene the local player stands in; 0 without a
// local player or a scene table.
uint8_t CurrentSceneKind();
