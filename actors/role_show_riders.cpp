// Vehicle kinds and classes, and where riders sit on vehicles.
#include <array>

#include "actors/role_show.h"

namespace {

constexpr int32_t kFirstVehicle = 48001;
constexpr std::array<uint8_t, 19> kVehicleKinds = {6,  8,  5,  9,  7,  10, 1,  2,  3, 4,
                                                   11, 12, 13, 14, 15, 4,  16, 17, 18};
constexpr std::array<uint8_t, 19> kVehicleClasses = {0, 1, 1, 1, 2, 2, 3, 2, 3, 3,
                                                     2, 1, 2, 3, 1, 2, 2, 3, 1};

constexpr int kBodyTypes = 5;
constexpr int kSteps = 9;
using Row = std::array<int32_t, kSteps>;

// An x and a y array by [body type][step].
struct SeatTable {
  std::array<Row, kBodyTypes> X{};
  std::array<Row, kBodyTypes> Y{};
};

// Per kind 0..18: the driver's table and the passengers' tables of seats 2,
// 3 and 4 (the same table for all three except on kinds 11 and 12).
struct KindSeats {
  SeatTable Driver;
  std::array<SeatTable, 3> Passengers;
};

// The seat values known so far; every other row stays 0 until it is measured
// on the game's figures. Body type 0 rows are 0 in every table.
std::array<KindSeats, 19> BuildSeats() {
  std::array<KindSeats, 19> seats{};
  auto setRow = [](SeatTable& t, int body, const Row& x, const Row& y) {
    t.X[size_t(body)] = x;
    t.Y[size_t(body)] = y;
  };
  auto samePassengers = [](KindSeats& k, const SeatTable& t) {
    for (SeatTable& p : k.Passengers)
      p = t;
  };
  SeatTable kind1Passenger;
  setRow(seats[1].Driver, 1, {0, 0, 5, 7, 6, 0, -6, -7, -5}, {0, 5, -4, -5, -7, -5, -7, -5, -4});
  setRow(kind1Passenger, 1, {0, 0, 25, 29, 26, 0, -26, -29, -25},
         {0, 5, 1, -5, -17, -8, -17, -5, 1});
  samePassengers(seats[1], kind1Passenger);
  setRow(seats[2].Driver, 1, {}, {0, -25, -25, -25, -25, -25, -25, -25, -25});
  setRow(seats[11].Driver, 1, {0, -15, -15, -10, 0, 12, 30, 10, -5},
         {0, 15, 20, 20, 25, 25, 15, 10, 10});
  for (int kind = 13; kind <= 17; ++kind)
    samePassengers(seats[size_t(kind)], seats[size_t(kind)].Driver);
  return seats;
}

const std::array<KindSeats, 19>& Seats() {
  static const std::array<KindSeats, 19> seats = BuildSeats();
  return seats;
}

// The rider's frame set minus the first frame set of the vehicle's riding
// poses.
int32_t StepBase(uint8_t kind) {
  switch (kind) {
    case 0:
    case 1:
    case 13:
    case 14:
    case 18:
      return 17;
    default:
      return 45;
  }
}

}  // namespace

uint8_t VehicleKindOfItem(int32_t id) {
  if (id < kFirstVehicle || id >= kFirstVehicle + int32_t(kVehicleKinds.size())) return 0;
  return kVehicleKinds[size_t(id - kFirstVehicle)];
}

uint8_t VehicleClass(uint8_t kind) {
  return kind < kVehicleClasses.size() ? kVehicleClasses[kind] : 0;
}

bool RiderOffset(uint8_t bodyType, uint8_t frameSet, uint8_t seat, uint8_t vehicleKind,
                 int32_t baseX, int32_t baseY, TRiderPoint& Out) {
  const int32_t step = int32_t(frameSet) - StepBase(vehicleKind);
  // Kinds without seats (and kinds past the tables) leave the rider where the
  // vehicle is.
  if (step < 0 || vehicleKind == 0 || vehicleKind == 10 || vehicleKind >= Seats().size() ||
      seat < 1 || seat > 4) {
    Out = {baseX, baseY};
    return true;
  }
  if (bodyType >= kBodyTypes || step >= kSteps) return false;
  const KindSeats& kind = Seats()[vehicleKind];
  const SeatTable& table = seat == 1 ? kind.Driver : kind.Passengers[size_t(seat - 2)];
  Out = {baseX + table.X[bodyType][size_t(step)], baseY + table.Y[bodyType][size_t(step)]};
  return true;
}
