#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/boxes/markup.h"
#include "gui/components/panel.h"

// The on-screen message panel every box of the game is: a short word-wrapped
// text with markup and emote icons that opens and closes with a growing and
// shrinking rectangle, may close itself after a display time, may be modal
// and calls an optional callback once when it has closed. It is drawn above
// every window, also while the manager draws only marked windows.
class TFq_ShortMsgPanel : public TFq_panel {
 public:
  using Hook = std::function<void()>;

  explicit TFq_ShortMsgPanel(TFq_GrBasic* Parent = nullptr);

  // The text last given to ShowMessage, as given, and its display time.
  std::string Text;
  int32_t DurationMs = 0;

  int32_t DefaultLeft = 400;
  int32_t DefaultTop = 100;
  double ShownAt = 0;  // the display time counts from here
  double Duration = 0;
  double AnimStart = 0;
  double StepTime = 0;
  double StepInterval = 1.0;
  std::vector<std::string> Lines;
  Hook OnClosed;
  int32_t StepX = 0;
  int32_t StepY = 0;
  int32_t StepsX = 4;
  int32_t StepsY = 4;
  bool Timed = false;
  bool Placed = false;
  bool Opened = false;  // the lines are drawn only once the opening is done
  int32_t FinalHeight = 0;
  int32_t FinalWidth = 0;
  int32_t FinalTop = 0;
  int32_t FinalLeft = 0;
  int32_t StepH = 0;
  int32_t StepW = 0;
  bool Showing = false;  // false while the closing animation runs
  bool Modal = false;
  uint8_t AnimMode = 1;
  int32_t MaxLineLen = 0;
  int32_t TextMarginL = 6;
  int32_t TextMarginT = 6;
  int32_t TextMarginR = 6;
  int32_t TextMarginB = 6;
  TMarkupSpans Spans;
  bool SoundPlayed = false;
  int32_t CharsPerLine = 40;
  int32_t LineHeight = 15;
  int32_t LineSpacing = 3;
  bool SpeakerRight = false;
  bool NoPortraitSwap = false;
  bool MovieTalk = false;
  int32_t BlinkTick = 0;
  int32_t BlinkFrame = 0;
  uint8_t Face = 0;  // speaker face of an F code, 0 none

  void SetSize(int32_t W, int32_t H) override;
  void SetPicture(const std::string& Name, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                  bool UseSrcRect, int32_t SrcX, int32_t SrcY, int32_t SrcW, int32_t SrcH) override;
  void Paint() override;
  void Update() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Show() override;
  void Hide() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonDown(TShiftState, int32_t, int32_t) override {}
  void KeyDown(uint16_t&, TShiftState) override {}
  void SetBorders(int32_t L, int32_t T, int32_t R, int32_t B) override;

  virtual void MeasureLines();
  virtual void SetOpened(bool Flag) { Opened = Flag; }
  // Shows AText for ADurationMs (0 or less: until closed), modal or not;
  // IndentWrapped puts four spaces before wrapped rests.
  virtual void ShowMessage(const std::string& AText, int32_t ADurationMs, bool AModal,
                           bool IndentWrapped);
  virtual void ShowMessageCallback(const std::string& AText, int32_t ADurationMs, Hook AOnClosed,
                                   bool AModal, bool IndentWrapped);

  // Ends the message: hidden, modality released, OnClosed called once.
  void Close();
  void SetPlacement(int32_t X, int32_t Y, bool APlaced);
  void SetTextMargins(int32_t L, int32_t T, int32_t R, int32_t B);
  // Show and become the manager's modal panel; give it up and hide.
  void ShowModal();
  void HideModal();

 protected:
  // Fills Lines from the stripped text, then measures.
  void WrapLines(const std::string& Stripped, bool IndentWrapped);
  void OpenStep();
  void CloseStep();
  // The x of line I's text and its y.
  virtual int32_t LineX(size_t I) const;
  virtual int32_t LineY(size_t I) const;
  // Draws line I; marked-up text is cut into segments at span boundaries.
  void DrawLine(size_t I, int32_t LineStart);
  void DrawSegment(const std::string& Line, int32_t From, int32_t To, int32_t LineStart, int32_t X,
                   int32_t Y, bool Plain);
  // Bold and coloured states of the text at position Pos.
  void StyleAt(int32_t Pos, bool& Bold, bool& Coloured);
  void AdvanceBlink();
  // Where a plain line or a segment is drawn, and how; the dialogue boxes
  // place and colour their text their own way.
  struct TTextLook {
    int32_t Dx = 1;
    int32_t Dy = 0;
    uint32_t Colour = 0;  // $BBGGRR
    int32_t Style = 2;
    bool Bold = false;
    bool Big = false;  // the 24-pixel font, 12 pixels a byte
  };
  virtual TTextLook PlainLook() const;
  virtual TTextLook SegmentLook(bool Bold, bool Coloured) const;
  // The dialogue boxes choose their frame, margins and speaker side here,
  // once the markup is read and before the lines are wrapped.
  virtual void ChooseLayout() {}
  // Whether the translucent background is filled.
  virtual bool FillsBackground() const { return true; }
};

#include "gui/boxes/talk_msg_form.h"
