/*
 * Looks up nine element icons by name; without a picture database the table keeps its zeros.
 */
#include "shell/loading/loading_pictures.h"

#include <string>

#include "graphics/pic_db.h"

int32_t ElementIconPics[9] = {};

void LoadElementIconPictures() {
  if (!PicDB) return;
  for (int i = 0; i <= 8; ++i)
    ElementIconPics[i] = PicDB->IndexOfName("Icon_Element_" + std::to_string(i) + "_1");
}
