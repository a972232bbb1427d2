#include "features/crafting/tools/item_services.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "features/crafting/tools/fix_traffic_form.h"
#include "features/crafting/tools/packing_form.h"
#include "features/crafting/tools/refer_to_material.h"
#include "features/crafting/tools/sewing_kit_form.h"
#include "gui/manager/window_registry.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/registration.h"

namespace {
namespace item_services {

constexpr const char* kOwner = "crafting item services";

// The composer's argument byte, then the window's staged bytes.
void AddStaged(uint8_t minor, uint32_t arg, const std::string& staged, net::BodyList& out) {
  net::Body body(23, minor);
  body.u8(uint8_t(arg));
  body.bytes(staged);
  out.add(body);
}

}  // namespace item_services
}  // namespace

void RegisterWindowClasses_itemServices(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  constexpr const char* kFolder = "features/crafting";
  Factories.AddWindow("TKz_FixTrafficForm",
                      WindowClass<TKz_FixTrafficForm>(kFolder, {&FixTrafficForm}));
  Factories.AddWindow("TKz_SewingKitForm",
                      WindowClass<TKz_SewingKitForm>(kFolder, {&SewingKitForm}));
  Factories.AddWindow("TPackingForm", WindowClass<TPackingForm>(kFolder, {&PackingForm}));
  Factories.AddWindow("TReferToMaterial",
                      WindowClass<TReferToMaterial>(kFolder, {&ReferToMaterial}));
}

void RegisterItemServiceResets(registration::StepRegistry& WindowReset) {
  WindowReset.Register("SewingKit", [] {
    if (SewingKitForm) SewingKitForm->ClearAll();
  });
}

void RegisterItemServiceMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace m = item_services;
  Builders.on(
      23, 95,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!FixTrafficForm) return;
        out.add(net::Body(23, 95).u8(FixTrafficForm->TargetSlot));
      },
      m::kOwner);
  Builders.on(
      23, 103,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!ReferToMaterial) return;
        out.add(net::Body(23, 103).u16(ReferToMaterial->ItemId).u8(ReferToMaterial->Slot));
      },
      m::kOwner);
  Builders.on(
      23, 105,
      [](uint8_t minor, uint32_t arg, net::BodyList& out) {
        if (SewingKitForm) m::AddStaged(minor, arg, SewingKitForm->RequestText, out);
      },
      m::kOwner);
  Builders.on(
      23, 157,
      [](uint8_t minor, uint32_t arg, net::BodyList& out) {
        if (PackingForm) m::AddStaged(minor, arg, PackingForm->RequestText, out);
      },
      m::kOwner);
  Handlers.on(
      23, 81,
      [](std::string_view payload) {
        if (FixTrafficForm) FixTrafficForm->RevFixTraffic(payload);
      },
      m::kOwner);
  Handlers.on(
      23, 105,
      [](std::string_view payload) {
        if (SewingKitForm) SewingKitForm->RevSewing(payload);
      },
      m::kOwner);
  Handlers.on(
      23, 166,
      [](std::string_view payload) {
        if (ReferToMaterial) ReferToMaterial->RevMaterial(payload);
      },
      m::kOwner);
  Handlers.on(
      94, 1,
      [](std::string_view payload) {
        if (PackingForm) PackingForm->RevPacking(payload);
      },
      m::kOwner);
}
