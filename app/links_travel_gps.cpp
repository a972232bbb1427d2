// The GPS windows' slots: the local player's teleport light reads and writes
// the GPS window's teleport state, the bag opens the GPS for its items, and
// the go-to tab lists the guild's members.
#include <string>
#include <utility>
#include <vector>

#include "app/links.h"
#include "features/guild/guild_members.h"
#include "features/travel/gps_form.h"
#include "items/item_window_links.h"
#include "player/player_frame.h"

void WireTravelGpsLinks() {
  TPlayerFrameLinks& frame = PlayerFrameLinks();
  frame.GpsWaiting = [] { return GPSForm && GPSForm->TeleportPhase != 0; };
  frame.SetGpsWaiting = [](bool on) {
    if (GPSForm) GPSForm->TeleportPhase = on ? 1 : 0;
  };
  frame.GpsMode = [] { return GPSForm ? GPSForm->PointNumber : uint8_t(0); };
  frame.GpsSecondFlag = [] { return GPSForm && GPSForm->CastleVariant != 0; };
  frame.SetGpsSecondFlag = [](bool on) {
    if (GPSForm) GPSForm->CastleVariant = on ? 1 : 0;
  };

  TItemWindowLinks& items = ItemWindowLinks();
  // A GPS item makes teleports cost a point.
  items.OpenGps = [](uint16_t item) {
    if (!GPSForm) return;
    GPSForm->Mode = gps::kItemMode;
    GPSForm->OpenForItem(item);
  };
  items.UseGpsKit = [](uint8_t slot) {
    if (GPSForm) GPSForm->UseItem(slot);
  };

  GpsLinks().GuildMembers = [] {
    std::vector<std::pair<uint32_t, std::string>> members;
    members.reserve(kGuildMemberSlots);
    for (int32_t k = 1; k <= kGuildMemberSlots; ++k)
      members.emplace_back(GuildMembers[size_t(k)].Id, GuildMembers[size_t(k)].Name);
    return members;
  };
}
