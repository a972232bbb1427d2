// The checks every city request passes before it leaves: resources against
// the stocks and capacities, prerequisite buildings, the fort, the training
// capacity and the task queue, with their refusal texts; the points question
// for a shortfall; the counters and lookups over records and tasks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/map_rules.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/struct_rec.h"
#include "features/city/world/world_village_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/scene_element.h"

namespace {

// The discount of the two discount buildings is a 32-bit float; the product
// is rounded in double so that 5 x 0.7f (3.4999999) gives 3, as the server
// expects.
constexpr float kCityDiscount = 0.7F;

// Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A
// product rounded to float first would be exactly 3.5 in the example above and so give 4.
int32_t CityNearest(double v) {
  return int32_t(std::nearbyint(v));
}

const TStructRec* CityRecordAt(int32_t slot) {
  const TArchitectureMng* grid = CityGrid();
  return grid ? grid->Building(slot) : nullptr;
}

// Index 0 means the table has no such kind. A true result also guarantees that BuildingTable
// exists, which the callers rely on when they use it without a check.
bool CityKnownKind(int32_t kind) {
  return BuildingTable && kind != 0 && BuildingTable->IndexOf(kind) != 0;
}

// An answer of the points question; an empty one only closes the box.
std::function<void()> CityAnswer(std::function<void()> answer) {
  if (answer) return answer;
  return [] {};
}

// With show false a check can be run silently, just for its result.
void CityRefuse(bool show, const std::string& text, int32_t ms) {
  if (show) CityTimedBox(text, ms);
}

}  // namespace

// An upgrade is priced at the level it leads to and costs no people. Kind 127 discounts upgrades
// and kind 128 new buildings, but only once that building is finished. On failure out is left all
// zero.
bool TStructManage::BuildCost(int32_t kind, int32_t level, bool upgrade, int32_t count,
                              TCityCost& out) const {
  out = {};
  if (!CityKnownKind(kind)) return false;
  if (upgrade) ++level;
  const int32_t discountKind = upgrade ? 127 : 128;
  const double factor = SlotOfBuiltKind(discountKind) != 0 ? double(kCityDiscount) : 1.0;
  const auto cost = [&](uint8_t resource) {
    // The count is multiplied in before the single rounding. Three pieces at 5 with the discount
    // cost 15 x 0.7, rounded to 10, whereas rounding each piece would give 9.
    const int64_t whole = int64_t(BuildingTable->GetCost(resource, kind, level, 0)) * count;
    return CityNearest(double(whole) * factor);
  };
  out.Food = cost(3);
  out.Ore = cost(2);
  out.Gold = cost(1);
  out.People = upgrade ? 0 : cost(5);
  return true;
}

// Charges 30 percent of the level's price, scaled by the share of hit points lost. With 250 of
// 1000 left and a price of 400, the factor is 0.75 x 0.3 = 0.225 and the cost 90. A full value of
// 0 is refused because it is the divisor.
bool TStructManage::RepairCost(int32_t kind, int32_t level, int32_t hp, TCityCost& out) const {
  out = {};
  if (level == 0 || !CityKnownKind(kind)) return false;
  const int32_t full = BuildingTable->GetLevelValue(kind, level);
  if (full == 0) return false;
  const double x = (1.0 - double(hp) / double(full)) * 0.3;
  const auto cost = [&](uint8_t resource) {
    return CityNearest(double(BuildingTable->GetCost(resource, kind, level, 0)) * x);
  };
  out.Food = cost(3);
  out.Ore = cost(2);
  out.Gold = cost(1);
  out.People = cost(5);
  return true;
}

bool TStructManage::CanAfford(int32_t kind, int32_t level, bool upgrade, bool show, int32_t count,
                              bool fortPrefix) {
  TCityCost c;
  if (!BuildCost(kind, level, upgrade, count, c)) return false;
  const std::string prefix = fortPrefix ? "Fort upgrade" : "";
  // Set before the refusals, so that after a false result the caller can tell whether the points
  // question may be offered. Only the first missing resource is named, in the order ore, gold,
  // grain, people.
  ShortfallBuyable = CanBuyShortfall(c.People, c.Food, c.Ore, c.Gold);
  if (float(c.Ore) > Ore) return CityRefuse(show, prefix + "Lack of ore", 1000), false;
  if (float(c.Gold) > Gold) return CityRefuse(show, prefix + "Gold is low", 1000), false;
  if (UsableGrain() < c.Food) return CityRefuse(show, prefix + "Low grain", 1000), false;
  if (float(c.People) > People) return CityRefuse(show, prefix + "Low people", 1000), false;
  return true;
}

// Works like CanAfford at the repair price, except that a lack of people does not refuse the
// repair.
bool TStructManage::CanAffordRepair(int32_t kind, int32_t level, bool show, int32_t hp) {
  TCityCost c;
  if (!RepairCost(kind, level, hp, c)) return false;
  ShortfallBuyable = CanBuyShortfall(c.People, c.Food, c.Ore, c.Gold);
  if (float(c.Ore) > Ore) return CityRefuse(show, "Lack of ore", 1000), false;
  if (float(c.Gold) > Gold) return CityRefuse(show, "Gold is low", 1000), false;
  if (UsableGrain() < c.Food) return CityRefuse(show, "Low grain", 1000), false;
  return true;
}

// The price is a flat 20 gold; kind and level only have to exist in the table. An unknown one
// fails without a notice.
bool TStructManage::CanAffordSearch(int32_t kind, int32_t level, bool show) const {
  if (!CityKnownKind(kind) || BuildingTable->GetLevelValue(kind, level) == 0) return false;
  if (Gold >= 20) return true;
  CityRefuse(show, "Gold is low", 1000);
  return false;
}

// False has two meanings: nothing is missing, or the need exceeds what the city can hold, so that
// buying could not help. Gold may fill twice the storage: with storage 1000, a need of 1800 gold
// can be bought but 1800 ore cannot.
bool TStructManage::CanBuyShortfall(int32_t people, int32_t food, int32_t ore, int32_t gold) const {
  const int32_t grain = UsableGrain();
  const bool oreMissing = float(ore) > Ore, goldMissing = float(gold) > Gold;
  const bool foodMissing = grain<food, peopleMissing = float(people)> People;
  if (!oreMissing && !goldMissing && !foodMissing && !peopleMissing) return false;
  const int32_t storage = Counters[3], population = Counters[4];
  if (oreMissing && ore > storage) return false;
  if (goldMissing && gold > 2 * storage) return false;
  // The missing grain is added to the whole Food stock, not just to the usable part, because all
  // of it takes up storage.
  if (foodMissing && float(food - grain) + Food > float(storage)) return false;
  if (peopleMissing && people > population) return false;
  return true;
}

std::string TStructManage::ShortfallQuestion(const TCityCost& c, uint16_t& total) const {
  const int32_t storage = Counters[3], population = Counters[4];
  const int32_t grain = UsableGrain();
  std::string list;
  int32_t sum = 0;
  const auto add = [&](const char* word, int32_t shortfall) {
    if (shortfall == 0) return;
    sum += shortfall;
    list += std::string(word) + std::to_string(shortfall) + "pcs " + " ";
  };
  // The stock is cut to whole units, so a need of 100 against 40.7 counts as 60 missing. The
  // amount is then limited to what still fits under the cap.
  const auto stocked = [&](int32_t need, float stock, int32_t cap) {
    if (float(need) <= stock) return 0;
    const int32_t whole = int32_t(stock);
    int32_t shortfall = need - whole;
    if (whole + shortfall > cap) shortfall = cap - whole;
    return shortfall;
  };
  add("Ore", stocked(c.Ore, Ore, storage));
  add("Gold", stocked(c.Gold, Gold, 2 * storage));
  int32_t food = 0;
  if (grain < c.Food) {
    food = c.Food - int32_t(Food);
    if (grain + food > storage) food = storage - grain;
  }
  add("Food", food);
  add("people", stocked(c.People, People, population));
  total = uint16_t(sum);
  // One point buys ten units, and a started ten counts in full: 60 units cost 6 points, 61 cost 7.
  // The points come from the full sum, while total keeps only its low 16 bits.
  const int32_t points = (sum + 9) / 10;
  return "Get resource now" + list + "Points req." + std::to_string(points) + "Points. Sure?";
}

uint16_t TStructManage::AskRepairResources(int32_t kind, int32_t level, int32_t hp,
                                           std::function<void()> onOk,
                                           std::function<void()> onCancel) {
  TCityCost c;
  // The result can be ignored because a failed RepairCost leaves every cost at 0. People are then
  // cleared, so the question never offers them for a repair.
  RepairCost(kind, level, hp, c);
  c.People = 0;
  uint16_t total = 0;
  const std::string text = ShortfallQuestion(c, total);
  if (MsgBox) MsgBox->ShowMessageBox(text, false, CityAnswer(onOk), CityAnswer(onCancel), false);
  return total;
}

// Here count comes before upgrade, while BuildCost takes them the other way round. Swapped
// arguments would still compile, since int and bool convert silently. The total is returned even
// when there is no box to ask with.
uint16_t TStructManage::AskBuildResources(int32_t kind, int32_t level, int32_t count, bool upgrade,
                                          std::function<void()> onOk,
                                          std::function<void()> onCancel) {
  TCityCost c;
  BuildCost(kind, level, upgrade, count, c);
  uint16_t total = 0;
  const std::string text = ShortfallQuestion(c, total);
  if (MsgBox) MsgBox->ShowMessageBox(text, false, CityAnswer(onOk), CityAnswer(onCancel), false);
  return total;
}

// Slot 0 asks for a new building; a slot from 1 up asks for the building standing there, whose own
// level then matters.
bool TStructManage::CheckPrerequisites(int32_t kind, bool show, int32_t slot) const {
  namespace f = tables::building_field;
  if (!CityKnownKind(kind) || slot > kSlots) return false;
  const tables::RecordView r = BuildingTable->Record(BuildingTable->IndexOf(kind));
  struct TNeed {
    int32_t Kind, Level;
    bool Present, Reached;
  };
  std::array<TNeed, 3> needs{{{r.U16(f::Prereq1), r.U8(f::Prereq1Level), false, false},
                              {r.U16(f::Prereq2), r.U8(f::Prereq2Level), false, false},
                              {r.U16(f::Prereq3), r.U8(f::Prereq3Level), false, false}}};
  // An unused requirement has kind 0 and counts as met from the start.
  for (TNeed& n : needs)
    n.Present = n.Reached = n.Kind == 0;
  const auto all = [&] {
    return std::all_of(needs.begin(), needs.end(),
                       [](const TNeed& n) { return n.Present && n.Reached; });
  };
  const TStructRec* own = slot > 0 ? CityRecordAt(slot) : nullptr;
  bool done = false;
  for (int32_t s = 1; s <= kSlots && !done; ++s) {
    const TStructRec* rec = CityRecordAt(s);
    // Buildings still under construction satisfy nothing.
    if (!rec || rec->Empty() || rec->State == 2) continue;
    for (TNeed& n : needs) {
      if (n.Kind == 0 || rec->Kind != n.Kind) continue;
      n.Present = true;
      if (rec->Level >= n.Level) n.Reached = true;
    }
    // Stopping early is left to new buildings; with a slot given, the own-kind rule below still
    // has to be applied.
    if (slot == 0 && all()) done = true;
  }
  // A prerequisite of the building's own kind is its own level.
  if (own && !own->Empty())
    for (TNeed& n : needs)
      if (n.Kind != 0 && n.Kind == own->Kind) n.Reached = own->Level >= n.Level;
  if (all()) return true;
  std::string text;
  const auto line = [&](const std::string& part) { text += (text.empty() ? "" : "\r") + part; };
  // Two passes, so that missing buildings are listed before those that only need a higher level.
  for (const TNeed& n : needs)
    if (!n.Present) line("Build first" + CityBuildingName(n.Kind));
  for (const TNeed& n : needs)
    if (n.Present && !n.Reached) line("Please, " + CityBuildingName(n.Kind) + " leveled up");
  CityRefuse(show, text, 1000);
  return false;
}

// A city that is not the player's own fails without a notice; otherwise both the flag and area
// kind 2 or 3 are required.
bool TStructManage::CheckFortLv2(bool show) const {
  if (!IsOwnCity()) return false;
  const uint8_t area = AreaKind();
  if (FortLv2 && (area == 2 || area == 3)) return true;
  CityRefuse(show, "Fort hasn't reached LV2", 1500);
  return false;
}

bool TStructManage::CheckSoldierCapacity(bool show) const {
  // The 1 is the unit about to be added: training and army together may be 9, but not 10.
  if (int32_t(TrainingBlock[0]) + Army + 1 <= 10) return true;
  CityRefuse(show, "Max capacity: 10", 1500);
  return false;
}

// True means refused, the opposite sense of the Check functions around it.
bool TStructManage::RefuseInCityBattle() const {
  if (!Fighting) return false;
  CityTimedBox("Can't do while in battle", 2000);
  return true;
}

// Looks for a finished building below its full hit points with at least one footprint corner
// within reach of the given slot. From a building at (20, 20) the reach is X 16 to 25 and Y 15 to
// 24.
bool TStructManage::CanRebuild(int32_t slot) const {
  const TPlayer* p = LocalPlayer;
  const TStructRec* own = CityRecordAt(slot);
  if (!p || !own || !IsCityMap(p->SceneNumber) || !BuildingTable) return false;
  const int32_t x0 = own->X, y0 = own->Y;
  for (int32_t s = 1; s <= kSlots; ++s) {
    const TStructRec* rec = CityRecordAt(s);
    if (!rec || rec->Empty() || rec->State != 1) continue;
    const TSceElement* t = CityElementTemplate(rec->Kind, 0, rec->Variant);
    if (!t) continue;
    if (rec->Hp >= BuildingTable->GetLevelValue(rec->Kind, rec->Level)) continue;
    // A footprint extends from its cell towards larger X and smaller Y, hence the minus on d
    // below. Variants other than 0 are turned, so width and depth change places.
    int32_t w = int32_t(t->FootprintW) - 1, d = int32_t(t->FootprintH) - 1;
    if (rec->Variant != 0) std::swap(w, d);
    const int32_t xs[2] = {rec->X, rec->X + w}, ys[2] = {rec->Y, rec->Y - d};
    for (const int32_t x : xs)
      for (const int32_t y : ys)
        if (x >= x0 - 4 && x <= x0 + 5 && y >= y0 - 5 && y <= y0 + 4) return true;
  }
  return false;
}

bool TStructManage::CanRobTown(int32_t id) const {
  const TWorldVillageManage* world = WorldVillageManage;
  if (!world || world->CityCount < 2000 || FortLv2 || id < 1 || id > 2000) return false;
  return world->Villages[size_t(id)].OwnerId != 0 && world->Built[size_t(id)] == 1;
}

// Kind 0 counts across all kinds whose table entry passes GetByte333; buildings in any state but 1
// are left out.
int32_t TStructManage::CountReadyUnits(int32_t kind) const {
  int32_t n = 0;
  for (int32_t s = 1; s <= kSlots; ++s) {
    const TStructRec* rec = CityRecordAt(s);
    if (!rec || rec->Empty() || rec->State != 1 || !BuildingTable ||
        !BuildingTable->GetByte333(rec->Kind))
      continue;
    if (kind == 0 || rec->Kind == kind) ++n;
  }
  return n;
}

int32_t TStructManage::CountOfKind(int32_t kind) const {
  const TArchitectureMng* grid = CityGrid();
  return kind == 0 || !grid ? 0 : grid->CountOfKind(kind);
}

// The comparison is strict because count is what already stands: with a limit of 3, a count of 2
// passes and 3 fails.
bool TStructManage::BelowKindLimit(int32_t kind, int32_t count) const {
  if (!CityKnownKind(kind)) return false;
  return count <
         BuildingTable->Record(BuildingTable->IndexOf(kind)).U8(tables::building_field::MaxPerCity);
}

// Entries are numbered from 1 and kind 0 marks a free one, so a result of 0 means the queue is
// full.
int32_t TStructManage::FreeTaskEntry() const {
  for (int32_t i = 1; i <= kTasks; ++i)
    if (Tasks[size_t(i)].Kind == 0) return i;
  return 0;
}

int32_t TStructManage::TaskCount() const {
  int32_t n = 0;
  for (int32_t i = 1; i <= kTasks; ++i)
    if (Tasks[size_t(i)].Kind != 0) ++n;
  return n;
}

bool TStructManage::HasKind120Task() const {
  for (int32_t i = 1; i <= kTasks; ++i)
    if (BuildingTable && BuildingTable->IsBuilding120(Tasks[size_t(i)].Kind)) return true;
  return false;
}

bool TStructManage::HasKind(int32_t kind) const {
  const TArchitectureMng* grid = CityGrid();
  return grid && kind != 0 && grid->FindSlotOfKind(kind) != 0;
}

// Returns the lowest matching slot. Unlike HasKind it tests the state itself, so a discount
// building still under construction lowers no price.
int32_t TStructManage::SlotOfBuiltKind(int32_t kind) const {
  for (int32_t s = 1; s <= kSlots; ++s) {
    const TStructRec* rec = CityRecordAt(s);
    if (rec && !rec->Empty() && rec->Kind == kind && rec->State != 2) return s;
  }
  return 0;
}

bool TStructManage::KeepsBuildMode(int32_t kind) {
  return kind == 120 || kind == 122 || kind == 140;
}

bool TStructManage::IsSpecialKind(int32_t kind) {
  return kind == 105 || kind == 108 || kind == 136;
}

bool TStructManage::AnyFire() const {
  for (int32_t s = 1; s <= kSlots; ++s) {
    const TStructRec* rec = CityRecordAt(s);
    if (rec && !rec->Empty() && rec->FireState != 0) return true;
  }
  return false;
}
