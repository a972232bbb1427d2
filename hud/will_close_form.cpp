#include "hud/will_close_form.h"

TQo_WillCloseForm1* WillCloseForm1 = nullptr;

void TQo_WillCloseForm1::SetPicture(const std::string& Name, int32_t X, int32_t Y, int32_t Width,
                                    int32_t Height) {
  PictureName = Name;
  PictureX = X;
  PictureY = Y;
  PictureWidth = Width;
  PictureHeight = Height;
}
