/*
 * Connects the world registry to the network layer and to the program's start and world-entry
 * steps. Incoming major 90 replies are routed by minor to the registry's methods, and outgoing
 * requests are composed mostly from the payload the registry filled just before sending. The
 * global registry pointer is the shared link: handlers and builders look it up at the moment they
 * run, so they can be registered before the object exists and stay registered after it is freed.
 */
#include "features/city/world/world_village_registration.h"

#include "features/city/world/map_village.h"
#include "features/city/world/village_armies.h"

#include <cstdint>
#include <string_view>

#include "features/city/world/send_soldier_menu.h"
#include "features/city/world/world_village_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/registration.h"

void RegisterWorldVillageMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  constexpr const char* kOwner = "city";
  using Recv = void (TWorldVillageManage::*)(std::string_view);
  // Turns a member function into a plain handler. The pointer is tested on each reply, so a reply
  // that arrives without a registry is dropped. The inner lambda holds handler by value because
  // the outer parameter is gone once the wrapper has been returned.
  const auto to = [](Recv handler) {
    return [handler](std::string_view payload) {
      if (WorldVillageManage) (WorldVillageManage->*handler)(payload);
    };
  };
  // Two minors in one entry run the same method, so both must carry the same fields.
  Handlers.on(90, {2, 100}, to(&TWorldVillageManage::RecvCityFounded), kOwner);
  Handlers.on(90, {3, 101}, to(&TWorldVillageManage::RecvCityRemoved), kOwner);
  Handlers.on(90, 19, to(&TWorldVillageManage::RecvCityBuilt), kOwner);
  Handlers.on(90, 21, to(&TWorldVillageManage::RecvCityStatus), kOwner);
  Handlers.on(90, 23, to(&TWorldVillageManage::RecvCityRuined), kOwner);
  Handlers.on(90, 24, to(&TWorldVillageManage::RecvCityGuild), kOwner);
  Handlers.on(90, 25, to(&TWorldVillageManage::RecvCityGuildCleared), kOwner);
  Handlers.on(90, 40, to(&TWorldVillageManage::RecvAskBuildHere), kOwner);
  Handlers.on(90, 41, to(&TWorldVillageManage::RecvOccupyList), kOwner);
  Handlers.on(90, 42, to(&TWorldVillageManage::RecvOccupyCell), kOwner);
  Handlers.on(90, 43, to(&TWorldVillageManage::RecvOccupyCleared), kOwner);
  Handlers.on(90, 45, to(&TWorldVillageManage::RecvReserveResult), kOwner);
  Handlers.on(90, 46, to(&TWorldVillageManage::RecvAskColonize), kOwner);
  Handlers.on(90, 47, to(&TWorldVillageManage::RecvProtectionList), kOwner);
  Handlers.on(90, 48, to(&TWorldVillageManage::RecvProtection), kOwner);
  Handlers.on(90, 49, to(&TWorldVillageManage::RecvCityMoved), kOwner);
  Handlers.on(90, 57, to(&TWorldVillageManage::RecvCityMovedKeep), kOwner);
  Handlers.on(90, 111, to(&TWorldVillageManage::RecvNpcBasesRebuilt), kOwner);
  Handlers.on(90, 112, to(&TWorldVillageManage::RecvUpgradeNotice), kOwner);
  // The point charges, answered without the registry.
  Handlers.on(90, {50, 51, 54, 55, 56}, &TWorldVillageManage::RecvPointNotice, kOwner);
  // Accepted, nothing to do.
  Handlers.on(
      90, 6, [](std::string_view) {}, kOwner);
  Handlers.on(90, 1, to(&TWorldVillageManage::RecvCityList), kOwner);
  Handlers.on(90, 113, to(&TWorldVillageManage::RecvCityListMore), kOwner);
  Handlers.on(90, 99, to(&TWorldVillageManage::RecvCitiesRemoved), kOwner);
  Handlers.on(90, 10, to(&TWorldVillageManage::RecvNpcBases), kOwner);
  Handlers.on(90, 11, to(&TWorldVillageManage::RecvNpcBaseState), kOwner);
  Handlers.on(90, 14, to(&TWorldVillageManage::RecvNpcBaseAlarm), kOwner);
  Handlers.on(90, 4, to(&TWorldVillageManage::RecvAttackDispatched), kOwner);
  Handlers.on(90, 15, to(&TWorldVillageManage::RecvBaseAttackDispatched), kOwner);
  // Reply and request minors are numbered independently: 5 received is a refused attack, while 5
  // sent founds a city. The same number here and in the builders below need not belong together.
  Handlers.on(90, 5, to(&TWorldVillageManage::RecvAttackRefused), kOwner);
  Handlers.on(90, 9, to(&TWorldVillageManage::RecvAttacksWithdrawn), kOwner);
  Handlers.on(90, 12, to(&TWorldVillageManage::RecvCityBattle), kOwner);
  Handlers.on(90, 105, to(&TWorldVillageManage::RecvCityAlarms), kOwner);
  Handlers.on(90, 106, to(&TWorldVillageManage::RecvBaseAlarms), kOwner);
  Handlers.on(90, 13, to(&TWorldVillageManage::RecvSlotEnded), kOwner);
  Handlers.on(90, 16, to(&TWorldVillageManage::RecvTroopsToBase), kOwner);
  // As a reply 103 is a march begun; as a request, further down, it is the tribute answer.
  Handlers.on(90, {102, 103}, to(&TWorldVillageManage::RecvMarchBegun), kOwner);
  Handlers.on(90, {104, 107}, to(&TWorldVillageManage::RecvMarchesUnderWay), kOwner);
  Handlers.on(90, 108, to(&TWorldVillageManage::RecvBaseMarchBegun), kOwner);
  Handlers.on(90, 110, to(&TWorldVillageManage::RecvBaseMarchesUnderWay), kOwner);
  Handlers.on(90, 17, to(&TWorldVillageManage::RecvEnterAnswer), kOwner);
  Handlers.on(90, 20, to(&TWorldVillageManage::RecvAttackSlot), kOwner);
  Handlers.on(90, 18, to(&TWorldVillageManage::RecvAttackReady), kOwner);
  Handlers.on(90, 22, to(&TWorldVillageManage::RecvSlotCleared), kOwner);
  Handlers.on(90, 30, to(&TWorldVillageManage::RecvJoinSlots), kOwner);
  Handlers.on(90, 109, to(&TWorldVillageManage::RecvTribute), kOwner);

  // The requests whose fields the registry prepared.
  Builders.on(
      90, {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 17, 18, 19, 20, 31, 32, 34, 35, 36, 101, 102},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        // RequestPayload is read when the body is composed, not when the request was decided. It
        // must therefore hold this request's fields at the send and must not be refilled for
        // another one before that. Without a registry the body carries its codes and no fields.
        out.add(net::Body(90, minor)
                    .bytes(WorldVillageManage ? WorldVillageManage->RequestPayload : "")
                    .take());
      },
      kOwner);
  // Refreshes: their codes alone.
  Builders.on(
      90, {10, 100},
      [](uint8_t minor, uint32_t, net::BodyList& out) { out.add(net::Body(90, minor).take()); },
      kOwner);
  // The tribute answer: its argument as one byte.
  Builders.on(
      90, 103,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        // Takes its value from the send call and not from RequestPayload, so it needs no registry.
        // The cast keeps the low 8 bits: 1 goes out as 1, but 256 would go out as 0.
        out.add(net::Body(90, 103).u8(uint8_t(arg)).take());
      },
      kOwner);
}

// Ties the registry's lifetime to the startup tables: one step makes the single global object, the
// other frees it.
void RegisterStartup_worldVillageManage(registration::StartupRegistry& Tables) {
  Tables.RegisterCreate("TWorldVillageManage", [] {
    // A repeated create keeps the existing object; replacing it would leak the old one and lose
    // the cities it holds.
    if (!WorldVillageManage) WorldVillageManage = new TWorldVillageManage();
  });
  Tables.RegisterFree("TWorldVillageManage", [] {
    // Deleting a null pointer does nothing, so this step may run without a create before it.
    delete WorldVillageManage;
    // The registered handlers and builders remain and test this pointer, so it must become null
    // here; a stale value would send the next reply into freed memory.
    WorldVillageManage = nullptr;
    // The map's icons, their alarms and the marching armies go with the
    // registry they showed.
    VillageMapIcons().Reset();
    // Armies are kept outside the registry and would otherwise still be there for the next one.
    VillageArmies().ResetAttackers();
  });
}

// Entering the world reuses the object instead of making a new one, so pointers to it stay valid
// and whatever ResetWorld does not touch carries over.
void RegisterWorldVillageWorldEntry(registration::StepRegistry& Entry) {
  Entry.Register("WorldVillageManage", [] {
    if (WorldVillageManage) WorldVillageManage->ResetWorld();
  });
}
