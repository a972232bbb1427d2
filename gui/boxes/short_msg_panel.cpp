/*
 * Shows a message box that opens step by step, draws marked-up text with emote icons and closes
 * again. ShowMessage parses the text, measures the lines and makes the box visible; Update then
 * runs OpenStep until Opened is set. A click, or the time limit checked in PaintTree, just clears
 * Showing, after which CloseStep shrinks the box and finally calls Close, which runs the callback.
 * Paint draws text and starts the sound only while Opened is set. Spans and Lines have to come
 * from the same text, since drawing matches them by byte position.
 */
#include "gui/boxes/short_msg_panel.h"

#include <algorithm>
#include <cmath>

#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/base/gui_links.h"
#include "gui/boxes/box_links.h"
#include "gui/boxes/box_sound.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "text/chinese.h"
#include "text/draw_font.h"

namespace {

// Text colours, named in the 16-bit format: white and the blue of marked
// words, a light blue: the pure blue 255 does not read on a dark box.
const uint32_t kPanelWhite = RGB565ToColor(0xFFFF);
const uint32_t kPanelMarkBlue = RGB565ToColor(0x7D7F);
constexpr TColor kPanelFill = 0xD4703E;
constexpr int32_t kCharW = 8;
constexpr int32_t kBlinkEvery = 7;
// Spans are counted in the first 255 bytes of a text only.
constexpr int32_t kSpanBytes = 255;

// A divisor of zero or less gives 0, and the clamp keeps the quotient in range for llround. Halves
// round away from zero: 250 / 100 gives 3.
int32_t RoundDiv(double a, double b) {
  if (b <= 0) return 0;
  return platform::ClampCoord(std::llround(std::clamp(a / b, -1e9, 1e9)));
}

void DrawBoxText(int32_t X, int32_t Y, uint32_t Colour, int32_t Style, bool Bold, bool Big,
                 int32_t Wrap, std::string_view S) {
  const auto draw = [&](int32_t At) {
    if (Big) {
      Tju_Chinese::DrawText24(At, Y, Style, Colour, 0, Wrap, 24, S);
    } else {
      Tju_Chinese::DrawText(At, Y, Style, Colour, 0, Wrap, 20, S);
    }
  };
  draw(X);
  // The font has no bold face: a second copy one pixel to the right.
  if (Bold) draw(X + 1);
}

}  // namespace

TFq_ShortMsgPanel::TFq_ShortMsgPanel(TFq_GrBasic* AParent) : TFq_panel(AParent) {
  ClassTag = "ShortMsgPanel";
  Left = DefaultLeft;
  Top = DefaultTop;
  // Hidden from the start (a panel without a parent would close itself on
  // its first update anyway).
  Visible = false;
  HoverLook = false;
  StayOnTop = true;
  ShowWhenRestricted = true;
  SetTextMargins(BorderLeft, BorderTop, BorderRight, BorderBottom);
}

void TFq_ShortMsgPanel::SetSize(int32_t W, int32_t H) {
  FinalWidth = W;
  FinalHeight = H;
}

// The left position passed in is ignored: the box is centred, so a width of 400 on an 800-pixel
// screen gives FinalLeft 200.
void TFq_ShortMsgPanel::SetPicture(const std::string& Name, int32_t, int32_t ATop, int32_t AWidth,
                                   int32_t AHeight, bool AUseSrcRect, int32_t ASrcX, int32_t ASrcY,
                                   int32_t ASrcW, int32_t ASrcH) {
  if (PictureName != Name) PictureIndex = -1;
  PictureName = Name;
  FinalWidth = AWidth;
  FinalHeight = AHeight;
  FinalLeft = platform::ClampCoord((int64_t(ScreenWidth) - AWidth) / 2);
  FinalTop = ATop;
  UseSrcRect = AUseSrcRect;
  SrcX = AUseSrcRect ? ASrcX : 0;
  SrcY = AUseSrcRect ? ASrcY : 0;
  SrcW = AUseSrcRect ? ASrcW : AWidth;
  SrcH = AUseSrcRect ? ASrcH : AHeight;
}

void TFq_ShortMsgPanel::SetBorders(int32_t L, int32_t T, int32_t R, int32_t B) {
  TFq_panel::SetBorders(L, T, R, B);
  SetTextMargins(L, T, R, B);
}

void TFq_ShortMsgPanel::SetTextMargins(int32_t L, int32_t T, int32_t R, int32_t B) {
  TextMarginL = L;
  TextMarginT = T;
  TextMarginR = R;
  TextMarginB = B;
}

void TFq_ShortMsgPanel::SetPlacement(int32_t X, int32_t Y, bool APlaced) {
  // While Placed is set, MeasureLines leaves FinalLeft alone. Close clears it, so a placement
  // lasts for one message.
  Placed = APlaced;
  Left = APlaced ? X : DefaultLeft;
  Top = APlaced ? Y : DefaultTop;
}

// --- Showing and closing -------------------------------------------------------

void TFq_ShortMsgPanel::Show() {
  // Read before the base Show runs: a hidden box is opened with the handler, one already up is
  // just activated.
  const bool opens = !Visible;
  TFq_Component::Show();
  if (!Handler) return;
  if (opens) {
    Handler->OpenWindow(this);
  } else {
    Handler->ActivateWindow(this, true);
  }
}

void TFq_ShortMsgPanel::Hide() {
  Visible = false;
  if (!Handler) return;
  // A box hidden while it asks (a log-out hides every box) stops holding the
  // input too; otherwise every later click would wait for its answer.
  if (Handler->ModalPanel == this) Handler->SetModal(false, this);
  Handler->ActivateWindow(this, false);
}

void TFq_ShortMsgPanel::ShowModal() {
  Show();
  if (Handler) Handler->SetModal(true, this);
}

void TFq_ShortMsgPanel::HideModal() {
  if (Handler) Handler->SetModal(false, this);
  Hide();
}

void TFq_ShortMsgPanel::ShowMessage(const std::string& AText, int32_t ADurationMs, bool AModal,
                                    bool IndentWrapped) {
  Text = AText;
  Face = 0;
  const uint8_t viewMode = links::Ask(BoxLinks().ViewMode, uint8_t(0));
  if (viewMode == 0 || viewMode == 2) links::Call(BoxLinks().ClearMovieJrp);
  SpeakerRight = false;
  std::string stripped = AText;
  ParseMarkup(stripped, Spans);
  SoundPlayed = false;
  NoPortraitSwap = false;
  MovieTalk = false;
  // Comes after the parse and before WrapLines, so a layout can look at Spans and still set the
  // CharsPerLine used for wrapping.
  ChooseLayout();
  StepX = 0;
  StepY = 0;
  AnimStart = ShownAt = StepTime = FrameTime;
  SetOpened(false);
  Showing = true;
  WrapLines(stripped, IndentWrapped);
  DurationMs = ADurationMs;
  // Zero or a negative duration means no time limit: the box stays until a click or a call closes
  // it.
  Timed = ADurationMs > 0;
  if (Timed) Duration = ADurationMs;
  Modal = AModal;
  if (AModal) {
    ShowModal();
  } else {
    Show();
  }
}

void TFq_ShortMsgPanel::ShowMessageCallback(const std::string& AText, int32_t ADurationMs,
                                            Hook AOnClosed, bool AModal, bool IndentWrapped) {
  ShowMessage(AText, ADurationMs, AModal, IndentWrapped);
  OnClosed = std::move(AOnClosed);
}

// Resets the state first and runs the callback last, so the callback may show this same box again.
void TFq_ShortMsgPanel::Close() {
  Placed = false;
  Lines.clear();
  Showing = false;
  if (Modal) {
    HideModal();
  } else {
    Hide();
  }
  // Taken before the call, so a callback that asks again keeps its own.
  if (OnClosed) {
    Hook done = std::move(OnClosed);
    OnClosed = nullptr;
    done();
  }
}

void TFq_ShortMsgPanel::LeftButtonUp(TShiftState, int32_t, int32_t) {
  // This just starts the closing: CloseStep plays it on the following updates and calls Close at
  // its end.
  Showing = false;
}

// --- Measuring and animation ---------------------------------------------------

void TFq_ShortMsgPanel::WrapLines(const std::string& Stripped, bool IndentWrapped) {
  Lines = WrapText(Stripped, CharsPerLine, IndentWrapped);
  MeasureLines();
}

// Sizes come from byte counts at 8 pixels a byte. A longest line of 20 bytes gives a FinalWidth of
// 180, and with StepsX 5 a StepW of 160 / 4 = 40.
void TFq_ShortMsgPanel::MeasureLines() {
  size_t longest = 0;
  for (const std::string& l : Lines)
    longest = std::max(longest, l.size());
  MaxLineLen = platform::ClampCoord(int64_t(longest));
  const int64_t n = int64_t(Lines.size());
  FinalWidth = platform::ClampCoord(int64_t(MaxLineLen) * kCharW + 20);
  FinalHeight = platform::ClampCoord(n * (int64_t(LineHeight) + LineSpacing) + 20);
  // Divided by one less than the step count, so that the last step before the end already spans
  // the text; a single step would divide by zero and gets 0.
  StepW = StepsX > 1 ? platform::ClampCoord(int64_t(MaxLineLen) * kCharW / (StepsX - 1)) : 0;
  StepH = StepsY >= 2 ? platform::ClampCoord(n * LineHeight / (StepsY - 1))
                      : platform::ClampCoord(n * LineHeight);
  if (!Placed) FinalLeft = platform::ClampCoord((int64_t(ScreenWidth) - FinalWidth) / 2);
}

void TFq_ShortMsgPanel::Update() {
  if (!Visible || AnimMode != 1) return;
  if (Showing) {
    OpenStep();
  } else {
    CloseStep();
  }
}

void TFq_ShortMsgPanel::OpenStep() {
  if (StepX < StepsX) {
    Width = platform::ClampCoord(int64_t(StepX) * StepW + TextMarginL + TextMarginR + 20);
    Left = platform::ClampCoord((int64_t(FinalWidth) - Width) / 2 + FinalLeft);
    Height = TextMarginT + TextMarginB + 6;
    Top = platform::ClampCoord((int64_t(FinalHeight) - Height) / 2 + FinalTop);
  } else {
    Width = FinalWidth;
    Left = FinalLeft;
    if (Width % 2 != 0) ++Width;
    if (Height % 2 != 0) ++Height;
  }
  if (StepX == StepsX) {
    if (StepY < StepsY) {
      Height = platform::ClampCoord(int64_t(StepY) * StepH + TextMarginT + TextMarginB + 6);
      Top = platform::ClampCoord((int64_t(FinalHeight) - Height) / 2 + FinalTop);
    } else {
      Height = FinalHeight;
      Top = FinalTop;
    }
  }
  if (StepX == StepsX && StepY == StepsY) {
    if (!Opened) SetOpened(true);
    return;
  }
  // A late frame can overshoot: with StepsX 5 and a quotient of 7, StepX is 7 for one pass, the
  // next sets it to 5 and the one after that opens the box.
  const int32_t q = RoundDiv(double(FrameTime) - AnimStart, StepInterval);
  StepX = StepX < StepsX ? q : StepsX;
  StepY = (StepX == StepsX && StepY < StepsY) ? q : StepsY;
  // ShownAt moves along until the box is open, so the opening does not use up the display time.
  StepTime = ShownAt = FrameTime;
}

void TFq_ShortMsgPanel::CloseStep() {
  if (Opened) SetOpened(false);
  // Also true for a box told to close before its first opening step: it closes at once.
  if (StepX == 0 && StepY == 0) {
    Close();
    return;
  }
  // With the clock restarted and a positive StepInterval, the first quotient is 1, so closing
  // begins at StepsY - 1.
  if (StepY == StepsY) AnimStart = FrameTime;
  const int32_t q = RoundDiv(double(FrameTime) - AnimStart + StepInterval, StepInterval);
  StepY = StepY < 1 ? 0 : StepsY - q;
  // The height goes first and the width takes over the same count: with StepsX 10 and StepsY 4,
  // StepY reaches 0 at q = 4 and StepX starts at 6.
  if (StepY == 0) StepX = StepsX - q;
  StepX = std::max(StepX, 0);
  StepTime = FrameTime;
  if (StepX >= 0 && StepY == 0) {
    Width = platform::ClampCoord(int64_t(StepX) * StepW + TextMarginL + TextMarginR + 20);
    Left = platform::ClampCoord((int64_t(FinalWidth) - Width) / 2 + FinalLeft);
  }
  if (StepY >= 0) {
    Height = platform::ClampCoord(int64_t(StepY) * StepH + TextMarginT + TextMarginB + 6);
    Top = platform::ClampCoord((int64_t(FinalHeight) - Height) / 2 + FinalTop);
  }
}

// --- Drawing -------------------------------------------------------------------

void TFq_ShortMsgPanel::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  if (Timed && double(FrameTime) >= ShownAt + Duration) Showing = false;
  // A modal box claims the pointer wherever it is, another box only inside its rectangle.
  if (Handler && Handler->ModalPanel == this) {
    Device.FStopObject = this;
    Device.FFocusedObject = this;
  } else {
    const TPoint p = AbsolutePos();
    const int64_t x = int64_t(Device.MouseX) - p.X;
    const int64_t y = int64_t(Device.MouseY) - p.Y;
    if (x >= 0 && y >= 0 && x < Width && y < Height) Device.FStopObject = this;
  }
  const int32_t minTop = links::Ask(GuiLinks().LocalPlayerInBattleRole, false) ? 40 : 10;
  // Both values move together, because the animation steps work out Top from FinalTop again.
  if (FinalTop < minTop) Top = FinalTop = minTop;
  TFq_panel::PaintTree(Device);
}

// Counts calls and not time: each seventh call flips the lowest bit of BlinkFrame. Paint calls it
// once, and DrawSegment once more for a segment that is not plain.
void TFq_ShortMsgPanel::AdvanceBlink() {
  if (++BlinkTick % kBlinkEvery == 0) {
    BlinkTick = 0;
    BlinkFrame ^= 1;
  }
}

int32_t TFq_ShortMsgPanel::LineX(size_t I) const {
  const TPoint p = AbsolutePos();
  // Each line is centred by itself: 10 bytes in a FinalWidth of 180 start (180 - 80) / 2 = 50
  // pixels in.
  return platform::ClampCoord(p.X + (int64_t(FinalWidth) - int64_t(Lines[I].size()) * kCharW) / 2);
}

int32_t TFq_ShortMsgPanel::LineY(size_t I) const {
  const TPoint p = AbsolutePos();
  return platform::ClampCoord(int64_t(p.Y) + TextMarginT + int64_t(I) * (LineHeight + LineSpacing) +
                              2);
}

TFq_ShortMsgPanel::TTextLook TFq_ShortMsgPanel::PlainLook() const {
  TTextLook look;
  look.Colour = kPanelWhite;
  return look;
}

TFq_ShortMsgPanel::TTextLook TFq_ShortMsgPanel::SegmentLook(bool Bold, bool Coloured) const {
  TTextLook look;
  look.Dx = -3;
  look.Colour = Coloured ? kPanelMarkBlue : kPanelWhite;
  look.Bold = Bold;
  return look;
}

void TFq_ShortMsgPanel::Paint() {
  if (!Visible) return;
  const TPoint p = AbsolutePos();
  // The division below needs a positive width; the row count is capped so that the fill stays
  // within kFrameBufferBytes at two bytes a pixel.
  if (FillsBackground() && FrameBuffer && ScreenWidth > 0) {
    const int32_t rows =
        int32_t(std::min<int64_t>(ScreenHeight, kFrameBufferBytes / 2 / ScreenWidth));
    FillRectARGB16(ScreenWidth, rows, FrameBuffer, ScreenWidth * 2, p.X + 4, p.Y + 4, Width - 8,
                   Height - 8, ColorToARGB(uint8_t(std::max(TipAlpha - 50, 0)), kPanelFill));
  }
  TFq_panel::Paint();
  AdvanceBlink();
  if (!Opened) return;
  if (Spans[1].Kind != mkNone && !SoundPlayed) {
    // Set before the search, so a message without a sound is not searched again; the first sound
    // span wins.
    SoundPlayed = true;
    for (int32_t i = 1; i <= kMaxSpans; ++i) {
      if (Spans[size_t(i)].Kind == mkSound) {
        PlayBoxSound(MarkupSoundFile(Spans[size_t(i)].Name));
        break;
      }
    }
  }
  int64_t lineStart = 0;
  for (size_t i = 0; i < Lines.size(); ++i) {
    // A start past 255 is passed as 256, which DrawLine takes as beyond the spans. Line breaks are
    // not counted, just as in the positions ParseMarkup works out.
    DrawLine(i, int32_t(std::min<int64_t>(lineStart, kSpanBytes + 1)));
    lineStart += int64_t(Lines[i].size());
  }
}

void TFq_ShortMsgPanel::DrawLine(size_t I, int32_t LineStart) {
  const std::string& line = Lines[I];
  const int32_t x = LineX(I);
  const int32_t y = LineY(I);
  const int32_t len = int32_t(line.size());
  if (Spans[1].Kind == mkNone) {
    DrawSegment(line, LineStart + 1, LineStart + len + 1, LineStart, x, y, true);
    return;
  }
  // Lines past the counted bytes carry no spans: one segment.
  if (LineStart > kSpanBytes) {
    DrawSegment(line, LineStart + 1, LineStart + len + 1, LineStart, x, y, false);
    return;
  }
  // A first line "ahi there" with one bold span from 2 to 4 gives three segments: 1 to 2, 2 to 4
  // and 4 to 10, each end excluded.
  int32_t segStart = LineStart + 1;
  for (int32_t pos = LineStart + 1; pos <= LineStart + len; ++pos) {
    for (int32_t k = 1; k <= kMaxSpans; ++k) {
      const TMarkupSpan& s = Spans[size_t(k)];
      if (s.Kind == mkNone || s.Kind == mkBreak) break;
      if (s.Kind >= mkFaceFirst) {
        // The first face found stays until ShowMessage clears it; kind 12 is face 5.
        if (Face == 0) Face = uint8_t(s.Kind - 7);
        continue;
      }
      if (pos == s.Start || pos == s.End) {
        if (pos > segStart) DrawSegment(line, segStart, pos, LineStart, x, y, false);
        segStart = pos;
      }
    }
  }
  DrawSegment(line, segStart, LineStart + len + 1, LineStart, x, y, false);
}

void TFq_ShortMsgPanel::StyleAt(int32_t Pos, bool& Bold, bool& Coloured) {
  Bold = false;
  Coloured = false;
  SpeakerRight = false;
  for (int32_t k = 1; k <= kMaxSpans; ++k) {
    const TMarkupSpan& s = Spans[size_t(k)];
    if (s.Kind == mkNone) continue;
    if (s.Start <= Pos && Pos < s.End) {
      if (s.Kind == mkBold) Bold = true;
      if (s.Kind == mkColour) Coloured = true;
    }
  }
}

void TFq_ShortMsgPanel::DrawSegment(const std::string& Line, int32_t From, int32_t To,
                                    int32_t LineStart, int32_t X, int32_t Y, bool Plain) {
  // Plain text is one segment in the plain look; its emotes still draw.
  bool bold = false;
  bool coloured = false;
  if (!Plain) {
    AdvanceBlink();
    StyleAt(From, bold, coloured);
  }
  const TTextLook look = Plain ? PlainLook() : SegmentLook(bold, coloured);
  const int64_t charW = look.Big ? 12 : kCharW;
  // A byte takes one column: From 4 in a line with LineStart 0 starts 3 * 8 = 24 pixels after X.
  const int64_t segX = int64_t(X) + (int64_t(From) - LineStart - 1) * charW;
  const int64_t first = std::max<int64_t>(int64_t(From) - LineStart - 1, 0);
  const int64_t last = std::min<int64_t>(int64_t(To) - LineStart - 1, int64_t(Line.size()));
  std::string out;
  for (int64_t i = first; i < last; ++i) {
    const size_t at = size_t(i);
    // The second byte of a pair that started before the segment.
    if (at > 0 && static_cast<unsigned char>(Line[at - 1]) >= 0x80 && i == first) {
      out += Line[at];
      continue;
    }
    if (static_cast<unsigned char>(Line[at]) >= 0x80) {
      out += Line[at];
      // A lone lead byte at the end of the line has no partner to copy.
      if (at + 1 < Line.size() && i + 1 < last) out += Line[at + 1];
      ++i;
      continue;
    }
    // A code has to lie wholly inside the segment; one cut by its end is drawn as text.
    if (const int32_t emote = EmoteAt(Line, at); emote != 0 && i + 1 < last) {
      if (PicDB) {
        const int32_t pic = PicDB->IndexOfName("icon_expre_" + std::to_string(emote));
        if (pic != -1) {
          PicDB->DrawRect(pic, platform::ClampCoord(segX + (i - first) * charW - 3), Y,
                          Rect(0, BlinkFrame * 16, 16, 16 + BlinkFrame * 16), true, 0);
        }
      }
      // Two blanks keep the text after the icon in its columns, also when the picture is missing.
      out += "  ";
      ++i;
      continue;
    }
    out += Line[at];
  }
  DrawBoxText(platform::ClampCoord(segX + look.Dx), Y + look.Dy, look.Colour, look.Style, look.Bold,
              look.Big, Width - BorderLeft - BorderRight, out);
}
