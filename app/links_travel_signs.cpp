// The bottom lines draw the instance notice themselves only where the mini
// map frame, which hosts it, was never made (the short memory mode).
#include "app/links.h"
#include "features/travel/mini_map_forms.h"
#include "world/bottom_lines.h"

void WireTravelSignsLinks() {
  // The notice is the mini map's while it shows; it seldom does (only on
  // maps of its own kind), so the map view draws it otherwise.
  BottomLineLinks().MiniMapShown = [] { return MiniMapForm && MiniMapForm->Visible; };
}
