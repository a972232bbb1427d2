#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

// The game's random numbers: Random(N) is uniform in [0, N). Tests install a
// scripted source so that random choices become fixed.
class Rng {
 public:
  virtual ~Rng() = default;
  // A value in [0, range); 0 when range is 0.
  virtual uint32_t Below(uint32_t range) = 0;
};

// A Mersenne twister seeded once from the system's entropy.
Rng& SystemRng();

// Answers its values in turn, each taken modulo the range, and starts over
// after the last; 0 when it holds none.
class ScriptedRng : public Rng {
 public:
  explicit ScriptedRng(std::vector<uint32_t> values = {}) : values_(std::move(values)) {}
  uint32_t Below(uint32_t range) override {
    if (range == 0 || values_.empty()) return 0;
    const uint32_t v = values_[next_ % values_.size()];
    ++next_;
    return v % range;
  }
  void Set(std::vector<uint32_t> values) {
    values_ = std::move(values);
    next_ = 0;
  }

 private:
  std::vector<uint32_t> values_;
  size_t next_ = 0;
};

// The source in force; nullptr puts the system source back.
void SetRng(Rng* rng);
Rng& CurrentRng();

}  // namespace platform

// The name the game code uses: [0, range), 0 for a range below 1.
inline int32_t Random(int32_t range) {
  return range <= 0 ? 0 : int32_t(platform::CurrentRng().Below(uint32_t(range)));
}
