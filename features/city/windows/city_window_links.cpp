/*
 * Returns one shared link table, built empty on first call.
 */
#include "features/city/windows/city_window_links.h"

TCityWindowLinks& CityWindowLinks() {
  static TCityWindowLinks links;
  return links;
}
