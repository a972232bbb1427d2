/*
 * Scrolls queued announcements along one line by removing a character in front and appending the
 * next one from TickerSource behind. TickerText is what shows now, TickerPos the 1-based byte to
 * append next, and a run ends when TickerText is empty. Two-byte characters move whole, so no half
 * of one is drawn.
 */
#include "gui/lists/select_text.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "hud/main_buttons.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "text/chinese.h"

namespace {

constexpr int32_t kTickerWidth = 422;
constexpr int32_t kCompactTickerWidth = 382;
constexpr size_t kLeadSpaces = 60;

bool IsLead(char c) {
  return uint8_t(c) >= 0x80;
}

}  // namespace

void TTalkMsgForm::DrawTicker() {
  const int32_t w = MainButtonsCompact() ? kCompactTickerWidth : kTickerWidth;
  DrawTickerAt(35, 545, (w - 20) / 8, w);
}

void TTalkMsgForm::DrawTickerAt(int32_t X, int32_t Y, int32_t Limit, int32_t Wrap) {
  // The last run of a text goes on after its queue entry was dropped.
  if (TickerQueue.empty() && TickerText.empty()) return;
  if (TickerText.empty()) {
    TickerText.assign(kLeadSpaces, ' ');
    TickerSource = TickerQueue.front();
    TickerPos = 1;
    // Each entry runs twice: the second start drops it from the queue, and the copy in
    // TickerSource feeds that last run.
    if (++TickerRepeat > 1) {
      TickerRepeat = 0;
      TickerQueue.erase(TickerQueue.begin());
    }
  }
  const uint32_t now = GetTickCount();
  // Unsigned difference: the tick count may wrap.
  if (uint32_t(now - TickerLastStep) > TickerDelay && !TickerText.empty()) {
    const bool removedWide = IsLead(TickerText[0]) && TickerText.size() >= 2;
    TickerText.erase(0, removedWide ? 2 : 1);
    // A two-byte character is twice as wide, so it waits twice as long and the speed stays even.
    TickerDelay = removedWide ? 2 * TickerBaseDelay : TickerBaseDelay;
    // With a Limit of 50, the 60 leading spaces shrink to 50 before the first character enters.
    if (int64_t(TickerText.size()) <= Limit && TickerPos >= 1 && TickerPos <= TickerSource.size()) {
      const size_t at = TickerPos - 1;
      const bool wide = IsLead(TickerSource[at]) && at + 1 < TickerSource.size();
      TickerText.append(TickerSource, at, wide ? 2 : 1);
      TickerPos += wide ? 2 : 1;
      const size_t next = TickerPos - 1;
      // Two bytes left but one came in, so a second single-byte character keeps the length steady.
      if (!wide && removedWide && next < TickerSource.size() && !IsLead(TickerSource[next])) {
        TickerText += TickerSource[next];
        ++TickerPos;
      }
    }
    TickerLastStep = now;
  }
  Tju_Chinese::DrawText(X, Y, 2, 255, ChatList->ShadowColor, Wrap, 15, TickerText);
}
