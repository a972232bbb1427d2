#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "gui/forms/form.h"

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// The one-line ticker near the top of the screen: the server's system texts
// and announcements queue up and scroll through it from right to left, one
// after another, over a translucent dark band.
class TShopSysMsgForm : public TFq_Form {
 public:
  static constexpr uint8_t kAnnouncementPiece = 11;
  static constexpr int32_t kStepPixels = 3;
  static constexpr int32_t kPlainInterval = 40;
  static constexpr int32_t kAnnouncementInterval = 30;
  static constexpr int32_t kClipWidth = 520;

  TShopSysMsgForm();

  // Kind 11 collects announcement pieces until one holds "#end"; any other
  // kind queues the text as it is and drops an unfinished announcement.
  void AddLine(const std::string& Text, uint8_t Kind);
  // Drops everything, a text half scrolled included.
  void Clear();
  void PaintTree(TFq_HInputDevice& Device) override;
  // One frame of scrolling and drawing.
  void DrawTicker();
  // The band's vertical shift from the window's top.
  int32_t VerticalShift() const;

  std::deque<std::string> Queue;  // the first one is the one scrolling
  std::string PendingText;
  std::string TickerText;  // empty: none started
  int32_t ScrollOffset = 0;
  int32_t TickerLength = 0;  // bytes of TickerText
  uint32_t LastStep = 0;
  int32_t StepInterval = kPlainInterval;
  int32_t CharWidth = 8;  // a half-width character of the 16-pixel font
};

extern TShopSysMsgForm* ShopSysMsgForm;

void RegisterWindowClasses_shopSysMsg(registration::WindowRegistry& Factories);
// The blessing announcement 88/104, a chat line and a ticker line.
void RegisterShopTickerMessages(net::Dispatcher& handlers, net::Composer& builders);
