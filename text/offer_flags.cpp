#include "text/offer_flags.h"

#include "platform/singletons.h"

#include <cstddef>
#include <initializer_list>

TSpecActionSet* SpecActionSet = nullptr;
[[maybe_unused]] const bool kTrackedSpecActionSet =
    platform::TrackSingleton("SpecActionSet", SpecActionSet);

uint8_t* TSpecActionSet::Flag(int number) {
  if (number < 1 || number > kFlagCount) return nullptr;
  return &flags_[std::size_t(number - 1)];
}

void SpecFlagSet(uint8_t& flag) {
  if (flag == 0) flag = 1;
}

void SpecFlagClear(uint8_t& flag) {
  if (flag == 1) flag = 0;
}

void SwitchSpecFlagAtByte(int byteIndex, bool on) {
  if (!SpecActionSet) return;
  uint8_t* flag = SpecActionSet->FlagAtByte(byteIndex);
  if (!flag) return;
  if (on)
    SpecFlagSet(*flag);
  else
    SpecFlagClear(*flag);
}

void CreateSpecActionSet() {
  if (!SpecActionSet) SpecActionSet = new TSpecActionSet();
}

void FreeSpecActionSet() {
  delete SpecActionSet;
  SpecActionSet = nullptr;
}

namespace {

void ClearFlags(std::initializer_list<int> numbers) {
  if (!SpecActionSet) return;
  for (int n : numbers)
    *SpecActionSet->Flag(n) = 0;
}

}  // namespace

void ResetSpecFlagsOnEnterWorld() {
  ClearFlags({7, 8});
}

void ResetSpecFlagsOnServerSelect() {
  ClearFlags({9, 12, 13, 14});
}
