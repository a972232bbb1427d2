/*
 * Runs the window that lets a player start review quests. The constructor scans the mark table
 * into Reviews, and Paint lays the current page of that list over nine reusable row buttons,
 * asking Hv_MissionList what is done. A click stores the quest id in RequestQuest and sends 86/15,
 * whose registered builder reads the id back from the window. The answer 86/19 becomes a timed
 * message. Paging just hides the rows; the next paint fills them again.
 */
#include "features/events/mission_review.h"

#include <algorithm>
#include <string>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "features/events/mission_detail.h"
#include "features/events/mission_list.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

THv_MissionReviewForm* Hv_MissionReviewForm = nullptr;

namespace {

namespace mf = tables::mark_field;
constexpr uint32_t kReviewWhite = 0xFFFFFF;

TFq_FixedButton* ReviewButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                              int32_t w, int32_t h, const std::string& hint = {}) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  if (!hint.empty()) {
    b->SetHint(hint);
    b->ShowHint = true;
  }
  return b;
}

}  // namespace

THv_MissionReviewForm::THv_MissionReviewForm() {
  ClassTag = "THv_MissionReviewForm";
  SetPicture("Form_MissionReview", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  CloseButton = ReviewButton(this, "Btn_Close_1", 92, 568, 88, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  SmallCloseButton = ReviewButton(this, "Btn_Close_s_1", 245, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  for (int32_t i = 1; i <= kRows; ++i) {
    TFq_FixedButton* b = ReviewButton(this, "Btn_MissonList", 58, 54 * i + 36, 134, 25);
    b->Visible = false;
    b->OnLeftUp = [this, b] { ReviewQuestClick(b->Tag); };
    Rows[size_t(i)] = b;
  }
  PrevButton = ReviewButton(this, "Btn_ArrowUp_4", 218, 254, 21, 21, "Previous");
  PrevButton->OnLeftUp = [this] { PrevPage(); };
  NextButton = ReviewButton(this, "Btn_ArrowDn_4", 218, 341, 21, 21, "Next");
  NextButton->OnLeftUp = [this] { NextPage(); };
  Visible = false;
  // The mark table has to be loaded by now; without it the list stays empty and the window has one
  // blank page.
  BuildReviewList();
  ResetPages();
}

THv_MissionReviewForm::~THv_MissionReviewForm() {
  // The global is cleared only when it points here, so another instance going away cannot unhook
  // the live one.
  if (Hv_MissionReviewForm == this) Hv_MissionReviewForm = nullptr;
}

void THv_MissionReviewForm::BuildReviewList() {
  Reviews.fill(0);
  ReviewCount = 0;
  if (!MarkTable) return;
  // Visits odd record numbers and stores the record number, not the quest id, since QuestIsDone
  // takes a record. Stops early once the list holds 100.
  for (uint32_t i = 1; i <= MarkTable->RecordCount() && ReviewCount < kCapacity; i += 2) {
    const uint16_t id = MarkTable->Record(i).U16(mf::Id);
    // The increment comes first, so the list starts at 1 and slot 0 stays unused.
    if (id >= kFirstId && id <= kLastId) Reviews[++ReviewCount] = uint16_t(i);
  }
}

bool THv_MissionReviewForm::ReviewDone(uint16_t Index) const {
  // Index 0, an index past the list or a missing quest list window counts as not done.
  if (Index < 1 || Index > ReviewCount || !Hv_MissionList) return false;
  return Hv_MissionList->QuestIsDone(Reviews[Index]);
}

bool THv_MissionReviewForm::AllReviewQuestsDone() const {
  for (uint16_t i = 1; i <= ReviewCount; ++i)
    if (!ReviewDone(i)) return false;
  return true;
}

void THv_MissionReviewForm::HideRows() {
  for (int32_t i = 1; i <= kRows; ++i) {
    // The row buttons are reused by the next page, so the hint of a finished quest must not stay
    // behind on them.
    Rows[size_t(i)]->Visible = false;
    Rows[size_t(i)]->SetHint("");
    Rows[size_t(i)]->ShowHint = false;
  }
}

void THv_MissionReviewForm::ResetPages() {
  Page = 1;
  int32_t pages = ReviewCount / kRows + 1;
  // 18 quests give 18 / 9 + 1 = 3, taken back to 2; 19 quests stay at 3.
  if (ReviewCount % kRows == 0) --pages;
  PageCount = uint8_t(std::max(pages, 1));
  HideRows();
}

void THv_MissionReviewForm::Show() {
  // Reset first, so the window opens on page 1.
  ResetPages();
  TFq_FixedForm::Show();
}

void THv_MissionReviewForm::PrevPage() {
  if (Page > 1) --Page;
  HideRows();
}

void THv_MissionReviewForm::NextPage() {
  if (Page < PageCount) ++Page;
  HideRows();
}

void THv_MissionReviewForm::Paint() {
  if (!Visible) return;
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  const std::string counter = std::to_string(Page) + "/" + std::to_string(PageCount);
  Tju_Chinese::DrawText12(at.X + 218, at.Y + 303, 0, kReviewWhite, 0, 8 * int32_t(counter.size()),
                          16, counter);
  if (!MarkTable || !Hv_MissionList) return;
  for (int32_t i = 1; i <= kRows; ++i) {
    const int32_t index = (Page - 1) * kRows + i;
    if (index > ReviewCount) break;
    // The review list runs beside the story chain: no story quest there, no
    // review row either.
    if (index > THv_MissionList::kStoryCapacity || Hv_MissionList->StoryIndex[size_t(index)] == 0)
      continue;
    const int32_t cellY = at.Y + 90 + 54 * (i - 1);
    TFq_FixedButton& b = *Rows[size_t(i)];
    const uint16_t id = MarkTable->Record(Reviews[size_t(index)]).U16(mf::Id);
    // The quest after the last done one is open and those beyond it are locked: with 1 and 2 done,
    // 3 can be clicked and 4 is painted as locked.
    if (ReviewDone(uint16_t(index)))
      ShowQuestButton(b, id, true);
    else if (index == 1 || ReviewDone(uint16_t(index - 1)))
      ShowQuestButton(b, id, false);
    else {
      b.Visible = false;
      PaintLockedQuest(at.X + 58, cellY, MarkTable->GetName(id));
    }
    if (Page != 1 || i != 1) PaintStoryArrow(at.X, cellY);
  }
}

void THv_MissionReviewForm::ReviewQuestClick(int32_t QuestId) {
  if (QuestId <= 0 || QuestId > 65'535 || !MarkTable || !Hv_MissionList) return;
  if (LocalPlayer && LocalPlayer->BattleRole != 0) return;
  if (!Hv_MissionList->AllGroupQuestsDone()) return;
  // IndexOf turns the quest id from the button's Tag into the record number that QuestIsDone
  // expects.
  if (Hv_MissionList->QuestIsDone(MarkTable->IndexOf(uint16_t(QuestId)))) return;
  // Must be set before Send, because the 86/15 builder takes the message body from this field.
  RequestQuest = uint16_t(QuestId);
  if (FConnect) FConnect->Send(86, 15, 0);
  Hv_MissionList->Hide();
  HideStageBrowser();
}

void THv_MissionReviewForm::RevReviewResult(std::string_view Payload) {
  net::Reader r(Payload);
  // Both bytes are asked for before either is read.
  r.need(2);
  const uint8_t code = r.u8();
  const uint8_t count = r.u8();
  // The count matters for code 1 alone; codes other than 1 and 2 show nothing.
  if (code == 1)
    ShowTimedMessage("Not enough space: " + std::to_string(count) + " Inv Space needed", 0);
  else if (code == 2)
    ShowTimedMessage("Teammate can't start", 2000);
}

void RegisterMissionReviewMessages(net::Dispatcher& handlers, net::Composer& builders) {
  constexpr std::string_view kOwner = "quest review";
  builders.on(
      86, 15,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Without the window no body is added to the message.
        if (Hv_MissionReviewForm)
          out.add(net::Body(86, 15).u16(Hv_MissionReviewForm->RequestQuest).take());
      },
      kOwner);
  handlers.on(
      86, 19,
      [](std::string_view payload) {
        if (Hv_MissionReviewForm) Hv_MissionReviewForm->RevReviewResult(payload);
      },
      kOwner);
}

void RegisterWindowClasses_missionReview(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("THv_MissionReviewForm", WindowClass<THv_MissionReviewForm>(
                                                   "features/events", {&Hv_MissionReviewForm}));
}
