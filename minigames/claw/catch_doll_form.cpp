// The claw machine's control window.
#include "minigames/claw/catch_doll_form.h"

#include <string>

#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/claw/catch_doll_game.h"
#include "minigames/claw/catcher.h"

TCatchDollForm* CatchDollForm = nullptr;

TCatchDollForm::TCatchDollForm() {
  ClassTag = "TCatchDollForm";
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

TCatchDollForm::~TCatchDollForm() {
  if (CatchDollForm == this) CatchDollForm = nullptr;
}

void TCatchDollForm::ButtonDown(int32_t Tag) {
  TSportCatchDoll* m = RunningCatchDoll();
  if (!m) return;
  if (m->Playing == 1) {
    if (Catcher) Catcher->SetState(Tag);
    return;
  }
  m->AskPayment();
}

void TCatchDollForm::ButtonUp(int32_t) {
  if (Catcher) Catcher->SetState(0);
}

void TCatchDollForm::CloseClick() {
  if (TSportCatchDoll* m = RunningCatchDoll()) m->CloseClick();
}

void RegisterWindowClasses_catchDoll(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TCatchDollForm",
                      registration::WindowClass<TCatchDollForm>("minigames", {&CatchDollForm}));
}
