// The city summary bar.
#include "features/city/windows/village_info_form.h"

#include <cmath>
#include <exception>
#include <string>

#include "data/building_table.h"
#include "data/formula_table.h"
#include "data/map_rules.h"
#include "features/city/map/strategic_map.h"
#include "features/city/map/strategic_map_links.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/blue_print_form.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/arith_errors.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TVillageInfoForm* VillageInfoForm = nullptr;

namespace {

constexpr uint32_t kCitySumWhite = 0xFFFFFF;
constexpr uint32_t kCitySumRed = 0x0000FF;     // $BBGGRR
constexpr uint32_t kCitySumYellow = 0x00FFFF;  // $BBGGRR

// The integer part of a stock; a value no int holds fails the painting.
int32_t CitySumWholeOf(float v) {
  // Truncation comes first so that a fraction never rounds a stock up: 2.7 becomes 2, where
  // rounding alone would give 3.
  return RoundEven(std::trunc(double(v)));
}

void CitySumStatusText(int32_t X, int32_t Y, const std::string& Text, uint32_t Colour,
                       int32_t Style = 0) {
  Tju_Chinese::DrawText12(X, Y, Style, Colour, 0, Tju_Chinese::kOneLine, 12, Text);
}

}  // namespace

TVillageInfoForm::TVillageInfoForm() {
  ClassTag = "TVillageInfoForm";
  // The bar starts 439 pixels from the screen's right edge and is 299 wide, so it ends 140 short
  // of that edge. The buttons' negative offsets put them left of the bar's own rectangle.
  SetPicture("Form_VillageInfo", ScreenWidth - kFromRight, 0, kWidth, kHeight, true, 0, 0, kWidth,
             kHeight);
  Visible = false;
  Movable = false;
  MapButton = NewActionButton(this, "Btn_VillMap", -45, 3, 36, 34, [this] { ToggleMap(); });
  TreeButton =
      NewActionButton(this, "LISTticon", -45, 40, 36, 34, [this] { ToggleBuildingTree(); });
}

TVillageInfoForm::~TVillageInfoForm() {
  // Clears the global only while it still points at this window, so destroying an older instance
  // leaves a newer one reachable.
  if (VillageInfoForm == this) VillageInfoForm = nullptr;
}

bool TVillageInfoForm::Wanted() {
  // The null test on LocalPlayer has to stay first, since the next two terms read through it.
  return LocalPlayer && IsCityMap(LocalPlayer->SceneNumber) && LocalPlayer->BattleState == 0 &&
         !links::Ask(StrategicMapLinks().MiniGameRunning, false);
}

void TVillageInfoForm::ToggleMap() {
  if (StructManage && StructManage->ViewMode) {
    CityTimedBox("Can't do during view", 1500);
    return;
  }
  if (!VillageStrategicMap) return;
  if (VillageStrategicMap->Visible)
    VillageStrategicMap->Hide();
  else
    VillageStrategicMap->Show();
}

void TVillageInfoForm::ToggleBuildingTree() {
  if (BluePrintForm) BluePrintForm->Toggle();
}

int32_t TVillageInfoForm::TaxesShown() {
  if (!StructManage) return 0;
  const TStructManage& c = *StructManage;
  const int32_t prosperity = c.Counters[5];
  int32_t taxes = TFBuilding::AddBonus(prosperity, CitySumWholeOf(c.People), c.Counters[4]);
  if (c.TaxFlag) taxes = RoundEven(taxes * 1.5);
  // Both true or both false shows nothing: a low prosperity without a fort
  // and a high one with it.
  if ((prosperity < 20) == c.FortBuilt) taxes = 0;
  // The figure survives the test above only when exactly one of low prosperity and a fort holds:
  // prosperity 10 without a fort or 30 with one keeps it, while 10 with a fort or 30 without one
  // gives 0.
  return taxes;
}

bool TVillageInfoForm::HourlyYield(uint16_t Rate, double Divisor, int32_t& Out) {
  // The 60.0 makes this floating point: rate 500 over divisor 1000 gives 30, while 5 over 0 gives
  // infinity and 0 over 0 gives NaN. Both of those are refused before rounding, and Out then keeps
  // its old value.
  const double v = Rate * 60.0 / Divisor;
  if (!std::isfinite(v)) return false;
  Out = RoundEven(v);
  return true;
}

void TVillageInfoForm::PaintTree(TFq_HInputDevice& Device) {
  // Visibility is polled on each call, so this has to be called even while the bar is hidden, or
  // the bar could not bring itself back. When it isn't wanted, the base class's tree painting is
  // skipped too.
  if (Wanted()) {
    if (!Visible) Show();
    TFq_FixedForm::PaintTree(Device);
  } else if (Visible) {
    Hide();
  }
}

void TVillageInfoForm::DrawIcon(const char* Name, int32_t X, int32_t Y) {
  if (!PicDB) return;
  // The picture is looked up by name at each draw, and a negative index, for a name not found,
  // draws nothing.
  const int32_t index = PicDB->IndexOfName(Name);
  if (index >= 0) PicDB->Draw(index, X, Y, true, 0);
}

void TVillageInfoForm::Paint() {
  const TPoint at = AbsolutePos();
  DrawIcon("VillMapForm", at.X - 55, at.Y);
  DrawIcon("LISTicon-1", at.X - 55, at.Y + 38);
  TFq_FixedForm::Paint();
  // Figures drawn before a throw stay in this frame and the later ones are missing; the next paint
  // starts again from the first.
  try {
    PaintFigures(at.X, at.Y);
  } catch (const std::exception&) {
    // A figure out of range ends this frame's painting of the figures.
  }
}

void TVillageInfoForm::PaintFigures(int32_t X, int32_t Y) {
  if (!StructManage) return;
  const TStructManage& c = *StructManage;
  const int32_t storage = c.Counters[3];
  DrawIcon("Icon_Metal", X + 10, Y + 3);
  // Gold is shown against twice the storage figure: with storage 5000 its limit reads 10000, while
  // ore and food read 5000.
  DrawMainInfoPair(X + 30, Y + 7, CitySumWholeOf(c.Gold), storage * 2);
  DrawIcon("Icon_Mine", X + 11, Y + 22);
  DrawMainInfoPair(X + 30, Y + 24, CitySumWholeOf(c.Ore), storage);
  DrawIcon("Icon_Food", X + 8, Y + 36);
  DrawMainInfoPair(X + 30, Y + 42, c.UsableGrain(), storage);
  DrawIcon("Icon_People", X + 10, Y + 51);
  DrawMainInfoPair(X + 30, Y + 58, CitySumWholeOf(c.People), c.Counters[4]);

  DrawIcon("Icon_Palmy", X + 204, Y + 5);
  CitySumStatusText(X + 230, Y + 15, "Prosper:" + std::to_string(c.Counters[5]), kCitySumWhite);
  DrawIcon("Icon_Military", X + 204, Y + 30);
  CitySumStatusText(X + 230, Y + 35, "Militar:" + std::to_string(c.Counters[7]), kCitySumWhite);
  DrawIcon("Icon_TaxUnit", X + 204, Y + 50);
  CitySumStatusText(X + 230, Y + 55, "Taxes:" + std::to_string(TaxesShown()), kCitySumWhite);

  const int32_t x = X + 100;
  // A divisor of 0 has no hourly figure: the three yields are left out.
  const double divisor = FormulaTable ? FormulaTable->Double(TFormula::CityRateDivisor) : 0;
  int32_t gold = 0, ore = 0, food = 0;
  // All three yields are worked out before any is drawn, so they appear together or not at all.
  if (HourlyYield(c.Counters[0], divisor, gold) && HourlyYield(c.Counters[1], divisor, ore) &&
      HourlyYield(c.Counters[2], divisor, food)) {
    DrawIcon("MetalInfo", x + 12, Y + 3);
    CitySumStatusText(x + 40, Y + 4, std::to_string(gold) + "/hr", kCitySumWhite);
    DrawIcon("MineInfo", x + 13, Y + 21);
    CitySumStatusText(x + 40, Y + 23, std::to_string(ore) + "/hr", kCitySumWhite);
    DrawIcon("FoodInfo", x + 10, Y + 36);
    CitySumStatusText(x + 40, Y + 40, std::to_string(food) + "/hr", kCitySumWhite);
  }
  DrawIcon("AddPeopleInfo", x + 13, Y + 54);
  // This figure doesn't use the divisor, so it is drawn even when the three yields above are left
  // out.
  const int32_t people = RoundEven(c.IncomeFactor() * c.ProductionRate());
  CitySumStatusText(x + 40, Y + 58, std::to_string(people) + "/hr", kCitySumWhite);

  // A fight takes precedence: with both flags set, only its notice is drawn.
  if (c.Fighting)
    CitySumStatusText(X + 230, Y + 1, "Fights", kCitySumRed, 2);
  else if (c.Attacking)
    CitySumStatusText(X + 230, Y + 1, "Attacks", kCitySumYellow, 2);
}

void RegisterWindowClasses_villageInfo(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TVillageInfoForm", registration::WindowClass<TVillageInfoForm>(
                                              "features/city", {&VillageInfoForm}));
}
