// The buttons of the timed-effect bar for a player who watches a battle:
// leave the watch, and join the battle watched.
#include <cstdint>

#include "battle/field/fight_field.h"
#include "battle/flow/fight_manage.h"
#include "battle/ui/fight_form1.h"
#include "features/pets/time_effect_status.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr uint8_t kWatching = 4;
constexpr uint8_t kStopWatching = 3;

uint8_t Role() {
  return LocalPlayer ? LocalPlayer->BattleRole : 0;
}

TFq_panel* WatcherButton(TTimeEffectStatusForm& Bar, const char* Picture, const char* Hint,
                         int32_t X) {
  auto* b = new TFq_panel(&Bar);
  b->SetPicture(Picture, X, 0, 28, 28, false, 0, 0, 28, 28);
  b->SetHint(Hint);
  b->Visible = false;
  return b;
}

}  // namespace

void TTimeEffectStatusForm::CreateWatcherButtons() {
  ExitViewButton = WatcherButton(*this, "Btn_ExitGuest_1", "Exit viewing", 800 - 320);
  ExitViewButton->OnLeftUp = [this] { ExitViewingClick(); };
  JoinButton = WatcherButton(*this, "Btn_JoinFight", "Join", 800 - 345);
  JoinButton->OnLeftUp = [this] { JoinClick(); };
}

void TTimeEffectStatusForm::LayoutWatcherButtons() {
  const bool watching = Role() == kWatching;
  const TFightField* field = FightField();
  ExitViewButton->Visible = watching;
  // City-war battles, kind 9 and the castle war take no joining watcher.
  JoinButton->Visible = watching &&
                        !(field && (field->IsCityWarBattle() || field->BattleKind == 9)) &&
                        !links::Ask(TimeEffectLinks().InCastleWar, false);
  int32_t b = 50;
  if (ExitViewButton->Visible) {
    ExitViewButton->SetPosition(761, 0);
    b = 95;
  }
  if (JoinButton->Visible) JoinButton->SetPosition(811 - b, 0);
}

void TTimeEffectStatusForm::ExitViewingClick() {
  if (Role() != kWatching) return;
  if (FightForm1) FightForm1->EndChoice = kStopWatching;
  if (FConnect) FConnect->Send(11, 1, 0);
}

void TTimeEffectStatusForm::JoinClick() {
  // Only a team's leader (or a player alone) may join.
  if (LocalPlayer && LocalPlayer->TeamRole != 0 &&
      LocalPlayer->TeamLeaderId != LocalPlayer->CharId) {
    ShowTimedMessage("Can't attack", 1000);
    return;
  }
  if (FightManage) FightManage->JoinAllyBattle();
}
