/*
 * Reads and writes a text box's bytes by their stored length and gives line items their starting
 * values.
 */
#include "gui/lists/line_item.h"

#include <algorithm>
#include <cstring>

std::string_view TLineItemText::Text() const {
  // Never shows more than kMaxText bytes, even if TextLength holds more.
  return std::string_view(TextBytes, std::min<size_t>(TextLength, kMaxText));
}

void TLineItemText::SetText(std::string_view NewText) {
  const size_t n = std::min(NewText.size(), kMaxText);
  std::memcpy(TextBytes, NewText.data(), n);
  TextLength = uint8_t(n);
}

void InitLineItem(TLineItem& Item) {
  std::memset(&Item, 0, sizeof Item);
  Item.Shown = 1;
  // Box 0 keeps its zeros and so stays out of use.
  for (int32_t k = 1; k < TLineItem::kBoxes; ++k) {
    Item.Pictures[k].PictureIndex = -1;
    Item.Pictures[k].InUse = 1;
    Item.Texts[k].InUse = 1;
    Item.Texts[k].Style = 0;
    Item.Texts[k].Value = 0;
  }
}

TLineItem DefaultLineItem() {
  TLineItem item;
  InitLineItem(item);
  return item;
}
