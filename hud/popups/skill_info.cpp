// The skill pop-ups: grade, what the next grade needs or what must be
// learned first, where the skill is taught, its area pictures and, in the
// tree pages' forget mode, whether it may be forgotten.
#include "hud/popups/skill_info.h"

#include <algorithm>

#include "actors/follow_npc.h"
#include "data/calculator.h"
#include "data/mark_table.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_menu_table.h"
#include "data/skill_table.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/base/gui_links.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

Tfq_SkillInfoForm* SkillInfoForm = nullptr;

namespace {

namespace skf = tables::skill_field;
constexpr int32_t kSkillRecordsScanned = 2000;
constexpr uint32_t kForgetLabelFill = 0xF98B3D;

// The fields of one skill record the pop-ups read.
struct SkillFacts {
  uint16_t Id = 0;
  std::string Name;
  uint8_t Type = 0;
  // 1 and 2 mark skills that can't be forgotten; 0 adds 20 to the first grade's need on the plain
  // curve.
  uint8_t Basic = 0;
  uint16_t Prerequisite1 = 0;
  uint16_t Prerequisite2 = 0;
  std::string Description;
  // Index into the player's SkillGrades and SkillExps, not to be mixed up with Id.
  uint16_t Key = 0;
  uint8_t MaxGrade = 0;
  // Picks the EXP curve in Need.
  uint8_t Growth = 0;
  int32_t ExpPerGrade = 0;
  // 0 for no source, up to 100000 a mark id, above that an NPC id plus 100000.
  int32_t Source = 0;
};

bool FactsOf(uint16_t id, SkillFacts& s) {
  // On false s is left untouched. A true result also proves that SkillTable is set, which Need and
  // AddNextOrLearn rely on when they use it unchecked.
  if (!SkillTable || id == 0 || SkillTable->IndexOf(id) == 0) return false;
  const tables::RecordView r = SkillTable->RecordOf(id);
  s.Id = r.U16(skf::Id);
  s.Name = r.Str(skf::Name, skf::NameCapacity);
  s.Type = r.U8(skf::ActionKind);
  s.Basic = r.U8(skf::FirstGradeFlag);
  s.Prerequisite1 = r.U16(skf::Prerequisite1);
  s.Prerequisite2 = r.U16(skf::Prerequisite2);
  s.Description = r.Str(skf::Description, skf::DescriptionCapacity);
  s.Key = r.U16(skf::Key);
  s.MaxGrade = r.U8(skf::MaxGrade);
  s.Growth = r.U8(skf::GrowthKind);
  s.ExpPerGrade = r.I32(skf::GradeExp);
  s.Source = r.I32(skf::LearntAt);
  return true;
}

// The EXP a grade needs; Formula tells whether the plain curve was used.
int64_t Need(const SkillFacts& s, int32_t n, bool& formula) {
  formula = false;
  // The table calls take the grade as uint8_t, so a number outside 0..255 is stopped here rather
  // than wrapped.
  if (n < 0 || n > 255) return 0;
  const uint8_t g = uint8_t(n);
  try {
    switch (s.Growth) {
      case 0:
        // Growth 0 has two forms: with an ExpPerGrade the table gives the figure, without one the
        // calculator's curve is used and formula is set.
        if (s.ExpPerGrade != 0) return SkillTable->GetGradeExp(s.Id, g);
        formula = true;
        return TCalculator().SkillExpTotal(g);
      case 1:
        return SkillTable->GetTotalGradeExp(s.Id, g);
      case 2:
        return SkillTable->GetTotalFibExp(s.Id, g);
      default:
        return 0;
    }
  } catch (...) {
    // A table value whose sum overflows: nothing more is needed.
    return 0;
  }
}

int64_t StillRequired(const SkillFacts& s, int32_t g, int64_t e) {
  bool formula = false;
  // Compares the total for the next grade with the EXP held: at grade 2, a total of 500 for grade
  // 3 and 350 EXP leave 150.
  int64_t need = Need(s, g + 1, formula) - e;
  if (formula && s.Basic == 0 && g == 0) need += 20;
  return need;
}

// Raises a stored EXP below its grade's floor to the floor (not for the
// plain curve).
void RepairFloor(const SkillFacts& s, int32_t g, int32_t& e) {
  bool formula = false;
  const int64_t floor = Need(s, g, formula);
  // Writes through the reference, so callers passing *stored change the player's or partner's own
  // EXP: with a floor of 500, 300 becomes 500 and 620 stays. The cap keeps a 64-bit floor within
  // the int32_t field.
  if (!formula && e < floor) e = int32_t(std::min<int64_t>(floor, INT32_MAX));
}

TSkillBook* Book() {
  return LocalPlayer;
}

uint8_t PlayerGradeOf(uint16_t skillId) {
  const TSkillBook* book = Book();
  if (!book || !SkillTable) return 0;
  // Grades are indexed by key, so the id is translated first. Without a player or table, or with a
  // key past the end, the grade is 0.
  const uint16_t key = SkillTable->GetKey(skillId);
  return key < book->SkillGrades.size() ? book->SkillGrades[key] : 0;
}

int32_t* PlayerExpOf(uint16_t key) {
  TSkillBook* book = Book();
  // Points into the player's own data so that RepairFloor can write to it; null if there is no
  // player or the key is out of range.
  return book && key < book->SkillExps.size() ? &book->SkillExps[key] : nullptr;
}

// A prerequisite is met when it is 0 or held at its maximum grade.
bool Satisfied(uint16_t prerequisite, const std::function<uint8_t(uint16_t)>& gradeOf) {
  SkillFacts p;
  if (prerequisite == 0) return true;
  // An id the table doesn't know counts as not met, so it ends up under "Learn:".
  if (!FactsOf(prerequisite, p)) return false;
  return gradeOf(prerequisite) >= p.MaxGrade;
}

std::string Title(const SkillFacts& s) {
  return PopupTitle(s.Name, 22);
}

void AddNextGrade(std::vector<std::string>& lines, const SkillFacts& s, int32_t g, int64_t e) {
  if (g < s.MaxGrade) {
    lines.push_back("Next grade:" + std::to_string(g + 1));
    lines.push_back("Required SE:" + std::to_string(StillRequired(s, g, e)));
  } else {
    lines.push_back("Reached max grade");
  }
}

// The next-grade pair, or "Learn:" and what is missing.
void AddNextOrLearn(std::vector<std::string>& lines, const SkillFacts& s, int32_t g, int64_t e,
                    uint16_t p1, uint16_t p2, const std::function<uint8_t(uint16_t)>& gradeOf) {
  // Both are tested before anything is added, so that two unmet prerequisites are both listed.
  const bool ok1 = Satisfied(p1, gradeOf);
  const bool ok2 = Satisfied(p2, gradeOf);
  if (ok1 && ok2) {
    AddNextGrade(lines, s, g, e);
    return;
  }
  lines.push_back("Learn:");
  if (!ok1) lines.push_back(SkillTable->GetName(p1));
  if (!ok2) lines.push_back(SkillTable->GetName(p2));
}

void AddSource(std::vector<std::string>& lines, const SkillFacts& s) {
  if (s.Source == 0) return;
  // 250 names mark 250, while 100012 names NPC 12.
  if (s.Source <= 100000) {
    lines.push_back("Obtained from:");
    lines.push_back(MarkTable ? MarkTable->GetName(uint16_t(s.Source)) : std::string());
  } else {
    lines.push_back("Learn from NPC:");
    lines.push_back(NpcTable ? NpcTable->GetName(uint32_t(s.Source - 100000)) : std::string());
  }
  // A blank row between the source and the description; it counts in Lines.size() and so in the
  // window height.
  lines.push_back(" ");
}

// The first of pets 1..10 whose NPC has the skill among its six.
TFollowNpc* PartnerWith(uint16_t skillId, uint8_t& slot) {
  if (!LocalPlayer) return nullptr;
  for (int32_t i = 1; i <= 10; ++i) {
    TFollowNpc* pet = LocalPlayer->Pets[size_t(i)].get();
    if (!pet) continue;
    // slot is overwritten for each pet tried, so it is valid only when a pet is returned, and then
    // lies in 1..6. The pointer stays owned by Pets.
    slot = pet->InnateSkillIndex(skillId);
    if (slot >= 1 && slot <= 6) return pet;
  }
  return nullptr;
}

}  // namespace

TSkillMenuFields SkillMenuFieldsAt(int32_t Index) {
  // Entry 0 is not used, and the index is held against both the count and the real list size
  // before the list is read.
  if (Index < 1 || Index > int32_t(SkillMenuCount) || Index >= int32_t(SkillMenuList.size()))
    return {};
  const TSkillMenuEntry& e = SkillMenuList[size_t(Index)];
  return {e[1], e[5], e[12], e[13]};
}

bool LearnedSkillDependsOn(uint16_t SkillId) {
  if (!SkillTable || SkillId == 0) return false;
  const TSkillBook* book = Book();
  if (!book) return false;
  // Records are numbered from 1, and the smaller of the two limits keeps the loop inside the
  // table.
  const int32_t last = std::min<int32_t>(kSkillRecordsScanned, SkillTable->RecordCount());
  for (int32_t n = 1; n <= last; ++n) {
    const tables::RecordView r = SkillTable->Record(uint32_t(n));
    if (r.U16(skf::Prerequisite1) != SkillId && r.U16(skf::Prerequisite2) != SkillId) continue;
    const uint16_t key = r.U16(skf::Key);
    // EXP above 0 is what counts as learned here, not the grade. Only direct prerequisites are
    // looked at.
    if (key < book->SkillExps.size() && book->SkillExps[key] > 0) return true;
  }
  return false;
}

void TFq_PopInfoForm::PlaceBesideIcon(const TSkillIconView& Icon, int32_t AWidth, int32_t Extra,
                                      int32_t TopShift) {
  const int32_t height = int32_t(Lines.size()) * 20 + 20 + Extra;
  // For an icon at X 650, 40 wide, and a window of 196, the right place is 700; 896 passes the
  // screen edge, so the window goes to 650 - 196 - 2 = 452.
  PlaceAndShow(Icon.X + Icon.Width + 10, Icon.X - AWidth - 2, Icon.Y + TopShift, AWidth, height);
}

void TFq_PopInfoForm::ShowSkillButtonInfo(const TSkillIconView& Icon) {
  SkillFacts s;
  const uint16_t id = SkillMenuFieldsAt(Icon.Index).SkillId;
  // An empty or unknown entry returns without touching the window, so hiding it is left to the
  // caller.
  if (id == 0 || !FactsOf(id, s)) return;
  ++BuildCount;
  const uint8_t g = PlayerGradeOf(id);
  int32_t* stored = PlayerExpOf(s.Key);
  int64_t e = stored ? *stored : 0;
  // This window counts every growth kind but the plain one by grade sums.
  SkillFacts counted = s;
  // Growth 2 and any other nonzero kind become 1, so Need takes GetTotalGradeExp for them. The
  // change is made on a copy and s keeps its own kind.
  if (counted.Growth != 0) counted.Growth = 1;
  if (stored) {
    RepairFloor(counted, g, *stored);
    // Read again after the repair, so the required SE is counted from the raised EXP.
    e = *stored;
  }
  Lines.clear();
  Lines.push_back(Title(s));
  Lines.push_back("Grade: " + std::to_string(g));
  AddNextGrade(Lines, counted, g, e);
  Lines.push_back(s.Description);
  PlaceBesideIcon(Icon, 164, DescriptionRows(int32_t(s.Description.size()), 144) * 20 + 20, 0);
}

void TFq_PopInfoForm::ShowSkillStudyInfo(const TSkillIconView& Icon) {
  SkillFacts s;
  const uint16_t id = SkillMenuFieldsAt(Icon.Index).SkillId;
  if (id == 0 || !FactsOf(id, s)) return;
  ++BuildCount;
  const uint8_t g = PlayerGradeOf(id);
  // Only read here: unlike the button and tree pop-ups, this one doesn't raise the stored EXP to
  // its floor.
  const int32_t* stored = PlayerExpOf(s.Key);
  const int64_t e = stored ? *stored : 0;
  const int32_t type = LocalPlayer ? LocalPlayer->GetAttribute(24) : 0;
  Lines.clear();
  Lines.push_back(Title(s));
  if (s.Type == 1) Lines.push_back("Type: Melee");
  if (s.Type == 2) Lines.push_back("Type: Magic");
  if (s.Type == 24) Lines.push_back("Type: Hybrid");
  Lines.push_back("Grade: " + std::to_string(g) + "/" + std::to_string(s.MaxGrade));
  // The prerequisites pass through MapStatus13708 with the player's attribute 24 first, so the
  // test and the names under "Learn:" both use the mapped ids.
  AddNextOrLearn(Lines, s, g, e, TFSkill::MapStatus13708(type, s.Prerequisite1),
                 TFSkill::MapStatus13708(type, s.Prerequisite2), PlayerGradeOf);
  AddSource(Lines, s);
  Lines.push_back(s.Description);
  PlaceBesideIcon(Icon, 196, DescriptionRows(int32_t(s.Description.size()), 176) * 20 + 20, 0);
}

void TFq_PopInfoForm::ShowPartnerSkillStudyInfo(const TSkillIconView& Icon, uint16_t SkillId) {
  SkillFacts s;
  uint8_t slot = 0;
  if (SkillId == 0 || !FactsOf(SkillId, s)) return;
  TFollowNpc* pet = PartnerWith(SkillId, slot);
  // With no partner holding the skill there is no grade to show, and the window stays as it was.
  if (!pet) return;
  ++BuildCount;
  const auto partnerGrade = [pet](uint16_t skill) -> uint8_t {
    const uint8_t i = pet->InnateSkillIndex(skill);
    // A skill the partner lacks has grade 0, so as a prerequisite it is unmet unless its maximum
    // grade is 0 too.
    return i >= 1 && i <= 6 ? pet->InnateSkillLevels[i] : 0;
  };
  Lines.clear();
  Lines.push_back(Title(s));
  AddNextOrLearn(Lines, s, pet->InnateSkillLevels[slot], pet->InnateSkillPoints[slot],
                 s.Prerequisite1, s.Prerequisite2, partnerGrade);
  AddSource(Lines, s);
  Lines.push_back(s.Description);
  PlaceBesideIcon(Icon, 196, DescriptionRows(int32_t(s.Description.size()), 176) * 20 + 20, 0);
}

// --- Tfq_SkillInfoForm ---------------------------------------------------------------

Tfq_SkillInfoForm::Tfq_SkillInfoForm() {
  ClassTag = "Tfq_SkillInfoForm";
  SetupFrame();
  // Without PicDB the index stays -1, which Paint takes as no arrow.
  if (PicDB) ArrowPicture = PicDB->IndexOrLoad("Town_3");
}

void Tfq_SkillInfoForm::LoadRangePictures(uint16_t SkillId, bool Both) {
  uint16_t n = 0;
  for (int32_t i = 1; i <= int32_t(SkillMenuCount) && i < int32_t(SkillMenuList.size()); ++i)
    if (SkillMenuList[size_t(i)][1] == SkillId) {
      // The first menu entry of the skill decides: a field of 7 loads "SkRange7-1" and, with Both,
      // "SkRange7-2". A skill not in the menu uses number 0.
      n = SkillMenuList[size_t(i)][13];
      break;
    }
  const std::string stem = "SkRange" + std::to_string(n);
  RangePicture1 = PicDB ? PicDB->IndexOrLoad(stem + "-1") : -1;
  // Without Both the second index is left alone, so the caller must have reset it to -1
  // beforehand.
  if (Both) RangePicture2 = PicDB ? PicDB->IndexOrLoad(stem + "-2") : -1;
}

void Tfq_SkillInfoForm::DrawForgetLabel(const std::string& Text, const TSkillIconView& Icon) {
  // The label is drawn at once and not kept for Paint, so it has to be drawn anew in each frame.
  // ForgetLabel keeps the last text even when no label is drawn later.
  ForgetLabel = Text;
  const int32_t right = Icon.X + Icon.Width;
  if (FrameBuffer) {
    FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, right + 2,
                   Icon.Y + 2, int32_t(Text.size()) * 8 + 4, 20,
                   ColorToARGB(PanelAlpha, kForgetLabelFill));
  }
  Tju_Chinese::DrawText(right + 3, Icon.Y + 3, 2, 0xFFFFFF, 0, 400, 16, Text);
}

// Forget mode and normal mode share the title and grade lines, then part: forget mode adds the
// remaining proficiency and returns, normal mode goes on to the next grade, source, description
// and pictures.
void Tfq_SkillInfoForm::ShowSkillTreeInfo(const TSkillIconView& Icon, bool Forget) {
  ForgetMode = Forget;
  SkillFacts s;
  const uint16_t id = SkillMenuFieldsAt(Icon.Index).SkillId;
  if (!Forget) {
    // Reset before the early returns, so pictures of the skill shown before can't stay with an
    // entry that has none.
    RangePicture1 = RangePicture2 = -1;
    if (id == 0) return;
  }
  if (!FactsOf(id, s) || s.Id == 0) return;
  ++BuildCount;
  const uint8_t g = PlayerGradeOf(id);
  int32_t* stored = PlayerExpOf(s.Key);
  // Decided on the EXP as stored, before RepairFloor below may raise it from 0; a skill without
  // EXP gets no label. The basic test comes first, so the record scan is skipped for those skills.
  if (Forget && stored && *stored > 0) {
    if (s.Basic == 1 || s.Basic == 2) {
      DrawForgetLabel("Can't forget basic skill", Icon);
    } else if (LearnedSkillDependsOn(id)) {
      DrawForgetLabel("Learned skill does not allow", Icon);
    } else {
      DrawForgetLabel("Click to forget", Icon);
    }
  }
  if (stored) RepairFloor(s, g, *stored);
  const int64_t e = stored ? *stored : 0;
  Lines.clear();
  Lines.push_back(Title(s));
  Lines.push_back("Grade: " + std::to_string(g) + "/" + std::to_string(s.MaxGrade));
  if (Forget) {
    bool formula = false;
    // The EXP beyond the current grade's own total: 620 held with a total of 500 shows 120.
    if (g < s.MaxGrade)
      Lines.push_back("Proficiency remain: " + std::to_string(e - Need(s, g, formula)));
    RangePicture1 = RangePicture2 = -1;
    // The shift of 20 moves the window down past most of the label beside the icon. No description
    // is added in this mode, so no extra rows are needed.
    PlaceBesideIcon(Icon, 220, 0, 20);
    return;
  }
  AddNextGrade(Lines, s, g, e);
  AddSource(Lines, s);
  Lines.push_back(s.Description);
  // These two ids load one range picture only and get 100 pixels for it.
  const bool single = id == 13410 || id == 12410;
  LoadRangePictures(id, !single);
  const int32_t rows = DescriptionRows(int32_t(s.Description.size()), 176) * 20;
  // The pictures must be loaded by now, since their indices choose the space: a 100-byte
  // description with pictures takes 80 + 60, and the guidance hint brings it to 165.
  int32_t extra = rows + (single ? 100 : (RangePicture1 < 0 && RangePicture2 < 0 ? 20 : 60));
  ShowGuideHint = s.Source != 0;
  if (ShowGuideHint) extra += 25;
  PlaceBesideIcon(Icon, 196, extra, 0);
}

void Tfq_SkillInfoForm::ShowPartnerSkillTreeInfo(const TSkillIconView& Icon, bool Forget,
                                                 const TPartnerSkillPage& Page) {
  ForgetMode = Forget;
  const TSkillMenuFields entry = SkillMenuFieldsAt(Icon.Index);
  SkillFacts s;
  if (!Forget) {
    RangePicture1 = RangePicture2 = -1;
    if (entry.SkillId == 0) return;
  }
  if (!FactsOf(entry.SkillId, s) || s.Id == 0) return;
  // The slot comes from the NPC table rather than from a pet, so the normal mode also works for a
  // partner the player doesn't have.
  const uint8_t slot = NpcTable ? NpcTable->IndexOfSkill(entry.PartnerNpc, s.Id) : 0;
  const tables::RecordView npc =
      NpcTable ? NpcTable->RecordOf(entry.PartnerNpc) : tables::RecordView{};
  const int32_t row = npc.Data ? npc.U8(105) : 0;
  // An unset Grade callback reads as grade 0.
  const auto pageGrade = [&]() -> uint8_t { return Page.Grade ? Page.Grade(row, slot) : 0; };
  if (Forget) {
    // Forget mode reads the partner's own levels and points, so it needs the partner among the
    // player's pets; slot 0 means it is not there.
    if (!LocalPlayer || LocalPlayer->PetSlotById(entry.PartnerNpc) == 0) return;
    TFollowNpc* pet = LocalPlayer->Pets[LocalPlayer->PetSlotById(entry.PartnerNpc)].get();
    if (!pet) return;
    ++BuildCount;
    // The slot range is tested first because the innate arrays are indexed with it.
    const bool learned = slot >= 1 && slot <= 6 && pet->InnateSkillPoints[slot] > 0;
    if (learned) {
      if (s.Basic == 1 || s.Basic == 2) {
        DrawForgetLabel("Can't forget basic skill", Icon);
      } else if (Page.HasDependants && Page.HasDependants(entry.PartnerNpc, s.Id)) {
        DrawForgetLabel("Learned skill does not allow", Icon);
      } else {
        DrawForgetLabel("Click to forget", Icon);
      }
    }
    int64_t remain = 0;
    uint8_t g = 0;
    if (slot >= 1 && slot <= 6) {
      g = pet->InnateSkillLevels[slot];
      // Otherwise remain stays 0 and the partner's stored points are not repaired.
      if (row != 0 && s.Basic == 0) {
        RepairFloor(s, g, pet->InnateSkillPoints[slot]);
        bool formula = false;
        remain = pet->InnateSkillPoints[slot] - Need(s, g, formula);
      }
    }
    Lines.clear();
    Lines.push_back(Title(s));
    Lines.push_back("Grade: " + std::to_string(g) + "/" + std::to_string(s.MaxGrade));
    if (g < s.MaxGrade) Lines.push_back("Proficiency remain: " + std::to_string(remain));
    RangePicture1 = RangePicture2 = -1;
    PlaceBesideIcon(Icon, 220, 0, 20);
    return;
  }
  ++BuildCount;
  Lines.clear();
  Lines.push_back(Title(s));
  const auto gradeLines = [&](uint8_t g) {
    Lines.push_back("Grade: " + std::to_string(g) + "/" + std::to_string(s.MaxGrade));
    Lines.push_back(g < s.MaxGrade ? "Next grade:" + std::to_string(g + 1) : "Reached max grade");
  };
  // Kind 0 shows the page's grade and the next one. Kind 1 adds the grade line only at grade 0 but
  // always the next-grade line. Kind 2 uses the player's own grade and shows nothing at 0; other
  // kinds add no grade lines.
  if (entry.Kind == 0) {
    gradeLines(pageGrade());
  } else if (entry.Kind == 1) {
    const uint8_t g = pageGrade();
    if (g == 0) Lines.push_back("Grade: 0/" + std::to_string(s.MaxGrade));
    Lines.push_back(g < s.MaxGrade ? "Next grade:" + std::to_string(g + 1) : "Reached max grade");
  } else if (entry.Kind == 2) {
    if (const uint8_t own = PlayerGradeOf(s.Id); own > 0) gradeLines(own);
  }
  AddSource(Lines, s);
  Lines.push_back(s.Description);
  LoadRangePictures(s.Id, true);
  const int32_t rows = DescriptionRows(int32_t(s.Description.size()), 176) * 20;
  // As in ShowSkillTreeInfo, but without the single-picture case, since both pictures are always
  // asked for here.
  int32_t extra = rows + (RangePicture1 < 0 && RangePicture2 < 0 ? 20 : 60);
  ShowGuideHint = s.Source != 0;
  if (ShowGuideHint) extra += 25;
  PlaceBesideIcon(Icon, 196, extra, 0);
}

void Tfq_SkillInfoForm::Paint() {
  PaintFill();
  TFq_PopInfoForm::Paint();
  // Drawn over the base class's text in one fixed yellow, so LineColour's choice doesn't show
  // through here. 176 is the normal window width of 196 less 20.
  PaintLines(ForgetMode ? 192 : 176, 0x00FFFF, true);
  const int32_t bottom = Top + Height;
  // The two hint rows sit in the 25 pixels added to the height when the skill has a source.
  if (!ForgetMode && ShowGuideHint) {
    Tju_Chinese::DrawText12(Left + 10, bottom - 28, 2, 0x0000FF, 0, 120, 20,
                            "Double-click skill icon for");
    Tju_Chinese::DrawText12(Left + 10, bottom - 16, 2, 0x0000FF, 0, 120, 20, "guidance");
  }
  if (!PicDB) return;
  const int32_t y = Top + int32_t(Lines.size()) * 20 + 35;
  const TRect source{0, 0, 64, 32};
  // A picture index below 0 is skipped. The first picture moves from 5 to 50 pixels in when it
  // stands alone.
  if (RangePicture1 >= 0)
    PicDB->DrawRect(RangePicture1, RangePicture2 < 0 ? Left + 50 : Left + 5, y, source, true,
                    KeyColor16);
  if (RangePicture2 >= 0) PicDB->DrawRect(RangePicture2, Left + 90, y, source, true, KeyColor16);
  // The arrow needs both pictures: the first covers 5 to 69, the arrow 68 to 91, and the second
  // starts at 90.
  if (RangePicture1 >= 0 && RangePicture2 >= 0 && ArrowPicture >= 0)
    PicDB->DrawRect(ArrowPicture, Left + 68, Top + int32_t(Lines.size()) * 20 + 42,
                    TRect{0, 0, 23, 21}, true, KeyColor16);
}
