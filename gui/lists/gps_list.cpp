#include "gui/lists/gps_list.h"

#include "text/chinese.h"

namespace {

constexpr int32_t kLineAbove = 6;      // the line moves up when a sub-line follows
constexpr int32_t kSubLineBelow = 10;  // the sub-line sits below the usual place

}  // namespace

TGPSList::TGPSList(TFq_GrBasic* AParent) : TFq_SelectText(AParent) {
  ClassTag = "TGPSList";
}

void TGPSList::AddSubLine(const std::string& Text) {
  SecondLines.push_back(Text);
}

void TGPSList::Clear() {
  TFq_SelectText::Clear();
  SecondLines.clear();
}

void TGPSList::DrawLineText(size_t Index, int32_t X, int32_t Y) {
  const int32_t style = StyledText ? 2 : 0;
  const uint32_t colour = InkOnLine(int64_t(Index), LineColors[Index]);
  // Always the 16-pixel font: no small or choice-list text, no event mark.
  if (Index >= SecondLines.size() || SecondLines[Index] == " ") {
    Tju_Chinese::DrawText(X, Y, style, colour, ShadowColor, Width, TextLineStep, Lines[Index]);
    return;
  }
  Tju_Chinese::DrawText(X, Y - kLineAbove, style, colour, ShadowColor, Width, TextLineStep,
                        Lines[Index]);
  Tju_Chinese::DrawText12(X, Y + kSubLineBelow, style, colour, ShadowColor, Width, TextLineStep,
                          SecondLines[Index]);
}
