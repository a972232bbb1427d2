/*
 * Hooks the strategic map into the program's registries: its window class, the request for the
 * city list, a step at world entry that clears the alarms and a step on return that resets the
 * map. Both steps read VillageStrategicMap when they run, not when they are registered, and do
 * nothing while it is null.
 */
#include <cstdint>
#include <thread>

#include "features/city/map/strategic_map.h"
#include "gui/manager/window_registry.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "platform/registration.h"

void RegisterWindowClasses_strategicMap(registration::WindowRegistry& Factories) {
  // Registration runs on the thread that later runs the frames.
  TVillageStrategicMap::MainThread = std::this_thread::get_id();
  Factories.AddWindow("TVillageStrategicMap", registration::WindowClass<TVillageStrategicMap>(
                                                  "features/city", {&VillageStrategicMap}));
}

void RegisterStrategicMapRequests(net::Composer& Builders) {
  // The city list: its two codes alone.
  Builders.on(
      90, 1, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(90, 1).take()); },
      "features/city");
}

void RegisterStrategicMapWorldEntry(registration::StepRegistry& Entry) {
  Entry.Register("StrategicMapMarks", [] {
    if (VillageStrategicMap) VillageStrategicMap->ClearAlarms();
  });
}

void RegisterStrategicMapReturn(registration::StepRegistry& Return) {
  Return.Register("StrategicMap", [] {
    if (VillageStrategicMap) VillageStrategicMap->Reset();
  });
}
