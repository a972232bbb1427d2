/*
 * Shows a paged chart of the skills for the player's element and turns a click on an icon into a
 * request for one more grade. ShowForPlayer and the paging methods pick a page and call BuildPage,
 * which deals the matching menu entries into slots. The four button arrays share the slot index,
 * and a slot's Tag leads back to its menu entry, with 0 for an empty slot. Paint then calls
 * UpdateButtons, which reads the current grades through the same Tag. LearnSkill fills the static
 * RequestText before it calls Send, because the 23/139 builder reads the request from there.
 */
#include "features/skills/skill_tree_form.h"

#include <string>

#include "actors/light.h"
#include "data/skill_layout.h"
#include "data/skill_menu_table.h"
#include "data/skill_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TSkillTreeForm* SkillTreeForm = nullptr;

namespace {

namespace ttf = tables::skill_field;
constexpr int32_t kTreeIcon = 28;
constexpr int32_t kTreeFrame = 30;
constexpr const char* kTreeOwner = "skill tree";

// The frames and lights lie over the icons but let their clicks through.
class TSkillTreeOverlay : public TSkillTreeButton {
 public:
  using TSkillTreeButton::TSkillTreeButton;
  bool HitTest(int32_t, int32_t) override { return false; }
};

// SkillGrades is indexed by the table's key, not by the skill id. A missing player or table, or a
// key beyond the array, reads as grade 0, the same as not learned.
uint8_t TreeGrade(uint16_t id) {
  if (!LocalPlayer || !SkillTable) return 0;
  const uint16_t key = SkillTable->GetKey(id);
  return key < LocalPlayer->SkillGrades.size() ? LocalPlayer->SkillGrades[key] : 0;
}

// A result of 0 can mean a skill the table lacks as well as a recorded maximum of 0, so
// UpdateButtons asks IndexOf again to tell them apart. IndexOf gives 0 for an unknown id.
uint8_t TreeMaxGrade(uint16_t id) {
  if (!SkillTable || id == 0 || SkillTable->IndexOf(id) == 0) return 0;
  return SkillTable->RecordOf(id).U8(ttf::MaxGrade);
}

int32_t TreeElement() {
  return LocalPlayer ? LocalPlayer->GetAttribute(24) : 0;
}

// Entries count from 1. Tag 0, which BuildPage leaves in an empty slot, therefore gives nullptr
// and callers can pass a Tag without checking it first.
const TSkillMenuEntry* TreeEntry(int32_t k) {
  if (k < 1 || k > int32_t(SkillMenuCount) || k >= int32_t(SkillMenuList.size())) return nullptr;
  return &SkillMenuList[size_t(k)];
}

void PlaceTreeButton(TFq_FixedButton& b, const std::string& picture, int32_t left, int32_t top,
                     int32_t size) {
  b.SetPicture(picture, left, top, size, size, true, 0, 0, size, size);
}

TFq_FixedButton* TreeWindowButton(TFq_GrBasic* parent, const char* name, int32_t x, int32_t y,
                                  int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(name, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  return b;
}

}  // namespace

// --- The button ------------------------------------------------------------------------

TSkillTreeButton::TSkillTreeButton(TFq_GrBasic* Parent)
    : TFq_FixedButton(Parent), Light(std::make_unique<TMLight>()) {
  ClassTag = "TSkillTreeButton";
  PopupRole = TPopupRole::SkillButton;
  Focusable = false;
}

// Defined here and not in the header, where TMLight is only declared: unique_ptr needs the
// complete type to delete it.
TSkillTreeButton::~TSkillTreeButton() = default;

// The level and the light are drawn after the base picture and so lie over it.
void TSkillTreeButton::Paint() {
  if (!Visible) return;
  TFq_FixedButton::Paint();
  const TPoint at = AbsolutePos();
  if (Level != 0) {
    const std::string digits = std::to_string(Level);
    // A second digit moves the start left by 5 pixels: level 9 starts at 17, level 10 at 12.
    Tju_Chinese::DrawText(at.X + (digits.size() == 1 ? 17 : 12), at.Y + 15, 2, Color, 0, kTreeIcon,
                          15, digits);
  }
  if (Light && !Light->PictureName.empty() && Light->FrameCount != 0) {
    // The light loops: back to its first frame once it reached its last.
    if (Light->CurrentFrame >= Light->FrameCount) Light->CurrentFrame = 1;
    Light->Draw(at.X + 15, at.Y + 35);
  }
}

// --- The window ------------------------------------------------------------------------

TSkillTreeForm::TSkillTreeForm() {
  ClassTag = "TSkillTreeForm";
  SetPicture("Form_SKillFireS1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  // The window stays hidden until ShowForPlayer; the slots built below have no entries before
  // BuildPage runs.
  Visible = false;
  CloseMark = TreeWindowButton(this, "Btn_Close_S_1", 535, 23, 17, 17);
  CloseButton = TreeWindowButton(this, "Btn_Close_1", 237, 473, 88, 25);
  for (TFq_FixedButton* b : {CloseMark, CloseButton}) {
    b->CloseSound = true;
    b->OnLeftUp = [this] { Hide(); };
  }
  UpButton = TreeWindowButton(this, "Btn_ArrowUp_4", 522, 200, 21, 21);
  UpButton->OnLeftUp = [this] { PageUp(); };
  DownButton = TreeWindowButton(this, "Btn_ArrowDn_4", 522, 300, 21, 21);
  DownButton->OnLeftUp = [this] { PageDown(); };
  // The first child lies on top: lights, then frames, then the icons.
  for (int32_t j = 0; j <= kButtons; ++j) {
    // The loops run to kButtons inclusive because slots are used from 1, which gives each array 51
    // elements.
    Lights[size_t(j)] = new TSkillTreeOverlay(this);
    Lights[size_t(j)]->SetSize(kTreeFrame, kTreeFrame);
    // Only the buttons in Lights get a light to play. Those in the other arrays own a TMLight too,
    // but nothing here starts it.
    Lights[size_t(j)]->Light->Play("S10679", 10, 0, 100);
    Lights[size_t(j)]->Visible = false;
  }
  for (int32_t j = 0; j <= kButtons; ++j) {
    Frames[size_t(j)] = new TSkillTreeOverlay(this);
    PlaceTreeButton(*Frames[size_t(j)], "Btn_SKill1", 0, 0, kTreeFrame);
    Frames[size_t(j)]->Visible = false;
  }
  for (auto* list : {&Icons, &LearnIcons}) {
    for (int32_t j = 0; j <= kButtons; ++j) {
      auto* b = new TSkillTreeButton(this);
      b->SetSize(kTreeIcon, kTreeIcon);
      b->Visible = false;
      // Both looks of an icon share one handler. The Tag passed in is the menu entry number that
      // BuildPage stored, not the slot.
      b->OnLeftUpTag = [this](int32_t Tag) { LearnSkill(Tag); };
      (*list)[size_t(j)] = b;
    }
  }
}

TSkillTreeForm::~TSkillTreeForm() {
  // The global is cleared only if it still points here, so destroying one window cannot wipe the
  // pointer to another.
  if (SkillTreeForm == this) SkillTreeForm = nullptr;
}

// Element 2 gets the water picture and every other value, including 0 for no player, the fire one.
// Element 2 with SecondLook gives Form_SKillWaterS2.
void TSkillTreeForm::SetBackground(bool SecondLook) {
  const bool water = TreeElement() == 2;
  const std::string name =
      std::string(water ? "Form_SKillWaterS" : "Form_SKillFireS") + (SecondLook ? "2" : "1");
  if (PictureName != name) {
    PictureName = name;
    // The index belongs to the old name, so it is dropped together with it.
    PictureIndex = -1;
  }
}

void TSkillTreeForm::ShowForPlayer() {
  Show();
  SetBackground(false);
  Page = 1;
  BuildPage();
}

void TSkillTreeForm::PageUp() {
  // Page is unsigned, so this test also keeps it from wrapping below zero. At the limit nothing is
  // rebuilt.
  if (Page <= 1) {
    Page = 1;
    return;
  }
  --Page;
  SetBackground(false);
  BuildPage();
}

void TSkillTreeForm::PageDown() {
  if (Page >= 4) {
    Page = 4;
    return;
  }
  ++Page;
  SetBackground(true);
  BuildPage();
}

// Clears all slots first and then fills them from 1 upward, so no picture, Tag or level of the
// previous page survives. Without a player or skill table the page stays empty.
void TSkillTreeForm::BuildPage() {
  for (int32_t j = 0; j <= kButtons; ++j) {
    for (TSkillTreeButton* b : {Icons[size_t(j)], LearnIcons[size_t(j)]}) {
      b->PictureName.clear();
      b->PictureIndex = -1;
      b->Hint.clear();
      b->Visible = false;
      b->Tag = 0;
      b->Level = 0;
    }
    Frames[size_t(j)]->Visible = false;
    Frames[size_t(j)]->StopAnimation();
  }
  if (!LocalPlayer || !SkillTable) return;
  const int32_t element = TreeElement();
  int32_t j = 1;
  for (int32_t k = 1; k <= int32_t(SkillMenuCount) && j <= kButtons; ++k) {
    const TSkillMenuEntry& e = *TreeEntry(k);
    const uint16_t id = e[1];
    // Field 1 of an entry is the skill id, 4 its page and 5 its element. Fields 2 and 3 give the
    // row and column, 7 to 9 up to three skills that come before it.
    if (id == 0 || e[4] != Page || int32_t(e[5]) != element) continue;
    // Here a preceding skill needs just one grade. UpdateButtons is stricter and wants each of
    // them at its highest grade.
    bool learned = TreeGrade(id) > 0;
    for (const size_t w : {size_t(7), size_t(8), size_t(9)})
      if (e[w] != 0 && TreeGrade(e[w]) == 0) learned = false;
    // Row 1, column 1 lands at left 36, top 73; each further column adds 40 and each further row
    // 34.
    const int32_t left = CellLeft(e[3]), top = CellTop(e[2]);
    const std::string name = SkillTable->GetName(id);
    TSkillTreeButton& learn = *LearnIcons[size_t(j)];
    const uint16_t motion = SkillTable->RecordOf(id).U16(ttf::Motion2);
    PlaceTreeButton(learn, "con_sk" + std::to_string(motion) + "_g", left, top, kTreeIcon);
    learn.Tag = k;
    learn.Hint = name;
    TSkillTreeButton& icon = *Icons[size_t(j)];
    PlaceTreeButton(icon, "BtnSk" + std::to_string(id), left, top, kTreeIcon);
    icon.Tag = k;
    icon.Hint = name;
    // The learnable look stays hidden at this point; UpdateButtons decides on it at the next
    // paint.
    icon.Visible = learned;
    Frames[size_t(j)]->SetPosition(left, top);
    Lights[size_t(j)]->SetPosition(left, top);
    // Only a placed entry uses up a slot, so the filled slots have no gaps.
    ++j;
  }
}

// Runs on every paint of the visible window, so a changed grade shows without rebuilding the page.
void TSkillTreeForm::UpdateButtons() {
  if (!LocalPlayer || !SkillTable) return;
  const int32_t element = TreeElement();
  for (int32_t j = 1; j <= kButtons; ++j) {
    // Switched off before the checks below, so a slot that is skipped does not keep an old light.
    Lights[size_t(j)]->Visible = false;
    const TSkillMenuEntry* e = TreeEntry(Icons[size_t(j)]->Tag);
    if (!e || (*e)[1] == 0 || (*e)[4] != Page || int32_t((*e)[5]) != element) continue;
    const uint16_t id = (*e)[1];
    // A skill the table lacks has no grades to mark (its highest grade of 0
    // would read as mastered).
    if (TreeMaxGrade(id) == 0 && SkillTable->IndexOf(id) == 0) continue;
    const uint8_t level = TreeGrade(id);
    const uint8_t top = TreeMaxGrade(id);
    if (level >= top) Lights[size_t(j)]->Visible = true;
    bool allMastered = true;
    for (const size_t w : {size_t(7), size_t(8), size_t(9)}) {
      const uint16_t before = (*e)[w];
      // With a highest grade of 5, a preceding skill at 3 blocks this one and at 5 lets it
      // through. An id the table lacks compares 0 with 0 and does not block.
      if (before != 0 && TreeGrade(before) < TreeMaxGrade(before)) allMastered = false;
    }
    TSkillTreeButton& learn = *LearnIcons[size_t(j)];
    learn.Visible = allMastered && level < top;
    TSkillTreeButton& frame = *Frames[size_t(j)];
    // The animation is started or stopped only when the frame changes state. Starting it on each
    // paint would keep throwing it back to its beginning.
    if (frame.Visible && level >= top) {
      frame.Visible = false;
      frame.StopAnimation();
    } else if (!frame.Visible && learn.Visible && level < top) {
      frame.Visible = true;
      frame.SetAnimation("Btn_SKill1", 0, 0, kTreeFrame, kTreeFrame, 150, 1, 0);
      frame.StartAnimation();
    }
    if (level > 0 && allMastered) {
      Icons[size_t(j)]->Level = level;
      Icons[size_t(j)]->Visible = true;
    }
  }
}

void TSkillTreeForm::LearnSkill(int32_t Tag) {
  const TSkillMenuEntry* e = TreeEntry(Tag);
  if (!e) return;
  const uint16_t id = (*e)[1];
  if (LocalPlayer && LocalPlayer->InBattle()) return ShowTimedMessage("Can't use here", 1200);
  if (id == 12515 || id == 13515) return ShowTimedMessage("CB is closed", 1200);
  // A skill the table lacks also ends here, since 0 is not below 0.
  if (TreeGrade(id) >= TreeMaxGrade(id)) return ShowTimedMessage("Reached max grade", 1200);
  // The body is a byte 1 followed by the menu entry number as a word; the skill id itself is not
  // sent.
  RequestText = std::string(1, '\x01') + TBasicConnect::EncodeWord(uint16_t(Tag));
  if (FConnect) FConnect->Send(23, 139, 0);
}

void TSkillTreeForm::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible) return;
  UpdateButtons();
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText12(at.X + 524, at.Y + 250, 2, 0xFFFFFF, 0, 176, 18,
                          std::to_string(Page) + "/4");
}

// --- Registration ----------------------------------------------------------------------

void RegisterSkillTreeMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(
      23, 244,
      [](std::string_view) {
        if (SkillTreeForm) SkillTreeForm->ShowForPlayer();
      },
      kTreeOwner);
  Builders.on(
      23, 139,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // The two leading bytes are the message codes 23 and 139. The explicit length takes
        // exactly these two bytes from the literal.
        out.add(std::string("\x17\x8B", 2) + TSkillTreeForm::RequestText);
      },
      kTreeOwner);
}

void RegisterWindowClasses_skillTree(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSkillTreeForm",
                      registration::WindowClass<TSkillTreeForm>("skills", {&SkillTreeForm}));
}
