// The stake games' requests with their prepared fields.
#include "minigames/frame/stake_requests.h"

#include <string>

#include "net/body_writer.h"
#include "platform/debug_log.h"

TStakeFields& GobangFields() {
  static TStakeFields fields;
  return fields;
}

TStakeFields& WaterFields() {
  static TStakeFields fields;
  return fields;
}

TStakeFields& JewelFields() {
  static TStakeFields fields;
  return fields;
}

namespace {

// The seat byte and its value's low byte; false (and a log line) for a seat
// outside the hall.
bool AddSeat(net::Body& Out, const TStakeFields& F, uint8_t Major, uint8_t Minor) {
  if (F.Seat >= TStakeFields::kSeats) {
    platform::DeveloperLogLine(std::to_string(Major) + "/" + std::to_string(Minor) + ": seat " +
                               std::to_string(F.Seat) + " outside 0..16; nothing sent");
    return false;
  }
  Out.u8(F.Seat).u8(uint8_t(F.SeatValue[F.Seat]));
  return true;
}

}  // namespace

net::Builder GobangRequest() {
  return [](uint8_t Minor, uint32_t Arg, net::BodyList& Out) {
    if (Arg > 6) return;
    net::Body body(57, Minor);
    body.u8(uint8_t(Arg));
    const TStakeFields& f = GobangFields();
    if (Arg == 3 && !AddSeat(body, f, 57, Minor)) return;
    if (Arg == 5) body.u8(f.Cell);
    Out.add(body);
  };
}

net::Builder WaterRequest() {
  return [](uint8_t Minor, uint32_t Arg, net::BodyList& Out) {
    if (Arg > 7) return;
    net::Body body(106, Minor);
    body.u8(uint8_t(Arg));
    const TStakeFields& f = WaterFields();
    if (Arg == 3 && !AddSeat(body, f, 106, Minor)) return;
    if (Arg == 5) body.u32(f.PlaceRow).u32(f.PlaceCol);
    Out.add(body);
  };
}

net::Builder JewelRequest() {
  return [](uint8_t Minor, uint32_t Arg, net::BodyList& Out) {
    if (Arg > 8) return;
    net::Body body(106, Minor);
    body.u8(uint8_t(Arg));
    const TStakeFields& f = JewelFields();
    if (Arg == 3 && !AddSeat(body, f, 106, Minor)) return;
    if (Arg == 5) body.u32(f.FirstRow).u32(f.FirstCol).u32(f.SecondRow).u32(f.SecondCol);
    Out.add(body);
  };
}
