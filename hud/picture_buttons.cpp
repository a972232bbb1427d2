/*
 * Creates picture buttons, swaps their pictures in place and draws pictures by name.
 */
#include "hud/picture_buttons.h"

#include <utility>

#include "graphics/pic_db.h"
#include "gui/components/button.h"

TFq_Button* NewPictureButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y,
                             int32_t W, int32_t H, TFq_GrBasic::Hook Action) {
  auto* button = new TFq_Button(Parent);
  button->SetPicture(Picture, X, Y, W, H, true, 0, 0, W, H);
  button->OnLeftUp = std::move(Action);
  return button;
}

void RepictureButton(TFq_Button* Button, const std::string& Picture) {
  // An unchanged name returns early, so calling this repeatedly with the same picture does not set
  // it again.
  if (!Button || Button->PictureName == Picture) return;
  Button->SetPicture(Picture, Button->Left, Button->Top, Button->Width, Button->Height, true, 0, 0,
                     Button->Width, Button->Height);
}

void DrawNamedPicture(const std::string& Name, int32_t X, int32_t Y) {
  if (!PicDB) return;
  // A negative index means the name is unknown, and nothing is drawn.
  const int32_t i = PicDB->IndexOfName(Name);
  if (i >= 0) PicDB->Draw(i, X, Y, true, 0);
}
