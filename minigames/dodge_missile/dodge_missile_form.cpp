// The dodge game's opponent list.
#include "minigames/dodge_missile/dodge_missile_form.h"

#include "gui/components/button.h"
#include "gui/manager/window_registry.h"

// Builds a fixed grid of name buttons once and afterwards only changes their captions, by slot
// number, through the global pointer that the game uses.
TSport_DodgeMissile_Form* DodgeMissileForm = nullptr;

TSport_DodgeMissile_Form::TSport_DodgeMissile_Form() {
  ClassTag = "TSport_DodgeMissile_Form";
  SetPicture("PKlist", 200, 50, 500, 400, false, 0, 0, 0, 0);
  for (int32_t n = 1; n <= kNames; ++n) {
    auto* b = new TFq_Button(this);
    // Ten names fill a column: n = 13 gives row 2, so the button sits at 220, 105.
    const int32_t row = (n - 1) % 10;
    b->SetPicture("btn_module_1", n <= 10 ? 100 : 220, 55 + 25 * row, 56, 20, true, 0, 0, 56, 20);
    b->SetCaption(kNoName);
    Names[size_t(n)] = b;
  }
  Visible = false;
}

TSport_DodgeMissile_Form::~TSport_DodgeMissile_Form() {
  // The test keeps a window that is going away from clearing the pointer to another one.
  if (DodgeMissileForm == this) DodgeMissileForm = nullptr;
}

void TSport_DodgeMissile_Form::ResetList() {
  Count = 0;
  for (int32_t n = 1; n <= kNames; ++n)
    Names[size_t(n)]->SetCaption(kNoName);
}

void TSport_DodgeMissile_Form::SetName(int32_t Slot, const std::string& Name) {
  // Names[0] is never filled and stays null, so slot 0 must stop here as well.
  if (Slot < 1 || Slot > kNames) return;
  Names[size_t(Slot)]->SetCaption(Name);
}

std::string TSport_DodgeMissile_Form::NameAt(int32_t Slot) const {
  if (Slot < 1 || Slot > kNames) return {};
  return Names[size_t(Slot)]->Caption;
}

void RegisterWindowClasses_dodgeMissile(registration::WindowRegistry& Factories) {
  Factories.AddWindow(
      "TSport_DodgeMissile_Form",
      registration::WindowClass<TSport_DodgeMissile_Form>("minigames", {&DodgeMissileForm}));
}
