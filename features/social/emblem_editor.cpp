// The emblem editor's canvas, tools, history and strip.
#include "features/social/emblem_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Edits a square canvas of palette indices, one byte per cell, and keeps a packed copy of it for
// drawing, saving and sending. Press, Move and Release carry the mouse through a stroke. The line,
// square and circle functions turn its two end cells into cell lists, and PaintCell drops whatever
// lies outside the canvas. Packed is derived from Canvas, so code that changes cells through
// PaintCell or FloodFill has to call PackCanvas afterwards. HistoryPos names the snapshot that
// Undo and Redo step from. EmblemList and EmblemNames run in parallel, index for index.
constexpr int32_t kEmblemSide = kEnsignSide;

bool OnEmblemCanvas(TEmblemCell c) {
  return c.X >= 0 && c.X < kEmblemSide && c.Y >= 0 && c.Y < kEmblemSide;
}

// Cells are stored column after column, so (2, 3) is 2 * 24 + 3 = 51. Test the cell with
// OnEmblemCanvas first: (0, 24) would give 24, which is the cell (1, 0).
size_t EmblemCellIndex(TEmblemCell c) {
  return size_t(c.X * kEmblemSide + c.Y);
}

// Rounds halves to the even neighbour, as the shapes were designed with.
int32_t NearestEven(double v) {
  // Follows the current rounding mode, which by default sends 2.5 to 2 and 3.5 to 4. std::round
  // would give 3 for 2.5 and shift some cells of a slanted line.
  return int32_t(std::nearbyint(v));
}
int32_t NearestEvenF(float v) {
  return int32_t(std::nearbyintf(v));
}

}  // namespace

void PackEmblem(const TEmblemCanvas& Canvas, TEnsignPixels& Packed) {
  for (int32_t n = 0; n < kEmblemSide * kEmblemSide; ++n)
    SetEnsignPixel(Packed, n, Canvas[size_t(n)]);
}

void UnpackEmblem(const TEnsignPixels& Packed, TEmblemCanvas& Canvas) {
  for (int32_t n = 0; n < kEmblemSide * kEmblemSide; ++n)
    Canvas[size_t(n)] = GetEnsignPixel(Packed, n);
}

// Steps along the longer axis, so the line has no gaps, and includes both ends. The cells come in
// rising x or y, not from A to B. From (0, 0) to (4, 2) the rows for x = 0 to 4 are 0, 0, 1, 2, 2,
// since 0.5 rounds to 0 and 1.5 to 2.
std::vector<TEmblemCell> EmblemLinePoints(TEmblemCell A, TEmblemCell B) {
  std::vector<TEmblemCell> out;
  const int32_t dx = B.X - A.X, dy = B.Y - A.Y;
  if (A.X != B.X && A.Y == B.Y) {
    for (int32_t x = std::min(A.X, B.X); x <= std::max(A.X, B.X); ++x)
      out.push_back({x, A.Y});
  } else if (A.X != B.X && std::abs(dy) < std::abs(dx)) {
    // The offset is measured from A even when the loop starts at B: x - A.X and dx then have the
    // same sign, so the fraction stays between 0 and 1.
    for (int32_t x = std::min(A.X, B.X); x <= std::max(A.X, B.X); ++x)
      out.push_back({x, A.Y + NearestEven(double(dy) * (x - A.X) / dx)});
  } else if (A.X != B.X) {
    // Steep lines and exact diagonals. dy cannot be zero here, as a level line was taken by the
    // first branch.
    for (int32_t y = std::min(A.Y, B.Y); y <= std::max(A.Y, B.Y); ++y)
      out.push_back({A.X + NearestEven(double(dx) * (y - A.Y) / dy), y});
  } else {
    // A vertical line, or the single cell when A and B are the same.
    for (int32_t y = std::min(A.Y, B.Y); y <= std::max(A.Y, B.Y); ++y)
      out.push_back({A.X, y});
  }
  return out;
}

// The columns leave out the corners, which the rows already hold: (1, 1) to (4, 3) gives two rows
// of four and two columns of one. On a flat or one-cell-wide drag two sides coincide and cells
// repeat, which does no harm because painting a cell twice gives the same colour.
std::array<std::vector<TEmblemCell>, 4> EmblemSquarePoints(TEmblemCell A, TEmblemCell B) {
  std::array<std::vector<TEmblemCell>, 4> sides;
  const int32_t left = std::min(A.X, B.X), right = std::max(A.X, B.X);
  const int32_t top = std::min(A.Y, B.Y), bottom = std::max(A.Y, B.Y);
  for (int32_t x = left; x <= right; ++x) {
    sides[0].push_back({x, A.Y});
    sides[1].push_back({x, B.Y});
  }
  for (int32_t y = top + 1; y < bottom; ++y) {
    sides[2].push_back({A.X, y});
    sides[3].push_back({B.X, y});
  }
  return sides;
}

// Traces the ellipse in the box between A and B twice, once per column and once per row, because
// columns alone leave gaps where the outline is steep and rows alone where it is flat. For (0, 0)
// to (4, 4) the column x = 1 has t = -0.5 and a reach of about 1.73, which gives the cells (1, 0)
// and (1, 4). A width or height of zero skips its loop, so nothing is divided by zero.
std::vector<TEmblemCell> EmblemCirclePoints(TEmblemCell A, TEmblemCell B) {
  const int32_t w = std::abs(A.X - B.X), h = std::abs(B.Y - A.Y);
  const float left = float(std::min(A.X, B.X)), top = float(std::min(A.Y, B.Y));
  const float cx = left + float(w) / 2, cy = top + float(h) / 2;
  std::vector<TEmblemCell> across(size_t(2 * w)), down(size_t(2 * h));
  for (int32_t i = 0; i < w; ++i) {
    const float x = left + float(i);
    const float t = (x - cx) / (float(w) / 2);
    // The absolute value keeps the root real if rounding carries t * t slightly above 1.
    const float s = std::fabs(1 - t * t);
    const float reach = std::sqrt(s) * float(h) / 2;
    across[size_t(i)] = {NearestEvenF(x), NearestEvenF(cy - reach)};
    // The lower half is filled from the back, so the list runs along the top and returns along the
    // bottom. With w = 4, i = 0 writes entries 0 and 7, and i = 3 writes 3 and 4.
    across[size_t(2 * w - 1 - i)] = {NearestEvenF(x), NearestEvenF(cy + reach)};
  }
  for (int32_t i = 0; i < h; ++i) {
    const float y = top + float(i);
    const float t = (y - cy) / (float(h) / 2);
    const float s = std::fabs(1 - t * t);
    const float reach = std::sqrt(s) * float(w) / 2;
    down[size_t(i)] = {NearestEvenF(cx - reach), NearestEvenF(y)};
    down[size_t(2 * h - 1 - i)] = {NearestEvenF(cx + reach), NearestEvenF(y)};
  }
  across.insert(across.end(), down.begin(), down.end());
  return across;
}

// The canvas is blanked before PushHistory, so the oldest snapshot is the blank one and Undo has
// something to stop at. Colour and SelectedEmblem keep their values.
void TEmblemEditor::Reset() {
  Canvas.fill(kEmblemClear);
  History.clear();
  HistoryPos = 0;
  PushHistory();
  Tool = kPoint;
  StripStart = 0;
  ClearEmblemList();
  PackCanvas();
}

// Appends at the end wherever HistoryPos stands and makes the new snapshot the current one. When
// twenty are held the oldest goes first, so HistoryPos stays at 19 or below.
void TEmblemEditor::PushHistory() {
  if (History.size() >= kEmblemHistory) History.erase(History.begin());
  History.push_back(Canvas);
  HistoryPos = uint8_t(History.size() - 1);
}

void TEmblemEditor::Undo() {
  if (HistoryPos == 0 || History.empty()) return;
  --HistoryPos;
  Canvas = History[HistoryPos];
  PackCanvas();
}

void TEmblemEditor::Redo() {
  // Adding 1 on the left avoids size() - 1, which would wrap around on an empty history.
  if (size_t(HistoryPos) + 1 >= History.size()) return;
  ++HistoryPos;
  Canvas = History[HistoryPos];
  PackCanvas();
}

void TEmblemEditor::Clear() {
  Canvas.fill(kEmblemClear);
  PackCanvas();
}

void TEmblemEditor::PaintCell(TEmblemCell Cell) {
  if (OnEmblemCanvas(Cell)) Canvas[EmblemCellIndex(Cell)] = Colour;
}

void TEmblemEditor::FloodFill(int32_t X, int32_t Y) {
  if (!OnEmblemCanvas({X, Y})) return;
  // An explicit stack in the order the recursion would visit the cells:
  // the marked neighbours right, down, left, up are filled up first.
  std::vector<TEmblemCell> pending{{X, Y}};
  while (!pending.empty()) {
    const TEmblemCell c = pending.back();
    pending.pop_back();
    uint8_t& cell = Canvas[EmblemCellIndex(c)];
    // Each cell is compared with its own old value. A cell pushed by two neighbours already has
    // the new colour the second time, so it marks nothing and the loop ends.
    const uint8_t old = cell;
    cell = Colour;
    const TEmblemCell next[4] = {{c.X + 1, c.Y}, {c.X, c.Y + 1}, {c.X - 1, c.Y}, {c.X, c.Y - 1}};
    std::vector<TEmblemCell> marked;
    for (const TEmblemCell& n : next) {
      if (!OnEmblemCanvas(n)) continue;
      const uint8_t v = Canvas[EmblemCellIndex(n)];
      // Without the second test, filling an area with the colour it already has would push the
      // same cells forever.
      if (v == old && v != Colour) marked.push_back(n);
    }
    // The last pushed is taken first: up, left, down, right.
    for (const TEmblemCell& n : marked)
      pending.push_back(n);
  }
}

void TEmblemEditor::Press(TEmblemCell Cell) {
  if (Tool == kFill) {
    FloodFill(Cell.X, Cell.Y);
    PackCanvas();
  } else {
    DrawStart = DrawEnd = Cell;
  }
  // Set for the fill as well, although its painting is done, so that Release records the filled
  // canvas as a snapshot.
  Drawing = true;
}

void TEmblemEditor::Move(TEmblemCell Cell) {
  if (!Drawing) return;
  DrawEnd = Cell;
  if (Tool != kPoint) return;
  // Joins the last cell to the new one, as a fast mouse skips cells between two moves. The other
  // tools only remember the end cell and leave the canvas alone until Release.
  for (const TEmblemCell& c : EmblemLinePoints(DrawStart, DrawEnd))
    PaintCell(c);
  DrawStart = DrawEnd;
  PackCanvas();
}

std::vector<TEmblemCell> TEmblemEditor::ShapeCells() const {
  std::vector<TEmblemCell> cells;
  // A press and release on one cell is handled apart because the circle would give an empty list
  // for a box of size zero.
  if (DrawStart == DrawEnd) {
    if (Tool == kLine || Tool == kSquare || Tool == kCircle) cells.push_back(DrawStart);
    return cells;
  }
  if (Tool == kLine) return EmblemLinePoints(DrawStart, DrawEnd);
  if (Tool == kSquare) {
    for (const auto& side : EmblemSquarePoints(DrawStart, DrawEnd))
      cells.insert(cells.end(), side.begin(), side.end());
  }
  if (Tool == kCircle) return EmblemCirclePoints(DrawStart, DrawEnd);
  return cells;
}

void TEmblemEditor::Release() {
  if (!Drawing) return;
  for (const TEmblemCell& c : ShapeCells()) {
    // The circle leaves cells of the colour alone; the same result.
    if (Tool == kCircle && OnEmblemCanvas(c) && Canvas[EmblemCellIndex(c)] == Colour) continue;
    PaintCell(c);
  }
  // Drawing after an undo discards the undone snapshots, and this has to come before PushHistory
  // appends. With five snapshots and HistoryPos 2, three remain, the new one is the fourth and
  // HistoryPos becomes 3.
  if (size_t(HistoryPos) + 1 < History.size()) History.resize(size_t(HistoryPos) + 1);
  PackCanvas();
  PushHistory();
  Drawing = false;
  DrawStart = DrawEnd = {};
}

// Cells already painted by the point tool stay on the canvas. A Release that follows finds Drawing
// false and does nothing.
void TEmblemEditor::Leave() {
  Drawing = false;
  DrawStart = DrawEnd = {};
}

void TEmblemEditor::AddEmblem(const TEnsignPixels& Emblem, const std::string& Name) {
  if (EmblemList.size() >= kEmblemListMax) return;
  TEmblemCanvas canvas{};
  UnpackEmblem(Emblem, canvas);
  EmblemList.push_back(canvas);
  EmblemNames.push_back(Name);
}

void TEmblemEditor::ClearEmblemList() {
  EmblemList.clear();
  EmblemNames.clear();
}

bool TEmblemEditor::TakeEmblem(size_t Index) {
  if (Index >= EmblemList.size()) return false;
  SelectedEmblem = uint8_t(Index);
  // Keeps the drawing as it stands, with changes no snapshot holds yet, such as a Clear. The
  // second push records the emblem, so one Undo brings the drawing back.
  PushHistory();
  Canvas = EmblemList[Index];
  PushHistory();
  PackCanvas();
  return true;
}

void TEmblemEditor::StripLeft() {
  if (StripStart > 0) --StripStart;
}

// The signed sizes let an empty strip count as -1 instead of wrapping. With seven emblems the
// start moves from 0 to 1 and stops, as 6 is less than 1 + 6.
void TEmblemEditor::StripRight() {
  // Two emblems beyond the last cell shown, as the arrows always did.
  if (int64_t(EmblemList.size()) - 1 >= int64_t(StripStart) + 6) ++StripStart;
}

std::vector<std::pair<std::string, std::string>> EmblemStripFiles(
    const std::vector<std::string>& Listed) {
  std::vector<std::pair<std::string, std::string>> out;
  bool lastSample = false;
  std::string sampleFile;
  for (size_t i = 0; i < Listed.size(); ++i) {
    // A name without a dot is kept whole, since find then returns npos. "a.b.ens" is shown as "a"
    // while its full file name stays in the pair.
    const std::string name = Listed[i].substr(0, Listed[i].find('.'));
    if (i > 0 && name == "sample255") {
      if (!lastSample) sampleFile = Listed[i];
      lastSample = true;
      continue;
    }
    out.emplace_back(name, Listed[i]);
  }
  if (lastSample) out.emplace_back("sample255", sampleFile);
  return out;
}

void TEmblemEditor::LoadEmblemList(const TEnsignPixels* OwnEmblem,
                                   const std::vector<TEnsignPixels>& Allies) {
  // The order of adding matters: AddEmblem ignores anything past the limit, so the files at the
  // end are the first to be left out.
  ClearEmblemList();
  if (OwnEmblem) AddEmblem(*OwnEmblem, "Guild Icon");
  for (const TEnsignPixels& ally : Allies)
    AddEmblem(ally, "Ally's badge");
  // The listed file itself is read (not the name cut at its first dot), and
  // a missing or short file is left out: one bad file must not empty the
  // strip or keep the window from opening.
  for (const auto& [name, file] : EmblemStripFiles(ListEnsignFiles())) {
    TEnsignPixels emblem{};
    emblem.fill(0xFF);
    if (!LoadEnsignFile("user\\" + file, emblem)) continue;
    AddEmblem(emblem, name);
  }
}
