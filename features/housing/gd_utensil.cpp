// A placed furniture object: its picture on the map and the hover under
// the mouse.
#include "features/housing/gd_utensil.h"

#include <cstdint>

#include "graphics/pic_db.h"

void TGdUtensil::DrawFurniture(int32_t viewX, int32_t viewY, int32_t mouseX, int32_t mouseY) {
  const int32_t left = X - viewX;
  const int32_t top = Y - viewY;
  Hover = mouseX >= left && mouseX < left + Width && mouseY >= top && mouseY < top + Height;
  if (PicDB && Picture >= 0) PicDB->Draw(Picture, left, top, true, 0);
}
