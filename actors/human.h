#pragma once
#include <array>
#include <cstdint>

// The base of every character figure. For now only its attributes by index
// (the numbers the formulas, the item bonus words and the scene passes use):
// each index holds a stored value, except the effective level (40), which
// follows from the level (35) and the job (31). The full getter and setter
// (computed stats, clamped HP and SP, refreshed maxima) belong to the
// character layer and override these.
class THuman {
 public:
  virtual ~THuman() = default;

  // ERangeError for an index outside 0..255.
  virtual int32_t GetAttribute(int32_t index) const;
  // Stores the value; the second value is kept only for the bonuses 210 to
  // 215. ERangeError for an index outside 0..255.
  virtual void SetAttribute(int32_t index, int32_t value, int32_t second = 0);
  // The second value of a bonus (210 to 215); 0 for every other index.
  int32_t GetSecondValue(int32_t index) const;

 private:
  std::array<int32_t, 256> attributes_{};
  std::array<int32_t, 6> seconds_{};  // 210..215
};

// Level + 120 for the advanced jobs 7 to 10, else the level.
int32_t EffectiveLevel(int32_t level, int32_t job);
bool IsValue7To10(int32_t value);
