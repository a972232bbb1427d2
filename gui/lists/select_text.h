#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/components/component.h"

class TFq_ScrollButton;

// The list control: a scrolling column of text lines, each with a colour,
// an optional icon, a data string and a small tag; a hover bar, an optional
// selection bar, keyboard navigation, item events and an optional attached
// scroll bar whose position the list follows every frame.
class TFq_SelectText : public TFq_Component {
 public:
  using Hook = TFq_GrBasic::Hook;
  using IndexHook = std::function<void(int32_t Index)>;
  // Starts dragging a line's icon (the owner of the dragged item sets it):
  // the source list, the picture, the line's data as a number, the mouse.
  static std::function<void(TFq_SelectText& Source, int32_t Picture, int32_t Value, int32_t X,
                            int32_t Y)>
      StartIconDrag;

  explicit TFq_SelectText(TFq_GrBasic* Parent = nullptr);

  int32_t CurrentIndex = 0;
  int32_t HoverRow = 0;
  int32_t TopIndex = 0;
  int32_t HoverRowShifted = 0;
  IndexHook OnItemSelect;
  IndexHook OnItemRightClick;
  IndexHook OnItemDblClick;
  IndexHook OnItemClick;
  IndexHook OnItemHover;
  Hook OnTopChange;
  int32_t RowCount = 0;
  int32_t TextLineStep = 20;
  int32_t LineHeight = 20;
  TFq_ScrollButton* ScrollBar = nullptr;  // not owned
  int16_t DragIndex = -1;
  bool AllowIconDrag = false;
  bool LargeFont = true;
  std::vector<std::string> Lines;
  std::vector<uint8_t> LineTags;
  uint32_t AltColor = 0xF0CAA6;
  uint32_t HighlightColor = 0xF0CAA6;
  std::vector<uint32_t> LineColors;
  bool StyledText = true;
  bool FrameOnHover = true;
  bool KeepHover = false;
  int16_t SelectedIndex = -1;
  bool ShowSelection = false;
  bool ToggleSelection = false;
  int32_t LineSpacing = 0;
  int32_t TextOffsetX = 0;
  std::vector<int32_t> LineIcons;  // picture index per line, -1 none
  std::vector<std::string> LineData;
  int32_t TextOffsetY = 0;
  int32_t IconOffsetY = 0;
  bool BlendHover = false;
  uint8_t HoverAlpha = 255;
  bool BlendSelection = false;
  uint8_t SelectionAlpha = 255;
  bool ShowHover = true;
  bool ShowIcons = true;
  int32_t SelectionPicture = -1;
  bool AlwaysFrame = false;
  // Set by the windows that own such lists, for their drawing differences.
  bool IsChoiceList = false;    // 24-pixel rows and text
  bool NarrowHover = false;     // hover bar 3 pixels narrower (login account box)
  bool ShowEventMarks = false;  // "(Event)" after lines tagged 1

  // --- Added virtual operations ---------------------------------------------------
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  virtual void AddLine(const std::string& Text, const std::string& IconName,
                       const std::string& Data);
  virtual void AddColorLine(const std::string& Text, int32_t Color16, bool WithIcon,
                            const std::string& Data);
  virtual void AddTaggedLine(const std::string& Text, uint8_t Tag, const std::string& IconName,
                             const std::string& Data);
  virtual void DeleteLine(int32_t Index);
  virtual void InsertLine(const std::string& Text, int32_t Index, const std::string& IconName,
                          const std::string& Data);
  virtual void Clear();
  virtual void ScrollUp();
  virtual void ScrollDown();
  virtual void PageUp();
  virtual void PageDown();

  // --- Plain operations ---------------------------------------------------------------
  int32_t Count() const { return int32_t(Lines.size()); }
  // False (and Text empty) for an index outside the list.
  bool GetLine(int32_t Index, std::string& Text) const;
  void GetText(std::string& Text) const;
  int32_t IndexOf(std::string_view Text) const;
  int32_t CursorIndex();
  void SetTopIndex(int32_t Index);
  void ScrollTo(int32_t Index);
  void ScrollToEnd();
  void ScrollToTop();
  void AttachScrollBar(TFq_ScrollButton* Bar);
  void SetHeight(int32_t AHeight);
  void SetLineHeight(int32_t AHeight);
  void SetSelectionPicture(const std::string& Name);
  void SetText(const std::string& Text);
  void SetAllColors(int32_t Color16);
  void SetLineColor(int32_t Index, int32_t Color16);
  void SetCurrentIndex(int32_t Index);
  static int32_t CutLength(std::string_view Text, int32_t N);

  // --- Overridden operations -----------------------------------------------------------
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Click() override;
  void DblClick() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void WheelDown(TShiftState Shift, TPoint MousePos, bool& Handled) override;
  void WheelUp(TShiftState Shift, TPoint MousePos, bool& Handled) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;

 protected:
  int32_t RowStep() const { return LineHeight + LineSpacing; }
  // Adds one entry to every line column at At (0 .. Count).
  void InsertAt(size_t At, const std::string& Text, uint32_t Colour, int32_t Icon,
                const std::string& Data, uint8_t Tag);
  void TellBarTotal();
  // A bar LineHeight high: the selection picture tiled, else HighlightColor
  // blended or filled.
  void DrawBar(int32_t X, int32_t Y, int32_t W, bool Blend);
  // The list is the control the drawing pass found under the mouse.
  bool UnderMouse() const;
  // The text of line Index at the usual text position (X, Y) of its row.
  virtual void DrawLineText(size_t Index, int32_t X, int32_t Y);
  // The colour a line's text takes in this frame's drawing: a dark ink on
  // a plain light bar (hover or selection), which would swallow a light
  // text, else Colour.
  uint32_t InkOnLine(int64_t Line, uint32_t Colour) const;

 private:
  int32_t IconOf(const std::string& IconName) const;
  void TellBarPosition();
  void UpdateHover(TFq_HInputDevice& Device);

  TFq_HInputDevice* device_ = nullptr;  // the router of the frame being drawn
  // The lines under a plain bar in the last Paint; -1 none.
  int64_t hoverBarLine_ = -1;
  int64_t selectionBarLine_ = -1;
};
