// The developers' building test windows.
#include "features/city/windows/build_test_forms.h"

#include <cstdint>

#include "gui/components/button.h"
#include "gui/manager/window_registry.h"
#include "world/actor_set.h"

// Null until a form instance is registered here, so code using the pointer has to test it first.
TBuildTestForm* BuildTestForm = nullptr;
TMakeStructForm* MakeStructForm = nullptr;

TBuildTestForm::TBuildTestForm() {
  ClassTag = "TBuildTestForm";
  SetPicture("Form_BuildTest", 20, 100, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  ActorsButton = new TFq_Button(this);
  ActorsButton->SetPicture("btn_module_1", 25, 25, 70, 30, true, 0, 0, 70, 30);
  ActorsButton->OnLeftUp = [this] { ActorsClick(); };
  // Comes after the button is created, because ShowCaption uses ActorsButton without a null test.
  ShowCaption();
}

// Clears the global only if it still points at this instance, so destroying one form can't drop
// the pointer to another.
TBuildTestForm::~TBuildTestForm() {
  if (BuildTestForm == this) BuildTestForm = nullptr;
}

void TBuildTestForm::ShowCaption() {
  // With no HumManage the actors count as shown, so the caption falls back to "Show".
  const bool shown = !HumManage || HumManage->ShowCityActors != 0;
  ActorsButton->SetCaption(shown ? "Show" : "Hide");
}

void TBuildTestForm::ActorsClick() {
  // Any nonzero flag becomes 0 and 0 becomes 1; without HumManage the click changes nothing.
  if (HumManage) HumManage->ShowCityActors = HumManage->ShowCityActors != 0 ? 0 : 1;
  ShowCaption();
}

// Sets the caption again before each draw, so it follows ShowCityActors even when something other
// than this button changes it.
void TBuildTestForm::Paint() {
  ShowCaption();
  TFq_FixedForm::Paint();
}

TMakeStructForm::TMakeStructForm() {
  ClassTag = "TMakeStructForm";
  Visible = false;
}

TMakeStructForm::~TMakeStructForm() {
  if (MakeStructForm == this) MakeStructForm = nullptr;
}

void RegisterWindowClasses_buildTest(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TBuildTestForm",
                      registration::WindowClass<TBuildTestForm>("features/city", {&BuildTestForm}));
  Factories.AddWindow("TMakeStructForm", registration::WindowClass<TMakeStructForm>(
                                             "features/city", {&MakeStructForm}));
}
