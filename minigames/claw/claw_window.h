#pragma once
#include <cstdint>

#include "graphics/pic_db.h"
#include "gui/widgets/fixed_button.h"

namespace catch_doll {

// Lays out a claw machine's control window, alike for both machines: Left,
// Right (held) and Grab over the case, and Close. Form has the four buttons
// and ButtonDown, ButtonUp and CloseClick.
template <class Form>
void BuildClawWindow(Form& F) {
  F.Movable = false;
  F.SetPosition(230, 30);
  F.SetSize(588, 600);
  if (PicDB && PicDB->IndexOfName("CatchButton") < 0)
    PicDB->LoadFromPacks("CatchButton", 0, 0, true);
  struct TButtonRow {
    TFq_FixedButton** Button;
    int32_t X, Tag;
    const char* Hint;
  };
  const TButtonRow rows[] = {{&F.LeftButton, 92, 1, "Left "},
                             {&F.RightButton, 160, 2, "Right"},
                             {&F.GrabButton, 228, 3, "Grab"}};
  for (const TButtonRow& s : rows) {
    TFq_FixedButton* b = NewPictureButton(&F, "CatchButton", s.X, 450, 56, 44);
    b->Tag = s.Tag;
    b->SetHint(s.Hint);
    b->OnLeftDownTag = [&F](int32_t Tag) { F.ButtonDown(Tag); };
    if (s.Tag != 3) b->OnLeftUpTag = [&F](int32_t Tag) { F.ButtonUp(Tag); };
    *s.Button = b;
  }
  F.CloseButton = NewPictureButton(&F, "Hunting_Exit_Btn", 500, 570, 57, 26);
  F.CloseButton->Tag = 6;
  F.CloseButton->SetHint("Close");
  F.CloseButton->OnLeftDown = [&F] { F.CloseClick(); };
  F.Visible = false;
}

}  // namespace catch_doll
