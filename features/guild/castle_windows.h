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
    uint16_t Id = 0;  // the record's key
    uint8_t Index = 0;
    uint8_t Kind = 0;  // mercenary kind 1 or 2; 0 no longer summoned
    int32_t GuildId = 0;
  };
  TSummonMercenaryForm();
  std::vector<TEntry> Mercenaries;
  // The first of entries 1..150 whose id is Id; false when none.
  bool FindMercenary(int32_t Id, uint32_t& FoundId, uint8_t& FoundIndex) const;
};

extern TSummonMercenaryForm* SummonMercenaryForm;

// The summon window for the loading routine's row.
void RegisterWindowClasses_castleWindows(registration::WindowRegistry& Factories);
