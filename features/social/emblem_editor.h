#pragma once
// The guild emblem editor's model: a 24 x 24 canvas of palette indices, the
// five drawing tools, twenty snapshots to undo and redo, and the strip of
// emblems to start from (the own guild's, the allies' and the player's
// emblem files).

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "graphics/ensign.h"

struct TEmblemCell {
  int32_t X = -1;
  int32_t Y = -1;
  friend bool operator==(const TEmblemCell&, const TEmblemCell&) = default;
};

// One palette index per pixel, pixel (x, y) at x * 24 + y.
using TEmblemCanvas = std::array<uint8_t, kEnsignSide * kEnsignSide>;

inline constexpr uint8_t kEmblemClear = 15;
inline constexpr size_t kEmblemHistory = 20;
inline constexpr size_t kEmblemListMax = 25;
inline constexpr int32_t kEmblemStripCells = 5;

void PackEmblem(const TEmblemCanvas& Canvas, TEnsignPixels& Packed);
void UnpackEmblem(const TEnsignPixels& Packed, TEmblemCanvas& Canvas);

// The rasterisers of the line, square and circle tools.
std::vector<TEmblemCell> EmblemLinePoints(TEmblemCell A, TEmblemCell B);
// Rows y0 and y1, then columns x0 and x1 strictly between them.
std::array<std::vector<TEmblemCell>, 4> EmblemSquarePoints(TEmblemCell A, TEmblemCell B);
std::vector<TEmblemCell> EmblemCirclePoints(TEmblemCell A, TEmblemCell B);

class TEmblemEditor {
 public:
  enum : uint8_t { kPoint = 0, kFill = 1, kLine = 2, kSquare = 3, kCircle = 4 };

  TEmblemEditor() { Reset(); }

  TEmblemCanvas Canvas{};
  TEnsignPixels Packed{};
  std::vector<TEmblemCanvas> History;
  uint8_t HistoryPos = 0;
  uint8_t Tool = kPoint;
  uint8_t Colour = 0;
  TEmblemCell DrawStart, DrawEnd;
  bool Drawing = false;
  std::vector<TEmblemCanvas> EmblemList;
  std::vector<std::string> EmblemNames;
  uint8_t StripStart = 0;
  uint8_t SelectedEmblem = 0;

  // A blank canvas as the one snapshot, the point tool, the strip emptied.
  void Reset();
  void PackCanvas() { PackEmblem(Canvas, Packed); }

  void PushHistory();
  void Undo();
  void Redo();
  // Every cell transparent; no snapshot.
  void Clear();
  void FloodFill(int32_t X, int32_t Y);
  // Paints one cell with the current colour; nothing outside the canvas.
  void PaintCell(TEmblemCell Cell);

  // The mouse on the canvas, in cells (a cell off the canvas is ignored by
  // the painting). Press starts a shape or fills; Move extends it (the point
  // tool paints as it goes); Release paints the shape and keeps a snapshot.
  void Press(TEmblemCell Cell);
  void Move(TEmblemCell Cell);
  void Release();
  // The mouse left the canvas: the shape is dropped.
  void Leave();
  // The cells the shape being drawn would paint.
  std::vector<TEmblemCell> ShapeCells() const;

  // The strip: an emblem is appended unless 25 are held.
  void AddEmblem(const TEnsignPixels& Emblem, const std::string& Name);
  void ClearEmblemList();
  // Starts the canvas from strip emblem Index (a snapshot either side).
  bool TakeEmblem(size_t Index);
  void StripLeft();
  void StripRight();
  // The own guild's emblem (nullptr: none), the allies', then every emblem
  // file of the user folder by its name without extension, "sample255"
  // last; a file that cannot be read whole is skipped.
  void LoadEmblemList(const TEnsignPixels* OwnEmblem, const std::vector<TEnsignPixels>& Allies);
};

// The emblem file names in listing order as the strip takes them: cut
// before the first ".", "sample255" moved behind all others unless it came
// first. Each pair is (shown name, file to read).
std::vector<std::pair<std::string, std::string>> EmblemStripFiles(
    const std::vector<std::string>& Listed);
