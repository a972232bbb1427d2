// Changing job with a job mirror: the advanced jobs 7..10 may switch when
// the job's suit is in the bags and the inventory has room.
#include "player/job_change.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "data/attribute_codes.h"
#include "data/companion_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/dispatcher.h"
#include "platform/hook_calls.h"
#include "player/inventory_links.h"
#include "player/player.h"
#include "player/player_links.h"

namespace {

constexpr int32_t kMirrorRefusalMs = 1500;
constexpr int32_t kSuitWornMs = 3000;
// The job suit of jobs 7..10.
constexpr std::array<uint16_t, 4> kJobSuits = {21192, 21191, 21193, 21194};
constexpr size_t kBodySlot = 2;

void RevOpenCareer(std::string_view) {
  if (LocalPlayer) LocalPlayer->OpenJobChange(0);
}

}  // namespace

void TPlayer::OpenJobChange(uint8_t value) {
  links::Call(PlayerLinks().ShowJobChange, value != 0);
}

void TPlayer::UseJobMirror() {
  if (InBattle()) return ShowTimedMessage("Can't use here", kMirrorRefusalMs);
  const int32_t job = GetAttribute(attr::kJob);
  if (GetAttribute(attr::kCurve) != 1 || job < 7 || job > 10)
    return ShowTimedMessage("#rhas no job/#r and can't use mirror", kMirrorRefusalMs);
  const uint16_t suit = kJobSuits[size_t(job - 7)];
  const bool hasSuit =
      links::Ask(PlayerInventoryLinks().FindItemSlot, uint8_t(0), suit, false, uint8_t(0)) != 0;
  const bool hasRoom = FreeInventorySlots() != 0;
  if (!hasRoom && !hasSuit)
    return ShowTimedMessage("#RInventory/#R is full or #RJob Suit/#R is not in the inventory",
                            kMirrorRefusalMs);
  if (!hasRoom)
    return ShowTimedMessage("#RInventory/#R is full, can't switch job", kMirrorRefusalMs);
  if (!hasSuit)
    return ShowTimedMessage("Can't change job class. #RJob suit/#R is not in your #Rinventory/#R",
                            kMirrorRefusalMs);
  if (IsItem21191Set(EquipLooks[kBodySlot].ItemId))
    return ShowTimedMessage("Can't convert Job suit to change job", kSuitWornMs);
  OpenJobChange(1);
}

void RegisterJobChangeMessages(net::Dispatcher& handlers) {
  handlers.on(79, 1, RevOpenCareer, "job change messages");
}
