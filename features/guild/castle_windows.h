#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gui/forms/fixed_form.h"

namespace registration {
class WindowRegistry;
}  // namespace registration

// The guild's hired mercenaries: an entry names the mercenary and the index
// byte a join request sends. Made hidden by the loading routine.
class TSummonMercenaryForm : public TFq_FixedForm {
 public:
  static constexpr size_t kMaxEntries = 150;
  struct TEntry {
    uint16_t Id = 0;
    uint8_t Index = 0;
  };
  TSummonMercenaryForm();
  std::vector<TEntry> Mercenaries;
  // The first of entries 1..150 whose id is Id; false when none.
  bool FindMercenary(int32_t Id, uint32_t& FoundId, uint8_t& FoundIndex) const;
};

// The castle-war joining window: whether the monsters attack the castle.
// Made hidden by the loading routine.
class TOq_JoinWarForm : public TFq_FixedForm {
 public:
  TOq_JoinWarForm();
  uint8_t NpcAttackOn = 0;
};

extern TSummonMercenaryForm* SummonMercenaryForm;
extern TOq_JoinWarForm* JoinWarForm;

// Both windows for the loading routine's rows.
void RegisterWindowClasses_castleWindows(registration::WindowRegistry& Factories);
