#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "graphics/cloud_manage.h"
#include "graphics/furniture_record.h"
#include "platform/rect.h"

// The construction aids of the house furniture layout: the cell grid, the
// outline grid of a floor area and a wire-frame box around every placed
// piece. They draw lines only, into the frame buffer, which the present then
// copies to the screen.

using TColor = uint32_t;  // $00BBGGRR

// Pen lines in the way of the platform canvas: LineTo leaves its end point
// undrawn and moves the pen there.
class TLineCanvas {
 public:
  virtual ~TLineCanvas() = default;
  virtual void SetPen(TColor Colour, int32_t Width) = 0;
  virtual void MoveTo(int32_t X, int32_t Y) = 0;
  virtual void LineTo(int32_t X, int32_t Y) = 0;
  // The canvas is handed back after a routine (and after each box).
  virtual void Release() {}
};

// Draws into FrameBuffer (ScreenWidth x ScreenHeight, clipped). A width-2 pen
// covers each point's 2 x 2 block to its right and below.
class TFrameBufferCanvas : public TLineCanvas {
 public:
  void SetPen(TColor Colour, int32_t Width) override;
  void MoveTo(int32_t X, int32_t Y) override;
  void LineTo(int32_t X, int32_t Y) override;

 private:
  void Plot(int32_t X, int32_t Y);
  uint16_t pixel_ = 0;
  int32_t width_ = 1;
  int32_t x_ = 0;
  int32_t y_ = 0;
};

// What the aids read of the player's house layout.
class TFurnitureLayoutView {
 public:
  virtual ~TFurnitureLayoutView() = default;
  static constexpr int kRecords = 130;
  virtual uint16_t PieceCount() const = 0;
  virtual TFurnitureRec Record(int32_t n) const = 0;  // 1..130
  virtual int32_t ExtentX() const = 0;
  virtual int32_t ExtentY() const = 0;
  virtual TRect FloorArea(uint8_t n) const = 0;  // 0..7, in cells
  // The item's size bytes along x, along y and its height in levels; false
  // when the layout's item table has no row for it.
  virtual bool ItemSize(uint16_t ItemId, uint8_t& SizeX, uint8_t& SizeY, uint8_t& Height) const = 0;
  // The screen point of a cell point with the layout's own view settings.
  virtual void CellToScreen(int32_t X, int32_t Y, int32_t Z, int32_t& ScreenX,
                            int32_t& ScreenY) const = 0;
};

// -1, 0 or 1: rows from back to front, within a row left to right.
int32_t CompareFurnitureRecords(const TFurnitureRec& A, const TFurnitureRec& B);

class TGY_DrawFurniture {
 public:
  static constexpr TColor kCellGridPen = 0x00339922;
  static constexpr TColor kFloorGridPen = 0x00000000;
  static constexpr TColor kBoxPen = 0x00FF11EE;

  explicit TGY_DrawFurniture(const void* ItemTableRef);

  TLineCanvas* Canvas = nullptr;  // the display's canvas; not owned
  bool GridPicture = false;       // "\Pic\Grid.bmp" was found
  bool CityGridOn = false;
  bool CellGridOn = false;
  bool FloorGridOn = false;
  bool HousePassOn = false;
  bool BoxesOn = false;
  bool BoxLinesOn = false;
  int32_t OriginX = 0;
  int32_t OriginY = 0;
  const TFurnitureLayoutView* Layout = nullptr;  // not owned
  uint8_t FloorIndex = 0;
  const void* ItemTable = nullptr;  // not owned
  std::unique_ptr<TGy_DrawBmp> DrawBmp;

  // False when the file does not exist.
  bool LoadGridPicture(const std::string& FileName, TLineCanvas* Display);
  void SetItemTable(const void* Table) { ItemTable = Table; }
  void SetOrigin(int32_t X, int32_t Y) {
    OriginX = X;
    OriginY = Y;
  }
  // Draws the aids switched on; a failure shows its box (once per text).
  void Show(int32_t X, int32_t Y, TLineCanvas* Display);
  void DrawCellGrid();
  void DrawFloorGrid();
  void DrawFurnitureBoxes();
  // Two switched passes that draw nothing, as the game's own do.
  void EmptyPass() {}
  void DrawCityGrid() {}

 private:
  // Cell arithmetic runs in 64 bits and saturates: a broken layout gives
  // wild lines, never an overflow.
  void Project(int64_t X, int64_t Y, int64_t Z, int32_t& SX, int32_t& SY) const;
  void MoveToCell(int64_t X, int64_t Y, int64_t Z, int32_t ShiftX = 0, int32_t ShiftY = 0);
  void LineToCell(int64_t X, int64_t Y, int64_t Z, int32_t ShiftX = 0, int32_t ShiftY = 0);
  std::set<std::string> shownErrors_;
};

extern TGY_DrawFurniture* DrawFurniture;

// The frame's furniture layer: on a furnished house floor the aids with the
// house pass, then the cell grid once more; on a city map the city grid.
void DrawFurnitureFrame(bool FurnishedHouse, bool CityMap, int32_t ViewX, int32_t ViewY,
                        TLineCanvas* Display);
