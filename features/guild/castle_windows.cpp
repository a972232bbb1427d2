#include "features/guild/castle_windows.h"

#include <algorithm>

#include "gui/manager/window_registry.h"

TSummonMercenaryForm* SummonMercenaryForm = nullptr;

TSummonMercenaryForm::TSummonMercenaryForm() {
  ClassTag = "TSummonMercenaryForm";
  Visible = false;
}

bool TSummonMercenaryForm::FindMercenary(int32_t Id, uint32_t& FoundId, uint8_t& FoundIndex) const {
  const size_t count = std::min(Mercenaries.size(), kMaxEntries);
  for (size_t i = 0; i < count; ++i)
    if (Mercenaries[i].Id == Id) {
      FoundId = Mercenaries[i].Id;
      FoundIndex = Mercenaries[i].Index;
      return true;
    }
  return false;
}

void RegisterWindowClasses_castleWindows(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSummonMercenaryForm", registration::WindowClass<TSummonMercenaryForm>(
                                                  "features/guild", {&SummonMercenaryForm}));
}
