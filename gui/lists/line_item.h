#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/rect.h"

// The decoration of one list line: picture boxes and text boxes placed
// relative to the line's row. Box 0 is never drawn; boxes 1 to 5 are.
struct TLineItemPicture {
  int32_t PictureIndex = 0;  // -1 none
  int32_t PicWidth = 0;
  int32_t PicHeight = 0;
  int32_t BoxWidth = 0;
  int32_t BoxHeight = 0;
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t AlignH = 0;  // 2 right, 3 centre, else left
  uint8_t AlignV = 0;  // 2 bottom, 3 centre, else top
  uint8_t Number = 0;
  uint8_t ShowNumber = 0;
  uint8_t InUse = 0;
  TRect SrcRect;  // all 0: the whole picture
  TRect DstRect;  // relative to the placed point
};

struct TLineItemText {
  std::string Text;  // at most kLineItemTextMax bytes
  int32_t X = 0;
  int32_t Y = 0;
  int32_t BoxWidth = 0;
  int32_t BoxHeight = 0;
  uint8_t AlignH = 0;
  uint8_t AlignV = 0;
  uint8_t InUse = 0;
  uint32_t Color = 0;  // the tree list's text colour (renderer colour)
  uint8_t Style = 0;
};

inline constexpr size_t kLineItemTextMax = 66;
inline constexpr size_t kLineItemBoxes = 6;

struct TLineItem {
  uint8_t Header = 0;
  std::array<TLineItemPicture, kLineItemBoxes> Pictures{};
  std::array<TLineItemText, kLineItemBoxes> Texts{};
  uint8_t Shown = 0;
  uint8_t Marked = 0;
};

// The defaults: everything 0, then shown; boxes 1 to 5 in use, pictures -1.
inline void InitLineItem(TLineItem& Item) {
  Item = TLineItem{};
  Item.Shown = 1;
  for (size_t i = 1; i < kLineItemBoxes; ++i) {
    Item.Pictures[i].PictureIndex = -1;
    Item.Pictures[i].InUse = 1;
    Item.Texts[i].InUse = 1;
  }
}
