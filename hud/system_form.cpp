#include "hud/system_form.h"

#include "platform/clock.h"

TFq_SystemForm* SystemForm = nullptr;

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
