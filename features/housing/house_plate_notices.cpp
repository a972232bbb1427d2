// The house's small notices of major 62 that neither place nor store
// anything: door plates, a broken piece, the server's clock, a machine's
// single run, the teleport allowance; and the investment offer (23/72,
// answered with 23/69).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "data/item_table.h"
#include "features/housing/transmit_fur_form.h"
#include "features/housing/utensil_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "player/player.h"
#include "world/world_players.h"

namespace {
namespace plate_notices {

constexpr size_t kPlateBytes = 14;
constexpr size_t kBrokenBytes = 30;
constexpr int32_t kPlateEntries = 1000;
constexpr int32_t kInvestGold = 50;

// The door plate of the id: the local player's, else its world entry's;
// nullptr when the id is in neither place.
std::string* PlateOf(uint32_t id) {
  if (LocalPlayer && id == LocalPlayer->Id) return &LocalPlayer->DoorPlate;
  if (!WHumManage || WHumManage->WorldSlotById(id) == 0) return nullptr;
  TWorldPlayer* entry = WHumManage->WorldPlayerById(id);
  return entry ? &entry->DoorPlate : nullptr;
}

}  // namespace plate_notices
}  // namespace

void TUtensilManage::RecvDoorPlateCleared(net::Reader& r) {
  if (std::string* plate = plate_notices::PlateOf(r.u32())) plate->clear();
}

void TUtensilManage::RecvDoorPlates(net::Reader& r) {
  namespace p = plate_notices;
  for (int32_t k = 0; k < p::kPlateEntries && r.remaining() >= 2; ++k) {
    const uint32_t id = r.u32();
    // A length past the end takes what is there.
    const std::string text = r.pstr();
    std::string* plate = p::PlateOf(id);
    if (!plate) return;
    *plate = text.substr(0, p::kPlateBytes);
  }
}

void TUtensilManage::RecvBrokenNotice(net::Reader& r) {
  const TGdUtensil* o = At(IndexOfUtensil(r.u8()));
  const std::string name = o && ItemTable ? ItemTable->GetName(o->ItemId) : std::string();
  ShowTimedMessage((name + " got broken!").substr(0, plate_notices::kBrokenBytes), 3000);
}

void TUtensilManage::RecvServerTime(net::Reader& r) {
  const double days = r.f64();
  // The time of day, truncated to the second: half a second before midnight
  // is still 23:59:59.
  const double fraction = days - std::floor(days);
  const int64_t seconds = std::isfinite(fraction) ? int64_t(fraction * 86'400.0) % 86'400 : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60),
                int(seconds % 60));
  ShowTimedMessage(std::string("Game Time ") + text, 2000);
}

void TUtensilManage::RecvMachineRun(net::Reader& r) {
  const uint16_t n = r.u16();
  if (n > kSlots) throw net::RangeError("machine furniture number above 130");
  if (TGdUtensil* o = At(UtensilOfNumber[n])) o->MachineState = 1;
}

void TUtensilManage::RecvTeleportsLeft(net::Reader& r) {
  const uint8_t left = r.u8();
  if (TransmitFurForm) TransmitFurForm->TeleportsLeft = left;
}

void TUtensilManage::OfferInvestment() {
  if (!LocalPlayer || LocalPlayer->Gold < plate_notices::kInvestGold)
    return ShowTimedMessage("Not enough gold", 2000);
  if (!MsgBox) return;
  MsgBox->AskTimed(
      "Invest 50g", 5000, [this] { Invest(); }, [this] { NoAction4(); }, [this] { NoAction4(); },
      false, false);
}

void TUtensilManage::Invest() {
  // The gold may have been spent while the question was open.
  if (!LocalPlayer || LocalPlayer->Gold < plate_notices::kInvestGold)
    return ShowTimedMessage("Not enough gold", 2000);
  RequestText = net::Body(0, 0).u32(OwnerId).u16(0).take().substr(2);
  if (FConnect) FConnect->Send(23, 69, 0);
}

void RegisterInvestmentMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  constexpr const char* kOwner = "house investment";
  Handlers.on(
      23, 72,
      [](std::string_view) {
        if (UtensilManage) UtensilManage->OfferInvestment();
      },
      kOwner);
  Builders.on(
      23, 69,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (UtensilManage) out.add(net::Body(23, 69).bytes(UtensilManage->RequestText).take());
      },
      kOwner);
}
