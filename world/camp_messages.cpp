/*
 * Connects the major 65 messages to the camp manager and gives the scene pass access to the camps
 * by slot number. Incoming lists and changes go on to the manager's handlers, refusals become
 * timed boxes, and the two builders write what the manager stored before sending. The slot
 * functions accept a missing manager or an empty slot and then draw nothing or answer false or 0.
 */
#include "world/camp_messages.h"

#include <cstdint>
#include <string_view>

#include "data/map_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/camp_manage.h"
#include "world/map.h"

namespace {

constexpr std::string_view kOwner = "camps";

// The handler keeps the bare pointer, so the text must live as long as the registration, as string
// literals do.
void Box(net::Dispatcher& handlers, uint8_t minor, const char* text, int32_t ms) {
  handlers.on(
      65, minor, [text, ms](std::string_view) { ShowTimedMessage(text, ms); }, kOwner);
}

template <void (TGy_CampManage::*Handler)(std::string_view)>
void ToManager(std::string_view payload) {
  // The manager is looked up when a message arrives, so handlers may be registered before it
  // exists. Until then messages are dropped.
  if (CampManage) (CampManage->*Handler)(payload);
}

}  // namespace

bool CampDepthEntry(int32_t slot, int32_t& key) {
  const TGy_Camp* camp = CampManage ? CampManage->Camp(slot) : nullptr;
  if (!camp) return false;
  const TPlayer* local = LocalPlayer;
  // In the flight view with the robot style only the own camp is listed.
  if (local && IsFlyingOnMap(local->SceneNumber, false, true) && local->IsRobotStyle() &&
      !links::Ask(CampLinks().FlightShowsAllCamps, false) && camp->OwnerId != local->CharId)
    return false;
  // Written only on success; a false answer leaves the caller's key as it was.
  key = camp->PosY - (SceneMap ? SceneMap->ViewY : 0);
  return true;
}

uint32_t CampItemAt(int32_t slot) {
  const TGy_Camp* camp = CampManage ? CampManage->Camp(slot) : nullptr;
  return camp ? camp->ItemId() : 0;
}

void DrawCampAt(int32_t slot) {
  if (TGy_Camp* camp = CampManage ? CampManage->Camp(slot) : nullptr) camp->Draw();
}

void DrawCampLabelAt(int32_t slot) {
  if (TGy_Camp* camp = CampManage ? CampManage->Camp(slot) : nullptr) camp->DrawLabel();
}

// Minors are separate for each direction: an incoming 65/2 is a refusal box, an outgoing 65/2 the
// take-back request.
void RegisterCampMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(65, 1, ToManager<&TGy_CampManage::RevAddCamp>, kOwner);
  handlers.on(65, 3, ToManager<&TGy_CampManage::RevCampList>, kOwner);
  handlers.on(65, 4, ToManager<&TGy_CampManage::RevRemoveCamp>, kOwner);
  handlers.on(65, 14, ToManager<&TGy_CampManage::RevCampDesign>, kOwner);
  Box(handlers, 2, "Amount of houses is max for this map!", 2000);
  Box(handlers, 5, "Owner put House away", 2000);
  Box(handlers, 6, "Amount of houses is max for this server!", 2000);
  Box(handlers, 8, "Forbidden to enter tent", 1500);
  Box(handlers, 15, "Forbidden to enter", 1500);

  // Enter a camp: the owner and the camp item the manager kept.
  builders.on(
      65, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Without a manager no body is added to the list.
        if (!CampManage) return;
        net::Body body(65, 1);
        out.add(body.u32(CampManage->OpenOwnerId).u16(CampManage->OpenItemId));
      },
      kOwner);
  // Take back the own camp item of an inventory slot.
  builders.on(
      65, 2,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!CampManage) return;
        net::Body body(65, 2);
        out.add(body.u8(CampManage->TakeBackSlot));
      },
      kOwner);
}
