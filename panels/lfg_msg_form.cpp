/*
 * Collects a group-search notice for one quest, with a level limit, a team size and a message, and
 * sends it as request 96/2. SubmitClick checks the input and packs it into RequestText before it
 * calls Send. It then hides this window and the stage and mission windows and opens the group
 * list. Paint also takes part in the input rules, lowering a level that is too high while the
 * player is still typing.
 */
#include <charconv>
#include <string>
#include <string_view>

#include "features/events/mission_detail.h"
#include "features/events/mission_list.h"
#include "features/travel/stage_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "net/connect.h"
#include "panels/look_for_group_form.h"
#include "platform/display_globals.h"
#include "text/chinese.h"

THv_LFGMsgForm* Hv_LFGMsgForm = nullptr;

namespace {

constexpr uint16_t kNoTeamQuest = 13'007;

// Cuts plain spaces only, not tabs or line breaks. A text of nothing but spaces becomes empty,
// which SubmitClick accepts as a message.
std::string_view Trimmed(std::string_view Text) {
  const size_t first = Text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

// The level text as a number; -1 when it is not one.
int32_t LevelOf(std::string_view Text) {
  // The whole text must be a number: "12" gives 12, while "12a", an empty text or a number too
  // large for 32 bits gives -1.
  int32_t value = -1;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  return error == std::errc() && end == Text.data() + Text.size() ? value : -1;
}

}  // namespace

THv_LFGMsgForm::THv_LFGMsgForm() {
  ClassTag = "THv_LFGMsgForm";
  SetPicture("Form_InputLFG", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  MessageMemo = new TFq_Memo(this);
  MessageMemo->SetBounds(20, 89, 220, 54);
  MessageMemo->SetColor(0xFFFFFF);
  MessageMemo->MaxLength = int32_t(kMessageBytes);
  MessageMemo->WrapOn = true;
  LevelEdit = new TFq_Editor(this);
  LevelEdit->SetPicture("editorBG", 130, 60, 60, 20, true, 0, 0, 125, 25);
  LevelEdit->SetColor(0xFFFFFF);
  LevelEdit->SetAlignment(2);
  LevelEdit->SetInputFilter(1);
  LevelEdit->SetMaxLength(3);
  LevelEdit->SetText("1");
  // The two arrows keep TeamSize between 2 and 4; a click at either limit does nothing.
  LowerButton = NewActionButton(this, "Btn_ArrowL_11", 95, 31, 17, 17, [this] {
    if (TeamSize > 2) --TeamSize;
  });
  RaiseButton = NewActionButton(this, "Btn_ArrowR_11", 160, 31, 17, 17, [this] {
    if (TeamSize < 4) ++TeamSize;
  });
  OkButton = NewActionButton(this, "Btn_OK_2", 54, 151, 67, 25, [this] { SubmitClick(); });
  for (TFq_FixedButton* close : {NewPictureButton(this, "Btn_Close_s_1", 232, 7, 17, 17),
                                 NewPictureButton(this, "Btn_close_2", 135, 151, 67, 25)}) {
    close->SetHint("[ESC]");
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }
  Visible = false;
}

THv_LFGMsgForm::~THv_LFGMsgForm() {
  if (Hv_LFGMsgForm == this) Hv_LFGMsgForm = nullptr;
}

// The request goes unanswered on an interserver: the window keeps its present state.
void THv_LFGMsgForm::Show() {
  if (PlayingOnInterserver()) return;
  TFq_FixedForm::Show();
}

void THv_LFGMsgForm::SubmitClick() {
  // Emptied before the checks, so a refused submit leaves no earlier request behind.
  RequestText.clear();
  const std::string message(Trimmed(MessageMemo->Text));
  if (QuestNumber == kNoTeamQuest) return ShowTimedMessage("Can't use team", 2'000);
  // Measured in bytes after trimming, so outer spaces do not count towards the limit.
  if (message.size() > kMessageBytes) return ShowTimedMessage("Message too long", 1'500);
  const std::string& levelText = LevelEdit->Text;
  if (levelText.empty()) return ShowTimedMessage("Input LV limit", 2'000);
  const int32_t level = LevelOf(levelText);
  if (level == 0) return ShowTimedMessage("LV limit can't be 0", 2'000);
  if (level > kMaxLevel) return ShowTimedMessage("Lv limit can't be over MaxLV", 2'000);
  // Reached by text that is not a number, which is refused without a notice.
  if (level < 0) return;
  // The quest number goes low byte first: 300 (0x012C) is stored as 2C 01. One byte each for level
  // and team size follows, then the message without a length, so the message has to stay last.
  RequestText.push_back(char(QuestNumber & 0xFF));
  RequestText.push_back(char(QuestNumber >> 8));
  RequestText.push_back(char(level));
  RequestText.push_back(char(TeamSize));
  RequestText += message;
  if (FConnect) FConnect->Send(96, 2, 0);
  Hide();
  if (StageForm) StageForm->Hide();
  if (Hv_MissionList) Hv_MissionList->Hide();
  if (Hv_MissonSubInfo) Hv_MissonSubInfo->Hide();
  if (Hv_LookForGroupForm) Hv_LookForGroupForm->Show();
}

void THv_LFGMsgForm::Paint() {
  // The level stays within what the server takes.
  const int32_t level = LevelOf(LevelEdit->Text);
  // Text that is not a number reads as -1 and passes this test, so an empty or half-typed field is
  // left alone. The correction comes before the base class paints, so the lowered value is already
  // in the editor by then.
  if (level > kMaxLevel) LevelEdit->SetText(std::to_string(kMaxLevel));
  TFq_FixedForm::Paint();
  if (!Visible) return;
  const TPoint p = AbsolutePos();
  Tju_Chinese::DrawText12(p.X + 126, p.Y + 33, 0, 0xFFFFFF, 0, 40, 14,
                          std::to_string(TeamSize) + "/4");
}
