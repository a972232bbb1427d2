#include "tools/task_tools.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_progress.h"
#include "text/chinese.h"

Tux_GetTask* Ux_GetTask = nullptr;
Tux_MixItem* Ux_MixItem = nullptr;
TMixRecipeTable MixRecipeTable;

namespace {

// 任務ID
inline constexpr char kTaskIdLabel[] = "\xA5\xF4\xB0\xC8ID";
// 新增步驟
inline constexpr char kTaskStepsLabel[] =
    "\xB7s\xBCW\xA8"
    "B\xC6J";
// 完成標記
inline constexpr char kTaskFlagLabel[] = "\xA7\xB9\xA6\xA8\xBC\xD0\xB0O";
// 增加
inline constexpr char kTaskAdd[] = "\xBCW\xA5[";
// 減少
inline constexpr char kTaskReduce[] = "\xB4\xEE\xA4\xD6";
// 關閉
inline constexpr char kTaskClose[] = "\xC3\xF6\xB3\xAC";

std::optional<int64_t> TaskNumber(const std::string& text) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

TFq_Editor* TaskEditor(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t w,
                       const std::string& text, bool digits) {
  auto* e = new TFq_Editor(parent);
  e->SetPicture("editorBG", x, y, w, 20, true, 0, 0, 50, 20);
  e->SetColor(0xFFFFFF);
  if (digits) e->InputFilter = 1;
  e->SetText(text);
  return e;
}

TFq_Button* TaskButton(TFq_GrBasic* parent, const std::string& caption, int32_t x, int32_t y,
                       int32_t w, TFq_GrBasic::Hook action) {
  auto* b = new TFq_Button(parent);
  b->SetPicture("btn_module_1", x, y, w, 22, true, 0, 0, 56, 20);
  b->SetCaption(caption);
  b->OnLeftUp = std::move(action);
  return b;
}

struct MixItemFacts {
  bool Known = false;
  uint8_t Kind = 0, Group = 0, Grade = 0;
};

MixItemFacts MixFactsOf(int32_t id) {
  if (!ItemTable || id <= 0 || id > 0xFFFF) return {};
  const uint16_t n = ItemTable->IndexOf(uint16_t(id));
  if (n == 0) return {};
  const tables::RecordView r = ItemTable->Record(n);
  return {true, r.U8(tables::item_field::Kind), r.U8(tables::item_field::Byte44),
          r.U8(tables::item_field::Rank)};
}

bool MixUncompoundable(uint8_t kind) {
  return kind >= 20 && kind <= 22;
}

// One of n choices: a number 0..99 over 100 / n, rounded, at most the last.
size_t MixChoose(size_t n) {
  const int32_t r = Random(100);
  const int32_t s = std::max(1, int32_t(std::nearbyint(100.0 / double(n))));
  return std::min(size_t(r / s), n - 1);
}

}  // namespace

// --- The task getter ----------------------------------------------------------------------

Tux_GetTask::Tux_GetTask() {
  ClassTag = "Tux_GetTask";
  SetPicture("form_module", 290, 220, 220, 150, true, 0, 0, 140, 130);
  TaskEdit = TaskEditor(this, 110, 20, 80, "10001", true);
  StepsEdit = TaskEditor(this, 110, 46, 80, "0", true);
  FlagEdit = TaskEditor(this, 110, 72, 80, "0", true);
  TaskButton(this, kTaskAdd, 20, 100, 56, [this] { AddClick(); });
  TaskButton(this, kTaskReduce, 82, 100, 56, [this] { ReduceClick(); });
  TaskButton(this, kTaskClose, 82, 124, 56, [this] { Hide(); });
  Visible = false;
}

void Tux_GetTask::Paint() {
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText(at.X + 20, at.Y + 22, 1, 0xFFFFFF, 0, 90, 16, kTaskIdLabel);
  Tju_Chinese::DrawText(at.X + 20, at.Y + 48, 1, 0xFFFFFF, 0, 90, 16, kTaskStepsLabel);
  Tju_Chinese::DrawText(at.X + 20, at.Y + 74, 1, 0xFFFFFF, 0, 90, 16, kTaskFlagLabel);
}

void Tux_GetTask::Change(bool Add) {
  TPlayer* player = LocalPlayer;
  const std::optional<int64_t> task = TaskNumber(TaskEdit->Text);
  const std::optional<int64_t> steps = TaskNumber(StepsEdit->Text);
  if (!player || !task || !steps || *task < 0 || *task > 0xFFFF || *steps < 0 || *steps > 255)
    return;
  if (Add)
    player->ProgressAdd(uint16_t(*task), uint8_t(*steps));
  else
    player->ProgressSubtract(uint16_t(*task), uint8_t(*steps));
  const std::optional<int64_t> flag = TaskNumber(FlagEdit->Text);
  if (flag && *flag > 0 && *flag <= TPlayerProgress::kFlagBits)
    player->WriteFlagBit(uint32_t(*flag), Add ? 1 : 0);
}

void Tux_GetTask::AddClick() {
  Change(true);
}

void Tux_GetTask::ReduceClick() {
  Change(false);
}

// --- The recipe rules ----------------------------------------------------------------------

int32_t CheckMixMaterials(const std::array<TMixMaterial, 3>& Materials) {
  int32_t present = 0;
  for (const TMixMaterial& m : Materials)
    if (m.Id > 0 && m.Count > 0) ++present;
  if (present < 2) return 1;
  for (const TMixMaterial& m : Materials)
    if ((m.Id >= 1 && m.Id <= 10'000) || m.Id > 50'000) return 2;
  for (const TMixMaterial& m : Materials)
    if (m.Id > 0 && !MixFactsOf(m.Id).Known) return 2;
  for (const TMixMaterial& m : Materials)
    if (m.Id > 0 && MixUncompoundable(MixFactsOf(m.Id).Kind)) return 3;
  return 0;
}

TMixKey MixKeyOf(std::array<uint8_t, 3> Groups, std::array<uint8_t, 3> Counts) {
  std::array<size_t, 3> order{0, 1, 2};
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return Groups[a] < Groups[b]; });
  TMixKey k;
  std::string digits;
  for (const size_t i : order)
    digits += std::to_string(Groups[i]);
  // Three bytes' digits never pass nine places.
  k.Key = uint32_t(std::stoull(digits));
  uint8_t smallest = 0;
  for (const uint8_t c : Counts)
    if (c > 0 && (smallest == 0 || c < smallest)) smallest = c;
  for (size_t p = 0; p < 3; ++p)
    k.Ratios[p] = smallest == 0 ? 0 : uint8_t(std::min(Counts[order[p]] / smallest, 5));
  return k;
}

int32_t CheckMixRecipe(const std::array<TMixMaterial, 3>& Materials, TMixMaterial& Result) {
  std::array<uint8_t, 3> groups{}, counts{};
  std::array<MixItemFacts, 3> facts{};
  int32_t gradeSum = 0, present = 0;
  for (size_t i = 0; i < 3; ++i) {
    if (Materials[i].Id == 0) continue;
    facts[i] = MixFactsOf(Materials[i].Id);
    groups[i] = facts[i].Group;
    counts[i] = Materials[i].Count;
    gradeSum += facts[i].Grade;
    ++present;
  }
  if (gradeSum > 255 || present == 0) return -1;
  int32_t average = int32_t(std::nearbyint(double(gradeSum) / present));
  if (average == 0) average = 1;
  int32_t quality = Random(average + 1) + 1;
  if (quality == 11) quality = 10;

  const TMixKey key = MixKeyOf(groups, counts);
  std::vector<uint16_t> candidates;
  for (const TMixRecipe& e : MixRecipeTable.Entries) {
    if (e.Key > key.Key || candidates.size() >= 10) break;
    if (e.Key != key.Key) continue;
    bool fits = true;
    for (size_t p = 0; p < 3; ++p) {
      const bool inRange = e.Ratios[p] >= 1 && e.Ratios[p] <= key.Ratios[p];
      if (!inRange && !(p == 0 && key.Ratios[p] == 0)) fits = false;
    }
    if (fits) candidates.push_back(e.ResultKind);
  }
  uint16_t kind = 0;
  if (candidates.empty()) {
    std::vector<uint8_t> kinds;
    for (size_t i = 0; i < 3; ++i)
      if (Materials[i].Id != 0) kinds.push_back(facts[i].Kind);
    kind = kinds[size_t(Random(int32_t(kinds.size())))];
    quality = 1;
  } else {
    kind = candidates[MixChoose(candidates.size())];
  }
  if (MixUncompoundable(uint8_t(kind)) && kind <= 0xFF) return 2;
  uint8_t smallest = 0;
  for (const uint8_t c : counts)
    if (c > 0 && (smallest == 0 || c < smallest)) smallest = c;
  const uint8_t count = kind >= 1 && kind <= 14 ? 1 : smallest;

  if (!ItemTable) return 3;
  const uint16_t records = ItemTable->RecordCount();
  uint16_t first = 0;
  for (uint16_t n = 1; n <= records && first == 0; ++n)
    if (ItemTable->Record(n).U8(tables::item_field::Kind) == kind) first = n;
  if (first == 0) return 3;
  for (int32_t grade = quality; grade >= 1; --grade) {
    std::vector<uint16_t> ids;
    for (uint16_t n = first; n <= records && ids.size() < 10; ++n) {
      const tables::RecordView r = ItemTable->Record(n);
      const uint8_t k = r.U8(tables::item_field::Kind);
      if (k > kind) break;
      if (k == kind && r.U8(tables::item_field::Rank) == grade)
        ids.push_back(r.U16(tables::item_field::Id));
    }
    if (!ids.empty()) {
      Result = {ids[MixChoose(ids.size())], count};
      return 0;
    }
  }
  return 3;
}

// --- The recipe tester ----------------------------------------------------------------------

Tux_MixItem::Tux_MixItem() {
  ClassTag = "Tux_MixItem";
  SetPicture("form_module", 250, 115, 300, 370, true, 0, 0, 140, 130);
  auto* close = new TFq_FixedButton(this);
  close->SetPicture("Btn_Close_s_1", 300 - 23, 6, 17, 17, true, 0, 0, 17, 17);
  close->CloseSound = true;
  close->OnLeftUp = [this] { Hide(); };
  const std::array<const char*, 3> ids{"10001", "17001", "10001"};
  for (size_t i = 0; i < 3; ++i) {
    IdEdits[i] = TaskEditor(this, 20 + int32_t(i) * 90, 30, 80, ids[i], true);
    CountEdits[i] = TaskEditor(this, 20 + int32_t(i) * 90, 56, 80, "1", true);
  }
  TaskButton(this, "Compound", 20, 82, 80, [this] { CompoundClick(); });
  Listing = new TFq_SelectText(this);
  Listing->SetBounds(20, 74 + 34, 160, 240);
  ResultList = new TFq_SelectText(this);
  ResultList->SetBounds(190, 108, 100, 100);
  Visible = false;
}

void Tux_MixItem::CompoundClick() {
  std::array<TMixMaterial, 3> materials{};
  for (size_t i = 0; i < 3; ++i) {
    const std::optional<int64_t> id = TaskNumber(IdEdits[i]->Text);
    const std::optional<int64_t> count = TaskNumber(CountEdits[i]->Text);
    if (!id || !count || *id < 0 || *id > INT32_MAX || *count < 0 || *count > 255) return;
    materials[i] = {int32_t(*id), uint8_t(*count)};
  }
  Listing->Clear();
  Listing->ScrollToTop();
  const int32_t check = CheckMixMaterials(materials);
  if (check != 0) {
    const char* why = check == 1   ? ": not enough letters"
                      : check == 2 ? ": item doen't exist in database"
                                   : ": wrong item compound";
    Listing->AddLine("Open message" + std::to_string(check) + why, "", "");
    return;
  }
  Listing->AddLine("Mate kind ratA ratB", "", "");
  for (const TMixRecipe& e : MixRecipeTable.Entries)
    Listing->AddLine(std::to_string(e.Key) + "->" + std::to_string(e.ResultKind) + " | " +
                         std::to_string(e.Ratios[0]) + ":" + std::to_string(e.Ratios[1]) + ":" +
                         std::to_string(e.Ratios[2]),
                     "", "");
  Listing->AddLine("-------------------", "", "");
  ResultList->Clear();
  TMixMaterial result;
  const int32_t made = CheckMixRecipe(materials, result);
  if (made == 2 || made == 3)
    Listing->AddLine("Result" + std::to_string(made) +
                         (made == 2 ? ": wrong compound category" : ": wrong compound item"),
                     "", "");
  if (made == 0) {
    ResultList->AddLine("Item:" + std::to_string(result.Id), "", "");
    ResultList->AddLine("Num:" + std::to_string(result.Count), "", "");
  }
}

void RegisterWindowClasses_taskTools(registration::WindowRegistry& Factories) {
  Factories.AddWindow("Tux_GetTask",
                      registration::WindowClass<Tux_GetTask>("tools", {&Ux_GetTask}));
  Factories.AddWindow("Tux_MixItem",
                      registration::WindowClass<Tux_MixItem>("tools", {&Ux_MixItem}));
}
