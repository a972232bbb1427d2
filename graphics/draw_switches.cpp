/*
 * Keeps one shared set of switches, built on the first call.
 */
#include "graphics/draw_switches.h"

TDrawSwitches& DrawSwitches() {
  static TDrawSwitches switches;
  return switches;
}
