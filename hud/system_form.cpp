#include "hud/system_form.h"

#include "net/connect.h"
#include "platform/clock.h"
#include "player/player.h"

TFq_SystemForm* SystemForm = nullptr;

void TFq_SystemForm::ReturnToSavePoint() {
  if (!FConnect) return;
  if (LocalPlayer && LocalPlayer->TeamStatus != 0) FConnect->Send(13, 4, 0);
  FConnect->Send(5, 8, 0);
}

bool TFq_SystemForm::SwitchDue() const {
  if (SwitchState != 1) return false;
  const double elapsedMs = (Now() - SwitchTime) * 86'400'000.0;
  return elapsedMs >= double(SwitchDelaySeconds) * 1000.0;
}

void TFq_SystemForm::StepLevel(uint8_t Op) {
  const size_t setting = size_t(Op + 1) / 2;
  if (setting < 1 || setting > Levels.size()) return;
  uint8_t& level = Levels[setting - 1];
  if (Op % 2 == 1) {
    if (level > 0) --level;
  } else if (level < 10) {
    ++level;
  }
}
