/*
 * Ties the city to the network, to program startup and to world entry. Incoming messages of majors
 * 92 and 89 are passed to StructManage, while outgoing bodies are built from values that the city
 * state or a window has stored beforehand. A sender therefore has to fill its field before the
 * request is built. The managers are globals made and freed by the startup registry, and the
 * handlers look them up when they run, so registration may come before creation.
 */
#include "features/city/model/city_registration.h"

#include <cstdint>
#include <string_view>

#include "features/city/model/air_manage.h"
#include "features/city/model/farmer_manage.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/student_manage.h"
#include "features/city/windows/city_shop_form.h"
#include "features/city/windows/mill_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"

void RegisterCityMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  constexpr const char* kOwner = "city";
  Handlers.onMajor(
      92,
      [](std::string_view payload) {
        if (StructManage) StructManage->RecvCityMessage(payload);
      },
      kOwner);
  Handlers.onMajor(
      89,
      [](std::string_view payload) {
        if (StructManage) StructManage->RecvMajor89(payload);
      },
      kOwner);
  // Entering the own city: the player's id.
  Builders.on(
      92, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Without a local player the message still goes out, with id 0.
        out.add(net::Body(92, 1).u32(LocalPlayer ? LocalPlayer->Id : 0).take());
      },
      kOwner);
  // The requests whose fields the city state prepared.
  const auto payload = [](uint8_t minor, uint32_t, net::BodyList& out) {
    // One field serves all the minors listed below, so it must hold the data of the request about
    // to be built; preparing another one first would replace it.
    out.add(net::Body(92, minor).bytes(StructManage ? StructManage->CityRequest : "").take());
  };
  Builders.on(92, {3, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 16, 33, 35, 37, 38, 40, 41, 44, 200, 201},
              payload, kOwner);
  // The task detail window's own payload.
  Builders.on(
      92, 7,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Request 23, 147 below sends this same field, so both act on whatever the detail window
        // stored last.
        out.add(net::Body(92, 7).bytes(StructChgInfo ? StructChgInfo->TaskInfoRequest : "").take());
      },
      kOwner);
  // The task window's purchase of the missing resources and the detail
  // window's instant completion.
  Builders.on(
      23, 151,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(
            net::Body(23, 151).bytes(StructChgForm ? StructChgForm->AcquirePayload : "").take());
      },
      kOwner);
  Builders.on(
      23, 147,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(
            net::Body(23, 147).bytes(StructChgInfo ? StructChgInfo->TaskInfoRequest : "").take());
      },
      kOwner);
  // The farm restock: the typed amount's low byte and the farm's slot.
  Builders.on(
      92, 43,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Only one byte is sent, so an amount of 300 would go out as 300 - 256 = 44.
        const uint8_t amount = MillForm ? uint8_t(MillForm->Amount() & 255) : 0;
        out.add(net::Body(92, 43).u8(amount).u8(MillForm ? MillForm->FarmSlot : 0).take());
      },
      kOwner);
  // The shop's buy and sale pages.
  Builders.on(
      93, {1, 2},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        // The casts give both windows their common base type, which the conditional needs. A null
        // window stays null and leads to an empty payload.
        const TShopPage* page = minor == 1 ? static_cast<const TShopPage*>(ShopInfoForm)
                                           : static_cast<const TShopPage*>(ShopSaleForm);
        out.add(net::Body(93, minor).bytes(page ? page->Payload : "").take());
      },
      kOwner);
  // Refreshes and the developer panel's requests: their codes alone.
  const auto bare = [](uint8_t minor, uint32_t, net::BodyList& out) {
    out.add(net::Body(92, minor).take());
  };
  // A minor belongs in this list only if it carries no fields; those with prepared data go in the
  // CityRequest list above.
  Builders.on(92, {11, 42, 202, 203, 205, 206, 207, 208, 209, 210, 211, 212, 213, 250}, bare,
              kOwner);
}

// Each create step keeps an instance that already exists, so running it again neither leaks nor
// loses state. Clearing the pointer after the delete lets the null tests elsewhere work and allows
// a later create.
void RegisterStartup_structManage(registration::StartupRegistry& Tables) {
  Tables.RegisterCreate("TStructManage", [] {
    if (!StructManage) StructManage = new TStructManage();
  });
  Tables.RegisterFree("TStructManage", [] {
    delete StructManage;
    StructManage = nullptr;
  });
  Tables.RegisterCreate("TRoadManage", [] {
    if (!RoadManage) RoadManage = new TRoadManage();
  });
  registration::RegisterDeleteOnFree(Tables, "TRoadManage", RoadManage);
  Tables.RegisterCreate("TStudentManage", [] {
    if (!StudentManage) StudentManage = new TStudentManage();
  });
  registration::RegisterDeleteOnFree(Tables, "TStudentManage", StudentManage);
  Tables.RegisterCreate("TAirManage", [] {
    if (!AirManage) AirManage = new TAirManage();
  });
  registration::RegisterDeleteOnFree(Tables, "TAirManage", AirManage);
  Tables.RegisterCreate("TFarmerManage", [] {
    if (!FarmerManage) FarmerManage = new TFarmerManage();
  });
  registration::RegisterDeleteOnFree(Tables, "TFarmerManage", FarmerManage);
}

// ResetCity already resets the roads and restarts the air manager. The separate steps still do so
// when StructManage is absent, and both calls therefore have to stand being repeated.
void RegisterCityWorldEntry(registration::StepRegistry& Entry) {
  Entry.Register("StructManage", [] {
    if (StructManage) StructManage->ResetCity();
  });
  Entry.Register("RoadManage", [] {
    if (RoadManage) RoadManage->Reset();
  });
  Entry.Register("AirManage", [] {
    if (AirManage) AirManage->RestartAll();
  });
}
