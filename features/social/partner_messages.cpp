// The partner rows of majors 15 and 19: the replies the partner manager
// takes and the requests the partner windows send, and the manager's place
// in the loading routine.
#include <string>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "features/social/inn_manage.h"
#include "features/social/partner_links.h"
#include "features/social/partner_manage.h"
#include "features/social/team_form_fields.h"
#include "gui/manager/window_registry.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"

namespace {

// Connects the partner messages to the network layer: incoming replies go to the partner manager
// or to hooks of other subsystems, and outgoing requests get their bodies here. A sender fills a
// shared field such as TeamForm, RidingMenu or InnOrder and then names only major and minor; the
// builder reads the field and adds a body, or adds none to refuse the request. The manager object
// itself is created and freed through rows in the startup registries.
constexpr const char* kPartnerOwner = "partners";
constexpr uint8_t kPartnerMajor = 15, kLineupMajor = 19, kInnMajor = 31;
constexpr uint32_t kMaxWireId = 0xFFFF;
constexpr size_t kFollowerOrderBytes = 10, kCageRequestBytes = 2;

// The id of the local player's partner in slot 0..10; false for any other
// slot (the request is refused then) or without a local player.
bool PartnerIdOfSlot(int32_t slot, uint32_t& id) {
  // Slot 0 is allowed here, unlike in the menus. An empty slot also succeeds, with id 0, so true
  // means only that the slot number is valid.
  if (!LocalPlayer || slot < 0 || slot > kMaxPetSlot) return false;
  const TFollowNpc* pet = LocalPlayerBase()->Pets[size_t(slot)].get();
  id = pet ? pet->CharId : 0;
  return true;
}

// Each case must also stand in the minor list given to builders.on below, and a listed minor needs
// a case here. Leaving out empty is how a request is refused.
void BuildPartnerRequest(uint8_t minor, uint32_t, net::BodyList& out) {
  net::Body body(kPartnerMajor, minor);
  uint32_t id = 0;
  switch (minor) {
    case 2:
      out.add(body.u8(TeamForm.SelectedSlot));
      break;
    case 4:
      if (PartnerIdOfSlot(RidingMenu.Slot, id)) out.add(body.u32(id));
      break;
    case 6:
      out.add(body.u8(TeamForm.SelectedSlot).rest(TeamForm.NameText));
      break;
    case 11:
    case 12: {
      // Without a local player the slot becomes -1, which PartnerIdOfSlot rejects, so neither
      // request gets a body.
      const int32_t slot = LocalPlayer ? LocalPlayerBase()->RidePetSlot : -1;
      if (PartnerIdOfSlot(slot, id)) out.add(body.u8(uint8_t(slot)).u32(id));
      break;
    }
    case 20:
      // The text is filled only while SendPartnerStates is sending; a 15/20 from anywhere else
      // finds it empty and gets no body.
      if (!InnOrder.FollowerOrderText.empty())
        out.add(body.fixed(InnOrder.FollowerOrderText, kFollowerOrderBytes));
      break;
    default:
      break;
  }
}

void BuildLineupRequest(uint8_t minor, uint32_t, net::BodyList& out) {
  const uint32_t chosen = TeamForm.SelectedPartnerId;
  net::Body body(kLineupMajor, minor);
  switch (minor) {
    case 1:
      out.add(body.u32(chosen));
      break;
    case 2:
      out.add(body);
      break;
    case 4:
    case 5:
    case 8:
      // The wire field is 16 bits: a larger id is refused.
      if (chosen <= kMaxWireId) out.add(body.u16(uint16_t(chosen)));
      break;
    case 7: {
      // The empty string is the answer when no cage window has filled the hook, and it means that
      // nothing is sent.
      const std::string text = links::Ask(PartnerLinks().CageRequestText, std::string());
      if (!text.empty()) out.add(body.fixed(text, kCageRequestBytes));
      break;
    }
    default:
      break;
  }
}

// Looks the hook up each time a reply arrives. Registering the hook's value directly would freeze
// whatever it held at registration, and a subsystem that fills it later would never be called.
void CageResult(std::string_view payload) {
  links::Call(PartnerLinks().CageResult, payload);
}

}  // namespace

TPartnerLinks& PartnerLinks() {
  // Made on the first call, so other startup code may fill hooks in any order. Every caller shares
  // this one object.
  static TPartnerLinks links;
  return links;
}

void SendPartnerStates() {
  if (!LocalPlayer) return;
  // Starts as ten zero bytes, so the text is never empty and the order goes out even when the
  // player has no partners.
  std::string order(kFollowerOrderBytes, '\0');
  for (size_t slot = 1; slot <= kFollowerOrderBytes; ++slot) {
    const TFollowNpc* pet = LocalPlayerBase()->Pets[slot].get();
    // Slots count from 1 and bytes from 0: a pet in slot 3 with list place 1 makes the third byte
    // 1.
    order[slot - 1] = char(pet ? pet->ListOrder : 0);
  }
  // Must be set before Send and emptied after it, because the 15/20 builder reads this field and
  // treats an empty one as a refusal.
  InnOrder.FollowerOrderText = order;
  if (FConnect) FConnect->Send(kPartnerMajor, 20, 0);
  InnOrder.FollowerOrderText.clear();
}

void RegisterPartnerMessages(net::Dispatcher& handlers, net::Composer& builders) {
  // The inn's lists changed: the server hears the follower order again.
  handlers.on(
      kInnMajor, 12,
      [](std::string_view) {
        // Runs before the order is collected, so the server gets the state left after the inn has
        // dealt with the change.
        TINNManage::ListsChanged();
        SendPartnerStates();
      },
      kPartnerOwner);
  handlers.on(kPartnerMajor, 1, TFNpcManage::RevAddPartner, kPartnerOwner);
  handlers.on(kPartnerMajor, 2, TFNpcManage::RevRemovePartner, kPartnerOwner);
  handlers.on(kPartnerMajor, 4, TFNpcManage::RevFollowers, kPartnerOwner);
  handlers.on(kPartnerMajor, 5, TFNpcManage::RevMount, kPartnerOwner);
  handlers.on(kPartnerMajor, 6, TFNpcManage::RevDismount, kPartnerOwner);
  handlers.on(kPartnerMajor, 7, TFNpcManage::RevPlayerPartners, kPartnerOwner);
  handlers.on(kPartnerMajor, 8, TFNpcManage::RevInitFNpc, kPartnerOwner);
  handlers.on(kPartnerMajor, 9, TFNpcManage::RevPartnerName, kPartnerOwner);
  handlers.on(
      kPartnerMajor, 19,
      [](std::string_view payload) { links::Call(PartnerLinks().StarList, payload); },
      kPartnerOwner);
  handlers.on(
      kPartnerMajor, 20,
      [](std::string_view payload) { links::Call(PartnerLinks().StarIntroduction, payload); },
      kPartnerOwner);
  handlers.on(kPartnerMajor, 21, TFNpcManage::RevStorageNotice, kPartnerOwner);
  handlers.on(kPartnerMajor, 24, TFNpcManage::RevEffectiveTime, kPartnerOwner);
  handlers.on(kPartnerMajor, 32, TFNpcManage::RevWorldLook, kPartnerOwner);
  handlers.on(kPartnerMajor, 33, TFNpcManage::RevWorldLook2, kPartnerOwner);
  // Only minors listed here reach the builder. The list mirrors the cases of its switch, so both
  // change together.
  builders.on(kPartnerMajor, {2, 4, 6, 11, 12, 20}, BuildPartnerRequest, kPartnerOwner);

  handlers.on(kLineupMajor, 1, TFNpcManage::RevSetFollower, kPartnerOwner);
  handlers.on(kLineupMajor, 4, TFNpcManage::RevCurrentPartner, kPartnerOwner);
  handlers.on(kLineupMajor, 6, TFNpcManage::RevDeadFlag, kPartnerOwner);
  handlers.on(kLineupMajor, 7, TFNpcManage::RevFollowerDismissed, kPartnerOwner);
  handlers.on(kLineupMajor, 8, TFNpcManage::RevLineupAdd, kPartnerOwner);
  handlers.on(kLineupMajor, 9, TFNpcManage::RevBattleLineup, kPartnerOwner);
  handlers.on(kLineupMajor, 10, TFNpcManage::RevLineupRemove, kPartnerOwner);
  handlers.on(kLineupMajor, 11, TFNpcManage::RevLineupFull, kPartnerOwner);
  handlers.on(kLineupMajor, 12, CageResult, kPartnerOwner);
  builders.on(kLineupMajor, {1, 2, 4, 5, 7, 8}, BuildLineupRequest, kPartnerOwner);
}

void RegisterStartup_partners(registration::StartupRegistry& tables,
                              registration::WindowRegistry& factories) {
  factories.AddObject("TFNpcManage", {kPartnerOwner,
                                      [](int32_t) {
                                        // The null test keeps a repeated run of this row from
                                        // replacing, and so leaking, the existing manager.
                                        if (!FNpcManage) FNpcManage = new TFNpcManage();
                                      },
                                      {}});
  // The counterpart of the row above: the manager made there is deleted through this one.
  registration::RegisterDeleteOnFree(tables, "TFNpcManage", FNpcManage);
}
