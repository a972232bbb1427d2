#include "login/tag_button.h"

#include "graphics/pic_db.h"

void TLoginButton::Paint() {
  if (SrcW == 0 && Visible && ResolvePicture()) {
    const int32_t w = PicDB->PicWidth(PictureIndex);
    const int32_t h = PicDB->PicHeight(PictureIndex) / 3;
    if (w > 0 && h > 0) {
      UseSrcRect = true;
      SrcW = w;
      SrcH = h;
      SetSize(w, h);
    }
  }
  TFq_FixedButton::Paint();
}

void TLoginBox::Paint() {
  if (Width == 0 && Visible && ResolvePicture()) {
    const int32_t w = PicDB->PicWidth(PictureIndex);
    const int32_t h = PicDB->PicHeight(PictureIndex);
    if (w > 0 && h > 0) {
      // The layout starts the caret over; what is typed already keeps it.
      const int32_t caret = CaretPos, column = CaretColumn;
      SetPicture(PictureName, Left, Top, w, h, false, 0, 0, w, h);
      CaretPos = caret;
      CaretColumn = column;
    }
  }
  TFq_Editor::Paint();
}
