/*
 * Shows the player's skill tree by tab and page with its connecting lines, and in forget mode
 * leads a click on an icon to a forget request. Tab and Page choose the menu entries: BuildPage
 * deals them into slots, UpdateLevels reveals the learned ones, and Paint repeats both each time
 * before DrawLines adds the lines. A view's Tag holds its menu entry and PanelNo its slot. A
 * forget click runs through ForgetSkill, ConfirmForgetLevel and SendForget, which share the
 * Pending fields that the 94/8 builder finally reads. The card and amount helpers are free
 * functions that use no window state.
 */
#include "features/skills/skill_tree_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_menu_table.h"
#include "data/skill_table.h"
#include "features/skills/partner_skill_view.h"
#include "features/skills/skill_page_tabs.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/popups/skill_info.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TSkillTreeViewForm* SkillTreeViewForm = nullptr;

// The static is created on the first call, so the links can be filled in at any point of start-up.
// The view reaches the quest list and the skill source display only through them.
TSkillTreeLinks& SkillTreeLinks() {
  static TSkillTreeLinks links;
  return links;
}

namespace {

namespace stf = tables::skill_field;

// Indexed by a line's Kind, 1 to 10. Kind 0 marks an unused line and has no picture.
constexpr const char* kLinePictures[11] = {"",
                                           "Icon_Arrow_StdR",
                                           "Icon_Arrow_9",
                                           "Icon_Arrow_10",
                                           "Icon_SkMenuSkill",
                                           "Icon_SkMenuSpell",
                                           "Icon_SkMenuMix",
                                           "Icon_SkMenuHelp",
                                           "Icon_SkMenuPow",
                                           "Icon_SkMenuBack",
                                           "Icon_SkMenuPow2"};
// Only kinds 1 to 3 look different in forget mode; the constructor takes the other kinds from the
// normal list.
constexpr const char* kForgetLinePictures[4] = {"", "Icon_Arrow_StdL", "Icon_Arrow_9d",
                                                "Icon_Arrow_10d"};

int32_t TreeViewPicture(const std::string& name) {
  return PicDB ? PicDB->IndexOfName(name) : -1;
}

// Builds the value byte by byte because the fields it reads start at odd offsets such as 5 and 9.
// The bytes 2C 01 00 00 give 300. Shifting unsigned values keeps a set top bit well defined.
int32_t LeInt32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                 uint32_t(p[3]) << 24);
}

// Record indexes count from 1. Index 0, an index past the end or a missing table gives an empty
// view, which callers test with Empty().
tables::RecordView TreeSkillRecord(uint32_t index) {
  if (!SkillTable || index == 0 || index > SkillTable->RecordCount()) return {};
  return SkillTable->Record(index);
}

// The player's skill EXP and level at a key (0..500).
int32_t TreeExpOfKey(uint16_t key) {
  return LocalPlayer && key < LocalPlayer->SkillExps.size() ? LocalPlayer->SkillExps[key] : 0;
}
uint8_t TreeLevelOfKey(uint16_t key) {
  return LocalPlayer && key < LocalPlayer->SkillGrades.size() ? LocalPlayer->SkillGrades[key] : 0;
}

// Used for the page label only. PageDown and PageUp hold their own limits per tab, so a change
// here has to be made there too.
uint8_t TreePageCount(uint8_t tab) {
  if (tab == 1) return 4;
  if (tab == 5) return 3;
  return 1;
}

// The cell of skills drawn a little lower on tab 1.
bool TreeSitsLower(uint16_t id) {
  return (id >= 12406 && id <= 12408) || (id >= 13406 && id <= 13408);
}

}  // namespace

// Returns the number of whole records in the bytes, which can be more than the slots filled;
// DrawLines limits it again. A partial record at the end is ignored. The fields read span offsets
// 0 to 15, so a record must have at least 16 bytes.
int32_t ParseSkillMenuLines(std::span<const uint8_t> Bytes, TSkillMenuLines& Lines) {
  // One element more than the slots, since lines are numbered from 1.
  Lines.assign(kSkillMenuLineSlots + 1, TSkillMenuLine{});
  const int32_t count = int32_t(Bytes.size() / kSkillMenuLineSize);
  for (int32_t n = 1; n <= count && n <= kSkillMenuLineSlots; ++n) {
    const uint8_t* p = Bytes.data() + size_t(n - 1) * kSkillMenuLineSize;
    TSkillMenuLine line;
    line.Kind = LeInt32(p);
    // An unused record leaves its slot at the defaults, and the lines after it keep their numbers.
    if (line.Kind == 0) continue;
    line.Count = p[4];
    line.X = LeInt32(p + 5);
    line.Y = LeInt32(p + 9);
    line.Page = p[13];
    line.Tab = p[14];
    line.Head = p[15];
    Lines[size_t(n)] = line;
  }
  return count;
}

// --- Shared forget rules -------------------------------------------------------------

std::array<uint8_t, 4> FindForgetCards() {
  // Indexed by card kind 1 to 3, each holding an inventory slot, or 0 if there is no such card.
  // Element 0 stays unused.
  std::array<uint8_t, 4> cards{};
  if (!LocalPlayer || !ItemTable) return cards;
  for (uint8_t s = 1; s <= 50; ++s) {
    // Slots that are busy or may not be used are passed over. Without ThingManage this test is
    // skipped and every slot counts.
    if (ThingManage &&
        (ThingManage->SlotBusyState(s, false, 0) != 0 || !ThingManage->CanUseSlot(s)))
      continue;
    const uint16_t item = LocalPlayer->Inventory[s].ItemId;
    if (item == 0) continue;
    const uint8_t kind = ItemTable->GetKind34408(item);
    // The range test also protects the array index. The first slot found for a kind wins.
    if (kind >= 1 && kind <= 3 && cards[kind] == 0) cards[kind] = s;
    if (cards[1] && cards[2] && cards[3]) break;
  }
  return cards;
}

// Kind 2 is taken first, then 3, then 1. Slots {0, 4, 0, 9} give 9, and with no card at all the
// result is 0.
uint8_t PreferredForgetCard(const std::array<uint8_t, 4>& Cards) {
  if (Cards[2]) return Cards[2];
  if (Cards[3]) return Cards[3];
  return Cards[1];
}

// The level of skill 14014 raises the amount and the card's value lowers it: level 5 with a card
// value of 3000 gives 1300 * 15 - 3000 = 16500. A large card value makes the result negative,
// which ConfirmForgetLevel raises to 0.
int64_t ForgetAmount(uint16_t CardValue) {
  int64_t level = 0;
  if (SkillTable) level = TreeLevelOfKey(SkillTable->GetKey(14014));
  return 1300 * (level + 10) - int64_t(CardValue);
}

// Caps a scan over skill records at 2000 or at the table's size, whichever is smaller, and gives 0
// without a table.
uint32_t DependantScanEnd() {
  return SkillTable ? std::min<uint32_t>(2000, SkillTable->RecordCount()) : 0;
}

// The fixed text takes 15 of the 35 bytes, so at most 20 bytes of the name remain.
std::string ForgetQuestion(const std::string& Name) {
  std::string text = "Want to forget-" + Name;
  if (text.size() > 35) text.resize(35);
  return text;
}

// From 5 to 3 this reads "Skill Level5->3Forget".
std::string ForgetLevelQuestion(int32_t From, int32_t To) {
  return "Skill Level" + std::to_string(From) + "->" + std::to_string(To) + "Forget";
}

// Without a message box nothing is asked and OnOK is never run, so the forget request stops there.
void AskForget(const std::string& Text, std::function<void()> OnOK) {
  if (MsgBox)
    MsgBox->ShowMessageBox(
        Text, true, std::move(OnOK), [] {}, false);
}

void AskForgetLevel(const std::string& Text, std::function<void()> OnOK) {
  // The second question box, so the first one may still be closing.
  TFq_TalkMsgFormPlus* box = MsgBox3 ? MsgBox3 : MsgBox;
  if (box)
    box->ShowMessageBox(
        Text, true, std::move(OnOK), [] {}, false);
}

// --- TSkillTreeView ------------------------------------------------------------------

TSkillTreeView::TSkillTreeView(TFq_GrBasic* Parent) : TFq_panel(Parent) {
  ClassTag = "TSkillTreeView";
  PixelHitTest = false;  // the whole icon square answers
  PopupRole = TPopupRole::SkillTree;
  SetSize(28, 28);
  Focusable = false;
}

void TSkillTreeView::Paint() {
  if (!Visible) return;
  const TPoint p = AbsolutePos();
  // BuildPage sets just the name and an index of -1, so the index has to be resolved before
  // drawing.
  if (PicDB && ResolvePicture()) PicDB->Draw(PictureIndex, p.X, p.Y, true, 0);
  if (Level != 0) {
    const std::string digits = std::to_string(Level);
    Tju_Chinese::DrawText(p.X + (digits.size() == 1 ? 17 : 12), p.Y + 15, 2, TextColour, 0, 100, 15,
                          digits);
  }
  // The name picture sits below the 28 pixel icon. NameOffset is read only when there is a name
  // picture, as BuildPage sets it only then.
  if (NamePicture >= 0 && PicDB) PicDB->Draw(NamePicture, p.X + NameOffset, p.Y + 31, true, 0);
}

void TSkillTreeView::DblClick() {
  TFq_panel::DblClick();
  // A double click works outside forget mode only, where single clicks do not start the forget
  // steps. Tag 0 is an empty slot.
  if (!SkillTreeViewForm || SkillTreeViewForm->ForgetMode || Tag <= 0 || Tag > SkillMenuCount)
    return;
  if (!SkillTable) return;
  ShowSkillMission(SkillTable->IndexOf(SkillMenuList[size_t(Tag)][1]));
}

void TSkillTreeView::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_panel::LeftButtonDown(Shift, X, Y);
  if (!SkillTreeViewForm || Tag <= 0 || Tag > SkillMenuCount || !SkillTable) return;
  // Hands over the skill's table index, not its id, and the slot number. ForgetSkill itself
  // returns when the window is not in forget mode, so every click may be passed on.
  SkillTreeViewForm->ForgetSkill(SkillTable->IndexOf(SkillMenuList[size_t(Tag)][1]), PanelNo);
}

// The LearntAt field picks the source: above 100000 the mark comes from the skill menu, from 1 to
// 100000 from a quest, and for 0 or less nothing is shown.
void TSkillTreeView::ShowSkillMission(uint32_t SkillIndex, bool RecordCompletion) {
  const tables::RecordView r = TreeSkillRecord(SkillIndex);
  if (SkillIndex == 0 || r.Empty()) return;
  const int32_t m = r.I32(stf::LearntAt);
  const uint16_t id = r.U16(stf::Id);
  uint16_t mark = 0;
  bool noTeleport = false;
  if (m > 100000) {
    mark = SkillMenuIndexOfKey(id);
    // While the quest list still asks for the skill's requirements, the
    // page only guides.
    if (RecordCompletion)
      noTeleport = links::Ask(SkillTreeLinks().HasUnfinishedRequirements, false, id);
  } else if (m >= 1) {
    // LearntAt counts quests from 1 while the link counts from 0, so a value of 250 asks for 249.
    mark = links::Ask(SkillTreeLinks().QuestMark, uint16_t(0), uint16_t(m - 1));
  } else {
    return;
  }
  links::Call(SkillTreeLinks().ShowSkillSource, SkillIndex, mark, noTeleport);
}

// --- TSkillTreeViewForm --------------------------------------------------------------

namespace {

TFq_FixedButton* TreeButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                            int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  return b;
}

}  // namespace

TSkillTreeViewForm::TSkillTreeViewForm() {
  ClassTag = "TSkillTreeViewForm";
  SetPicture("Form_SkFormFire", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  for (TFq_FixedButton* b : {TreeButton(this, "Btn_Close_S_1", 535, 23, 17, 17),
                             TreeButton(this, "Btn_Close_1", 237, 473, 88, 25)})
    b->OnLeftUp = [this] { Close(); };
  PrevPageButton = TreeButton(this, "Btn_ArrowUp_4", 522, 200, 21, 21);
  PrevPageButton->OnLeftUp = [this] { PageUp(); };
  NextPageButton = TreeButton(this, "Btn_ArrowDn_4", 522, 300, 21, 21);
  NextPageButton->OnLeftUp = [this] { PageDown(); };
  // Tab 6 belongs to the partner window and leaves this one; the other tabs only switch the
  // content here.
  AddSkillPageTabs(this, TabButtons, TabMarks, [this](uint8_t n) {
    if (n == 6)
      SelectPartnerTab();
    else
      SelectTab(n);
  });
  for (size_t i = 0; i <= 50; ++i) {
    // Both views of a slot get the same position in BuildPage. The earlier child lies on top, so
    // the learned icon covers the base icon.
    Learned[i] = new TSkillTreeView(this);
    Base[i] = new TSkillTreeView(this);
    Base[i]->HoverLook = false;
  }
  for (int32_t k = 1; k <= 10; ++k)
    linePictures_[size_t(k)] = TreeViewPicture(kLinePictures[k]);
  // Has to follow the loop above, because kinds 4 to 10 copy the indexes found there.
  for (int32_t k = 1; k <= 10; ++k)
    forgetLinePictures_[size_t(k)] =
        k <= 3 ? TreeViewPicture(kForgetLinePictures[k]) : linePictures_[size_t(k)];
  arrow1_ = TreeViewPicture("Icon_Arrow_1");
  arrow2_ = TreeViewPicture("Icon_Arrow_2");
  arrow3d_ = TreeViewPicture("Icon_Arrow_3d");
  arrow4d_ = TreeViewPicture("Icon_Arrow_4d");
  LoadMenuLines();
}

TSkillTreeViewForm::~TSkillTreeViewForm() {
  // Leaves the global alone if it already points to another window.
  if (SkillTreeViewForm == this) SkillTreeViewForm = nullptr;
}

// Lines and LineCount are reset before reading, so a failed read leaves no lines to draw and a
// count of 0, which makes Show try again.
void TSkillTreeViewForm::LoadMenuLines() {
  Lines.assign(kSkillMenuLineSlots + 1, TSkillMenuLine{});
  LineCount = 0;
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile("data\\SkMenuLine.dat", bytes)) return;
  LineCount = ParseSkillMenuLines(bytes, Lines);
}

void TSkillTreeViewForm::Open(bool Forget) {
  // Set before Show, which chooses the background from it. Calling Show directly keeps the mode of
  // the last opening.
  ForgetMode = Forget;
  Show();
}

void TSkillTreeViewForm::Show() {
  if (LineCount <= 0) LoadMenuLines();
  TFq_FixedForm::Show();
  Page = 1;
  Tab = 1;
  // SelectTab raises and presses the tab buttons as well, so setting Tab alone would leave their
  // look behind.
  SelectTab(1);
  BuildPage();
  ClearConfirmed();
}

void TSkillTreeViewForm::Close() {
  links::Call(SkillTreeLinks().HideSkillSource);
  Hide();
}

// Confirmed lets ForgetSkill skip its first question for a slot. It belongs to the slot, not the
// skill, so it must be cleared whenever another tab or page may put a different skill there.
void TSkillTreeViewForm::ClearConfirmed() {
  for (size_t i = 0; i <= 50; ++i)
    Learned[i]->Confirmed = Base[i]->Confirmed = false;
}

// Forget mode outranks the player's type. Type 2 gets water; any other type, or no player, gets
// fire.
std::string PlayerTreeBackground(bool Forget) {
  if (Forget) return "Form_SkillDec";
  return LocalPlayer && LocalPlayer->GetAttribute(attr::kType) == 2 ? "Form_SkFormWater"
                                                                    : "Form_SkFormFire";
}

void TSkillTreeViewForm::ChooseBackground() {
  const std::string name = PlayerTreeBackground(ForgetMode);
  if (name != PictureName) {
    PictureName = name;
    PictureIndex = -1;
  }
}

void TSkillTreeViewForm::SelectTab(uint8_t N) {
  if (N < 1 || N > 5) return;
  // Raises all six buttons, the partner tab included, so that just one stays down afterwards.
  for (uint8_t n = 1; n <= 6; ++n) {
    TabButtons[n]->StayDown = false;
    TabButtons[n]->Look = 0;
    TabMarks[n]->Visible = false;
  }
  ClearConfirmed();
  TabButtons[N]->StayDown = true;
  TabButtons[N]->Look = 2;
  Tab = N;
  // Only tab 1 keeps the current page. Going from page 3 of tab 5 to tab 1 stays on page 3, while
  // any other tab starts at page 1.
  if (Page > 1 && Tab != 1) Page = 1;
  ChooseBackground();
  BuildPage();
  ClearConfirmed();
  TabMarks[N]->Visible = true;
}

void TSkillTreeViewForm::SelectPartnerTab() {
  for (uint8_t n = 1; n <= 6; ++n) {
    TabButtons[n]->StayDown = false;
    TabButtons[n]->Look = 0;
    TabMarks[n]->Visible = false;
  }
  ClearConfirmed();
  // Closes this window even if there is no partner window to take its place.
  Close();
  if (!SkillNpcViewForm) return;
  // The partner window takes over this position before it is shown, so it appears in the same
  // spot.
  SkillNpcViewForm->Left = Left;
  SkillNpcViewForm->Top = Top;
  SkillNpcViewForm->ShowWindow();
  SkillNpcViewForm->SelectPartnerTab();
}

void TSkillTreeViewForm::PageDown() {
  if (Page + 1 > 4) return;
  ++Page;
  // Tabs 2 to 4 have a single page and fall back to 1. On tab 5, page 3 steps to 4 and is set back
  // to 3.
  if (Tab >= 2 && Tab <= 4) Page = 1;
  if (Tab == 5 && Page >= 3) Page = 3;
  ChooseBackground();
  BuildPage();
  ClearConfirmed();
}

void TSkillTreeViewForm::PageUp() {
  if (Page <= 1) return;
  --Page;
  if (Tab >= 2 && Tab <= 4 && Page >= 2) Page = 1;
  ChooseBackground();
  BuildPage();
  ClearConfirmed();
}

// Tells whether an entry belongs to the player's type and to the tab and page now shown. Entry 0
// is refused, so UpdateLevels can pass the Tag of an empty slot.
bool TSkillTreeViewForm::Placed(int32_t Entry) const {
  if (!LocalPlayer || Entry < 1 || Entry > SkillMenuCount) return false;
  const TSkillMenuEntry& e = SkillMenuList[size_t(Entry)];
  if (e[1] == 0 || e[5] != uint16_t(LocalPlayer->GetAttribute(attr::kType)) || e[6] != 0)
    return false;
  // Tab 1 takes the page from field 4; the other tabs use field 11 for the page and 12 for the
  // tab. BuildPage likewise switches from fields 2 and 3 to 9 and 10 for row and column.
  if (Tab == 1) return e[4] == Page;
  return e[11] == Page && e[12] == Tab;
}

// Runs on every paint, so it deals the same entries to the same slots as long as tab, page and
// player type stay the same. It leaves Confirmed alone, because clearing it here would lose the
// mark at the next paint.
void TSkillTreeViewForm::BuildPage() {
  for (size_t i = 0; i <= 50; ++i) {
    for (TSkillTreeView* v : {Learned[i], Base[i]}) {
      v->PictureName.clear();
      v->PictureIndex = -1;
      v->Hint.clear();
      v->Tag = 0;
      v->Level = 0;
      v->PanelNo = uint8_t(i);
      v->NamePicture = -1;
    }
    Learned[i]->Visible = false;
    Base[i]->Visible = true;
    Base[i]->HoverLook = false;
  }
  if (!LocalPlayer) return;
  size_t j = 1;
  for (int32_t k = 1; k <= SkillMenuCount && j <= 50; ++k) {
    if (!Placed(k)) continue;
    const TSkillMenuEntry& e = SkillMenuList[size_t(k)];
    const uint16_t id = e[1];
    const tables::RecordView r = SkillTable ? SkillTable->RecordOf(id) : tables::RecordView{};
    const uint16_t icon = r.Empty() ? 0 : r.U16(stf::Icon);
    const std::string name = SkillTable ? SkillTable->GetName(id) : std::string();
    int32_t x, y;
    if (Tab == 1) {
      // Column 3, row 1 lands at x 116, y 73, or at y 90 for a skill that sits lower.
      x = (e[3] - 1) * 40 + 36;
      y = (e[2] - 1) * 34 + 73 + (TreeSitsLower(id) ? 17 : 0);
    } else {
      x = (e[10] - 1) * 40 + 36;
      y = (e[9] - 1) * 34 + 73;
    }
    // The learned picture is named after the skill id, the base picture after the record's Icon
    // field.
    Learned[j]->PictureName = "BtnSk" + std::to_string(id);
    Base[j]->PictureName = "Icon_sk" + std::to_string(icon) + "s_g";
    const int32_t namePic = TreeViewPicture("SkName" + std::to_string(id));
    Base[j]->NamePicture = namePic;
    if (namePic >= 0 && PicDB) {
      const int32_t w = PicDB->PicWidth(namePic);
      // Centres a wide name on 30 pixels: a width of 50 gives an offset of -10.
      Base[j]->NameOffset = w == 30 ? 0 : -(std::abs(w - 30) / 2);
    }
    for (TSkillTreeView* v : {Learned[j], Base[j]}) {
      v->Tag = k;
      v->Left = x;
      v->Top = y;
      v->Hint = name;
    }
    ++j;
  }
}

// Only switches learned icons on. It relies on BuildPage having hidden them and reset their levels
// just before, so a skill dropped to level 0 disappears.
void TSkillTreeViewForm::UpdateLevels() {
  if (!SkillTable) return;
  for (size_t i = 1; i <= 50; ++i) {
    const int32_t k = Learned[i]->Tag;
    if (!Placed(k)) continue;
    const uint8_t level = TreeLevelOfKey(SkillTable->GetKey(SkillMenuList[size_t(k)][1]));
    if (level > 0) {
      Learned[i]->Level = level;
      Learned[i]->Visible = true;
    }
  }
}

void TSkillTreeViewForm::Paint() {
  TFq_FixedForm::Paint();
  BuildPage();
  UpdateLevels();
  if (!Visible) return;
  const TPoint p = AbsolutePos();
  Tju_Chinese::DrawText12(p.X + 524, p.Y + 250, 2, 0xFFFFFF, 0, 176, 18,
                          std::to_string(Page) + "/" + std::to_string(TreePageCount(Tab)));
  DrawLines();
}

void TSkillTreeViewForm::DrawLines() {
  if (!PicDB) return;
  const TPoint o = AbsolutePos();
  // LineCount is the number of records in the file and may exceed the slots in Lines.
  const int32_t last = std::min(LineCount, kSkillMenuLineSlots);
  for (int32_t n = 1; n <= last; ++n) {
    TSkillMenuLine& l = Lines[size_t(n)];
    if (l.Kind == 0 || l.Page != Page || l.Tab != Tab) continue;
    // Kinds without a picture draw nothing.
    const int32_t pic = l.Kind >= 1 && l.Kind <= 10
                            ? (ForgetMode ? forgetLinePictures_ : linePictures_)[size_t(l.Kind)]
                            : -1;
    for (int32_t i = 1; i <= l.Count; ++i) {
      int32_t x = l.X, y = l.Y;
      // Kind 2 grows downward and kind 3 to the right, 10 pixels a piece: Y 100 with 3 pieces
      // draws at 100, 110 and 120.
      if (l.Kind == 2) y += 10 * (i - 1);
      if (l.Kind == 3) x += 10 * (i - 1);
      if (pic >= 0) PicDB->Draw(pic, o.X + x, o.Y + y, true, 0);
      DrawHead(l, i);
    }
  }
}

// Called for each piece but draws at most one head per line: Head 1 with the last piece in the
// normal view, Head 2 with the first piece in forget mode. PicDB needs no test here because
// DrawLines has made it.
void TSkillTreeViewForm::DrawHead(const TSkillMenuLine& L, int32_t Piece) {
  if ((L.Kind != 2 && L.Kind != 3) || L.Head == 0) return;
  if (L.Head > 2) {
    // An unknown head is cleared in the stored line, so later calls stop at the first test. The
    // cast is valid because the elements of Lines are not const.
    const_cast<TSkillMenuLine&>(L).Head = 0;
    return;
  }
  const TPoint o = AbsolutePos();
  int32_t pic = -1, x = L.X, y = L.Y;
  if (L.Head == 1) {
    if (ForgetMode || Piece != L.Count) return;
    pic = L.Kind == 2 ? arrow2_ : arrow1_;
    if (L.Kind == 2)
      y += 5;
    else
      x += 5;
  } else {
    if (!ForgetMode || Piece != 1) return;
    pic = L.Kind == 2 ? arrow4d_ : arrow3d_;
    if (L.Kind == 2) y -= 5;
  }
  if (pic < 1) return;
  PicDB->Draw(pic, o.X + x, o.Y + y, true, 0);
}

void TSkillTreeViewForm::ForgetSkill(uint32_t SkillIndex, uint32_t Panel) {
  if (!ForgetMode) return;
  // Cleared before the checks, so a refused click leaves no earlier skill or card behind for the
  // 94/8 body.
  PendingSkill = 0;
  PendingPanel = 0;
  PendingCard = 0;
  if (!LocalPlayer || !SkillTable || LocalPlayer->BattleRole != 0) return;
  const tables::RecordView r = TreeSkillRecord(SkillIndex);
  if (r.Empty()) return;
  const uint16_t id = r.U16(stf::Id);
  // Without EXP there is nothing to take away, and the click is ignored without a message.
  if (TreeExpOfKey(r.U16(stf::Key)) == 0) return;
  const uint8_t category = r.U8(stf::FirstGradeFlag);
  if (category == 1 || category == 2) return ShowTimedMessage("Can't forget basic skill", 1500);
  if (ThingManage && ThingManage->FindFreeGridSlot(10001) == 0)
    return ShowTimedMessage("No inventory space", 1500);
  const std::array<uint8_t, 4> cards = FindForgetCards();
  if (!cards[1] && !cards[2] && !cards[3])
    return ShowTimedMessage("Can't forget skill, no card", 1500);
  // The pop-up's own dependants test: the same scan, bounded to the table.
  if (LearnedSkillDependsOn(id)) return ShowTimedMessage("Forget related skill first", 1500);
  // Stored only once every check has passed. PendingSkill is the table index, which
  // ConfirmForgetLevel uses to find the record again.
  PendingSkill = SkillIndex;
  PendingPanel = Panel;
  PendingCard = PreferredForgetCard(cards);
  // The bound protects the Base array. A slot confirmed earlier goes straight to the level step.
  if (Panel <= 50 && Base[Panel]->Confirmed) return ConfirmForgetLevel();
  AskForget(ForgetQuestion(SkillTable->GetName(id)), [this] { ConfirmForgetLevel(); });
}

// Can run from the answer to the first question, some time after the click, so it reads the
// player's data anew. A record that is not empty also means that SkillTable exists.
void TSkillTreeViewForm::ConfirmForgetLevel() {
  const tables::RecordView r = TreeSkillRecord(PendingSkill);
  if (r.Empty() || !LocalPlayer || PendingCard < 1 || PendingCard > 50) return;
  const uint16_t id = r.U16(stf::Id);
  const uint16_t key = r.U16(stf::Key);
  const int64_t amount =
      std::max<int64_t>(0, ForgetAmount(LocalPlayer->Inventory[PendingCard].Content));
  const int64_t exp = TreeExpOfKey(key);
  // Never takes more than there is: with an amount of 16500, an EXP of 20000 leaves 3500 and an
  // EXP of 5000 leaves 0.
  const int64_t removed = exp < amount ? exp : amount;
  const uint8_t current = TreeLevelOfKey(key);
  const uint8_t next = SkillTable->GradeOfExp(id, int32_t(exp - removed));
  // The second question comes only when the level would change; losing EXP within the same level
  // is sent at once.
  if (next == current) return SendForget();
  AskForgetLevel(ForgetLevelQuestion(current, next), [this] { SendForget(); });
}

void TSkillTreeViewForm::SendForget() {
  // From now on the same slot skips the first question until the tab or page changes or the window
  // is shown again.
  if (PendingPanel <= 50) Learned[PendingPanel]->Confirmed = Base[PendingPanel]->Confirmed = true;
  if (FConnect) FConnect->Send(94, 8, 0);
}

// --- Registration --------------------------------------------------------------------

void RegisterWindowClasses_skillTreeView(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSkillTreeViewForm", registration::WindowClass<TSkillTreeViewForm>(
                                                "skills", {&SkillTreeViewForm}));
  Factories.AddWindow("TSkillNpcViewForm",
                      registration::WindowClass<TSkillNpcViewForm>("skills", {&SkillNpcViewForm}));
}

void RegisterSkillTreeViewMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(
      94, 8,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const TSkillTreeViewForm* f = SkillTreeViewForm;
        // The body takes the Pending fields as they are when it is built, and zeros if the window
        // does not exist.
        out.add(net::Body(94, 8)
                    .u8(f ? f->PendingCard : uint8_t(0))
                    .u32(f ? f->PendingSkill : 0u)
                    .take());
      },
      "skill tree");
  Builders.on(
      94, 9,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const TSkillNpcViewForm* f = SkillNpcViewForm;
        out.add(net::Body(94, 9)
                    .u8(f ? f->PendingPet : uint8_t(0))
                    .u8(f ? f->PendingCard : uint8_t(0))
                    .u32(f ? f->PendingSkill : 0u)
                    .take());
      },
      "partner skill tree");
  Handlers.on(
      15, 34,
      [](std::string_view payload) {
        if (SkillNpcViewForm) SkillNpcViewForm->RevSkillPages(payload);
      },
      "partner skill tree");
}
