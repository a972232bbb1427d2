/*
 * Resolves picture names to database indices once, so that later footprint queries are plain
 * bounds-checked table reads.
 */
#include "graphics/grid_pictures.h"

#include <string>

#include "graphics/pic_db.h"

int32_t GridPics[3][6][6] = {};

void LoadGridPictures() {
  // Without a database the table keeps its zeros, so valid sizes then yield 0, not -1.
  if (!PicDB) return;
  for (int plane = 1; plane <= 2; ++plane)
    for (int w = 1; w <= 5; ++w)
      for (int h = 1; h <= 5; ++h) {
        std::string name = std::to_string(w) + "x" + std::to_string(h) + "Grid";
        if (plane == 2) name.append("_").append(std::to_string(plane));
        GridPics[plane][w][h] = PicDB->IndexOfName(name);
      }
}

int32_t GridPicture(int32_t Plane, int32_t Width, int32_t Height) {
  // Checked before indexing: a width of 6 would read outside its row.
  if (Plane < 1 || Plane > 2 || Width < 1 || Width > 5 || Height < 1 || Height > 5) return -1;
  return GridPics[Plane][Width][Height];
}
