#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "features/guild/summon_mercenary_form.h"
#include "gui/forms/fixed_form.h"

namespace registration {
class WindowRegistry;
}  // namespace registration

// The castle-war joining window: whether the monsters attack the castle.
// Made hidden by the loading routine.
class TOq_JoinWarForm : public TFq_FixedForm {
 public:
  TOq_JoinWarForm();
  uint8_t NpcAttackOn = 0;
};

extern TOq_JoinWarForm* JoinWarForm;

// The join-war window for the loading routine's row.
void RegisterWindowClasses_castleWindows(registration::WindowRegistry& Factories);
