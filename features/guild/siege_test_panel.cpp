// The castle siege test panel.
#include "features/guild/siege_test_panel.h"

#include <string>

#include "features/guild/fort_editor.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "player/local_player.h"
#include "player/player.h"

TRz_DebugTestForm* DebugTestForm = nullptr;

namespace {

constexpr int32_t kSiegeButtonW = 56, kSiegeButtonH = 20;

// Builds one labelled button of the panel's common size. It leaves the click handler to the
// caller, so a button added through it does nothing until OnLeftUp is set.
TFq_Button* SiegeSliceButton(TFq_GrBasic* parent, const char* caption, const char* hint, int32_t x,
                             int32_t y) {
  auto* b = new TFq_Button(parent);
  b->SetPicture("btn_module_1", x, y, kSiegeButtonW, kSiegeButtonH, true, 0, 0, kSiegeButtonW,
                kSiegeButtonH);
  b->SetCaption(caption);
  b->Hint = hint;
  return b;
}

TFq_FixedButton* SiegePictureButton(TFq_GrBasic* parent, const char* caption, const char* hint,
                                    int32_t x, int32_t y) {
  TFq_FixedButton* b = NewPictureButton(parent, "btn_module_1", x, y, kSiegeButtonW, kSiegeButtonH);
  b->SetCaption(caption);
  b->Hint = hint;
  return b;
}

}  // namespace

// The buttons sit on a grid whose steps equal their size: columns 25, 81, 137, 193 and 249 are 56
// apart, and rows 60, 80 and 100 are 20 apart. The positions are written out as numbers, so
// changing kSiegeButtonW or kSiegeButtonH means moving every button too. The handlers capture the
// panel itself and must not run after it is gone.
TRz_DebugTestForm::TRz_DebugTestForm() {
  ClassTag = "TRz_DebugTestForm";
  SetPicture("form_module_2", 230, 30, kWidth, kHeight, true, 0, 0, 395, 219);
  SetBorders(75, 90, 80, 53);
  Visible = false;
  CloseButton = NewActionButton(this, "Btn_Close_s_1", kWidth - 23, 23, 17, 17, [this] { Hide(); });
  ViewButton = SiegeSliceButton(this, "View", "Castle view mode", 25, 60);
  ViewButton->OnLeftUp = [this] { ViewClick(); };
  MercButton = SiegeSliceButton(this, "Merc", "Hire mercenaries", 81, 60);
  // The windows are named by class string, so this text has to match the name under which the
  // window is registered; a misspelt one compiles and then finds no window.
  MercButton->OnLeftUp = [this] { ToggleClick("TOrgHireMercenaryForm"); };
  SummonButton = SiegeSliceButton(this, "Summon ", "Summon mercenaries", 137, 60);
  SummonButton->OnLeftUp = [this] { ToggleClick("TSummonMercenaryForm"); };
  WeaponButton = SiegeSliceButton(this, "Weapon", "Siege items crafting", 193, 60);
  WeaponButton->OnLeftUp = [this] { ToggleClick("TOrgMakeWpnForm"); };
  DepotButton = SiegePictureButton(this, "Depot", "Guild storage menu", 249, 60);
  DepotButton->OnLeftUp = [this] { ToggleClick("TFq_ArmyWeaponBank"); };
  SummonedButton = SiegePictureButton(this, "Summoned", "Call all mercenaries", 25, 80);
  SummonedButton->OnLeftUp = [this] { SummonedClick(); };
  static constexpr const char* kCaptions[3] = {"invested", "Add Mine", "invested"};
  static constexpr const char* kHints[3] = {"Guild wood units +10000", "Guild ore units +10000",
                                            "Guild leather units +10000"};
  // The three buttons fill x 81, 137 and 193, the gap between Summoned and Apply. The index is
  // captured by value, so each handler keeps its own number; i + 1 makes the resources 1 to 3.
  for (uint8_t i = 0; i < 3; ++i) {
    ResourceButtons[i] = SiegePictureButton(this, kCaptions[i], kHints[i], 81 + 56 * i, 80);
    ResourceButtons[i]->OnLeftUp = [this, i] { ResourceClick(uint8_t(i + 1)); };
  }
  ApplyButton = SiegePictureButton(this, "Apply", "A team of 2 required", 249, 80);
  ApplyButton->OnLeftUp = [this] { ApplyClick(); };
  TextBox = new TFq_Editor(this);
  TextBox->SetPicture("editorBG", 249, 120, 84, 25, true, 0, 0, 0, 0);
  TextBox->SetBorders(5, 5, 5, 5);
  TextBox->SetColor(0xFFFFFF);
  // The effects list it would toggle is made by no part of the client.
  SkillButton = SiegePictureButton(this, "Skill", "Edit in list of effects", 25, 100);
}

void TRz_DebugTestForm::ViewClick() {
  if (CastleEdit) CastleEdit->RequestBuildFort(1, false);
}

// The lookup runs on each click, so no pointer to the other window is kept. Hiding comes first,
// which means the panel closes even when no window of that class is found.
void TRz_DebugTestForm::ToggleClick(const char* WindowClass) {
  Hide();
  TFq_Component* w = WindowOfClass(WindowClass);
  if (!w) return;
  if (w->Visible)
    w->Hide();
  else
    w->Show();
}

void TRz_DebugTestForm::ResourceClick(uint8_t Resource) {
  // Send is not given the resource, so it has to be stored before the call for the request to
  // carry the button just pressed.
  ResourceNumber = Resource;
  if (FConnect) FConnect->Send(39, 64, 0);
}

void TRz_DebugTestForm::SummonedClick() {
  // Major 28 defines only minors 1 and 2: the request goes nowhere.
  if (LocalPlayer && LocalPlayer->BattleState != 0 && FConnect) FConnect->Send(28, 11, 0);
}

void TRz_DebugTestForm::ApplyClick() {
  // Needs both a leader id and a TeamSize of exactly 1; every other case ends at the message
  // below. When the team fits but there is no connection, the click ends silently instead of
  // blaming the team.
  if (LocalPlayer && LocalPlayer->TeamLeaderId != 0 && LocalPlayer->TeamSize == 1) {
    if (FConnect) FConnect->Send(28, 12, 0);
    return;
  }
  ShowTimedMessage("Have to team up 2 characters", 1500);
}

void RegisterWindowClasses_siegeTestPanel(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TRz_DebugTestForm", registration::WindowClass<TRz_DebugTestForm>(
                                               "features/guild", {&DebugTestForm}));
}
