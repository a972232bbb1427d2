/*
 * Hands out the one process-wide set of switches, built with its defaults on first use.
 */
#include "platform/dev_switches.h"

TDevSwitches& DevSwitches() {
  static TDevSwitches switches;
  return switches;
}
