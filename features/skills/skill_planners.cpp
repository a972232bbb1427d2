/*
 * Runs two windows in which skill points are spent on a plan: one for the player, with five pages
 * of nodes, and one for a partner, with three innate skills. Filling a window resets its nodes and
 * reads the points at hand; an accepted click on a node then lowers Points and raises that node's
 * Pending and Spent, while the levels of the player and the partner themselves stay as they were.
 * Painting draws from this same state, and PaintTree picks the description of the node under the
 * pointer. The toggles at the end open and close the windows through the two global pointers.
 */
#include "features/skills/skill_planners.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <tuple>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/skills/skill_tree_view.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/select_text.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/helpers.h"

// The toggles and the refresh below do nothing while these are null.
TFq_SkillTreeForm* SkillPlannerForm = nullptr;
TFq_NPCSkillTreeForm* NPCSkillTreeForm = nullptr;

namespace {

namespace sf = tables::skill_field;

constexpr int32_t kPlannerMsgMs = 2000;

// Pre1 and Pre2 are row numbers in the same table, counted from 0, and a row's number is also its
// node's index in Nodes. A row inserted in the middle therefore shifts the prerequisites of the
// rows after it.
struct TPlannerNodeRow {
  uint16_t Skill;
  int16_t X, Y;
  int8_t Pre1, Pre2;  // -1: none
};

// The four element trees; the last row of each is the placeholder.
constexpr TPlannerNodeRow kPlannerPage1[] = {
    {10001, 296, 80, -1, -1},  {10003, 241, 131, 0, -1},  {10005, 182, 162, 1, -1},
    {10008, 158, 220, 2, -1},  {10013, 135, 276, 3, -1},  {10012, 183, 277, 3, -1},
    {10007, 206, 220, 2, -1},  {10011, 260, 249, 6, -1},  {10002, 351, 131, 0, -1},
    {10004, 419, 162, 8, -1},  {10006, 482, 194, 9, -1},  {10010, 401, 241, 10, -1},
    {10015, 320, 287, 11, -1}, {10014, 367, 287, 11, -1}, {10009, 447, 241, 10, -1},
    {14026, 300, 160, -1, -1}};
constexpr TPlannerNodeRow kPlannerPage2[] = {
    {11001, 296, 80, -1, -1}, {11003, 241, 131, 0, -1},  {11005, 187, 163, 1, -1},
    {11008, 139, 197, 2, -1}, {11011, 187, 234, 3, -1},  {11015, 221, 285, 4, -1},
    {11014, 270, 285, 4, -1}, {11002, 351, 131, 0, -1},  {11004, 419, 163, 7, -1},
    {11007, 397, 224, 8, -1}, {11010, 345, 254, 9, -1},  {11013, 398, 286, 10, -1},
    {11006, 445, 224, 8, -1}, {11009, 498, 254, 12, -1}, {11012, 445, 286, 13, -1},
    {14026, 300, 160, -1, -1}};
constexpr TPlannerNodeRow kPlannerPage3[] = {
    {12001, 296, 80, -1, -1},  {12003, 241, 131, 0, -1},  {12006, 176, 163, 1, -1},
    {12009, 126, 191, 2, -1},  {12012, 176, 248, 3, -1},  {12015, 241, 284, 4, -1},
    {12002, 351, 131, 0, -1},  {12005, 389, 175, 6, -1},  {12008, 341, 206, 7, -1},
    {12011, 341, 252, 8, -1},  {12014, 389, 284, 9, -1},  {12004, 450, 175, 6, -1},
    {12007, 499, 206, 11, -1}, {12010, 499, 252, 12, -1}, {12013, 450, 284, 13, -1},
    {14026, 300, 160, -1, -1}};
// 13014 is the one node with two prerequisites: row 4 (13012) or row 5 (13011) opens it. This
// table has 15 rows where the other three have 16, and kNodeCounts has to agree with that, since
// the constructor indexes the rows by those counts.
constexpr TPlannerNodeRow kPlannerPage4[] = {
    {13001, 296, 80, -1, -1}, {13003, 241, 131, 0, -1},  {13005, 176, 163, 1, -1},
    {13008, 125, 195, 2, -1}, {13012, 177, 227, 3, -1},  {13011, 223, 227, 3, -1},
    {13014, 199, 285, 4, 5},  {13002, 351, 131, 0, -1},  {13004, 419, 166, 7, -1},
    {13007, 356, 221, 8, -1}, {13010, 306, 250, 9, -1},  {13013, 356, 285, 10, -1},
    {13006, 405, 221, 8, -1}, {13009, 474, 250, 12, -1}, {14026, 300, 160, -1, -1}};

// Page 5: a fixed grid; only the first sixteen nodes name skills.
constexpr uint16_t kPlannerGridSkills[16] = {14001, 14005, 14011, 14019, 14002, 0,     14004, 14010,
                                             14019, 14006, 0,     14003, 20006, 20007, 14012, 0};

// Node 0 stands alone, 1 to 15 fill three columns of five downwards, 16 to 21 form the top row,
// and the rest run in rows of eight from left to right. Node 7 gives column 1, row 1, so 139, 171;
// node 31 also gives column 1, row 1 of its block, so 274, 171. The last of the 62 nodes, 61,
// lands at 544, 294.
TPoint GridNodePlace(int32_t n) {
  if (n == 0) return {139, 84};
  if (n <= 15) return {94 + 45 * ((n - 1) / 5), 130 + 41 * ((n - 1) % 5)};
  if (n <= 21) return {229 + 45 * (n - 16), 84};
  return {229 + 45 * ((n - 22) % 8), 130 + 41 * ((n - 22) / 8)};
}

// The span points into the constant tables, so it stays valid for the whole run. The grid page has
// no rows and gets an empty span; callers must not index it.
std::span<const TPlannerNodeRow> PlannerPageRows(int32_t page) {
  switch (page) {
    case 0:
      return kPlannerPage1;
    case 1:
      return kPlannerPage2;
    case 2:
      return kPlannerPage3;
    case 3:
      return kPlannerPage4;
    default:
      return {};
  }
}

// A negative length is raised to 0 first, because as a size_t it would become a huge count and
// keep the whole text.
std::string CutPlannerText(const std::string& text, int32_t n) {
  return text.substr(0, size_t(std::max(0, TFq_SelectText::CutLength(text, n))));
}

// The range test comes before the cast: 65537 would otherwise wrap to skill 1 and give a wrong
// name.
std::string PlannerSkillName(uint32_t id) {
  return SkillTable && id <= 0xFFFF ? SkillTable->GetName(uint16_t(id)) : std::string();
}

// The name and the word are cut to 26 together and the level is added after the cut, so a long
// name can never push the number out.
std::string GradeHint(uint32_t skill, uint8_t level) {
  return CutPlannerText(PlannerSkillName(skill) + " Grade:", 26) + std::to_string(level);
}

// ", can" … ", consume SP" … "pts" of a description.
std::string UseWords(const tables::RecordView& r) {
  // Starts with a comma because it continues the sentence that tells the learning cost. A cost of
  // 12 ends the text with ", consume SP 12pts".
  return ", " +
         JoinWords({"can", TargetKindWord(r.U8(sf::ActionKind)),
                    TargetCountWord(r.U8(sf::TargetCount))}) +
         ", consume SP " + std::to_string(r.U16(sf::SpCost)) + "pts";
}

// Gives -1 while the picture base is missing; callers draw nothing for a negative index.
int32_t PictureNamed(const std::string& name) {
  return PicDB ? PicDB->IndexOfName(name) : -1;
}

void PlannerMessage(std::string_view text) {
  ShowTimedMessage(text, kPlannerMsgMs);
}

TFq_FixedButton* NewPlannerButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                                  int32_t w, int32_t h) {
  auto* button = new TFq_FixedButton(parent);
  button->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  return button;
}

// The level-up mark: five 11-pixel frames stacked in "icon_levelUp".
void DrawLevelUpMark(uint8_t& frame, uint32_t& stepTime, int32_t x, int32_t y) {
  // The difference is taken in 32 unsigned bits, so it stays right when the clock wraps: a step at
  // 0xFFFFFFF0 and a frame at 50 are 66 apart. The mark moves on by one frame at most per call,
  // however long the pause was.
  if (uint32_t(FrameTime - stepTime) > 100) {
    frame = uint8_t(frame >= 4 ? 0 : frame + 1);
    stepTime = FrameTime;
  }
  const int32_t mark = PictureNamed("icon_levelUp");
  // Frame 2 shows the picture's rows 22 to 33.
  if (mark >= 0) PicDB->DrawRect(mark, x, y, Rect(0, frame * 11, 30, frame * 11 + 11), true, 0);
}

void ToggleOnLineTips() {
  links::Call(SkillTreeLinks().ToggleTips);
}

}  // namespace

// --- Words and final skills ----------------------------------------------------------------

std::string TargetKindWord(uint8_t Kind) {
  // The kind is the index, so the order matters and the repeated words hold their places. There
  // are 19 words; kind 19 and above give an empty text.
  static constexpr const char* kWords[] = {
      "",         "Attack",       "Attack",   "Attack",      "Assistance",
      "Recovery", "Recover",      "Cure",     "Revive",      "clone",
      "Wait",     "Catch",        "Run away", "Use item",    "Recover HP/SP",
      "Weaken",   "Kill enemies", "Special",  "Cure+Restore"};
  return Kind < std::size(kWords) ? kWords[Kind] : "";
}

std::string TargetCountWord(uint8_t Count) {
  if (Count == 1) return "1 Player";
  if (Count >= 2 && Count <= 7) return "Few Play";
  if (Count == 8) return "All";
  return {};
}

// Each id follows directly on the highest skill of its planner page: 10015, 11015, 12015 and
// 13014.
bool IsElementFinalSkill(uint32_t SkillId) {
  return SkillId == 10016 || SkillId == 11016 || SkillId == 12016 || SkillId == 13015;
}

bool IsFinalSkillItem(uint16_t ItemId) {
  return ItemId >= 23086 && ItemId <= 23089;
}

uint16_t InnateSkillOf(const THuman& Partner, uint8_t N) {
  // A partner's id is its NPC's id.
  if (!NpcTable || N < 1 || N > 3 || Partner.CharId == 0 || Partner.CharId > 0xFFFF) return 0;
  // A record without data or with id 0 counts as no NPC.
  const tables::RecordView r = NpcTable->RecordOf(uint16_t(Partner.CharId));
  if (!r.Data || r.U16(tables::npc_field::Id) == 0) return 0;
  // The skills lie as 16-bit values side by side, so skill 3 is read 4 bytes past the first.
  return r.U16(uint32_t(tables::npc_field::Skills + 2 * (N - 1)));
}

// The substitution touches the shown id alone. A partner whose record names 10016 gives 14026 here
// while InnateSkillOf still gives 10016, and other skills pass unchanged whatever is worn.
uint16_t ShownInnateSkill(const THuman& Partner, uint8_t N) {
  const uint16_t s = InnateSkillOf(Partner, N);
  if (IsElementFinalSkill(s) && !IsFinalSkillItem(Partner.EquipLooks[6].ItemId))
    return kPlaceholderSkill;
  return s;
}

// --- Node ----------------------------------------------------------------------------------

TFq_TreeNodeBtn::TFq_TreeNodeBtn(TFq_GrBasic* Parent) : TFq_FixedButton(Parent) {
  ClassTag = "TFq_TreeNodeBtn";
  PixelHitTest = false;  // the whole square counts, the frame's hollow too
}

// Draws from back to front: the skill's icon, the frame over it, then the level.
void TFq_TreeNodeBtn::Paint() {
  if (!Visible || !PicDB) return;
  const TPoint o = ParentOrigin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  if (IconPicture >= 0) PicDB->Draw(IconPicture, x, y, true, 0);
  if (ResolvePicture()) {
    // The looks are stacked in the picture one below the other: with a height of 32 and SrcY 0,
    // the locked look (2) starts at row 64.
    const int32_t sy = LookRow * SrcH + SrcY;
    PicDB->DrawRect(PictureIndex, x, y, Rect(SrcX, sy, SrcX + SrcW, sy + SrcH), true, 0);
  }
  // The caption is set even for a locked or disabled node; just the drawing of it is held back.
  Caption = std::to_string(TotalLevel());
  if (!Locked && !Disabled) {
    const int32_t right = x + Width, bottom = y + Height;
    // Aligned to the right at 8 pixels a digit: on a node 32 wide at x 100, level 10 starts at 132
    // - 16 - 3 = 113.
    Tju_Chinese::DrawText(right - 8 * int32_t(Caption.size()) - 3, bottom - 15 - 3, 2, Color,
                          ShadowColor, Width, 15, Caption);
  }
}

// Works out the look afresh for each drawing, so a changed Locked or Disabled shows without
// further calls. Locked is tested first and wins when both are set.
void TFq_TreeNodeBtn::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  const bool hit = HitTest(Device.MouseX, Device.MouseY);
  // A locked or disabled node claims the pointer too; the windows read FStopObject afterwards to
  // find whose description to show.
  if (hit) Device.FStopObject = this;
  if (Locked) {
    LookRow = 2;
  } else if (Disabled) {
    LookRow = 3;
  } else if (hit && !IsBlockedByModal()) {
    LookRow = 1;
  } else {
    LookRow = 0;
    // A press is forgotten once the pointer has left an open node or a modal window blocks it.
    PressedInside = false;
  }
  Paint();
}

// A disabled node swallows the press. A locked one lets it through, because a click is what raises
// a locked node for the first time.
void TFq_TreeNodeBtn::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  if (Disabled) {
    LookRow = 3;
    return;
  }
  TFq_FixedButton::LeftButtonDown(Shift, X, Y);
}

// --- Player planner --------------------------------------------------------------------------

TFq_SkillTreeForm::TFq_SkillTreeForm() {
  ClassTag = "TFq_SkillTreeForm";
  SetPicture("Form_SkillTree1", 90, 70, 620, 460, false, 0, 0, 0, 0);
  Visible = false;
  CloseButton = NewPlannerButton(this, "Btn_Close_s_1", 597, 5, 17, 17);
  CloseButton->OnLeftUp = [this] { CancelClick(); };
  OkButton = NewPlannerButton(this, "btn_ok_1", 214, 416, 70, 25);
  OkButton->OnLeftUp = [this] { OkClick(); };
  CancelButton = NewPlannerButton(this, "btn_cancel", 339, 416, 70, 25);
  CancelButton->OnLeftUp = [this] { CancelClick(); };
  ReadmeButton = NewPlannerButton(this, "btn_Readme", 514, 80, 70, 25);
  ReadmeButton->OnLeftUp = [this] { ReadmeClick(); };
  for (int32_t p = 0; p < kPages; ++p) {
    // The page buttons stand 40 pixels apart, from 166 for the first page to 326 for the fifth.
    auto* b = NewPlannerButton(this, ("btn_Element" + std::to_string(p + 1)).c_str(), 38,
                               126 + 40 * (p + 1), 28, 28);
    b->Tag = p;
    b->OnLeftUpTag = [this](int32_t tag) { SelectPage(tag); };
    PageButtons[size_t(p)] = b;
  }
  for (int32_t p = 0; p < kPages; ++p) {
    const auto rows = PlannerPageRows(p);
    for (int32_t n = 0; n < kNodeCounts[size_t(p)]; ++n) {
      auto* node = new TFq_TreeNodeBtn(this);
      // The rows may be indexed on the first four pages only; for the grid page they are empty and
      // the place is computed.
      const TPoint at = p < 4 ? TPoint{rows[size_t(n)].X, rows[size_t(n)].Y} : GridNodePlace(n);
      node->SetPicture("btn_blank", at.X, at.Y, 32, 32, true, 0, 0, 32, 32);
      node->SkillId = p < 4 ? rows[size_t(n)].Skill : n < 16 ? kPlannerGridSkills[n] : 0;
      // Node 7 of page 2 gets 207, which NodeClick and PrepareNode split again by 100. This holds
      // while a page has no more than 100 nodes; the largest has 62.
      node->Tag = p * 100 + n;
      node->Visible = p == 0;
      if (p < 4) node->SetHint(PlannerSkillName(node->SkillId));
      Nodes[size_t(p)].push_back(node);
    }
  }
  // Has to follow the loops above, since it looks the nodes up by row number.
  LinkPages();
}

// Turns the row numbers of the tables into node pointers. The grid nodes are not visited and keep
// their null prerequisites.
void TFq_SkillTreeForm::LinkPages() {
  for (int32_t p = 0; p < 4; ++p) {
    const auto rows = PlannerPageRows(p);
    for (size_t n = 0; n < rows.size(); ++n) {
      TFq_TreeNodeBtn* node = Nodes[size_t(p)][n];
      node->Prerequisite1 = rows[n].Pre1 >= 0 ? Nodes[size_t(p)][size_t(rows[n].Pre1)] : nullptr;
      node->Prerequisite2 = rows[n].Pre2 >= 0 ? Nodes[size_t(p)][size_t(rows[n].Pre2)] : nullptr;
    }
  }
}

// Null for any page or node out of range, so a tag can be split and passed on unchecked.
TFq_TreeNodeBtn* TFq_SkillTreeForm::NodeAt(int32_t Page, int32_t Node) const {
  if (Page < 0 || Page >= kPages || Node < 0 || Node >= int32_t(Nodes[size_t(Page)].size()))
    return nullptr;
  return Nodes[size_t(Page)][size_t(Node)];
}

// Without a player the type is 0, for which OwnPage gives page 0 and RefusedPage gives none.
int32_t TFq_SkillTreeForm::PlayerType() const {
  return LocalPlayer ? LocalPlayer->GetAttribute(24) : 0;
}

int32_t TFq_SkillTreeForm::OwnPage(int32_t Type) {
  return Type >= 1 && Type <= 4 ? Type - 1 : 0;
}

// The refusals are mutual: type 1 owns page 0 and is refused page 2, type 3 owns page 2 and is
// refused page 0. No type is refused its own page, so the SelectPage call in Prepare goes through.
int32_t TFq_SkillTreeForm::RefusedPage(int32_t Type) {
  static constexpr int32_t kRefused[] = {2, 3, 0, 1};
  return Type >= 1 && Type <= 4 ? kRefused[Type - 1] : -1;
}

// Each opening starts a new plan, whatever the nodes held before.
void TFq_SkillTreeForm::Show() {
  TFq_FixedForm::Show();
  Prepare();
}

// The order counts: ResetNodes sets Points to 0, so the points are read after it, and it hides the
// nodes of the later pages, so the page is chosen last.
void TFq_SkillTreeForm::Prepare() {
  ResetNodes();
  Points = LocalPlayer ? LocalPlayer->GetAttribute(37) : 0;
  SelectPage(OwnPage(PlayerType()));
}

void TFq_SkillTreeForm::ResetNodes() {
  for (int32_t p = 0; p < kPages; ++p) {
    for (int32_t n = 0; n < int32_t(Nodes[size_t(p)].size()); ++n) {
      TFq_TreeNodeBtn& node = *Nodes[size_t(p)][size_t(n)];
      node.Level = 0;
      node.Pending = 0;
      node.Spent = 0;
      node.Locked = true;
      if (p < 4) {
        if (node.SkillId == kPlaceholderSkill)
          node.IconPicture = PictureNamed("icon_sk" + std::to_string(kPlaceholderSkill));
        node.SetHint(PlannerSkillName(node.SkillId));
        PrepareNode(node.Tag);
      } else if (n >= 16) {
        // Grid nodes from 16 on are emptied; the first sixteen keep the skill ids the constructor
        // gave them.
        node.SkillId = 0;
        node.IconPicture = -1;
      }
      if (p > 0) node.Visible = false;
    }
  }
  Points = 0;
}

// Prepares a node of the four tree pages: the open frame, the click and the description. Grid
// nodes are left alone, so they get no click handler.
void TFq_SkillTreeForm::PrepareNode(int32_t Tag) {
  TFq_TreeNodeBtn* node = NodeAt(Tag / 100, Tag % 100);
  if (!node || Tag / 100 >= 4) return;
  node->SetPicture("btn_blank1", node->Left, node->Top, 32, 32, true, 0, 0, 32, 32);
  node->PictureIndex = -1;
  node->Locked = true;
  node->OnLeftUpTag = [this](int32_t tag) { NodeClick(tag); };
  // Skills off the player's own page cost double. NodeClick applies the same rule, and the two
  // must agree: with 3 points in the record, the text says 3pts on the own page and 6pts on
  // another.
  const int32_t factor = Tag / 100 == OwnPage(PlayerType()) ? 1 : 2;
  node->Description.clear();
  // The lock and the click are set by now, so a node without a record still answers, just without
  // a description.
  if (!SkillTable || node->SkillId > 0xFFFF) return;
  const tables::RecordView r = SkillTable->RecordOf(uint16_t(node->SkillId));
  if (!r.Data || r.U16(sf::Id) == 0 || node->SkillId == kPlaceholderSkill) return;
  std::string d = "Learn first " + std::to_string(r.U8(sf::PointsPerLevel) * factor) + "pts" +
                  ", needed per LV " + "1" + "pts" + UseWords(r);
  // 13014 opens after either of two skills, which the single prerequisite taken from the record
  // below would not tell.
  if (node->SkillId == 13014) {
    d += ". First learn " + PlannerSkillName(13012) + " or " + PlannerSkillName(13011);
  } else if (const uint16_t pre = r.U16(sf::Prerequisite1); pre != 0) {
    d += ". First learn " + PlannerSkillName(pre);
  }
  node->Description = d + ", press to upgrade.";
}

// A refused page is turned down before anything changes, so the window stays on the page it shows.
void TFq_SkillTreeForm::SelectPage(int32_t Index) {
  if (Index < 0 || Index >= kPages) return;
  if (Index == RefusedPage(PlayerType())) {
    static constexpr const char* kRefusals[] = {"Can't learn fire skill", "Can't learn wind skill",
                                                "Can't learn Earth skill",
                                                "Can't learn this skill"};
    // The index is in range: a page can match RefusedPage for types 1 to 4 only, as other types
    // give -1 and Index is not negative.
    PlannerMessage(kRefusals[PlayerType() - 1]);
    return;
  }
  for (int32_t p = 0; p < kPages; ++p) {
    PageButtons[size_t(p)]->StayDown = p == Index;
    PageButtons[size_t(p)]->Look = p == Index ? 2 : 0;
    for (TFq_TreeNodeBtn* node : Nodes[size_t(p)])
      node->Visible = p == Index;
  }
  CurrentPage = Index;
  PictureName = "Form_SkillTree" + std::to_string(Index + 1);
  PictureIndex = -1;
}

// Raises a node by one planned level if its prerequisites, the limit of 10 and the points allow
// it. The checks come first, so a refused click changes nothing.
void TFq_SkillTreeForm::NodeClick(int32_t Tag) {
  const int32_t page = Tag / 100;
  TFq_TreeNodeBtn* node = NodeAt(page, Tag % 100);
  if (!node || page >= 4 || node->SkillId == kPlaceholderSkill) return;
  TFq_TreeNodeBtn* a = node->Prerequisite1;
  TFq_TreeNodeBtn* b = node->Prerequisite2;
  // Planned levels count for a prerequisite, so a whole branch can be planned in one go.
  if (a && !b && a->TotalLevel() == 0) {
    PlannerMessage(CutPlannerText("Learn " + PlannerSkillName(a->SkillId), 26));
    return;
  }
  // With two prerequisites one of them is enough; the click is refused when both are at level 0.
  if (a && b && a->TotalLevel() == 0 && b->TotalLevel() == 0) {
    std::string text = CutPlannerText("Learn " + PlannerSkillName(a->SkillId), 26);
    text = CutPlannerText(text + ", or ", 32);
    PlannerMessage(CutPlannerText(text + PlannerSkillName(b->SkillId), 52));
    return;
  }
  if (node->TotalLevel() >= 10) {
    PlannerMessage("Reached max LV");
    return;
  }
  // The first level costs the record's points, each later one a single point. A skill of 3 points
  // on a foreign page takes Points from 10 to 4 and sets Spent to 6; the next click leaves 3 and
  // 7.
  if (node->TotalLevel() == 0) {
    int32_t price = 0;
    if (SkillTable && node->SkillId <= 0xFFFF)
      price = SkillTable->RecordOf(uint16_t(node->SkillId)).U8(sf::PointsPerLevel);
    if (page != OwnPage(PlayerType())) price *= 2;
    if (price > Points) {
      PlannerMessage("Need to learn " + std::to_string(price) + "Skill Point");
      return;
    }
    Points -= price;
    node->Spent = uint8_t(price);
  } else {
    if (Points < 1) {
      PlannerMessage("Not enough points");
      return;
    }
    Points -= 1;
    node->Spent = uint8_t(node->Spent + 1);
  }
  // Pending goes up before the hint is made, because the hint shows the total level.
  node->Pending = uint8_t(node->Pending + 1);
  node->SetHint(GradeHint(node->SkillId, node->TotalLevel()));
  node->Locked = false;
}

void TFq_SkillTreeForm::OkClick() {
  // On this map the window stays open and shows a message instead.
  if (LocalPlayer && LocalPlayer->MapNo == 10701) {
    ShowTimedMessage("Temporarily unavailable here", 1200);
    return;
  }
  Hide();
}

void TFq_SkillTreeForm::CancelClick() {
  for (TFq_TreeNodeBtn* node : Nodes[size_t(CurrentPage)]) {
    if (node->Pending == 0) continue;
    Points += node->Spent;
    node->Spent = 0;
    node->Pending = 0;
  }
  Hide();
}

void TFq_SkillTreeForm::ReadmeClick() {
  ToggleOnLineTips();
}

void TFq_SkillTreeForm::PaintTree(TFq_HInputDevice& Device) {
  TFq_FixedForm::PaintTree(Device);
  if (!Visible) return;
  // Read after the base call, in which the nodes claim the pointer. The cast gives null when
  // another control holds it, and the description is then cleared.
  auto* node = dynamic_cast<TFq_TreeNodeBtn*>(Device.FStopObject);
  DescriptionText = node && node->SkillId != 0 ? node->Description : std::string();
}

void TFq_SkillTreeForm::SetColor(uint32_t AColor) {
  TFq_FixedForm::SetColor(AColor);
  TextStyle = AColor == 0xFFFFFF ? 2 : 0;
}

void TFq_SkillTreeForm::Paint() {
  TFq_FixedForm::Paint();
  if (!PicDB) return;
  const TPoint at = AbsolutePos();
  // The second page draws two icons itself, at the places of 11003 and 11002 in kPlannerPage2; a
  // moved row has to be moved here too.
  if (CurrentPage == 1) {
    for (const auto& [name, x, y] :
         {std::tuple{"icon_sk11003", 241, 131}, std::tuple{"icon_sk11002", 351, 131}}) {
      const int32_t pic = PictureNamed(name);
      if (pic >= 0) PicDB->Draw(pic, at.X + x, at.Y + y, true, 0);
    }
  }
  if (Points > 0) DrawLevelUpMark(MarkFrame, MarkStepTime, at.X + 38, at.Y + 145);
  DrawNumberWithSet(at.X + 78, at.Y + 87, Points, 6, 11, false, false);
  if (!DescriptionText.empty())
    Tju_Chinese::DrawText(at.X + 182, at.Y + 340, TextStyle, Color, ShadowColor, 265, 18,
                          DescriptionText);
  // Drawn last, so it lies over the description and the numbers.
  const int32_t info = PictureNamed("icon_SKILLINFO");
  if (info >= 0) PicDB->Draw(info, at.X, at.Y, true, 0);
}

// --- Partner planner -------------------------------------------------------------------------

TFq_NPCSkillTreeForm::TFq_NPCSkillTreeForm() {
  ClassTag = "TFq_NPCSkillTreeForm";
  SetPicture("form_npcSkillTree", 90, 70, 380, 272, false, 0, 0, 0, 0);
  Visible = false;
  CloseButton = NewPlannerButton(this, "Btn_Close_s_1", 357, 5, 17, 17);
  CloseButton->OnLeftUp = [this] { CloseClick(); };
  OkButton = NewPlannerButton(this, "btn_ok_1", 105, 226, 70, 25);
  OkButton->OnLeftUp = [this] { OkClick(); };
  CancelButton = NewPlannerButton(this, "btn_cancel", 205, 226, 70, 25);
  CancelButton->OnLeftUp = [this] { CloseClick(); };
  ReadmeButton = NewPlannerButton(this, "btn_Readme", 277, 74, 70, 25);
  ReadmeButton->OnLeftUp = [this] { ReadmeClick(); };
  for (int32_t n = 1; n <= 3; ++n) {
    auto* node = new TFq_TreeNodeBtn(this);
    // The three nodes stand at 127, 174 and 221. Nodes[0] stays null, so loops over the array
    // start at 1.
    node->SetPicture("btn_blank", 47 * n + 80, 92, 32, 32, true, 0, 0, 32, 32);
    node->Tag = n;
    Nodes[size_t(n)] = node;
  }
}

// Leaves the nodes locked and without icons; ShowPartner has to follow to fill them.
void TFq_NPCSkillTreeForm::Show() {
  TFq_FixedForm::Show();
  ClearNodes();
}

void TFq_NPCSkillTreeForm::ClearNodes() {
  for (int32_t n = 1; n <= 3; ++n) {
    TFq_TreeNodeBtn& node = *Nodes[size_t(n)];
    node.Locked = true;
    node.Disabled = false;
    node.IconPicture = -1;
  }
}

// Fills the three nodes from the partner and drops what was planned. A null partner is noted, but
// the nodes keep what they show.
void TFq_NPCSkillTreeForm::ShowPartner(THuman* APartner) {
  Partner = APartner;
  if (!Partner) return;
  Points = Partner->GetAttribute(37);
  for (int32_t n = 1; n <= 3; ++n) {
    TFq_TreeNodeBtn& node = *Nodes[size_t(n)];
    // The raw skill tells whether the slot is empty; the shown one, read further down, may be the
    // placeholder instead.
    const uint16_t s = InnateSkillOf(*Partner, uint8_t(n));
    node.Pending = 0;
    node.Spent = 0;
    node.Locked = false;
    node.SetPicture("btn_blank1", node.Left, node.Top, 32, 32, true, 0, 0, 32, 32);
    node.PictureIndex = -1;
    if (s == 0) {
      node.SkillId = 0;
      node.IconPicture = -1;
      node.Level = 0;
      node.Disabled = true;
      // An empty slot loses its handler, which may be left from the partner shown before.
      node.OnLeftUpTag = nullptr;
      node.SetHint({});
      node.Description.clear();
      continue;
    }
    node.Disabled = false;
    node.SkillId = ShownInnateSkill(*Partner, uint8_t(n));
    node.IconPicture = PictureNamed("icon_sk" + std::to_string(node.SkillId));
    node.Level = Partner->InnateSkillLevels[size_t(n)];
    node.OnLeftUpTag = [this](int32_t tag) { NodeClick(tag); };
    if (node.SkillId == kPlaceholderSkill) {
      node.Description.clear();
      node.SetHint({});
      continue;
    }
    const tables::RecordView r =
        SkillTable ? SkillTable->RecordOf(uint16_t(node.SkillId)) : tables::RecordView{};
    if (r.Data) {
      const std::string use = UseWords(r) + ", press to upgrade.";
      node.Description = IsElementFinalSkill(node.SkillId)
                             ? use
                             : "Learn first " + std::to_string(r.U8(sf::PointsPerLevel)) + "pts" +
                                   ", needed per LV " + "1" + "pts" + use;
    } else {
      node.Description.clear();
    }
    node.SetHint(GradeHint(node.SkillId, node.Level));
  }
}

// Compares addresses only and does not read through Partner, so the test holds even when the
// figure is gone.
THuman* TFq_NPCSkillTreeForm::CarriedPartner() {
  // A partner released or traded since it was shown is gone from the pet
  // slots; the window forgets it rather than read a freed figure.
  if (Partner && LocalPlayer) {
    for (const auto& pet : LocalPlayer->Pets)
      if (pet.get() == Partner) return Partner;
  }
  Partner = nullptr;
  return nullptr;
}

// Goes through ShowPartner, so points are read again and clicks not yet confirmed are lost.
void TFq_NPCSkillTreeForm::Refresh() {
  if (THuman* partner = CarriedPartner()) ShowPartner(partner);
}

// Here each level costs one point, the first included.
void TFq_NPCSkillTreeForm::NodeClick(int32_t Tag) {
  if (Tag < 1 || Tag > 3) return;
  TFq_TreeNodeBtn& node = *Nodes[size_t(Tag)];
  if (node.TotalLevel() >= 10) {
    PlannerMessage("Reached max LV");
    return;
  }
  if (Points < 1) {
    PlannerMessage("Not enough points");
    return;
  }
  // The placeholder and the four final skills cannot be raised with points.
  if (node.SkillId == kPlaceholderSkill || IsElementFinalSkill(node.SkillId)) return;
  Points -= 1;
  node.Spent = uint8_t(node.Spent + 1);
  node.Pending = uint8_t(node.Pending + 1);
  node.SetHint(GradeHint(node.SkillId, node.TotalLevel()));
}

void TFq_NPCSkillTreeForm::OkClick() {
  PlanBody.clear();
  for (int32_t n = 1; n <= 3; ++n) {
    const TFq_TreeNodeBtn& node = *Nodes[size_t(n)];
    if (node.Pending == 0) continue;
    // Three bytes a node: skill 10003 (0x2713) planned to level 5 gives 13 27 05. The level is the
    // total, not the number of levels added.
    PlanBody += char(node.SkillId & 0xFF);
    PlanBody += char((node.SkillId >> 8) & 0xFF);
    PlanBody += char(node.TotalLevel());
  }
  // With nothing raised the window stays open and PlanPetSlot keeps its last value.
  if (PlanBody.empty()) return;
  PlanPetSlot = 0;
  if (const THuman* partner = CarriedPartner()) {
    // LocalPlayer needs no test of its own: CarriedPartner returns a partner only when there is a
    // player.
    const uint8_t slot = LocalPlayer->PetSlotById(uint32_t(partner->CharId));
    if (slot >= 1 && slot <= 4) PlanPetSlot = slot;
  }
  Hide();
}

void TFq_NPCSkillTreeForm::CloseClick() {
  Hide();
}

void TFq_NPCSkillTreeForm::ReadmeClick() {
  ToggleOnLineTips();
}

void TFq_NPCSkillTreeForm::PaintTree(TFq_HInputDevice& Device) {
  TFq_FixedForm::PaintTree(Device);
  if (!Visible) return;
  auto* node = dynamic_cast<TFq_TreeNodeBtn*>(Device.FStopObject);
  DescriptionText = node && node->SkillId != 0 ? node->Description : std::string();
}

void TFq_NPCSkillTreeForm::SetColor(uint32_t AColor) {
  TFq_FixedForm::SetColor(AColor);
  TextStyle = AColor == 0xFFFFFF ? 2 : 0;
}

void TFq_NPCSkillTreeForm::Paint() {
  TFq_FixedForm::Paint();
  if (!PicDB) return;
  const TPoint at = AbsolutePos();
  if (Points > 0) DrawLevelUpMark(MarkFrame, MarkStepTime, at.X + 38, at.Y + 108);
  for (int32_t n = 1; n <= 3; ++n) {
    const int32_t icon = Nodes[size_t(n)]->IconPicture;
    if (icon >= 0) PicDB->Draw(icon, at.X + 47 * n + 80, at.Y + 91, true, 0);
  }
  DrawNumberWithSet(at.X + 78, at.Y + 78, Points, 6, 11, false, false);
  if (!DescriptionText.empty())
    Tju_Chinese::DrawText(at.X + 60, at.Y + 148, TextStyle, Color, ShadowColor, 265, 18,
                          DescriptionText);
}

// --- Openers and registration ----------------------------------------------------------------

void ToggleSkillTreePlanner() {
  if (!SkillPlannerForm) return;
  if (SkillPlannerForm->Visible) {
    SkillPlannerForm->Hide();
  } else {
    SkillPlannerForm->Show();
  }
}

void TogglePartnerSkillTreePlanner() {
  if (!NPCSkillTreeForm) return;
  if (NPCSkillTreeForm->Visible) {
    NPCSkillTreeForm->Hide();
    return;
  }
  THuman* pet = LocalPlayer ? LocalPlayer->CurrentPet() : nullptr;
  if (!pet) return;
  // Show comes first because it clears the nodes; after ShowPartner it would wipe what was just
  // filled.
  NPCSkillTreeForm->Show();
  NPCSkillTreeForm->ShowPartner(pet);
}

void RefreshPartnerSkillTree() {
  // A hidden window needs no refill, since opening it fills it anew.
  if (NPCSkillTreeForm && NPCSkillTreeForm->Visible) NPCSkillTreeForm->Refresh();
}

void RegisterWindowClasses_skillPlanners(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_SkillTreeForm", registration::WindowClass<TFq_SkillTreeForm>(
                                               "features/skills", {&SkillPlannerForm}));
  Factories.AddWindow("TFq_NPCSkillTreeForm", registration::WindowClass<TFq_NPCSkillTreeForm>(
                                                  "features/skills", {&NPCSkillTreeForm}));
}
