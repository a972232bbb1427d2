/*
 * Finds hook slots that are still unfilled. Filled is asked afresh on each call, so the answer is
 * only useful once the wiring has run.
 */
#include "app/link_table.h"

std::vector<const LinkSlot*> EmptyLinkSlots() {
  std::vector<const LinkSlot*> empty;
  // Bound by reference, since pointers to loop copies would dangle.
  for (const LinkSlot& slot : AllLinkSlots())
    if (!slot.Filled()) empty.push_back(&slot);
  return empty;
}

void TraceEmptyLinks(const std::function<void(const std::string&)>& line) {
  for (const LinkSlot* slot : EmptyLinkSlots()) {
    line(std::string("empty link: ") + slot->Name +
         (slot->WaitsFor ? std::string(" (waits for ") + slot->WaitsFor +
                               (slot->Callee ? std::string(" ") + slot->Callee : "") + ")"
                         : " (not allowed)"));
  }
}
