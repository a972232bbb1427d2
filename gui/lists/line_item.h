#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The decoration of one list line: up to five pictures and five texts placed
// in boxes relative to the line's row. Windows build it byte for byte, so the
// layout is packed (1011 bytes); box 0 of each kind is never drawn.
#pragma pack(push, 1)

struct TLineItemPicture {
  uint8_t Spare[2];
  int32_t PictureIndex;  // -1 none
  int32_t PictureWidth;
  int32_t PictureHeight;
  int32_t BoxWidth;
  int32_t BoxHeight;
  int32_t X;  // relative to the line's row
  int32_t Y;
  uint8_t HAlign;  // 2 right, 3 centre, else left
  uint8_t VAlign;  // 2 bottom, 3 centre, else top
  uint8_t Number;
  uint8_t ShowNumber;
  uint8_t InUse;
  // All 0: the whole picture; otherwise stretched into the destination,
  // which is relative to the placed point.
  int32_t SrcLeft, SrcTop, SrcRight, SrcBottom;
  int32_t DstLeft, DstTop, DstRight, DstBottom;
};

struct TLineItemText {
  static constexpr size_t kMaxText = 66;
  uint8_t Spare[2];
  uint8_t TextLength;  // a counted string
  char TextBytes[kMaxText];
  int32_t X;  // relative to the line's row
  int32_t Y;
  int32_t BoxWidth;
  int32_t BoxHeight;
  uint8_t HAlign;  // codes as for pictures
  uint8_t VAlign;
  uint8_t InUse;
  int32_t Value;  // not read by the lists
  uint8_t Style;  // handed to the text routine
  uint8_t Spare2[8];

  // The text; a length byte beyond the buffer counts as the buffer.
  std::string_view Text() const;
  // Stores NewText cut to kMaxText bytes.
  void SetText(std::string_view NewText);
};

struct TLineItem {
  static constexpr int32_t kBoxes = 6;
  uint8_t Header;
  TLineItemPicture Pictures[kBoxes];
  TLineItemText Texts[kBoxes];
  uint8_t Shown;   // drawn when not 0
  uint8_t Marked;  // the list's mark picture is drawn on each of its pictures
};

#pragma pack(pop)

static_assert(sizeof(TLineItemPicture) == 67);
static_assert(sizeof(TLineItemText) == 101);
static_assert(sizeof(TLineItem) == 1011);

// All bytes 0, shown, and boxes 1 to 5 in use with no picture.
void InitLineItem(TLineItem& Item);
TLineItem DefaultLineItem();
