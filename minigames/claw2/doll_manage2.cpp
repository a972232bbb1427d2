// The second claw machine's dolls: their kinds, looks and facings.
#include "minigames/claw2/doll_manage2.h"

#include <memory>

#include "platform/random.h"

catch_doll2::TDollManage* DollManage2 = nullptr;

namespace catch_doll2 {

TDollManage::TDollManage() {
  Dolls.resize(kDolls);
  for (auto& d : Dolls) {
    const int32_t kind = Random(4) + 1;
    const uint16_t id = kDollNpcIds2[size_t(kind)];
    d = std::make_unique<TNpcDoll>(id);
    d->PattDigits.fill(4);
    d->SetupFromNpcRecord(id);
    d->DollKind = kind;
    d->FrameSet = Random(2) == 1 ? catch_doll::kFacingRight : catch_doll::kFacingLeft;
  }
}

}  // namespace catch_doll2
