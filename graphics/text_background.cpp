/*
 * Turns the side into a picture name, looks that up in PicDB on each call and draws a strip from
 * the picture's top-left corner, as wide as the text needs.
 */
#include "graphics/text_background.h"

#include "graphics/pic_db.h"

void DrawTextBackground(bool Inverted, int32_t X, int32_t Y, std::string_view Text, int32_t Kind) {
  if (!PicDB) return;
  const char* name = nullptr;
  switch (Kind) {
    case 1:
      name = Inverted ? "Icon_TextbgRed" : "Icon_TextBgBlue";
      break;
    case 2:
      name = Inverted ? "Icon_TextBgBlue" : "Icon_TextbgRed";
      break;
    case 4:
      name = "Icon_TextBgGray";
      break;
    default:
      return;
  }
  const int32_t picture = PicDB->IndexOfName(name);
  if (picture < 0) return;
  // Long server texts must not overflow the width: the picture clips anyway.
  const int64_t width = int64_t(Text.size()) * 6 + 4;
  // Ten bytes of text give a width of 64; the 64-bit sum is capped before narrowing.
  const TRect source{0, 0, int32_t(width > INT32_MAX ? INT32_MAX : width), 15};
  PicDB->DrawAlphaRect(picture, X - 2, Y - 2, 200, source);
}
