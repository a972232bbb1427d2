// The event loader places the way mark on a furnished house's doors and
// hides it elsewhere.
#include "app/links.h"
#include "features/events/event_links.h"
#include "features/travel/waymark_form.h"

void WireTravelLinks() {
  EventLinks().WayMark = [](bool shown, int32_t x, int32_t y) {
    if (!WaymarkForm) return;
    if (!shown) {
      WaymarkForm->Hide();
      return;
    }
    WaymarkForm->Show();
    WaymarkForm->SetMark(x, y);
  };
  WireTravelSignsLinks();
  WireTravelWorldmapLinks();
  WireTravelGpsLinks();
  WireTravelFrameLinks();
  WireTravelInstanceLinks();
  WireTravelModuleLinks();
  WireGuideLinks();
  WireTravelVehicleLinks();
  WireTravelMagnetLinks();
}
