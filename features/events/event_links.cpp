/*
 * Keeps the shared event links, which start and reset to empty.
 */
#include "features/events/event_links.h"

TEventLinks& EventLinks() {
  static TEventLinks links;
  return links;
}

void ResetEventLinks() {
  EventLinks() = TEventLinks{};
}
