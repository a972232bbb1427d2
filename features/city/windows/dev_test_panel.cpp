// The developers' city test window.
#include "features/city/windows/dev_test_panel.h"

#include <string>

#include "gui/components/button.h"
#include "gui/lists/combo_box.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "player/local_player.h"
#include "player/player.h"

TYb_TestForm1* Yb_TestForm1 = nullptr;

namespace {

// Creates a button in the panel's left column; only its height, caption and action vary. The
// action keeps a plain pointer to Owner, so the button mustn't be clicked after the form is gone.
TFq_Button* DevTestButton(TYb_TestForm1* Owner, int32_t Top, const char* Caption,
                          void (TYb_TestForm1::*Click)()) {
  auto* b = new TFq_Button(Owner);
  b->SetPicture("btn_module_1", 20, Top, 70, 30, true, 0, 0, 70, 30);
  b->SetCaption(Caption);
  b->OnLeftUp = [Owner, Click] { (Owner->*Click)(); };
  return b;
}

}  // namespace

TYb_TestForm1::TYb_TestForm1() {
  ClassTag = "TYb_TestForm1";
  SetPicture("form_module_1", 230, 30, kWidth, kHeight, true, 0, 0, 223, 223);
  SetBorders(75, 90, 80, 53);
  Visible = false;
  CloseButton = NewPictureButton(this, "Btn_Close_s_1", kWidth - 50, 25, 17, 17);
  CloseButton->CloseSound = true;
  // Closing only hides the form, so its widgets and list entries remain for the next showing.
  CloseButton->OnLeftUp = [this] { Hide(); };
  using T = TYb_TestForm1;
  ComputerButton = DevTestButton(this, 40, "Computer", &T::ComputerClick);
  AddEnerButton = DevTestButton(this, 70, "Add Ener", &T::AddEnerClick);
  PowDownButton = DevTestButton(this, 110, "POW down", &T::PowDownClick);
  List = new THv_ComboBox(this);
  List->SetBorders(3, 3, 3, 3);
  List->SetPicture("Panel27", 20, 50, 120, 22, true, 0, 0, 110, 22);
  List->SetArrowPicture("");
  // The drop-down is set up before any entries are added.
  List->SetupDropDown();
  // Each entry is offered twice; the list keeps one of each.
  for (int pass = 0; pass < 2; ++pass)
    for (const char* entry : {"asdasdasdasd", "zxczxczxczxc", "qweqweqweqwe", "Test"})
      List->AddItem(entry);
}

TYb_TestForm1::~TYb_TestForm1() {
  // Another instance may already be held in the global, so it is cleared only when it points here.
  if (Yb_TestForm1 == this) Yb_TestForm1 = nullptr;
}

// Without a connection the click does nothing.
void TYb_TestForm1::AddEnerClick() {
  // Through the login composer this asks to enter with character slot 2.
  if (FConnect) FConnect->Send(63, 2, 2);
}

void TYb_TestForm1::PowDownClick() {
  if (!LocalPlayer) return;
  // The step is set before the walk starts, since StartGpsWalk takes no argument to pass it in.
  LocalPlayer->GpsStep = 3;
  LocalPlayer->StartGpsWalk();
}

void RegisterWindowClasses_devTestPanel(registration::WindowRegistry& Factories) {
  // The name matches the ClassTag set in the constructor, so keep the two the same when renaming.
  Factories.AddWindow("TYb_TestForm1",
                      registration::WindowClass<TYb_TestForm1>("features/city", {&Yb_TestForm1}));
}
