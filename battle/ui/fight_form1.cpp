/*
 * Lets a GM end a battle with a chosen outcome from a small panel that folds into a tab. A button
 * stores its choice in EndChoice and then sends a request, and the builders registered at the end
 * read that member when they write the body, so the choice must be set before sending. Each
 * request first stops the round's running actions. The panel also keeps the inventory slot of an
 * item while a message box waits for the answer, and the box's callbacks find the panel again
 * through the global FightForm1.
 */
#include "battle/ui/fight_form1.h"

#include <string>

#include "battle/field/fight_field.h"
#include "data/map_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"

TFightForm1* FightForm1 = nullptr;

namespace outcome_panel {

// The account action of the GM's win-and-lose tools.
constexpr uint8_t kGmOutcomeAction = 103;

// The callback keeps the raw panel pointer together with the method, so the button must not
// outlive the panel it is made for.
TFq_Button* PanelButton(TFightForm1* panel, const char* caption, int32_t x, int32_t y, bool shown,
                        void (TFightForm1::*click)()) {
  auto* b = new TFq_Button(panel);
  b->SetPicture("btn_module_1", x, y, 56, 20, true, 0, 0, 70, 30);
  b->SetCaption(caption);
  b->Visible = shown;
  b->OnLeftUp = [panel, click] { (panel->*click)(); };
  return b;
}

}  // namespace outcome_panel

TFightForm1::TFightForm1() {
  ClassTag = "TFightForm1";
  SetPicture("form_module_1", ScreenWidth - FPanelWidth, 100, FPanelWidth, FPanelHeight, true, 0, 0,
             223, 223);
  SetBorders(75, 90, 80, 53);
  Memo = new TFq_Memo(this);
  Memo->SetBounds(38, 47, 180, 33);
  Memo->ReadOnly = true;
  Memo->Focusable = false;
  Memo->SetColor(0xFF0000);
  Memo->Reflow("Select status...", 0);
  WinButton = outcome_panel::PanelButton(this, "Win", 16, 76, true, &TFightForm1::WinClick);
  LoseButton = outcome_panel::PanelButton(this, "Lose", 72, 76, true, &TFightForm1::LoseClick);
  SitButton = outcome_panel::PanelButton(this, "Sit(yes)", 128, 76, false, &TFightForm1::SitClick);
  RunButton = outcome_panel::PanelButton(this, "Run", 128, 76, false, &TFightForm1::RunClick);
  ViewEndButton =
      outcome_panel::PanelButton(this, "View end", 10, 60, false, &TFightForm1::ViewEndClick);
  MinimizeButton = new TFq_FixedButton(this);
  MinimizeButton->SetPicture("Btn_Minimize_1", 170, 25, 17, 17, true, 0, 0, 17, 17);
  MinimizeButton->Focusable = false;
  MinimizeButton->OnLeftUp = [this] { ToggleMinimized(); };
  // FMinimized is still false, so this call folds the panel into its tab. It must follow the
  // creation of the memo, the win and lose buttons and the minimize button, all of which it uses
  // without a null check.
  ToggleMinimized();
  Visible = false;
}

TFightForm1::~TFightForm1() {
  // Clears the global only if it names this object, so destroying a second panel leaves the
  // pointer to the first intact.
  if (FightForm1 == this) FightForm1 = nullptr;
}

// Resets the fighters and marks every attack that has a player as finished. Entry 0 of Attacks is
// skipped. Without a field there is nothing to stop, and the request still goes out.
void TFightForm1::StopRoundPresentation() {
  TFightField* field = FightField();
  if (!field) return;
  field->ResetFightersForRound();
  for (size_t slot = 1; slot < field->Attacks.size(); ++slot)
    if (TAttack* a = field->Attacks[slot].get(); a && a->Player) a->Player->SetFinished(1);
}

void TFightForm1::Send(uint8_t minor) {
  StopRoundPresentation();
  if (FConnect) FConnect->Send(11, minor, 0);
}

void TFightForm1::WinClick() {
  EndChoice = 1;
  Send(0);
}

void TFightForm1::LoseClick() {
  EndChoice = 2;
  Send(0);
}

// Changes only the caption and the flag; nothing is sent.
void TFightForm1::SitClick() {
  SitButton->SetCaption(FSitEnabled ? "Sit(no)" : "Sit(yes)");
  FSitEnabled = !FSitEnabled;
}

void TFightForm1::RunClick() {
  EndChoice = 3;
  Send(1);
}

void TFightForm1::ViewEndClick() {
  Send(1);
}

void TFightForm1::ToggleMinimized() {
  FMinimized = !FMinimized;
  // Read before SetPicture moves the form, since both new positions are worked out from the old
  // one.
  const int32_t x = Left, y = Top;
  const bool full = !FMinimized;
  // The sit, run and view-end buttons are left out, so unfolding does not bring them up.
  Memo->Visible = WinButton->Visible = LoseButton->Visible = full;
  if (FMinimized) {
    SetBorders(0, 0, 0, 0);
    // The two moves cancel out. A panel at (580, 100) folds to a tab at (580 + 220 - 50, 100 + 25)
    // = (750, 125), and unfolding takes 170 and 25 off again.
    SetPicture("Form_HotKey_Mini", x + FPanelWidth - FTabOffsetX, y + FTabOffsetY, 31, 33, true, 0,
               0, 31, 33);
    MinimizeButton->SetPicture("Btn_Window_1", 8, 8, 17, 17, true, 0, 0, 17, 17);
  } else {
    SetBorders(75, 90, 80, 53);
    SetPicture("form_module_1", x - (FPanelWidth - FTabOffsetX), y - FTabOffsetY, FPanelWidth,
               FPanelHeight, true, 0, 0, 223, 223);
    MinimizeButton->SetPicture("Btn_Minimize_1", FPanelWidth - FTabOffsetX, FTabOffsetY, 17, 17,
                               true, 0, 0, 17, 17);
  }
}

void TFightForm1::ShowForGm() {
  if (Visible || !LocalPlayer || LocalPlayer->BattleRole == 4 ||
      !AccountAllows(int32_t(LocalPlayer->CharId), outcome_panel::kGmOutcomeAction))
    return;
  Show();
}

// Sends 23/106 directly because Send is tied to major 11. The waiting slot must still be set, as
// the body carries it after the choice.
void TFightForm1::UseVictoryMedal() {
  StopRoundPresentation();
  EndChoice = 1;
  if (FConnect) FConnect->Send(23, 106, 0);
}

void TFightForm1::UsePendingItem() {
  if (ThingManage) ThingManage->UseItem(FPendingItemSlot, 1, 0, 0, 0);
}

void AskPendingItem(uint8_t slot, const std::string& itemName) {
  if (!FightForm1 || !MsgBox) return;
  // Stored before the box opens, because the OK callback takes the slot from the panel. A later
  // question replaces the slot of an earlier one.
  FightForm1->FPendingItemSlot = slot;
  std::string question = "Want to use " + itemName;
  // The limit applies to the whole question, "Want to use " included, and the " ?" is added after
  // the cut.
  question.resize(size_t(TFq_SelectText::CutLength(question, 24)));
  MsgBox->ShowMessageBox(
      question + " ?", true,
      [] {
        // The answer comes later, when the panel may be gone, so the global is tested again.
        if (FightForm1) FightForm1->UsePendingItem();
      },
      [] {
        if (FightForm1) FightForm1->ClearPendingItem();
      },
      false);
}

void RegisterBattleRequests(net::Composer& builders) {
  // Both requests share one builder, as their bodies differ only in the minor, which the composer
  // passes in.
  for (uint8_t minor : {uint8_t(0), uint8_t(1)})
    builders.on(
        11, minor,
        [](uint8_t minor, uint32_t, net::BodyList& out) {
          out.add(net::Body(11, minor).u8(FightForm1 ? FightForm1->EndChoice : 0).take());
        },
        "battle");
  builders.on(
      23, 106,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Without a panel this request adds no body, whereas 11/0 and 11/1 still send a 0.
        if (!FightForm1) return;
        out.add(
            net::Body(23, 106).u8(FightForm1->EndChoice).u8(FightForm1->FPendingItemSlot).take());
      },
      "battle");
}

void RegisterWindowClasses_fightForm1(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFightForm1",
                      registration::WindowClass<TFightForm1>("battle", {&FightForm1}));
}
