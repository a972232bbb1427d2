#pragma once
#include <cstdint>

// The GM's target-picking tools, as far as the GM console's requests read
// them; the main interface grows them.
class TVu_GMForm {
 public:
  virtual ~TVu_GMForm() = default;
  uint32_t TargetId = 0;  // the player the GM console addresses
};

extern TVu_GMForm* Vu_GMForm;
