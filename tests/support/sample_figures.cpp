/*
 * Draws small walking and standing figures in code and packs them into jma and jxa files; it also
 * makes the bitmaps of a click arrow and an NPC sign. A figure is painted as palette indexes on an
 * IndexCanvas, and its colours come in only through FigurePalette, so the same shapes serve all
 * costumes; LongHair alone changes the drawing. MakeFigureEntry appends the frames in an order
 * that must agree with the counts of FigureActionRecord. WriteSampleFigureSets writes its files to
 * disk, while SampleMarkPictures hands its pictures back in memory.
 */
#include "tests/support/sample_figures.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace fixtures {

namespace {

using FF = FigureFrameSize;
namespace ink = figure_ink;

// Unit steps of the eight directions: 0 up, then anticlockwise.
constexpr std::array<int32_t, 8> kStepX{0, -1, -1, -1, 0, 1, 1, 1};
// y grows downwards: direction 2 is (-1, 0), left; 4 is (0, 1), towards the viewer; 6 is (1, 0),
// right.
constexpr std::array<int32_t, 8> kStepY{-1, -1, 0, 1, 1, 1, 0, -1};

// Palette indexes of one frame, top row first.
class IndexCanvas {
 public:
  // Index 0 means an empty pixel, which is what Outline looks for.
  IndexCanvas() : px_(size_t(FF::Width) * FF::Height, 0) {}
  // Pixels outside the frame are dropped, so a shape may hang over the edge.
  void Set(int32_t x, int32_t y, uint8_t v) {
    if (x >= 0 && y >= 0 && x < FF::Width && y < FF::Height) px_[size_t(y * FF::Width + x)] = v;
  }
  // Outside the frame reads as empty, which lets Outline probe the neighbours of border pixels
  // without checks of its own.
  uint8_t Get(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= FF::Width || y >= FF::Height) return 0;
    return px_[size_t(y * FF::Width + x)];
  }
  // Inclusive corners; the right half one shade darker (light from the left).
  void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t base, int32_t split) {
    // Columns right of split take base + 1. A split at or beyond x1 therefore keeps the whole
    // rectangle in base, and one left of x0 darkens all of it.
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x)
        Set(x, y, uint8_t(base + (x > split ? 1 : 0)));
  }
  void Disc(int32_t cx, int32_t cy, int32_t r, uint8_t base) {
    // The extra r / 2 rounds off the rim: for r = 7 the limit is 52, so the pixel 7 across and 1
    // down (50) is in and 7 across, 2 down (53) is out. Without it the disc would end in a single
    // pixel on each side.
    for (int32_t y = cy - r; y <= cy + r; ++y)
      for (int32_t x = cx - r; x <= cx + r; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r + r / 2)
          Set(x, y, uint8_t(base + (x > cx + 1 ? 1 : 0)));
  }
  // Every empty pixel beside the figure becomes the outline.
  void Outline() {
    // Reads px_ and writes the copy, so the result does not depend on the scan order. Only the
    // four direct neighbours count, and figure pixels are never overwritten.
    std::vector<uint8_t> out = px_;
    for (int32_t y = 0; y < FF::Height; ++y)
      for (int32_t x = 0; x < FF::Width; ++x) {
        if (Get(x, y) != 0) continue;
        const bool edge = Body(x - 1, y) || Body(x + 1, y) || Body(x, y - 1) || Body(x, y + 1);
        if (edge) out[size_t(y * FF::Width + x)] = ink::Outline;
      }
    px_ = std::move(out);
  }
  // Moves the pixels out, so it has to be the last call on a canvas.
  std::vector<uint8_t> Take() { return std::move(px_); }

 private:
  bool Body(int32_t x, int32_t y) const {
    const uint8_t v = Get(x, y);
    return v != 0 && v != ink::Outline;
  }
  std::vector<uint8_t> px_;
};

// One frame of a figure facing `direction`; `frame` counts the steps of a
// walk (0..3) or the breaths of a stand (0..1).
std::vector<uint8_t> FigureFrame(const FigureColours& c, int32_t direction, bool walking,
                                 int32_t frame) {
  // The direction must be 0 to 7. Side views are 2 and 6; 0, 1 and 7 turn away; 3, 4 and 5 show
  // the face.
  const int32_t dx = kStepX[size_t(direction)], dy = kStepY[size_t(direction)];
  const bool side = dy == 0;
  const bool away = dy < 0;
  // The stride: +1 the left (or front) leg ahead, -1 the other, 0 passing.
  static constexpr std::array<int32_t, 4> kStride{1, 0, -1, 0};
  // Frames 0 to 3 give 1, 0, -1, 0: a passing pose lies between opposite steps, so the walk loops
  // without a jump.
  const int32_t stride = walking ? kStride[size_t(frame % 4)] : 0;
  // The body sinks one pixel when the legs are spread, or on odd frames of a stand. Legs start at
  // 39 + bob but end at fixed rows, so the feet do not sink with it.
  const int32_t bob = walking ? (stride != 0 ? 1 : 0) : frame % 2;
  const int32_t cx = FF::Width / 2;
  const int32_t headY = 9 + bob;
  const int32_t halfWidth = side ? 5 : dx != 0 ? 7 : 8;

  // Later shapes cover earlier ones, so the parts are painted from back to front: hair, legs,
  // arms, body, front arm, head.
  IndexCanvas k;
  // Long hair behind the body.
  if (c.LongHair) {
    if (away)
      k.Fill(cx - 7, headY, cx + 7, 26 + bob, ink::Hair, cx);
    else if (side)
      k.Fill(dx > 0 ? cx - 7 : cx + 2, headY, dx > 0 ? cx - 2 : cx + 7, 24 + bob, ink::Hair, cx);
    else
      k.Fill(cx - 8, headY, cx + 8, 22 + bob, ink::Hair + 2, cx);
  }
  // Legs and shoes.
  if (side) {
    for (int32_t leg = 1; leg >= 0; --leg) {  // the far leg first
      // Multiplying by dx mirrors the step: with stride 1 the near leg moves 3 pixels the way the
      // figure faces and the far leg 3 the other way. The far leg is also two shades darker, to
      // tell them apart.
      const int32_t shift = (leg == 0 ? 3 : -3) * stride * dx;
      const uint8_t shade = leg == 0 ? 0 : 2;
      k.Fill(cx - 2 + shift, 39 + bob, cx + 2 + shift, 60, uint8_t(ink::Trousers + shade), 99);
      k.Fill(cx - 2 + shift + (dx > 0 ? 1 : -1), 61, cx + 2 + shift + (dx > 0 ? 1 : -1), 63,
             uint8_t(ink::Shoes + shade), 99);
    }
  } else {
    // The leg that is behind is lifted: with stride 1 the right trouser leg ends at row 57 instead
    // of 60, and its shoe fills rows 58 to 60.
    const int32_t liftLeft = stride < 0 ? 3 : 0, liftRight = stride > 0 ? 3 : 0;
    k.Fill(cx - 6, 39 + bob, cx - 2, 60 - liftLeft, ink::Trousers, cx);
    k.Fill(cx - 6, 61 - liftLeft, cx - 2, 63 - liftLeft, ink::Shoes, cx);
    k.Fill(cx + 2, 39 + bob, cx + 6, 60 - liftRight, ink::Trousers, cx);
    k.Fill(cx + 2, 61 - liftRight, cx + 6, 63 - liftRight, ink::Shoes, cx);
  }
  // Arms at the sides, swinging against the legs.
  if (!side) {
    // The arms move in opposition: with stride 1 the one at the left of the picture drops 2 pixels
    // and the other rises 2.
    const int32_t swing = 2 * stride;
    k.Fill(cx - halfWidth - 3, 19 + bob + swing, cx - halfWidth - 1, 33 + bob + swing, ink::Clothes,
           99);
    k.Fill(cx - halfWidth - 3, 34 + bob + swing, cx - halfWidth - 1, 36 + bob + swing, ink::Skin,
           99);
    k.Fill(cx + halfWidth + 1, 19 + bob - swing, cx + halfWidth + 3, 33 + bob - swing,
           ink::Clothes + 1, 0);
    k.Fill(cx + halfWidth + 1, 34 + bob - swing, cx + halfWidth + 3, 36 + bob - swing,
           ink::Skin + 1, 0);
  }
  // Neck, body and (for long hair) a skirt.
  k.Fill(cx - 2, 15 + bob, cx + 2, 18 + bob, ink::Skin, cx);
  // Ends at row 38 + bob, just above the legs' first row, so no gap opens between them when the
  // figure bobs.
  k.Fill(cx - halfWidth, 18 + bob, cx + halfWidth, 38 + bob, ink::Clothes, cx + 2);
  k.Fill(cx - halfWidth, 36 + bob, cx + halfWidth, 37 + bob, ink::Clothes + 3, 99);  // belt
  if (c.LongHair)
    for (int32_t y = 38; y <= 47; ++y) {
      // One pixel wider on each side for every two rows: halfWidth at row 38, halfWidth + 4 at row
      // 47.
      const int32_t w = halfWidth + (y - 38) / 2;
      k.Fill(cx - w, y + bob, cx + w, y + bob, ink::Clothes, cx + 2);
    }
  // The front arm of a side view, over the body.
  if (side) {
    const int32_t swing = 3 * stride * dx;
    k.Fill(cx - 1 + swing, 20 + bob, cx + 1 + swing, 33 + bob, ink::Clothes + 2, 99);
    k.Fill(cx - 1 + swing, 34 + bob, cx + 1 + swing, 36 + bob, ink::Skin + 1, 99);
  }
  // Head, hair and eyes.
  k.Disc(cx, headY, 7, ink::Skin);
  for (int32_t y = headY - 7; y <= headY + 7; ++y)
    for (int32_t x = cx - 7; x <= cx + 7; ++x) {
      // Only skin can turn into hair, so the corners of this square that lie outside the head keep
      // what they had.
      if (k.Get(x, y) < ink::Skin || k.Get(x, y) > ink::Skin + 3) continue;
      // Turned away the hair covers the head but for a cheek on the side
      // the figure turns to.
      const bool cheek = dx != 0 && (x - cx) * dx >= 4 && y >= headY - 1;
      // Seen from behind, hair reaches down to headY + 4. Otherwise it covers the rows down to
      // headY - 3, and in a side view also the back of the head, from two pixels behind the
      // centre, down to headY + 3.
      const bool covered = away ? y <= headY + 4 && !cheek
                                : y <= headY - 3 || (side && (x - cx) * dx < -1 && y <= headY + 3);
      if (covered) k.Set(x, y, uint8_t(ink::Hair + (x > cx + 1 ? 1 : 0)));
    }
  if (!away) {
    if (side) {
      k.Set(cx + 4 * dx, headY, ink::Eyes);
      k.Set(cx + 4 * dx, headY + 1, ink::Eyes);
    } else {
      // Both eyes shift towards the side the figure turns to: for direction 5 they sit at cx - 1
      // and cx + 5, for direction 4 at cx - 3 and cx + 3.
      for (const int32_t ex : {cx - 3 + 2 * dx, cx + 3 + 2 * dx}) {
        k.Set(ex, headY, ink::Eyes);
        k.Set(ex, headY + 1, ink::Eyes);
      }
    }
  }
  // Runs last, so that the line follows the finished silhouette.
  k.Outline();
  return k.Take();
}

// step must be 0 to 3. Percentages are cut to whole numbers: 200 at step 2 gives 132.
Rgb Shade(Rgb c, int32_t step) {
  static constexpr std::array<int32_t, 4> kPercent{100, 82, 66, 50};
  const int32_t p = kPercent[size_t(step)];
  return Rgb{uint8_t(c.R * p / 100), uint8_t(c.G * p / 100), uint8_t(c.B * p / 100)};
}

// A colour group takes four consecutive indexes, from full colour to half brightness. Drawing code
// must stay within first + 3: long hair seen from the front uses Hair + 2, and Fill adds one more
// on the right.
std::vector<Rgb> FigurePalette(const FigureColours& c) {
  std::vector<Rgb> palette(256);
  const std::pair<uint8_t, Rgb> groups[] = {{ink::Skin, c.Skin},
                                            {ink::Hair, c.Hair},
                                            {ink::Clothes, c.Clothes},
                                            {ink::Trousers, c.Trousers},
                                            {ink::Shoes, c.Shoes}};
  for (const auto& [first, colour] : groups)
    for (int32_t s = 0; s < 4; ++s)
      palette[size_t(first + s)] = Shade(colour, s);
  // Two halvings leave a quarter of the clothes' colour, so the outline is tinted by the costume:
  // a channel of 200 goes to 50, then to 33 in red and green or 37 in blue.
  const Rgb dark = Shade(Shade(c.Clothes, 3), 3);
  palette[ink::Outline] =
      Rgb{uint8_t(dark.R / 2 + 8), uint8_t(dark.G / 2 + 8), uint8_t(dark.B / 2 + 12)};
  palette[ink::Eyes] = Rgb{30, 25, 40};
  return palette;
}

// Expects Width * Height indexes, as IndexCanvas holds them. All frames get the same canvas and
// position, so a figure moves only by what is drawn inside its frame.
JmaFrame Framed(std::vector<uint8_t> indexes) {
  JmaFrame f;
  f.CanvasWidth = FF::CanvasWidth;
  f.CanvasHeight = FF::CanvasHeight;
  f.PictureX = FF::PictureX;
  f.PictureY = FF::PictureY;
  f.Width = FF::Width;
  f.Height = FF::Height;
  f.Indexes = std::move(indexes);
  return f;
}

void WriteFile(const std::string& folder, const std::string& relative, const Bytes& bytes) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(folder) / relative;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The values of indexToEntry are positions in entries. The jxa file gets one record per index, not
// per entry: a player set with one entry and 100 indexes has 100 records.
void WriteFigureSet(const std::string& folder, const std::string& name,
                    const std::vector<JmaEntry>& entries, const std::vector<size_t>& indexToEntry) {
  WriteFile(folder, "jma/" + name + ".jma", MakeSharedJma(entries, indexToEntry));
  WriteFile(folder, "jma/" + name + ".jxa",
            MakeJxa(std::vector<JxaRecord>(indexToEntry.size(), FigureActionRecord())));
}

// The background the pictures start from; no colour painted below equals it, so it marks just the
// unpainted pixels.
constexpr Rgb kKey{0, 255, 0};

// A frame of the click arrow: a gold arrow pointing down, `drop` pixels
// lower than the first frame.
Picture ArrowFrame(int32_t drop) {
  Picture p(64, 64, kKey);
  // With drop 0 the shaft covers rows 6 to 29. The head starts 40 pixels wide (x 12 to 51) at row
  // 30 and narrows to 2 pixels at row 49; at row 50 the range is empty. The largest drop used, 6,
  // puts the tip at row 55, still inside the 64 rows with its outline.
  auto inside = [&](int32_t x, int32_t y) {
    const int32_t top = 6 + drop;
    if (y >= top && y < top + 24) return x >= 26 && x <= 37;  // the shaft
    const int32_t row = y - (top + 24);
    if (row < 0 || row > 20) return false;
    const int32_t half = 20 - row;  // the head narrows to its point
    return x >= 32 - half && x <= 31 + half;
  };
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) {
      if (inside(x, y)) {
        p.At(x, y) = x < 32 ? Rgb{250, 215, 70} : Rgb{225, 170, 40};
      } else if (inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1)) {
        p.At(x, y) = Rgb{110, 60, 10};
      }
    }
  return p;
}

// The sign over an NPC with something to say: a "!" on a round badge.
Picture NpcSign() {
  constexpr int32_t kSide = 20;
  Picture p(kSide, kSide, kKey);
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x) {
      // Doubled coordinates put the centre between pixels 9 and 10, which give -1 and 1, so the
      // badge is symmetrical without fractions. Its radius is 19 in these units, and the dark rim
      // begins beyond 16.
      const int32_t ddx = 2 * x + 1 - kSide, ddy = 2 * y + 1 - kSide;
      const int32_t d2 = ddx * ddx + ddy * ddy;
      if (d2 > (kSide - 1) * (kSide - 1)) continue;
      p.At(x, y) = d2 > (kSide - 4) * (kSide - 4) ? Rgb{120, 70, 10} : Rgb{250, 205, 60};
    }
  // Rows 12 and 13 are left out, which parts the stroke from its dot.
  for (int32_t y = 4; y <= 16; ++y)
    for (int32_t x = 9; x <= 10; ++x)
      if (y <= 11 || y >= 14) p.At(x, y) = Rgb{90, 40, 10};
  return p;
}

}  // namespace

JmaEntry MakeFigureEntry(const std::string& name, const FigureColours& colours) {
  JmaEntry e;
  e.Name = name;
  e.Palette = FigurePalette(colours);
  // Walks of all eight directions come first, then the stands: walk frame f of a direction is at
  // direction * kFigureWalkFrames + f, and the stands begin at 8 * kFigureWalkFrames.
  for (int32_t direction = 0; direction < 8; ++direction)
    for (int32_t f = 0; f < kFigureWalkFrames; ++f)
      e.Frames.push_back(Framed(FigureFrame(colours, direction, true, f)));
  for (int32_t direction = 0; direction < 8; ++direction)
    for (int32_t f = 0; f < kFigureStandFrames; ++f)
      e.Frames.push_back(Framed(FigureFrame(colours, direction, false, f)));
  return e;
}

JxaRecord FigureActionRecord() {
  JxaRecord r;
  // Sets 0 to 7 are the walks and 8 to 15 the stands, by direction. This mirrors the order in
  // which MakeFigureEntry appends its frames, so the two must change together.
  for (size_t set = 0; set < 8; ++set) {
    r.Counts[set] = kFigureWalkFrames;
    r.Counts[set + 8] = kFigureStandFrames;
  }
  r.Highest = 15;
  return r;
}

void WriteSampleFigureSets(const std::string& folder) {
  // Colours not assigned here keep the defaults of FigureColours.
  FigureColours plain;
  plain.Clothes = {140, 90, 170};
  FigureColours guard;
  guard.Clothes = {120, 135, 155};
  guard.Trousers = {70, 75, 90};
  guard.Hair = {60, 60, 70};
  FigureColours merchant;
  merchant.Clothes = {205, 125, 45};
  merchant.Trousers = {115, 80, 50};
  merchant.Hair = {150, 150, 150};
  WriteFigureSet(folder, "001",
                 {MakeFigureEntry("1000", plain), MakeFigureEntry("1001", guard),
                  MakeFigureEntry("1002", merchant)},
                 {0, 1, 2});

  FigureColours man;
  FigureColours woman;
  woman.Clothes = {200, 60, 85};
  woman.Hair = {40, 30, 30};
  woman.Trousers = {200, 60, 85};
  woman.LongHair = true;
  // Every body picture of the two player bodies shows the same figure.
  const std::vector<size_t> sameFigure(100, 0);
  WriteFigureSet(folder, "004", {MakeFigureEntry("4000", man)}, sameFigure);
  WriteFigureSet(folder, "005", {MakeFigureEntry("5000", woman)}, sameFigure);
}

std::vector<PackEntry> SampleMarkPictures() {
  std::vector<PackEntry> entries;
  // The arrow sinks to 6 pixels and comes back through 3, so Arrow1 to Arrow4 can repeat without a
  // jump.
  static constexpr std::array<int32_t, 4> kDrop{0, 3, 6, 3};
  for (size_t i = 0; i < kDrop.size(); ++i)
    entries.push_back({"Arrow" + std::to_string(i + 1) + ".bmp", MakeBmp(ArrowFrame(kDrop[i]))});
  entries.push_back({"NpcSign_1.bmp", MakeBmp(NpcSign())});
  return entries;
}

}  // namespace fixtures
