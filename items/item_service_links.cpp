/*
 * Keeps one shared set of callbacks, created on the first call and returned by reference.
 */
#include "items/item_service_links.h"

TItemServiceLinks& ItemServiceLinks() {
  static TItemServiceLinks links;
  return links;
}
