// The information pop-ups while the mouse rests on an icon: the skill tree
// page in forget mode rebuilds every frame and scans 2,000 skill records for
// learned dependants (the worst case: none found); the item pop-up asked
// every frame for the same icon costs only its guard, against a rebuild
// forced every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_menu_table.h"
#include "data/skill_table.h"
#include "fixtures/table_writers.h"
#include "hud/popups/pop_info_form.h"
#include "hud/popups/skill_info.h"
#include "items/item_icon.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

namespace skf = tables::skill_field;
namespace itf = tables::item_field;

void BM_SkillPopupForgetModeBuild(benchmark::State& state) {
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter w(tables::kSkillLayout);
  for (int n = 1; n <= 2000; ++n) {
    w.Add()
        .Str(skf::Name, skf::NameCapacity, "Skill")
        .U16(skf::Id, uint16_t(10000 + n))
        .U16(skf::Key, uint16_t(n % 500 + 1))
        .U8(skf::MaxGrade, 5)
        .I32(skf::GradeExp, 10)
        .U16(skf::Prerequisite1, uint16_t(10000 + (n % 7) + 2));
  }
  TFSkill skills;
  skills.LoadFromBytes(w.Write(), {}, notices);
  SkillTable = &skills;
  SkillMenuCount = 1;
  SkillMenuList[1] = {};
  SkillMenuList[1][1] = 10001;
  auto player = std::make_unique<TPlayer>();
  player->SkillGrades[2] = 1;
  player->SkillExps[2] = 10;
  LocalPlayer = player.get();
  Tfq_SkillInfoForm form;
  for (auto _ : state) {
    form.ShowSkillTreeInfo({100, 100, 32, 1}, true);
    benchmark::DoNotOptimize(form.Lines.data());
  }
  LocalPlayer = nullptr;
  SkillTable = nullptr;
  SkillMenuCount = 0;
}
BENCHMARK(BM_SkillPopupForgetModeBuild);

void BM_ItemPopupHovered(benchmark::State& state) {
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter w(tables::kItemLayout);
  w.Add()
      .Str(itf::Name, itf::NameCapacity, "Sword")
      .U16(itf::Id, 1001)
      .U8(itf::EquipPos, 1)
      .U16(itf::BonusAttr1, 210)
      .I32(itf::BonusValue1, 120)
      .I32(itf::BonusValue2, 100)
      .Str(itf::Description, itf::DescriptionCapacity, "A sword of the sample installation");
  TFItem items;
  items.LoadFromBytes(w.Write(), {}, notices);
  ItemTable = &items;
  TFq_PopInfoForm form;
  TWk_ItemImage icon;
  icon.ItemId = 1001;
  icon.PlusLevel = 3;
  const bool rebuild = state.range(0) != 0;
  for (auto _ : state) {
    form.ForceRebuild = rebuild ? 1 : 0;
    form.ShowItemInfo(&icon);
    benchmark::DoNotOptimize(form.Lines.data());
  }
  state.SetLabel(rebuild ? "rebuilt every frame" : "same icon: guard only");
  ItemTable = nullptr;
}
BENCHMARK(BM_ItemPopupHovered)->Arg(0)->Arg(1);

}  // namespace
