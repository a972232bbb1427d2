// The bulletin window: the server's text in a scrolling memo.
#include "features/pets/bulletin_form.h"

#include "gui/lists/memo.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/display_globals.h"

// Builds a hidden, centred window whose read-only memo shows text handed in piece by piece. Two
// arrow buttons and a scroll bar move the same memo, and both close buttons hide the window
// without clearing it. AddText only appends, so replacing the text needs ClearText first; Toggle
// switches visibility and leaves the text alone.
TBulletinForm* BulletinForm = nullptr;

TBulletinForm::TBulletinForm() {
  ClassTag = "TBulletinForm";
  // On an 800 by 600 screen the corner lands at 140, 44; it is worked out once, at construction.
  SetPicture("Form_Bulletin", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, false, 0, 0, 0, 0);
  CornerCloseButton = NewActionButton(this, "Btn_Close_S_1", 498, 23, 17, 17, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_1", 218, 482, 88, 25, [this] { Hide(); });
  Memo = new TFq_Memo(this);
  Memo->SetBounds(30, 50, 460, 420);
  Memo->SetColor(0xFFFFFF);
  Memo->ReadOnly = true;
  Memo->WrapOn = true;
  Memo->KindName = "BulletinMemo";
  UpButton =
      NewActionButton(this, "Btn_ArrowUp_1_1", 493, 51, 11, 13, [this] { Memo->ScrollUp(); });
  DownButton =
      NewActionButton(this, "Btn_ArrowDn_1_1", 493, 460, 11, 13, [this] { Memo->ScrollDown(); });
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("rail_H4", 492, 65, 17, 398, true, 0, 0, 13, 152);
  ScrollBar->SetThumbPicture("bar_H4_1", 0, 0, 17, 11);
  ScrollBar->SetThumbMargins(7, 20);
  ScrollBar->SetTrackHeight(398);
  ScrollBar->Focusable = false;
  Memo->AttachScrollBar(ScrollBar);
  Visible = false;
}

TBulletinForm::~TBulletinForm() {
  // Cleared only if the global still points here, so destroying an older instance does not drop a
  // newer one.
  if (BulletinForm == this) BulletinForm = nullptr;
}

void TBulletinForm::Toggle() {
  if (Visible)
    Hide();
  else
    Show();
}

void TBulletinForm::ClearText() {
  Memo->Clear(false);
}

void TBulletinForm::AddText(const std::string& Text) {
  Memo->AddWrappedText(Text, false);
}

void RegisterWindowClasses_bulletin(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TBulletinForm",
                      registration::WindowClass<TBulletinForm>("features/pets", {&BulletinForm}));
}
