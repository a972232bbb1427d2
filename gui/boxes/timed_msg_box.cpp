#include "gui/boxes/timed_msg_box.h"

#include <algorithm>

#include "platform/display_globals.h"

TGy_TalkMsgFormPlus_2* TimedMsgBox2 = nullptr;
TGy_TalkMsgFormPlus_1* TimedMsgBox3 = nullptr;

namespace {

constexpr size_t kMaxText = 255;
// Line breaks are counted in this many bytes at most.
constexpr size_t kCountLimit = 10000;

}  // namespace

TGy_TalkMsgFormPlus_1::TGy_TalkMsgFormPlus_1() {
  QueueClear();
  FollowMsgBox = true;
  // A notice waits for nothing: a window opened while it lingers comes
  // above it instead of under it.
  StayOnTop = false;
}

TGy_TalkMsgFormPlus_2::TGy_TalkMsgFormPlus_2() {
  FinalTop = ScreenHeight / 2 - 50;
  FollowMsgBox = false;
}

void TGy_TalkMsgFormPlus_1::QueuePush(int32_t ADurationMs, const std::string& AText) {
  if (QueueCount >= kMaxEntries) return;
  TEntry& e = Queue[size_t(++QueueCount)];
  e.DurationMs = ADurationMs;
  e.Added = FrameTime;
  e.Text = AText.substr(0, kMaxText);
}

void TGy_TalkMsgFormPlus_1::QueueRemove(int32_t Index) {
  if (QueueCount == 0) return;
  if (Index <= 0) Index = 1;
  if (Index > QueueCount) return;
  for (int32_t i = Index; i < QueueCount; ++i)
    Queue[size_t(i)] = Queue[size_t(i) + 1];
  Queue[QueueCount] = TEntry{};
  --QueueCount;
  if (size_t(Index) <= Lines.size()) Lines.erase(Lines.begin() + (Index - 1));
  if (QueueCount > 0) MeasureLines();
}

void TGy_TalkMsgFormPlus_1::QueueClear() {
  while (QueueCount > 0)
    QueueRemove(1);
  Queue.fill(TEntry{});
}

void TGy_TalkMsgFormPlus_1::ShowMessage(const std::string& AText, int32_t ADurationMs, bool AModal,
                                        bool IndentWrapped) {
  const size_t scanned = std::min(AText.size(), kCountLimit);
  int32_t breaks = 0;
  for (size_t i = 0; i < scanned; ++i)
    if (AText[i] == '\r' && i + 1 < AText.size()) ++breaks;
  // A text of several lines replaces what is queued.
  if (breaks > 0) QueueClear();
  if (QueueCount > kMaxEntries - 1) QueueRemove(1);
  if (breaks == 0) {
    QueuePush(ADurationMs, AText);
  } else {
    // Of a long text the last lines are kept (pushes past five are dropped).
    const int32_t first = breaks >= 6 ? breaks - 4 : 1;
    int32_t number = 1;
    size_t at = 0;
    while (at <= AText.size()) {
      size_t end = AText.find('\r', at);
      if (end == std::string::npos) end = AText.size();
      if (number >= first && !(end == AText.size() && at == end && number > 1))
        QueuePush(ADurationMs, AText.substr(at, end - at));
      ++number;
      at = end + 1;
    }
  }
  std::string joined;
  for (int32_t i = 1; i <= QueueCount; ++i) {
    if (i > 1) joined += '\r';
    joined += Queue[size_t(i)].Text;
  }
  TFq_TalkMsgFormPlus::ShowMessage(joined, ADurationMs, AModal, IndentWrapped);
}

void TGy_TalkMsgFormPlus_1::PaintTree(TFq_HInputDevice& Device) {
  if (FollowMsgBox && Visible && MsgBox && MsgBox != this && MsgBox->Visible)
    Top = MsgBox->Top + MsgBox->Height + 10;
  if (!Showing && QueueCount > 0) QueueClear();
  // Older lines leave as their own times run out; the newest one leaves
  // with the box, whose time is the newest message's.
  if (QueueCount >= 2) {
    for (int32_t i = 1; i < QueueCount; ++i) {
      const TEntry& e = Queue[size_t(i)];
      if (e.DurationMs >= 0 && int64_t(FrameTime) - int64_t(e.Added) >= e.DurationMs) {
        QueueRemove(i);
        break;
      }
    }
  }
  TFq_TalkMsgFormPlus::PaintTree(Device);
}
