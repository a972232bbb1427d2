// The turn-card window's running lights around the prize cards.
#include "minigames/turn_card/frame_effect.h"

#include <cstdlib>

#include "graphics/pic_db.h"

// Moves a light of fixed length around a frame's four edges, one pixel a call. Start sets the
// geometry and both counters, Step turns them into pieces and advances them, and Draw puts the
// pieces on the screen.
void TFrameEffect::Start(int32_t APicture, TPoint AFrom, TPoint ATo, int32_t ARestartPos,
                         int32_t StartPos, int32_t ARunLength, int32_t AThickness,
                         uint8_t ARunning) {
  Picture = APicture;
  From = AFrom;
  To = ATo;
  RestartPos = ARestartPos;
  HPos = VPos = StartPos;
  RunLength = ARunLength;
  Thickness = AThickness;
  Running = ARunning;
  Width = To.X - From.X;
  Height = To.Y - From.Y;
}

std::vector<TFrameEffect::TPiece> TFrameEffect::Step() {
  std::vector<TPiece> pieces;
  if (Running != 1) return pieces;
  const int32_t W = Width, H = Height, L = RunLength, T = Thickness;
  const int32_t a = HPos - W;
  const int32_t b = VPos - W;
  const int32_t p = ++HPos;
  const int32_t q = ++VPos;
  // The light grows to L, slides, then shrinks into the corner: with W 100 and L 30, a = 10 leaves
  // 20 pixels.
  const int32_t h = a > 0 ? L - a : (p >= L ? L : p);
  if (h > 0) {
    const TRect src{3, 0, 3 + h, T};
    pieces.push_back({src, p <= L ? From : TPoint{From.X + p - L - 1, From.Y}});
    pieces.push_back({src, a > 0 ? TPoint{From.X, To.Y - T} : TPoint{To.X - p, To.Y - T}});
  }
  const int32_t v = b > H - T ? L - std::abs(b - (H - T)) : (q >= L + W ? L : a);
  if (v > 0) {
    const TRect src{0, 3, T, 3 + v};
    pieces.push_back(
        {src, b <= L ? TPoint{To.X - T, From.Y + T} : TPoint{To.X - T, From.Y + T + b - L}});
    pieces.push_back({src, b >= H - T ? From : TPoint{From.X, To.Y - T - b}});
  }
  // The horizontal light restarts while the vertical tail still shrinks: with W and H 48, T 4 and
  // L 30, HPos restarts at a = 44 and VPos joins it 30 calls later.
  if (a >= H - T) HPos = RestartPos;
  if (b >= H - T + L) VPos = HPos;
  return pieces;
}

void TFrameEffect::Draw() {
  const std::vector<TPiece> pieces = Step();
  if (!PicDB || Picture < 0) return;
  for (const TPiece& piece : pieces)
    PicDB->DrawRectToBuffer(Picture, piece.At.X, piece.At.Y, piece.Src, nullptr);
}
