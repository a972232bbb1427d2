#pragma once
#include <cstdint>
#include <functional>

class TFq_GrBasic;

// The item tool windows (copier, restorer, re-roll, pliers, repair) live
// above the items; the bag's uses and drops reach them here. Filled in
// app/; an empty slot gives the neutral answer beside it.
struct TItemToolLinks {
  // The pliers of the bag slot open their window in mode 1, 2 or 3;
  // neutral: nothing.
  std::function<void(uint8_t slot, uint8_t mode)> OpenPliers;
  // A repair tool (sub-kind 130), the copier, the restorer or the re-roll
  // of the bag slot opens its window; neutral: nothing.
  std::function<void(uint8_t slot)> OpenRepair;
  std::function<void(uint8_t slot)> OpenCopier;
  std::function<void(uint8_t slot)> OpenRestorer;
  std::function<void(uint8_t slot)> OpenReRoll;
  // A bag item dropped on a control: true when the control belongs to one
  // of these windows, which then takes or refuses it; neutral: false.
  std::function<bool(const TFq_GrBasic* target, uint8_t slot, uint16_t itemId)> DropOnTool;
  // The raised-once flag of a tool window a bag press brings to the top;
  // neutral: nullptr (none).
  std::function<bool*(const char* className)> Raised;
};
TItemToolLinks& ItemToolLinks();
