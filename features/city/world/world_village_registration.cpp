#include "features/city/world/world_village_registration.h"

#include <cstdint>
#include <string_view>

#include "features/city/world/world_village_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/registration.h"

void RegisterWorldVillageMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  constexpr const char* kOwner = "city";
  using Recv = void (TWorldVillageManage::*)(std::string_view);
  const auto to = [](Recv handler) {
    return [handler](std::string_view payload) {
      if (WorldVillageManage) (WorldVillageManage->*handler)(payload);
    };
  };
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
  // The city list and NPC base replies and the war replies: their rows keep
  // their places, doing nothing until the map's lists and the war land.
  Handlers.on(
      90, {1, 10, 11, 14, 99, 113, 4, 5, 9, 12, 13, 15, 16, 17, 18, 20, 22, 30},
      [](std::string_view) {}, kOwner);
  Handlers.on(
      90, {102, 103, 104, 105, 106, 107, 108, 109, 110}, [](std::string_view) {}, kOwner);

  // The requests whose fields the registry prepared.
  Builders.on(
      90, {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 17, 18, 19, 20, 31, 32, 34, 35, 36, 101, 102},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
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
        out.add(net::Body(90, 103).u8(uint8_t(arg)).take());
      },
      kOwner);
}

void RegisterStartup_worldVillageManage(registration::StartupRegistry& Tables) {
  Tables.RegisterCreate("TWorldVillageManage", [] {
    if (!WorldVillageManage) WorldVillageManage = new TWorldVillageManage();
  });
  registration::RegisterDeleteOnFree(Tables, "TWorldVillageManage", WorldVillageManage);
}

void RegisterWorldVillageWorldEntry(registration::StepRegistry& Entry) {
  Entry.Register("WorldVillageManage", [] {
    if (WorldVillageManage) WorldVillageManage->ResetWorld();
  });
}
