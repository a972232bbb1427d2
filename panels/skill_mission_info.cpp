/*
 * Shows where a skill comes from, a quest or an NPC, with its grade and the EXP still needed.
 * ShowSkillSource reads the source number from the skill's record, opens the page in one of the
 * two modes and sets its route. Each Paint then lets the base page draw, builds the text lines
 * afresh from the tables and the player, and arranges the buttons. NpcId holds the mode: 0 means a
 * quest page, whose guide button behaves as in the base class. Teleporting is handed to the quest
 * detail window.
 */
#include "panels/skill_mission_info.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/calculator.h"
#include "data/mark_table.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "player/player.h"
#include "text/chinese.h"

THv_SkillMissionInfo* Hv_SkillMissionInfo = nullptr;

namespace {
namespace skill_source {

namespace sf = tables::skill_field;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kWrap = 176;
constexpr int32_t kLineStep = 18;
constexpr int32_t kNpcSource = 100'000;
constexpr size_t kSkillNameBytes = 22;
constexpr uint16_t kWalkOnlyScenes[] = {10'081, 10'144, 10'145};

// The skill EXP the next grade needs. The stored EXP is not raised to the
// grade's total here: the frame only reads the player.
int64_t Need(const tables::RecordView& r, uint8_t grade, int32_t exp) {
  const uint16_t id = r.U16(sf::Id);
  const uint8_t curve = r.U8(sf::GrowthKind);
  // Curves 1 and 2 have totals of their own; any other curve that gets here uses the plain grade
  // table. Without a skill table the total is 0.
  const auto total = [&](uint8_t g) -> int64_t {
    if (!SkillTable) return 0;
    if (curve == 1) return SkillTable->GetTotalGradeExp(id, g);
    if (curve == 2) return SkillTable->GetTotalFibExp(id, g);
    return SkillTable->GetGradeExp(id, g);
  };
  if (curve == 1 || curve == 2 || (curve == 0 && r.I32(sf::GradeExp) != 0)) {
    // EXP below the current grade's total counts as that total. If grade 3 stands at 500 and grade
    // 4 at 800, a stored 450 needs 300, not 350.
    const int64_t have = std::max<int64_t>(exp, total(grade));
    // The cast cannot wrap to 0, because the caller asks only while the grade is below a maximum
    // that itself fits a byte.
    return total(uint8_t(grade + 1)) - have;
  }
  int64_t need = (Calculator ? Calculator->SkillExpTotal(uint8_t(grade + 1)) : 0) - exp;
  if (r.U8(sf::FirstGradeFlag) == 0 && grade == 0) need += 20;
  return need;
}

}  // namespace skill_source
}  // namespace

THv_SkillMissionInfo::THv_SkillMissionInfo() {
  ClassTag = "THv_SkillMissionInfo";
  LfgButton->Visible = false;
  GuideButton->SetPosition(GuideButton->Left, kButtonsTop);
  TeleportButton->SetPosition(TeleportButton->Left, kButtonsTop);
}

THv_SkillMissionInfo::~THv_SkillMissionInfo() {
  if (Hv_SkillMissionInfo == this) Hv_SkillMissionInfo = nullptr;
}

void THv_SkillMissionInfo::ShowForNpc(uint16_t Npc) {
  NpcId = Npc;
  // A page already open only takes the new NpcId, which the next paint shows. The call names
  // TFq_FixedForm's Show outright, so no override of it runs.
  if (!Visible) TFq_FixedForm::Show();
}

std::vector<std::string> THv_SkillMissionInfo::SkillLines() const {
  using namespace skill_source;
  std::vector<std::string> lines;
  if (!SkillTable || !LocalPlayer || SkillIndex == 0) return lines;
  const tables::RecordView r = SkillTable->Record(SkillIndex);
  if (r.Empty()) return lines;
  std::string name = r.Str(sf::Name, sf::NameCapacity);
  // The cut counts bytes, not characters.
  if (name.size() > kSkillNameBytes) name.resize(kSkillNameBytes);
  const uint16_t key = r.U16(sf::Key);
  // Keys above 500 are not looked up in the player's arrays; such a skill shows as grade 0 with no
  // EXP.
  const uint8_t grade = key <= 500 ? LocalPlayer->SkillGrades[key] : 0;
  const int32_t exp = key <= 500 ? LocalPlayer->SkillExps[key] : 0;
  const uint8_t most = r.U8(sf::MaxGrade);
  lines.push_back("[ " + name + " ]");
  lines.push_back("Grade: " + std::to_string(grade) + "/" + std::to_string(most));
  if (grade < most) {
    lines.push_back("Next grade:" + std::to_string(grade + 1));
    lines.push_back("Required SE:" + std::to_string(Need(r, grade, exp)));
  } else {
    lines.push_back("Reached max grade");
  }
  const uint32_t source = uint32_t(r.I32(sf::LearntAt));
  // Numbers from 1 to 100,000 name a quest and larger ones an NPC; 0 adds no source lines.
  if (source >= 1 && source <= uint32_t(kNpcSource)) {
    lines.push_back("Obtained from:");
    lines.push_back(MarkTable ? MarkTable->GetName(uint16_t(source)) : std::string());
  } else if (source > uint32_t(kNpcSource)) {
    lines.push_back("Learn from NPC:");
    lines.push_back(NpcTable ? NpcTable->GetName(NpcId) : std::string());
  }
  return lines;
}

void THv_SkillMissionInfo::Paint() {
  if (!Visible) return;
  THv_MissonSubInfo::Paint();
  // This follows the base class's paint, so the text lies on top and the button settings made here
  // are the last ones of the frame.
  DrawSkillInfo();
}

void THv_SkillMissionInfo::DrawSkillInfo() {
  using namespace skill_source;
  const TPoint at = AbsolutePos();
  int32_t y = at.Y + 59;
  for (const std::string& line : SkillLines()) {
    Tju_Chinese::DrawText(at.X + 40, y, 0, kWhite, 0, kWrap, 16, line);
    y += kLineStep;
  }
  // Either the opener's wish or the scene of the page's place is enough to take the teleport
  // button away.
  bool walkOnly = NoTeleport != 0;
  const uint16_t scene = Place().Scene;
  for (const uint16_t s : kWalkOnlyScenes)
    walkOnly = walkOnly || s == scene;
  TeleportButton->Visible = !walkOnly;
  GuideButton->Visible = true;
  // Alone, the guide button moves to 81; beside the teleport button it stands at 36.
  GuideButton->SetPosition(walkOnly ? 81 : 36, kButtonsTop);
  LfgButton->Visible = false;
}

void THv_SkillMissionInfo::GuideClick() {
  if (NpcId == 0) return THv_MissonSubInfo::GuideClick();
  // 88/15 carries the quest detail window's guide target, which the opener
  // made the same as this page's.
  if (RouteId != 0 && FConnect) FConnect->Send(88, 15, 0);
}

void THv_SkillMissionInfo::TeleportClick() {
  if (!Hv_MissonSubInfo) return;
  // The detail window teleports by its own fields, so they are overwritten with this page's quest
  // and route before its click is run.
  Hv_MissonSubInfo->QuestId = QuestId;
  Hv_MissonSubInfo->RouteId = RouteId;
  Hv_MissonSubInfo->RouteSlot = RouteSlot;
  Hv_MissonSubInfo->TeleportClick();
}

void ShowSkillSource(uint32_t SkillIndex, uint16_t GuideTarget, bool NoTeleport) {
  THv_SkillMissionInfo* page = Hv_SkillMissionInfo;
  if (!page || !SkillTable) return;
  const tables::RecordView r = SkillTable->Record(SkillIndex);
  if (SkillIndex == 0 || r.Empty()) return;
  const uint32_t source = uint32_t(r.I32(tables::skill_field::LearntAt));
  if (source > uint32_t(skill_source::kNpcSource)) {
    page->NoTeleport = NoTeleport ? 1 : 0;
    // A source of 100,123 opens the page for NPC 123.
    page->ShowForNpc(uint16_t(source - skill_source::kNpcSource));
  } else if (source >= 1) {
    // Clearing NpcId takes the page out of NPC mode, which a former skill may have left set.
    // NoTeleport is cleared as well, so the caller's wish counts only for NPC sources.
    page->NpcId = 0;
    page->NoTeleport = 0;
    // Quest sources are stored one higher, leaving 0 for none: source 57 opens quest 56.
    page->ShowQuest(uint16_t(source - 1), false);
  } else {
    return;
  }
  page->SetRoute(GuideTarget);
  page->SkillIndex = uint16_t(SkillIndex);
  // In NPC mode the guide request takes its target from the detail window, so that window must get
  // the same route as this page.
  if (Hv_MissonSubInfo) Hv_MissonSubInfo->SetRoute(GuideTarget);
}

void RegisterSkillMissionInfoWindow(registration::WindowRegistry& Factories) {
  Factories.AddWindow("THv_SkillMissionInfo", registration::WindowClass<THv_SkillMissionInfo>(
                                                  "panels", {&Hv_SkillMissionInfo}));
}
