// The farmers of the own city: one for each group of farms that roads
// join, walking from field to field and resting now and then.
#include "features/city/model/farmer_manage.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "actors/human_draw.h"
#include "battle/rules/battle_grid.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/placement_rules.h"
#include "features/city/model/struct_manage.h"
#include "platform/clock.h"
#include "platform/random.h"

TFarmerManage* FarmerManage = nullptr;

namespace {

// Neighbours of a field's cell by direction 1..4.
constexpr int32_t kFarmDx[5] = {0, -1, 0, 0, 1};
// Opposite directions add up to 5: 1 and 4 along x, 2 and 3 along y. NextStep uses this to name
// the way back.
constexpr int32_t kFarmDy[5] = {0, 0, 1, -1, 0};

TGdStruct* FarmObject(int32_t object) {
  return StructManage ? StructManage->Object(object) : nullptr;
}

const TStructRec* FarmRecord(int32_t object) {
  const TGdStruct* o = FarmObject(object);
  return o ? o->Record() : nullptr;
}

// The map point of a cell seen through a farm object's element anchors.
TPoint FarmCellPoint(int32_t object, int32_t x, int32_t y) {
  // Without the farm object the anchors count as 0, so a point still comes out.
  const TGdStruct* o = FarmObject(object);
  const int32_t p = o ? o->Element.OwnerWord1 : 0, q = o ? o->Element.OwnerWord2 : 0;
  const TCityPoint cell = CityMapCellOf(x, y, p, q);
  const TFieldPixel at = BattleCellToScreen(cell.X, cell.Y);
  return {at.X, at.Y};
}

}  // namespace

TFarmer::TFarmer() : THuman(-2) {
  PosX = DestX = -2000;
  PosY = DestY = -2000;
  ScreenX = ScreenY = -1000;
  RoleDraw.DisplayMode = 6;
  Speed = 0.1;
}

void TFarmer::Reset() {
  ScreenX = ScreenY = -1000;
  PosX = PosY = DestX = DestY = -2000;
  Farm = 0;
  HomeX = HomeY = 0;
  PrevField = Field = Hesitated = 0;
  Started = InUse = 0;
  StartTime = 0;
  FrameSet = 16;
  Speed = 0.05;
}

TFarmerManage::TFarmerManage() {
  // Index 0 is made as well but the loops start at 1, because 0 stands for no farmer.
  for (auto& f : Farmers)
    f = std::make_unique<TFarmer>();
}

TFarmerManage::~TFarmerManage() = default;

TFarmer* TFarmerManage::Farmer(int32_t index) const {
  return index >= 0 && index <= kFarmers ? Farmers[size_t(index)].get() : nullptr;
}

int32_t TFarmerManage::FreeFarmer() const {
  for (int32_t i = 1; i <= kFarmers; ++i)
    if (Farmers[size_t(i)]->InUse == 0) return i;
  return 0;
}

int32_t TFarmerManage::FreeField() const {
  for (int32_t k = 1; k <= kFields; ++k)
    if (Fields[size_t(k)].Object == 0) return k;
  return 0;
}

int32_t TFarmerManage::FieldOfFarm(int32_t object) const {
  for (int32_t k = 1; k <= kFields; ++k)
    if (Fields[size_t(k)].Object == object) return k;
  return 0;
}

bool TFarmerManage::FieldHasCell(int32_t field) const {
  if (field < 1 || field > kFields) return false;
  const TFieldEntry& e = Fields[size_t(field)];
  // Cell (0, 0) stands for no cell.
  return e.X != 0 || e.Y != 0;
}

// A farmer's Farm changes with the field he walks to, so this frees whoever works the farm now,
// not the one spawned there.
void TFarmerManage::ReleaseFarm(int32_t object) {
  for (int32_t i = 1; i <= kFarmers; ++i) {
    TFarmer& f = *Farmers[size_t(i)];
    if (f.Farm != object) continue;
    f.Farm = 0;
    f.Field = 0;
    f.InUse = 0;
    if (FarmerCount > 0) --FarmerCount;
  }
}

void TFarmerManage::ResetAll() {
  for (int32_t i = 1; i <= kFarmers; ++i)
    Farmers[size_t(i)]->Reset();
  for (int32_t k = 1; k <= kFields; ++k)
    Fields[size_t(k)].Object = 0;
}

void TFarmerManage::RebuildAll() {
  FarmerCount = 0;
  ResetAll();
  const TArchitectureMng* grid = CityGrid();
  if (grid && StructManage)
    for (int32_t slot = 1; slot <= TArchitectureMng::kSlots; ++slot) {
      const TStructRec& r = grid->Buildings[size_t(slot)];
      if (r.Kind == kFarmKind && r.State != 2) AddFarm(StructManage->ObjectOfSlot(slot));
    }
  // Each AddFarm regroups, so the farmers are already placed when the loop ends; FarmList is only
  // working data that ListFarms refills.
  FarmList.fill(TFarmEntry{});
}

void TFarmerManage::AddFarm(int32_t object) {
  const int32_t k = FreeField();
  const TStructRec* rec = FarmRecord(object);
  if (k == 0 || !rec) return;
  Fields[size_t(k)] = TFieldEntry{uint8_t(object), rec->X, rec->Y, 0};
  Regroup();
}

void TFarmerManage::RemoveFarm(int32_t object) {
  // Object 0 marks a free entry, so going on would match the free fields.
  if (object == 0) return;
  for (int32_t k = 1; k <= kFields; ++k) {
    if (Fields[size_t(k)].Object != object) continue;
    Fields[size_t(k)].Object = 0;
    ReleaseFarm(object);
  }
  Regroup();
}

// The order matters: ListFarms packs the farms from index 1, GroupFarms numbers those that roads
// join, and AssignFarmers reads the numbers.
void TFarmerManage::Regroup() {
  ListFarms();
  GroupFarms();
  AssignFarmers();
}

void TFarmerManage::ListFarms() {
  FarmList.fill(TFarmEntry{});
  if (!StructManage) return;
  int32_t n = 0;
  for (int32_t i = 1; i <= TStructManage::kSlots && n < kFarmers; ++i) {
    const TGdStruct* o = StructManage->Object(i);
    if (o && o->Kind == kFarmKind) FarmList[size_t(++n)].Object = uint8_t(i);
  }
}

void TFarmerManage::GroupFarms() {
  for (TFarmEntry& e : FarmList)
    e.Group = 0;
  const TArchitectureMng* grid = CityGrid();
  if (!grid) return;
  const uint8_t area = TStructManage::AreaKind();
  cityrules::TPassageGrid passage{};
  cityrules::FillPassageGrid(passage, *grid, area, cityrules::kRoadsOnly);
  const cityrules::TPassageGrid roads = passage;
  uint8_t g = 1;
  for (int32_t j = 1; j <= kFarmers; ++j) {
    if (FarmList[size_t(j)].Object == 0 || FarmList[size_t(j)].Group != 0) continue;
    std::array<int32_t, kFarmers> members{};
    std::array<bool, kFarmers + 1> in{};
    int32_t count = 0;
    members[size_t(count++)] = j;
    in[size_t(j)] = true;
    // members grows while it is walked, so links carry on: if farm 1 joins 2 and 2 joins 3, all
    // three share a group even when 1 and 3 have no link of their own.
    for (int32_t m = 0; m < count; ++m) {
      const TStructRec* a = FarmRecord(FarmList[size_t(members[size_t(m)])].Object);
      for (int32_t p = 1; p <= kFarmers && a; ++p) {
        if (in[size_t(p)] || FarmList[size_t(p)].Object == 0) continue;
        const TStructRec* b = FarmRecord(FarmList[size_t(p)].Object);
        const bool linked = b && cityrules::RoadLinked(passage, *a, *b, *grid, area);
        // RoadLinked gets the working grid, so it is put back after each test and every pair
        // starts from the same roads.
        passage = roads;
        if (!linked) continue;
        in[size_t(p)] = true;
        members[size_t(count++)] = p;
      }
    }
    for (int32_t m = 0; m < count; ++m)
      FarmList[size_t(members[size_t(m)])].Group = g;
    ++g;
  }
}

void TFarmerManage::AssignFarmers() {
  FarmerCount = 0;
  // The last farmer keeps what it had.
  for (int32_t i = 1; i < kFarmers; ++i) {
    Farmers[size_t(i)]->Farm = 0;
    Farmers[size_t(i)]->InUse = 0;
  }
  // Sorts by group number; entries with group 0 are left where they are, behind the farms.
  for (int32_t f = 1; f <= kFarmers; ++f)
    for (int32_t l = f; l <= kFarmers; ++l)
      if (FarmList[size_t(l)].Group != 0 && FarmList[size_t(f)].Group > FarmList[size_t(l)].Group)
        std::swap(FarmList[size_t(f)], FarmList[size_t(l)]);
  // g is the next group to serve, so the first farm of each gets the farmer: groups 1, 1, 2, 3, 3
  // spawn at entries 1, 3 and 4.
  int32_t g = 1;
  for (int32_t f = 1; f <= kFarmers; ++f) {
    const TFarmEntry& e = FarmList[size_t(f)];
    if (e.Group == g) {
      SpawnFarmer(e.Object);
      ++g;
    }
    if (e.Group == 0) g = 0;
  }
}

void TFarmerManage::SpawnFarmer(int32_t object) {
  const int32_t a = FreeFarmer();
  const TStructRec* rec = FarmRecord(object);
  if (a == 0 || !rec) return;
  TFarmer& f = *Farmers[size_t(a)];
  const TPoint at = FarmCellPoint(object, rec->X, rec->Y);
  f.PosX = at.X;
  f.PosY = at.Y;
  f.Farm = uint8_t(object);
  f.HomeX = rec->X;
  f.HomeY = rec->Y;
  // Marks him as taken for the next spawn, since FreeFarmer looks only at InUse.
  f.InUse = 1;
  f.SetupFromNpcRecord(kLookNpc);
  f.Index = uint8_t(a);
  PlaceOnField(object, a);
  ++FarmerCount;
}

TPoint TFarmerManage::FieldPos(int32_t field) const {
  if (field < 1 || field > kFields) return {0, 0};
  const TFieldEntry& e = Fields[size_t(field)];
  const TPoint at = FarmCellPoint(e.Object, e.X, e.Y);
  // Every field uses the same offset from its cell point: (1000, 500) becomes (1060, 533).
  return {at.X + 60, at.Y + 33};
}

void TFarmerManage::PlaceOnField(int32_t object, int32_t farmer) {
  const int32_t k = FieldOfFarm(object);
  TFarmer* f = Farmer(farmer);
  if (k == 0 || !f) return;
  f->Field = k;
  const TPoint at = FieldPos(k);
  // Position and destination are the same, so UpdateFarmer sees him as arrived and may pick a
  // first step at once.
  f->PosX = f->DestX = at.X;
  f->PosY = f->DestY = at.Y;
  // Its first move counts from now.
  f->LastStepTick = GetTickCount();
}

void TFarmerManage::Update() {
  for (int32_t i = 1; i <= kFarmers; ++i)
    UpdateFarmer(*Farmers[size_t(i)]);
}

void TFarmerManage::UpdateFarmer(TFarmer& f) {
  if (f.Farm == 0) return;
  if (!f.Started) {
    f.Started = 1;
    if (f.Field == 0) PlaceOnField(f.Farm, f.Index);
  }
  if (!FieldHasCell(f.Field)) f.Field = 0;
  if (f.Field == 0) return;
  f.Update();
  // A destination of (0, 0) means none is set and counts as arrived.
  const bool arrived = (f.DestX == 0 && f.DestY == 0) || (f.PosX == f.DestX && f.PosY == f.DestY);
  if (!arrived) {
    f.FacePoint(f.DestX, f.DestY);
    return;
  }
  // The rest ends in DrawFarmer, not here, so a farmer that is not drawn goes on resting.
  if (f.Resting) return;
  const bool rest = Random(100) < 20;
  const int32_t own = FieldOfFarm(f.Farm);
  // Busy lets one farmer at a time rest on a field; when it is taken he walks on instead.
  if (rest && own != 0 && Fields[size_t(own)].Busy == 0) {
    f.Resting = 1;
    f.RestStart = GetTickCount();
    Fields[size_t(own)].Busy = 1;
    return;
  }
  try {
    f.SetAction(8);
  } catch (const std::exception&) {
    // A pose that does not fit keeps the last one.
  }
  NextStep(f);
}

void TFarmerManage::NextStep(TFarmer& f) {
  const TArchitectureMng* grid = CityGrid();
  if (!grid || !StructManage || f.Field < 1 || f.Field > kFields) return;
  const int32_t x = Fields[size_t(f.Field)].X, y = Fields[size_t(f.Field)].Y;
  int32_t k = 0;
  for (int32_t d = 1; d <= 4; ++d) {
    // Cleared for each direction, so after the loop a declined field is still in k only when it
    // was direction 4.
    k = 0;
    // Each direction can be skipped at random, so a farmer may find no step and try again at a
    // later update.
    if (Random(100) > 50) continue;
    const uint8_t v = grid->OccupantAt({x + kFarmDx[d], y + kFarmDy[d]});
    const TStructRec* r = v >= 1 && v <= TArchitectureMng::kSlots ? grid->Building(v) : nullptr;
    if (!r || r->Kind != kFarmKind) continue;
    k = FieldOfFarm(StructManage->ObjectOfSlot(v));
    if (k == 0) continue;
    // Going back to the field just left is refused the first time and allowed the next, so a
    // farmer in a row's last field still turns round.
    if (k == f.PrevField) {
      if (f.Hesitated == 0) {
        // The way back is declined once.
        f.Hesitated = 1;
        continue;
      }
    } else if (d == f.ComeFrom) {
      continue;
    }
    // After a step in direction 1 the way back is 4.
    f.ComeFrom = 5 - d;
    f.PrevField = f.Field;
    f.Field = k;
    f.Farm = Fields[size_t(k)].Object;
    f.Hesitated = 0;
    break;
  }
  // Also a declined way back turns the farmer towards that field.
  if (k != 0) {
    const TPoint at = FieldPos(k);
    f.DestX = at.X;
    f.DestY = at.Y;
  }
}

bool TFarmerManage::FarmerShown(int32_t index, int32_t& mapY) const {
  const TFarmer* f = index >= 1 ? Farmer(index) : nullptr;
  if (!f || f->Farm == 0) return false;
  // Written only when the farmer is shown; otherwise the caller's value stays.
  mapY = f->PosY;
  return true;
}

void TFarmerManage::DrawFarmer(int32_t index) {
  TFarmer* f = index >= 1 ? Farmer(index) : nullptr;
  if (!f || f->Farm == 0) return;
  if (!FieldHasCell(f->Field)) f->Field = 0;
  if (f->Field == 0 || !f->Started) return;
  const TGdStruct* farm = FarmObject(f->Farm);
  const TStructRec* rec = farm ? farm->Record() : nullptr;
  if (!rec || rec->Kind != kFarmKind) {
    // The building is gone or no longer a farm, so the farmer goes back to unused until a regroup
    // places him again.
    f->Reset();
    return;
  }
  if (rec->State == 2) return;
  if (f->Idle && f->Resting) {
    // With PictureParam 1 to 4 the farmer keeps time with the farm's picture: frame set 35 on odd
    // frames, 34 on even ones.
    if (rec->PictureParam >= 1 && rec->PictureParam <= 4)
      f->FrameSet = farm->CurrentFrame() % 2 != 0 ? 35 : 34;
    if (double(GetTickCount()) - f->RestStart >= double(kRestMs)) {
      f->Resting = 0;
      const int32_t own = FieldOfFarm(f->Farm);
      // The field is freed with the rest; leaving Busy set would keep farmers from resting there
      // again.
      if (own != 0) Fields[size_t(own)].Busy = 0;
    }
  }
  try {
    figure::Draw(*f, 1, 1, 255, 0);
  } catch (const std::exception&) {
    // A farmer that cannot be drawn is left out this frame.
  }
}
