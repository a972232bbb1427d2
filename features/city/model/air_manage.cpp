// The flying units of the own city, circling its air bases.
#include "features/city/model/air_manage.h"

#include <cstdint>
#include <exception>
#include <memory>

#include "actors/human_draw.h"
#include "battle/rules/battle_grid.h"
#include "data/building_table.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/struct_manage.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/random.h"

TAirManage* AirManage = nullptr;

namespace {

// The legs of a circuit by the base's variant.
constexpr uint8_t kHeadings[2][9] = {{0, 8, 7, 6, 5, 4, 3, 2, 1}, {0, 2, 3, 4, 5, 6, 7, 8, 1}};

// Null without a city grid or for a slot outside its range, so slot 0, meaning no base, gives null
// too.
const TStructRec* AirBaseRecord(int32_t slot) {
  const TArchitectureMng* grid = CityGrid();
  return grid ? grid->Building(slot) : nullptr;
}

// The staggered map cell of a base's anchor, through its element's anchors.
TPoint AirBaseCell(int32_t slot) {
  const TStructRec* rec = AirBaseRecord(slot);
  if (!rec) return {0, 0};
  const TGdStruct* o =
      StructManage ? StructManage->Object(StructManage->ObjectOfSlot(slot)) : nullptr;
  // Without an object for the slot the anchors count as 0, and the cell is worked out from the
  // record's position alone.
  const int32_t p = o ? o->Element.OwnerWord1 : 0, q = o ? o->Element.OwnerWord2 : 0;
  return CityMapCellOf(rec->X, rec->Y, p, q);
}

TPoint AirOffset(int32_t slot) {
  const TStructRec* rec = AirBaseRecord(slot);
  if (!rec) return {0, 0};
  if (rec->Variant == 0) return {158, 275};
  if (rec->Variant == 1) return {143, 275};
  return {0, 0};
}

}  // namespace

TAirHum::TAirHum(int32_t index) : THuman(-2), Index(index) {
  ScreenX = ScreenY = PosX = PosY = DestX = DestY = 300;
  Speed = 0.05;
}

// Base and position are kept. With Started back at 0, UpdateUnit picks a new base once the frame
// clock reaches startTime.
void TAirHum::Clear(double startTime) {
  Started = Circling = Heading = Turns = LegLength = LegSteps = 0;
  Cell = {0, 0};
  StartTime = startTime;
}

TAirManage::TAirManage() : SpareUnit(std::make_unique<TAirHum>(0)) {
  for (int32_t i = 0; i <= 2; ++i)
    Units[size_t(i)] = std::make_unique<TAirHum>(i);
}

TAirManage::~TAirManage() = default;

TAirHum* TAirManage::Unit(int32_t index) const {
  return index >= 0 && index <= 2 ? Units[size_t(index)].get() : nullptr;
}

// A slot already kept is not added twice, and an entry freed by RemoveBase is used again.
void TAirManage::AddBase(int32_t slot) {
  if (Bases[1] == slot || Bases[2] == slot) return;
  // A third base is not kept.
  for (int32_t i = 1; i <= 2; ++i)
    if (Bases[size_t(i)] == 0) {
      Bases[size_t(i)] = slot;
      return;
    }
}

void TAirManage::RemoveBase(int32_t slot) {
  for (int32_t i = 1; i <= 2; ++i)
    if (Bases[size_t(i)] == slot) Bases[size_t(i)] = 0;
}

// The bases are forgotten here, so they have to be added again with AddBase before the units
// start.
void TAirManage::RestartAll() {
  Bases.fill(0);
  NeedPlace = 1;
  NeedStart = 1;
}

// The looks are loaded once, on the first call. Refresh comes before the units, so that a unit it
// sends back to waiting does not move in the same frame.
void TAirManage::Update() {
  if (!Loaded) {
    for (TAirHum* u : {Units[1].get(), Units[2].get(), SpareUnit.get()})
      u->SetupFromNpcRecord(kLookNpc);
    Loaded = 1;
  }
  Refresh();
  UpdateUnit(*Units[1]);
  UpdateUnit(*Units[2]);
}

void TAirManage::Refresh() {
  if (NeedStart) {
    // The starts are staggered: unit 1 waits 3.5 seconds and unit 2 waits 7. A full restart covers
    // the placing as well, so both flags are cleared.
    for (int32_t i = 1; i <= 2; ++i)
      Units[size_t(i)]->Clear(double(FrameTime) + 3500.0 * i);
    NeedStart = NeedPlace = 0;
  } else if (NeedPlace) {
    for (int32_t i = 1; i <= 2; ++i) {
      TAirHum& u = *Units[size_t(i)];
      // Only a unit whose base is gone goes back to waiting, for 500 or 1000 ms; the other flies
      // on undisturbed.
      if (!TestBase(u)) u.Clear(double(FrameTime) + 500.0 * i);
    }
    NeedPlace = 0;
  }
}

// Besides answering, this sets Base to 0 when the slot no longer holds an air base. Without the
// building table the kind is compared directly.
bool TAirManage::TestBase(TAirHum& u) const {
  const TStructRec* rec = u.Base >= 1 ? AirBaseRecord(u.Base) : nullptr;
  const bool base =
      rec && (BuildingTable ? BuildingTable->IsBuilding138(rec->Kind) : rec->Kind == kBaseKind);
  if (!base) u.Base = 0;
  return base;
}

// A draw can end the search early, and the last base seen is the fallback, so 0 comes back only
// when no base is kept. With slots 12 and 30, a failed draw on 12 leads to 30, which is returned
// whichever way its own draw falls.
int32_t TAirManage::RandomBase() const {
  int32_t last = 0;
  for (int32_t i = 1; i <= 2; ++i) {
    if (Bases[size_t(i)] == 0) continue;
    if (Random(100) >= 50) return Bases[size_t(i)];
    last = Bases[size_t(i)];
  }
  return last;
}

TPoint TAirManage::CellPoint(int32_t slot, TPoint cell) {
  const TFieldPixel at = BattleCellToScreen(cell.X, cell.Y);
  const TPoint off = AirOffset(slot);
  return {at.X + off.X, at.Y + off.Y};
}

TPoint TAirManage::BasePoint(int32_t slot) {
  return CellPoint(slot, AirBaseCell(slot));
}

void TAirManage::SendToBase(TAirHum& u, int32_t slot) const {
  const TStructRec* rec = slot != 0 ? AirBaseRecord(slot) : nullptr;
  if (!rec) return;
  const TPoint p = BasePoint(slot);
  if (rec->Variant == 0) u.FrameSet = 1;
  if (rec->Variant == 1) u.FrameSet = 7;
  u.Base = slot;
  // Position and destination are made equal, so the unit counts as arrived and UpdateUnit can
  // begin its circuit.
  u.PosX = u.DestX = p.X;
  u.PosY = u.DestY = p.Y;
  u.LastStepTick = GetTickCount();
}

void TAirManage::UpdateUnit(TAirHum& u) {
  if (double(FrameTime) < u.StartTime) return;
  // This runs once after each Clear. If no base is found, the unit stays started with Base 0 and
  // idles at the test below until Refresh clears it.
  if (!u.Started) {
    u.Started = 1;
    u.Base = 0;
    SendToBase(u, RandomBase());
  }
  if (!TestBase(u)) return;
  u.Update();
  // A destination of 0, 0 stands for none and counts as arrived.
  const bool arrived = (u.DestX == 0 && u.DestY == 0) || (u.PosX == u.DestX && u.PosY == u.DestY);
  if (!arrived) {
    u.FacePoint(u.DestX, u.DestY);
    return;
  }
  try {
    u.SetAction(8);
  } catch (const std::exception&) {
    // A pose that does not fit keeps the last one.
  }
  NextLeg(u);
}

uint8_t TAirManage::NextHeading(TAirHum& u) {
  if (u.Turns > 7) return 0;
  // Turns is raised before the table is read, so the first leg takes entry 1, the eighth takes
  // entry 8, and entry 0 is not used.
  ++u.Turns;
  u.LegSteps = 0;
  const TStructRec* rec = AirBaseRecord(u.Base);
  if (!rec || rec->Variant > 1) return 0;
  return kHeadings[rec->Variant][u.Turns];
}

// Each arrival sets one new destination. The first sets the base's own cell; the next 24 are
// steps, eight legs of three; the one after that ends the circuit. A new heading is taken when
// LegSteps has reached 3, and NextHeading sets it back to 0.
void TAirManage::NextLeg(TAirHum& u) const {
  if (u.Circling == 0) {
    u.Circling = 1;
    u.Turns = 0;
    u.LegLength = kLegLength;
    u.LegSteps = 0;
    u.Cell = AirBaseCell(u.Base);
  } else if (u.Turns > 7 && u.LegSteps >= u.LegLength) {
    // The circuit is over: the next arrival starts one from the base.
    u.Turns = 0;
    u.Circling = 0;
    return;
  } else {
    if (u.Turns == 0 || u.LegSteps >= u.LegLength) u.Heading = NextHeading(u);
    ++u.LegSteps;
    const TBattleCell c = BattleOneStep(u.Cell.X, u.Cell.Y, u.Heading);
    u.Cell = {c.X, c.Y};
  }
  // The base's pixel offset is added at every cell, so the whole circuit is shifted alike.
  const TPoint at = CellPoint(u.Base, u.Cell);
  u.DestX = at.X;
  u.DestY = at.Y;
}

// The outputs are written only when the answer is true.
bool TAirManage::UnitShown(int32_t index, int32_t& mapY, bool& inAir) const {
  const TAirHum* u = index >= 1 ? Unit(index) : nullptr;
  if (!u || !u->Started || u->Base == 0) return false;
  mapY = u->PosY;
  inAir = u->Circling != 0;
  return true;
}

void TAirManage::DrawUnit(int32_t index) {
  TAirHum* u = index >= 1 ? Unit(index) : nullptr;
  if (!u || !TestBase(*u) || !u->Started) return;
  // The screen position is saved and put back, also after a failed draw, so that nothing the
  // drawing does to it is carried over.
  const int32_t x = u->ScreenX, y = u->ScreenY;
  try {
    figure::Draw(*u, 1, 1, 255, 0);
  } catch (const std::exception&) {
    // A unit that cannot be drawn is left out this frame.
  }
  u->ScreenX = x;
  u->ScreenY = y;
}
