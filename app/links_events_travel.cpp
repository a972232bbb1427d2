// The EXP-bonus map list and the spa list read the GPS windows' mode and
// location list; the chat asks the EXP-bonus list for its page.
#include <cstdint>
#include <string>

#include "app/links.h"
#include "features/events/scene_exp_form.h"
#include "features/travel/gps_form.h"
#include "features/travel/gps_list_form.h"
#include "hud/chat_links.h"

void WireEventsTravelListLinks() {
  ChatLinks().SceneExpPage = [] { return SceneExpPageShown(); };

  TTravelListLinks& lists = TravelListLinks();
  lists.GpsMode = [] { return GPSForm ? GPSForm->Mode : uint8_t(gps::kNoMode); };
  lists.GpsEntryCount = [] { return GPS2Form ? GPS2Form->Count : 0; };
  const auto valid = [](int32_t entry) {
    return GPS2Form && entry >= 1 && entry <= GPS2Form->Count &&
           size_t(entry) < GPS2Form->Names.size() && size_t(entry) < GPS2Form->Ids.size();
  };
  lists.GpsEntryText = [valid](int32_t entry) {
    return valid(entry) ? GPS2Form->Names[size_t(entry)] : std::string();
  };
  lists.GpsEntryMap = [valid](int32_t entry) {
    return valid(entry) ? GPS2Form->Ids[size_t(entry)] : uint16_t(0);
  };
}
