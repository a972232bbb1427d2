/*
 * Routes draws to one replaceable source: the installed Rng, or, while none is installed, a
 * twister built and seeded on first use.
 */
#include "platform/random.h"

#include <random>

namespace platform {
namespace {

class TwisterRng : public Rng {
 public:
  TwisterRng() : engine_(std::random_device{}()) {}
  uint32_t Below(uint32_t range) override {
    if (range == 0) return 0;
    // Both ends are inclusive, hence range - 1; range 0 would wrap to the full 32-bit span.
    return std::uniform_int_distribution<uint32_t>(0, range - 1)(engine_);
  }

 private:
  std::mt19937 engine_;
};

Rng* g_rng = nullptr;

}  // namespace

Rng& SystemRng() {
  static TwisterRng rng;
  return rng;
}

void SetRng(Rng* rng) {
  g_rng = rng;
}

Rng& CurrentRng() {
  return g_rng ? *g_rng : SystemRng();
}

}  // namespace platform
