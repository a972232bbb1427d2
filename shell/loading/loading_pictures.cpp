#include "shell/loading/loading_pictures.h"

#include <string>

#include "graphics/pic_db.h"

int32_t GridPics[3][6][6] = {};
int32_t ElementIconPics[9] = {};

void LoadGridPictures() {
  if (!PicDB) return;
  for (int plane = 1; plane <= 2; ++plane)
    for (int w = 1; w <= 5; ++w)
      for (int h = 1; h <= 5; ++h) {
        std::string name = std::to_string(w) + "x" + std::to_string(h) + "Grid";
        if (plane == 2) name.append("_").append(std::to_string(plane));
        GridPics[plane][w][h] = PicDB->IndexOfName(name);
      }
}

void LoadElementIconPictures() {
  if (!PicDB) return;
  for (int i = 0; i <= 8; ++i)
    ElementIconPics[i] = PicDB->IndexOfName("Icon_Element_" + std::to_string(i) + "_1");
}
