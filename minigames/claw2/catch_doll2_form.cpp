// The second claw machine's control window.
#include "minigames/claw2/catch_doll2_form.h"

#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/claw/catcher.h"
#include "minigames/claw2/catch_doll2_game.h"

TCatchDollForm2* CatchDollForm2 = nullptr;

namespace {

bool Claw2Playing() {
  const TSportCatchDoll2* m = RunningCatchDoll2();
  return m && m->Round.State == TScoreRound::kPlaying && Catcher;
}

}  // namespace

TCatchDollForm2::TCatchDollForm2() {
  ClassTag = "TCatchDollForm2";
  Movable = false;
  SetPosition(230, 30);
  SetSize(588, 600);
  if (PicDB && PicDB->IndexOfName("CatchButton") < 0)
    PicDB->LoadFromPacks("CatchButton", 0, 0, true);
  struct TButtonRow {
    TFq_FixedButton** Button;
    int32_t X, Tag;
    const char* Hint;
  };
  const TButtonRow rows[] = {{&LeftButton, 92, 1, "Left "},
                             {&RightButton, 160, 2, "Right"},
                             {&GrabButton, 228, 3, "Grab"}};
  for (const TButtonRow& s : rows) {
    TFq_FixedButton* b = NewPictureButton(this, "CatchButton", s.X, 450, 56, 44);
    b->Tag = s.Tag;
    b->SetHint(s.Hint);
    b->OnLeftDownTag = [this](int32_t Tag) { ButtonDown(Tag); };
    if (s.Tag != 3) b->OnLeftUpTag = [this](int32_t Tag) { ButtonUp(Tag); };
    *s.Button = b;
  }
  CloseButton = NewPictureButton(this, "Hunting_Exit_Btn", 500, 570, 57, 26);
  CloseButton->Tag = 6;
  CloseButton->SetHint("Close");
  CloseButton->OnLeftDown = [this] { CloseClick(); };
  Visible = false;
}

TCatchDollForm2::~TCatchDollForm2() {
  if (CatchDollForm2 == this) CatchDollForm2 = nullptr;
}

void TCatchDollForm2::ButtonDown(int32_t Tag) {
  if (Claw2Playing()) Catcher->SetState(Tag);
}

void TCatchDollForm2::ButtonUp(int32_t) {
  if (Claw2Playing()) Catcher->SetState(0);
}

void TCatchDollForm2::CloseClick() {
  if (TSportCatchDoll2* m = RunningCatchDoll2()) m->Quit(0);
}

void RegisterWindowClasses_catchDoll2(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TCatchDollForm2",
                      registration::WindowClass<TCatchDollForm2>("minigames", {&CatchDollForm2}));
}
