/*
 * Draws the skill page of one of fifteen companions and runs the dialogue for forgetting a pet's
 * skill. Each paint first lays out the icons from the skill menu and then fills in levels from the
 * Levels table, the owned pet or the player's own grades. Levels is shared by the server reply and
 * the painting code. Forgetting runs from ForgetSkill through ConfirmForgetLevel to SendForget,
 * with the Pending fields carrying the choice between the steps.
 */
#include "features/skills/partner_skill_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/follow_npc.h"
#include "data/mark_table.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_menu_table.h"
#include "data/skill_table.h"
#include "features/skills/skill_page_tabs.h"
#include "features/skills/skill_tree_view.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TSkillNpcViewForm* SkillNpcViewForm = nullptr;

const std::array<TCompanion, 16> kCompanions{{{0, 0},
                                              {12002, 2},
                                              {12004, 3},
                                              {12007, 2},
                                              {12015, 3},
                                              {12017, 2},
                                              {12052, 2},
                                              {12053, 8},
                                              {14108, 8},
                                              {12009, 3},
                                              {12057, 2},
                                              {14276, 3},
                                              {14272, 2},
                                              {12065, 2},
                                              {12061, 3},
                                              {12066, 3}}};

namespace {

namespace psf = tables::skill_field;

uint8_t PartnerRowOf(uint16_t npc) {
  return NpcTable ? NpcTable->GetByte105(npc) : 0;
}

// A result of 0 means the NPC does not have the skill; callers rely on this and skip such entries.
uint8_t PartnerColumnOf(uint16_t npc, uint16_t skill) {
  return NpcTable ? NpcTable->IndexOfSkill(npc, skill) : 0;
}

// Grades are stored by the skill's key, not its id. A key outside the array counts as level 0.
uint8_t PartnerPlayerLevel(uint16_t skill) {
  if (!LocalPlayer || !SkillTable) return 0;
  const uint16_t key = SkillTable->GetKey(skill);
  return key < LocalPlayer->SkillGrades.size() ? LocalPlayer->SkillGrades[key] : 0;
}

// NPC 12052's skills 21079 and 21080 stay hidden until the mark's flag is set.
bool PartnerMarkHides(uint16_t npc, uint16_t skill) {
  if (npc != 12052 || (skill != 21079 && skill != 21080) || !MarkTable) return false;
  const tables::RecordView r = MarkTable->RecordOf(21279);
  if (r.Empty()) return false;
  const uint16_t word = r.U16(258);
  // A word of 0 hides nothing. With a word set but no local player, the skill stays hidden.
  return word != 0 && !(LocalPlayer && LocalPlayer->TestFlagBit(word) != 0);
}

TFq_FixedButton* PartnerButton(TFq_GrBasic* parent, const std::string& picture, int32_t x,
                               int32_t y, int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  return b;
}

// Pads to the two digits used in picture names: 7 gives "07" and 12 gives "12".
std::string TwoDigits(int32_t n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

// --- TSkillTreeNpcView ---------------------------------------------------------------

TSkillTreeNpcView::TSkillTreeNpcView(TFq_GrBasic* Parent) : TFq_panel(Parent) {
  ClassTag = "TSkillTreeNpcView";
  PixelHitTest = false;  // the whole icon square answers
  PopupRole = TPopupRole::NpcSkillTree;
  SetSize(28, 28);
  Focusable = false;
}

void TSkillTreeNpcView::Paint() {
  if (!Visible) return;
  const TPoint p = AbsolutePos();
  if (PicDB && ResolvePicture()) PicDB->Draw(PictureIndex, p.X, p.Y, true, 0);
  if (Level != 0) {
    const std::string digits = std::to_string(Level);
    // One digit starts at 17 and two or more at 12, which keeps the number near the right edge of
    // the 28-pixel icon. Level 0 draws no number.
    Tju_Chinese::DrawText(p.X + (digits.size() == 1 ? 17 : 12), p.Y + 15, 2, 0xFFFFFF, 0, 100, 15,
                          digits);
  }
}

void TSkillTreeNpcView::DblClick() {
  TFq_panel::DblClick();
  if ((SkillTreeViewForm && SkillTreeViewForm->ForgetMode) || Tag <= 0 || Tag > SkillMenuCount ||
      !SkillTable)
    return;
  // Tag leads to the menu entry, whose field 1 is the skill id; the id is then turned into a table
  // index. Tag 0 marks an unused icon and was refused above.
  TSkillTreeView::ShowSkillMission(SkillTable->IndexOf(SkillMenuList[size_t(Tag)][1]), false);
}

void TSkillTreeNpcView::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_panel::LeftButtonDown(Shift, X, Y);
  if (!SkillNpcViewForm || Tag <= 0 || Tag > SkillMenuCount || !SkillTable) return;
  // ForgetSkill takes the table index rather than the skill id. PanelNo is the same for the
  // learned and the grey icon of a place, so either one leads to the same pair.
  SkillNpcViewForm->ForgetSkill(SkillTable->IndexOf(SkillMenuList[size_t(Tag)][1]), PanelNo);
}

// --- TSkillNpcViewForm ---------------------------------------------------------------

TSkillNpcViewForm::TSkillNpcViewForm() {
  ClassTag = "TSkillNpcViewForm";
  SetPicture("Form_SKillNpc011", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  for (TFq_FixedButton* b : {PartnerButton(this, "Btn_Close_S_1", 535, 23, 17, 17),
                             PartnerButton(this, "Btn_Close_1", 237, 473, 88, 25)})
    b->OnLeftUp = [this] { Close(); };
  // The page buttons are drawn and do nothing: a companion has one page.
  PartnerButton(this, "Btn_ArrowUp_4", 522, 200, 21, 21);
  PartnerButton(this, "Btn_ArrowDn_4", 522, 300, 21, 21);
  PrevButton = PartnerButton(this, "Btn_ArrowL_5", 200, 80, 17, 17);
  PrevButton->OnLeftUp = [this] { PrevPartner(); };
  NextButton = PartnerButton(this, "Btn_ArrowR_5", 320, 80, 17, 17);
  NextButton->OnLeftUp = [this] { NextPartner(); };
  // Tab 6 belongs to this window; the other tabs hand over to the player's skill tree.
  AddSkillPageTabs(this, TabButtons, TabMarks, [this](uint8_t n) {
    if (n == 6)
      SelectPartnerTab();
    else
      SelectTab(n);
  });
  // Both arrays have 51 entries, but the layout starts at 1, so pair 0 never receives a skill.
  for (size_t i = 0; i <= 50; ++i) {
    Learned[i] = new TSkillTreeNpcView(this);
    Base[i] = new TSkillTreeNpcView(this);
    Base[i]->HoverLook = false;
  }
}

TSkillNpcViewForm::~TSkillNpcViewForm() {
  // The global is cleared only if it still points here, so destroying another instance leaves it
  // alone.
  if (SkillNpcViewForm == this) SkillNpcViewForm = nullptr;
}

// Copies the entries into Levels, one row at a time. A 16-byte payload leaves a 15-byte body after
// the minor, so (15 - 1) / 7 gives two entries; leftover bytes that do not fill an entry are
// ignored. A flag other than 1 changes nothing.
void TSkillNpcViewForm::RevSkillPages(std::string_view Payload) {
  // The payload starts at the minor; the flag follows it.
  if (Payload.size() < 2 || uint8_t(Payload[1]) != 1) return;
  const std::string_view body = Payload.substr(1);
  const size_t entries = (body.size() - 1) / 7;
  for (size_t k = 0; k < entries; ++k) {
    const size_t at = 1 + 7 * k;
    const uint8_t row = uint8_t(body[at]);
    if (row > 50) throw net::RangeError("15/34 row above 50");
    for (size_t c = 1; c <= 6; ++c)
      Levels[row][c] = uint8_t(body[at + c]);
  }
}

void TSkillNpcViewForm::ClearTabs() {
  for (uint8_t n = 1; n <= 6; ++n) {
    TabButtons[n]->StayDown = false;
    TabButtons[n]->Look = 0;
    TabMarks[n]->Visible = false;
  }
}

void TSkillNpcViewForm::ClearConfirmed() {
  for (size_t i = 0; i <= 50; ++i)
    Learned[i]->Confirmed = Base[i]->Confirmed = false;
}

// Keeps the companion last chosen, since Companion is not touched here. No tab is left pressed.
void TSkillNpcViewForm::ShowWindow() {
  TFq_FixedForm::Show();
  Page = 1;
  Tab = 1;
  ClearTabs();
  BuildPartnerPage();
}

void TSkillNpcViewForm::SelectPartnerTab() {
  ClearTabs();
  TabButtons[6]->StayDown = true;
  TabButtons[6]->Look = 2;
  TabMarks[6]->Visible = true;
  Tab = 6;
  // Choosing the tab always starts again at the first companion; TabChanged then picks the
  // background for it.
  Companion = 1;
  TabChanged();
}

void TSkillNpcViewForm::SelectTab(uint8_t N) {
  if (N < 1 || N > 5) return;
  // The window closes even when there is no tree window to take its place. Otherwise the tree
  // opens at this window's position, so the switch looks like a page change.
  Hide();
  if (!SkillTreeViewForm) return;
  SkillTreeViewForm->Left = Left;
  SkillTreeViewForm->Top = Top;
  SkillTreeViewForm->Show();
  SkillTreeViewForm->SelectTab(N);
}

// Steps back and wraps from 1 to 15, so entry 0 of kCompanions is never chosen. Confirmations are
// dropped because the same panel numbers now stand for another companion's skills.
void TSkillNpcViewForm::PrevPartner() {
  Companion = Companion <= 1 ? 15 : uint8_t(Companion - 1);
  BuildPartnerPage();
  ClearConfirmed();
  TabChanged();
}

void TSkillNpcViewForm::NextPartner() {
  Companion = Companion >= 15 ? 1 : uint8_t(Companion + 1);
  BuildPartnerPage();
  ClearConfirmed();
  TabChanged();
}

// Picks the background for the tab and mode, then rebuilds the icons. Companion 3 gives
// "Form_SKillNpc031", or "Form_SKillNpc031Dec" in forget mode.
void TSkillNpcViewForm::TabChanged() {
  if (Page > 1 && Tab != 1) Page = 1;
  const bool forget = SkillTreeViewForm && SkillTreeViewForm->ForgetMode;
  std::string name;
  if (Tab == 6)
    name = "Form_SKillNpc" + TwoDigits(Companion) + "1" + (forget ? "Dec" : "");
  else
    name = PlayerTreeBackground(forget);
  if (name != PictureName) {
    PictureName = name;
    // The old index belongs to the former picture; -1 drops it together with the name.
    PictureIndex = -1;
  }
  BuildPartnerPage();
}

// Gives the player's own pet for the shown companion, or null when it is not among the pets.
const TFollowNpc* TSkillNpcViewForm::CompanionPet() const {
  if (!LocalPlayer || Companion < 1 || Companion > 15) return nullptr;
  const uint8_t slot = LocalPlayer->PetSlotById(kCompanions[Companion].NpcId);
  return slot ? LocalPlayer->Pets[slot].get() : nullptr;
}

// Says whether a menu entry belongs on the shown page: it must have a skill id and match the page,
// the companion's element and its NPC id. Entry 0, the Tag of an unused icon, is refused, which
// UpdateLevels relies on.
bool TSkillNpcViewForm::Placed(int32_t Entry) const {
  if (!LocalPlayer || Entry < 1 || Entry > SkillMenuCount || Companion < 1 || Companion > 15)
    return false;
  const TSkillMenuEntry& e = SkillMenuList[size_t(Entry)];
  const TCompanion& c = kCompanions[Companion];
  return e[1] != 0 && e[4] == Page && e[5] == c.Element && e[6] == c.NpcId;
}

int32_t TSkillNpcViewForm::GradeOf(int32_t Row, int32_t Column) const {
  if (Row < 0 || Row > 50 || Column < 0 || Column > 6) return 0;
  return Levels[size_t(Row)][size_t(Column)];
}

// Resets all icons, then gives each matching menu entry the next free pair. Learned is the
// coloured icon and Base the grey one at the same place. Field 9 of the entry chooses the source
// of the level: 0 is left to UpdateLevels, 1 uses the companion's table cell and 2 the player's
// own grade.
void TSkillNpcViewForm::BuildPartnerPage() {
  for (size_t i = 0; i <= 50; ++i) {
    for (TSkillTreeNpcView* v : {Learned[i], Base[i]}) {
      v->PictureName.clear();
      v->PictureIndex = -1;
      v->Hint.clear();
      v->Tag = 0;
      v->Level = 0;
      v->PanelNo = uint8_t(i);
    }
    Learned[i]->Visible = false;
    Base[i]->Visible = true;
    Base[i]->HoverLook = false;
  }
  if (!LocalPlayer) return;
  const uint16_t npc = kCompanions[std::clamp<uint8_t>(Companion, 1, 15)].NpcId;
  size_t j = 1;
  for (int32_t k = 1; k <= SkillMenuCount && j <= 50; ++k) {
    if (!Placed(k)) continue;
    const TSkillMenuEntry& e = SkillMenuList[size_t(k)];
    const uint16_t id = e[1];
    const tables::RecordView r = SkillTable ? SkillTable->RecordOf(id) : tables::RecordView{};
    if (e[9] == 1) {
      const uint8_t column = PartnerColumnOf(npc, id);
      // Leaving before j is raised lets the next entry take this pair, so skipped skills use up no
      // icon.
      if (column == 0) continue;
      if (GradeOf(PartnerRowOf(npc), column) != 0) Learned[j]->Visible = true;
    } else if (e[9] == 2) {
      if (r.Empty()) continue;
      if (PartnerPlayerLevel(id) > 0) Learned[j]->Visible = true;
    }
    const uint16_t icon = r.Empty() ? 0 : r.U16(psf::Icon);
    const std::string name = SkillTable ? SkillTable->GetName(id) : std::string();
    Learned[j]->PictureName = "BtnSk" + std::to_string(id);
    Base[j]->PictureName = "Icon_sk" + std::to_string(icon) + "s_g";
    for (TSkillTreeNpcView* v : {Learned[j], Base[j]}) {
      v->Tag = k;
      // Column and row count from 1: column 3, row 2 lands at left 2 * 40 + 36 = 116 and top 34 +
      // 73 = 107.
      v->Left = (e[3] - 1) * 40 + 36;
      v->Top = (e[2] - 1) * 34 + 73;
      v->Hint = name;
    }
    ++j;
  }
}

// Fills levels into the icons that BuildPartnerPage has just placed, finding each entry through
// the icon's Tag. It must run after the build, which sets every Level back to 0.
void TSkillNpcViewForm::UpdateLevels() {
  if (!LocalPlayer) return;
  const uint16_t npc = kCompanions[std::clamp<uint8_t>(Companion, 1, 15)].NpcId;
  const uint8_t row = PartnerRowOf(npc);
  for (size_t i = 1; i <= 50; ++i) {
    TSkillTreeNpcView* icon = Learned[i];
    if (!Placed(icon->Tag)) continue;
    const TSkillMenuEntry& e = SkillMenuList[size_t(icon->Tag)];
    const uint16_t id = e[1];
    if (e[9] == 0) {
      const uint8_t column = PartnerColumnOf(npc, id);
      if (column == 0 || row > 50) continue;
      if (PartnerMarkHides(npc, id)) continue;
      // The cell is a reference, so changes below go into the shared table and last beyond this
      // paint.
      int32_t& cell = Levels[row][column];
      if (cell != 0) icon->Visible = true;
      if (cell >= 1) icon->Level = uint8_t(std::min(cell, 255));
      const uint8_t slot = LocalPlayer->PetSlotById(npc);
      // The icon has already taken the cell's former value, so a changed pet level shows from the
      // next paint. For an owned pet this overwrites what the server sent.
      if (slot) cell = LocalPlayer->Pets[slot]->InnateSkillLevels[column];
    } else if (e[9] == 1) {
      const uint8_t column = PartnerColumnOf(npc, id);
      if (column == 0 || row > 50) continue;
      int32_t& cell = Levels[row][column];
      if (cell == 0 && SkillTable) {
        const tables::RecordView r = SkillTable->RecordOf(id);
        // Only an empty cell is filled with the top grade. BuildPartnerPage sees it as non-zero
        // next time and shows the icon; no number is drawn for this kind.
        if (!r.Empty()) cell = r.U8(psf::MaxGrade);
      }
    } else if (e[9] == 2) {
      const uint8_t level = PartnerPlayerLevel(id);
      if (level > 0) {
        icon->Level = level;
        icon->Visible = true;
      }
    }
  }
}

void TSkillNpcViewForm::Paint() {
  TFq_FixedForm::Paint();
  // The order matters: the build hides every learned icon and zeroes its level, and UpdateLevels
  // brings back those that apply.
  BuildPartnerPage();
  UpdateLevels();
  if (!Visible) return;
  const TPoint p = AbsolutePos();
  Tju_Chinese::DrawText12(p.X + 524, p.Y + 250, 2, 0xFFFFFF, 0, 176, 18,
                          std::to_string(Page) + "/1");
  const uint16_t npc = kCompanions[std::clamp<uint8_t>(Companion, 1, 15)].NpcId;
  const TFollowNpc* pet = CompanionPet();
  const std::string name = pet ? pet->Name : (NpcTable ? NpcTable->GetName(npc) : std::string());
  // Shifts the name left by about 2.7 pixels per byte after the first: 11 bytes give 27, so it
  // starts at 228. The size becomes a double before 1 is taken off, so an empty name gives -3 and
  // not a huge unsigned number.
  const int32_t n = int32_t(std::nearbyint((double(name.size()) - 1) * 2.7));
  Tju_Chinese::DrawText(p.X + 255 - n, p.Y + 80, 2, 0xFFFFFF, 0, 176, 18, name);
}

// Checks whether the clicked skill can be forgotten and, if so, stores the choice and asks the
// player. Works only in forget mode and outside battle. SkillIndex is the 1-based table index.
void TSkillNpcViewForm::ForgetSkill(uint32_t SkillIndex, uint32_t Panel) {
  if (!SkillTreeViewForm || !SkillTreeViewForm->ForgetMode) return;
  // Cleared before any test, so a refused click cannot leave an earlier choice for
  // ConfirmForgetLevel to act on.
  PendingSkill = PendingPanel = 0;
  PendingCard = PendingColumn = PendingPet = 0;
  if (!LocalPlayer || !SkillTable || LocalPlayer->BattleRole != 0) return;
  if (SkillIndex == 0 || SkillIndex > SkillTable->RecordCount()) return;
  const tables::RecordView r = SkillTable->Record(SkillIndex);
  if (r.Empty()) return;
  const uint16_t id = r.U16(psf::Id);
  const uint16_t npc = kCompanions[std::clamp<uint8_t>(Companion, 1, 15)].NpcId;
  PendingPet = LocalPlayer->PetSlotById(npc);
  if (PendingPet == 0) return ShowTimedMessage("Partner is not in team", 1500);
  const TFollowNpc& pet = *LocalPlayer->Pets[PendingPet];
  const uint8_t column = PartnerColumnOf(uint16_t(pet.CharId), id);
  if (column == 0) return;
  PendingColumn = column;
  const uint8_t category = r.U8(psf::FirstGradeFlag);
  if (category == 1 || category == 2) return ShowTimedMessage("Can't forget basic skill", 1500);
  if (ThingManage && ThingManage->FindFreeGridSlot(10001) == 0)
    return ShowTimedMessage("No inventory space", 1500);
  // No points in this column means there is nothing to take away, so the click ends without a
  // message.
  if (pet.InnateSkillPoints[column] == 0) return;
  const std::array<uint8_t, 4> cards = FindForgetCards();
  if (!cards[1] && !cards[2] && !cards[3])
    return ShowTimedMessage("Can't forget skill, no card", 1500);
  if (HasDependants(uint16_t(pet.CharId), id))
    return ShowTimedMessage("Forget related skill first", 1500);
  // Stored only after every test has passed. Until then PendingSkill and PendingCard are 0, and
  // ConfirmForgetLevel stops on either.
  PendingSkill = SkillIndex;
  PendingPanel = Panel;
  PendingCard = PreferredForgetCard(cards);
  // A panel already confirmed by an earlier SendForget skips the first question; the question
  // about losing a level can still follow.
  if (Panel <= 50 && Base[Panel]->Confirmed) return ConfirmForgetLevel();
  AskForget(ForgetQuestion(SkillTable->GetName(id)), [this] { ConfirmForgetLevel(); });
}

// Scans the skill table for records naming this skill as either prerequisite, and reports true
// once the pet has points in one of them. Skills the NPC does not have are passed over.
bool TSkillNpcViewForm::HasDependants(uint16_t NpcId, uint16_t SkillId) const {
  if (!LocalPlayer || !SkillTable) return false;
  const uint8_t slot = LocalPlayer->PetSlotById(NpcId);
  if (slot == 0) return false;
  const TFollowNpc& pet = *LocalPlayer->Pets[slot];
  for (uint32_t i = 1; i <= DependantScanEnd(); ++i) {
    const tables::RecordView d = SkillTable->Record(i);
    if (d.Empty()) continue;
    if (d.U16(psf::Prerequisite1) != SkillId && d.U16(psf::Prerequisite2) != SkillId) continue;
    const uint8_t column = PartnerColumnOf(NpcId, d.U16(psf::Id));
    if (column != 0 && pet.InnateSkillPoints[column] > 0) return true;
  }
  return false;
}

// Works out what the card would take and asks again only if the level would drop. Everything is
// checked anew because it can run from an answer given later, when the pet may have gone.
void TSkillNpcViewForm::ConfirmForgetLevel() {
  if (!LocalPlayer || !SkillTable || PendingPet < 1 || PendingPet > kMaxPetSlot ||
      PendingColumn < 1 || PendingColumn > 6 || PendingCard < 1 || PendingCard > 50)
    return;
  const TFollowNpc* pet = LocalPlayer->Pets[PendingPet].get();
  if (!pet || PendingSkill == 0 || PendingSkill > SkillTable->RecordCount()) return;
  const tables::RecordView r = SkillTable->Record(PendingSkill);
  if (r.Empty()) return;
  const int64_t amount =
      std::max<int64_t>(0, ForgetAmount(LocalPlayer->Inventory[PendingCard].Content));
  const int64_t exp = pet->InnateSkillPoints[PendingColumn];
  // Never removes more than there is: 500 points with a card of 300 leave 200, and with a card of
  // 800 leave 0. The grade for the remainder is then compared with the present one.
  const int64_t removed = exp < amount ? exp : amount;
  const uint8_t current = pet->InnateSkillLevels[PendingColumn];
  const uint8_t next = SkillTable->GradeOfExp(r.U16(psf::Id), int32_t(exp - removed));
  if (next == current) return SendForget();
  AskForgetLevel(ForgetLevelQuestion(current, next), [this] { SendForget(); });
}

void TSkillNpcViewForm::SendForget() {
  // Both icons of the pair are marked, since either may receive the next click. PendingPanel can
  // exceed 50 and is therefore checked before it is used as an index.
  if (PendingPanel <= 50) Learned[PendingPanel]->Confirmed = Base[PendingPanel]->Confirmed = true;
  if (FConnect) FConnect->Send(94, 9, 0);
}
