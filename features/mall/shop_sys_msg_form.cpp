/*
 * Queues system texts and scrolls them one at a time through a band near the top of the screen.
 * AddLine fills Queue; PaintTree shows the window once something waits and calls DrawTicker, which
 * copies the front entry into TickerText, moves it by ScrollOffset and pops it when it has run
 * out. An empty TickerText is the signal to start the next entry, so the two must be cleared
 * together with the offset when the ticker is reset.
 */
#include "features/mall/shop_sys_msg_form.h"

#include <string_view>

#include "actors/battle_view.h"
#include "battle/ui/battle_main_form.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/events/avg_manage.h"
#include "features/mall/mall_links.h"
#include "graphics/primitives.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_log.h"
#include "hud/main_buttons.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/draw_font.h"

TShopSysMsgForm* ShopSysMsgForm = nullptr;

namespace {
namespace shop_ticker {

constexpr const char* kTickerOwner = "shop ticker";
constexpr std::string_view kEndMark = "#end";
constexpr int32_t kLeft = 265;
constexpr int32_t kTop = 55;
constexpr int32_t kWidth = 535;
constexpr int32_t kHeight = 20;
constexpr uint32_t kBand = 0x78000000;  // black at alpha 120
constexpr uint32_t kTextColour = 0xFFFF00;
constexpr int32_t kTextStyle = 2;
constexpr int32_t kLineStep = 15;
constexpr uint16_t kBlessedItem = 35048;

// The band's shifts: above the window, below the city's title, level with
// the settled battle bar, under the war-list button.
constexpr int32_t kShiftDefault = -17;
constexpr int32_t kShiftCity = 27;
constexpr int32_t kShiftBattleBar = 0;
constexpr int32_t kShiftWarList = 5;

// While this holds, DrawTicker returns before it touches any state, so a half scrolled text waits
// and goes on from the same offset.
bool Paused() {
  return MallViewModeActive() || CgPresentationOn() || MallMiniGameRunning();
}

// 88/104: a player received the blessing; the payload after the minor is
// the name.
void RevBlessing(std::string_view payload) {
  net::Reader in(payload);
  const std::string name = in.rest();
  const std::string item = ItemTable ? ItemTable->GetName(kBlessedItem) : std::string();
  const std::string text = "Grats [" + name + " ] received blessed " + item;
  if (TalkMsgForm) TalkMsgForm->AddMessage(0, text, 0, 255, 0);
  // Kind 0 takes the plain path in AddLine, which also sets the pace for the text already
  // scrolling, since StepInterval belongs to the whole ticker and not to an entry.
  if (ShopSysMsgForm) ShopSysMsgForm->AddLine(text, 0);
}

}  // namespace shop_ticker
}  // namespace

TShopSysMsgForm::TShopSysMsgForm() {
  ClassTag = "TShopSysMsgForm";
  Left = shop_ticker::kLeft;
  Top = shop_ticker::kTop;
  SetSize(shop_ticker::kWidth, shop_ticker::kHeight);
  CharWidth = TDrawFont::HalfSize(16);
  Visible = false;
}

void TShopSysMsgForm::AddLine(const std::string& Text, uint8_t Kind) {
  if (Kind == kAnnouncementPiece) {
    // Only the new piece is searched, so the mark has to arrive whole within one piece. What
    // follows it is dropped.
    const size_t end = Text.find(shop_ticker::kEndMark);
    if (end == std::string::npos) {
      PendingText += Text;
      return;
    }
    PendingText.append(Text, 0, end);
    Queue.push_back(std::move(PendingText));
    PendingText.clear();
    StepInterval = kAnnouncementInterval;
    return;
  }
  Queue.push_back(Text);
  PendingText.clear();
  StepInterval = kPlainInterval;
}

void TShopSysMsgForm::Clear() {
  Queue.clear();
  PendingText.clear();
  TickerText.clear();
  ScrollOffset = 0;
  TickerLength = 0;
  LastStep = 0;
  StepInterval = kPlainInterval;
}

void TShopSysMsgForm::PaintTree(TFq_HInputDevice& Device) {
  // The window starts hidden and is raised from here, so this has to be called for a hidden window
  // too. An emptied queue does not hide it again; DrawTicker then draws nothing.
  if (!Queue.empty() && !Visible) Show();
  TFq_Form::PaintTree(Device);
  DrawTicker();
}

int32_t TShopSysMsgForm::VerticalShift() const {
  using namespace shop_ticker;
  // Later tests override earlier ones, so the war-list button wins over the city and the battle
  // bar. With Top at 55 the text lies at 38 by default, 82 in a city, 55 at the battle bar and 60
  // under the button.
  int32_t shift = kShiftDefault;
  const bool inBattle = LocalPlayer && LocalPlayer->BattleRole != 0;
  if (LocalPlayer && !inBattle && IsCityMap(LocalPlayer->SceneNumber)) shift = kShiftCity;
  if (inBattle && FightFieldShown() && BattleMainForm && BattleMainForm->FBarMode > 1)
    shift = kShiftBattleBar;
  if (FuncBtnForm && FuncBtnForm->BattleListButton && FuncBtnForm->BattleListButton->Visible)
    shift = kShiftWarList;
  return shift;
}

void TShopSysMsgForm::DrawTicker() {
  using namespace shop_ticker;
  if (Queue.empty() || shop_ticker::Paused()) return;
  const int32_t shift = VerticalShift();
  const uint32_t now = GetTickCount();
  if (TickerText.empty()) {
    LastStep = now;
    // The leading blanks fill the clip width, so the text enters from the right edge: 520 / 8
    // gives 65 spaces. They also keep TickerText from being empty when the queued text is.
    TickerText = std::string(size_t(kClipWidth / CharWidth), ' ') + Queue.front();
    TickerLength = int32_t(TickerText.size());
    ScrollOffset = 0;
  }
  // Told apart by the difference, so the tick count's wrap keeps the pace.
  if (now - LastStep >= uint32_t(StepInterval)) {
    LastStep = now;
    // At most one step per frame, so a long gap between frames slows the text instead of making it
    // jump.
    ScrollOffset += kStepPixels;
    // A 10-byte text makes 75 characters of 8 pixels, 600 in all; in steps of 3 it is finished at
    // step 201, with the offset at 603.
    if (int64_t(ScrollOffset) > int64_t(TickerLength) * CharWidth) {
      TickerText.clear();
      Queue.pop_front();
      return;
    }
  }
  if (FrameBuffer) {
    // The row pitch is twice the width because a pixel of the 16-bit buffer takes two bytes.
    FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, Left - 1,
                   Top + shift - 1, kWidth + 1, kHeight, kBand);
  }
  Tju_Chinese::DrawTextEx(Left + 8, Top + shift, kTextStyle, kTextColour, ShadowColor, kClipWidth,
                          kLineStep, TickerText, ScrollOffset);
}

void RegisterWindowClasses_shopSysMsg(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TShopSysMsgForm", registration::WindowClass<TShopSysMsgForm>(
                                             "features/mall", {&ShopSysMsgForm}));
}

void RegisterShopTickerMessages(net::Dispatcher& handlers, net::Composer&) {
  handlers.on(88, 104, shop_ticker::RevBlessing, shop_ticker::kTickerOwner);
}
