/*
 * Keeps one shared set of callbacks, created on the first call and returned by reference.
 */
#include "items/item_tool_links.h"

TItemToolLinks& ItemToolLinks() {
  static TItemToolLinks links;
  return links;
}
