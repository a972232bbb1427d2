/*
 * Runs the constellation lottery: an entry page, a rules page, a form for placing a bet, and an
 * icon beside the small map while a bet stands. PlaceBet checks the choice and sends it; the
 * replies update the bet in LocalPlayer and, when they carry one, the draw time in the bet form.
 * The icon reads that state whenever it is painted or clicked, and a click fetches details with an
 * offer to change or cancel. BetConstellation is the shared switch, with 0 for no bet.
 * CalendarReturned limits the way back to the activity calendar to one use until ClearLuckyStar
 * resets it.
 */
#include "panels/lucky_star_forms.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "data/attribute_codes.h"
#include "features/events/activity_form.h"
#include "features/travel/map_frame.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/tip_box.h"
#include "gui/components/button.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/chinese.h"

TLuckyStarInfo* LuckyStarInfo = nullptr;
TLuckyStarRule* LuckyStarRule = nullptr;
TLuckyStarBet* LuckyStarBet = nullptr;
TLuckyStarBetInfo* LuckyStarBetInfo = nullptr;

namespace {
namespace lucky_star {

constexpr const char* kOwner = "lucky star";
constexpr int32_t kTradeAction = 2;
constexpr int32_t kMessageMs = 1'500;
constexpr uint32_t kYellow = 0x00FFFF;  // $00BBGGRR

// Slot 0 is blank so that a constellation's number is its index: 5 gives Leo.
constexpr std::array<std::string_view, 13> kNames{
    "",      "Aries",   "Taurus",  "Gemini",  "Cancer",   "Leo",   "Virgo",
    "Libra", "Scorpio", "Sagitta", "Caprico", "Aquarius", "Pisces"};

// The corner button receives a copy of the hook and the bottom button then takes the original.
// Moving it in the first call would leave the second button without an action.
void AddCloseButtons(TFq_FixedForm* form, int32_t width, const char* bottom, int32_t bottomX,
                     int32_t bottomY, int32_t bottomW, TFq_GrBasic::Hook close) {
  NewActionButton(form, "Btn_Close_s_1", width - 23, 6, 17, 17, close)->CloseSound = true;
  TFq_FixedButton* b =
      NewActionButton(form, bottom, bottomX, bottomY, bottomW, 25, std::move(close));
  b->CloseSound = true;
  b->SetHint("[ESC]");
}

void SetBackground(TFq_FixedForm* form, const char* picture, int32_t w, int32_t h) {
  form->SetPicture(picture, (int32_t(ScreenWidth) - w) / 2, (int32_t(ScreenHeight) - h) / 2, w, h,
                   true, 0, 0, w, h);
  form->PixelHitTest = false;
}

int32_t Level() {
  return LocalPlayer ? LocalPlayer->GetAttribute(attr::kEffectiveLevel) : 0;
}

bool HasBet() {
  return LocalPlayer && LocalPlayer->BetConstellation != 0;
}

bool CalendarFlashes() {
  return MainMapFrame && MainMapFrame->ActivityBtn && MainMapFrame->ActivityBtn->Animating;
}

// Either slot keeps the calendar pending. RevBetState clears LuckyStarSlot, so after that reply
// NearestSlot alone decides.
bool CalendarPending() {
  return Hv_ActivityForm &&
         (Hv_ActivityForm->NearestSlot != 0 || Hv_ActivityForm->LuckyStarSlot != 0);
}

// Pads to at least two digits: 5 becomes "05". Larger values are not cut, so 255 stays "255",
// which the buffer still holds.
std::string TwoDigits(uint8_t v) {
  char text[8];
  std::snprintf(text, sizeof text, "%.2d", int(v));
  return text;
}

// Hour and minute are 255 until a reply sets them, and the same value stands in when the bet form
// does not exist.
std::string DrawTime() {
  const uint8_t h = LuckyStarBet ? LuckyStarBet->DrawHour : 255;
  const uint8_t m = LuckyStarBet ? LuckyStarBet->DrawMinute : 255;
  return TwoDigits(h) + ":" + TwoDigits(m);
}

// Without a message box nothing is asked and the ok hook never runs, so the action behind it does
// not happen. Declining does nothing.
void Ask(const std::string& text, TFq_TalkMsgFormPlus::Hook ok) {
  if (MsgBox)
    MsgBox->ShowMessageBox(
        text, false, std::move(ok), [] {}, false);
}

// Wraps a member function of the bet form for the dispatcher. Replies are dropped while the form
// does not exist, which also means that LocalPlayer is not updated.
template <void (TLuckyStarBet::*Fn)(std::string_view)>
void ToBetForm(std::string_view payload) {
  if (LuckyStarBet) (LuckyStarBet->*Fn)(payload);
}

void RecvBetInfo(std::string_view payload) {
  if (LuckyStarBetInfo) LuckyStarBetInfo->RevBetInfo(payload);
}

// Reads the choice from the form itself, so both fields must still hold it when the request is
// built. Without the form no body is added.
void BuildPlaceBet(uint8_t, uint32_t, net::BodyList& out) {
  if (!LuckyStarBet) return;
  out.add(
      net::Body(94, 4).u8(LuckyStarBet->ChosenConstellation).u8(LuckyStarBet->ChosenGrade).take());
}

void BuildNoFields(uint8_t minor, uint32_t, net::BodyList& out) {
  out.add(net::Body(94, minor).take());
}

}  // namespace lucky_star
}  // namespace

// Numbers outside 1 to 12 give an empty name, so a byte taken from a reply can be passed in
// unchecked.
std::string_view ConstellationName(int32_t No) {
  return No >= 1 && No <= 12 ? lucky_star::kNames[size_t(No)] : std::string_view();
}

// One grade up to level 40, then one more for every ten levels: 41 gives (41 - 21) / 10 = 2, and
// 91 gives 7, the limit.
int32_t LuckyStarGrades(int32_t Level) {
  if (Level <= 30) return 1;
  return std::clamp((Level - 21) / 10, 1, 7);
}

// Returns the shared state to "no bet" and the draw time to its unset value of 255. Resetting
// CalendarReturned allows one more return to the calendar.
void ClearLuckyStar() {
  if (LocalPlayer) {
    LocalPlayer->BetConstellation = 0;
    LocalPlayer->BetRatio = 0;
    LocalPlayer->BetChanged = 0;
  }
  if (LuckyStarBet) {
    LuckyStarBet->DrawHour = 255;
    LuckyStarBet->DrawMinute = 255;
  }
  if (LuckyStarInfo) LuckyStarInfo->CalendarReturned = 0;
}

// --- The entry page ------------------------------------------------------------------

TLuckyStarInfo::TLuckyStarInfo() {
  using namespace lucky_star;
  ClassTag = "TLuckyStarInfo";
  SetBackground(this, "Form_LuckyStarInfo", 212, 312);
  JoinButton = NewActionButton(this, "Btn_Join2", 62, 204, 88, 25, [this] { Join(); });
  RuleButton = NewActionButton(this, "Btn_Rule", 62, 236, 88, 25, [this] { ToggleRules(); });
  AddCloseButtons(this, 212, "Btn_Close_1", 62, 272, 88, [this] { Close(); });
  Visible = false;
}

TLuckyStarInfo::~TLuckyStarInfo() {
  if (LuckyStarInfo == this) LuckyStarInfo = nullptr;
}

void TLuckyStarInfo::Join() {
  // A standing bet keeps the player out of the bet form here; changing it goes through the icon
  // and AskChangeBet.
  if (lucky_star::HasBet()) return ShowTimedMessage("Wait for a draw time", 1'500);
  if (LuckyStarBet) LuckyStarBet->Show();
  Hide();
}

void TLuckyStarInfo::ToggleRules() {
  if (!LuckyStarRule) return;
  if (LuckyStarRule->Visible) return LuckyStarRule->Hide();
  // Places the rules to the left of this page. They are 206 wide, so an offset of 227 leaves a gap
  // of 21 pixels.
  LuckyStarRule->Left = Left - 227;
  LuckyStarRule->Top = Top - 100;
  LuckyStarRule->Show();
}

void TLuckyStarInfo::Close() {
  using namespace lucky_star;
  // The flag is set before the calendar opens and is shared with the bet form, so whichever window
  // closes first uses up the return. With nothing flashing or pending, this page still shows the
  // calendar directly, which the bet form does not do.
  if (CalendarReturned == 0) {
    CalendarReturned = 1;
    if (CalendarFlashes() && CalendarPending()) {
      MainMapFrame->OpenActivityForm();
    } else if (Hv_ActivityForm) {
      Hv_ActivityForm->Show();
    }
  }
  Hide();
}

TLuckyStarRule::TLuckyStarRule() {
  ClassTag = "TLuckyStarRule";
  lucky_star::SetBackground(this, "Form_LuckyStarRule", 206, 481);
  lucky_star::AddCloseButtons(this, 206, "Btn_Close_1", 59, 446, 88, [this] { Hide(); });
  Visible = false;
}

TLuckyStarRule::~TLuckyStarRule() {
  if (LuckyStarRule == this) LuckyStarRule = nullptr;
}

// --- The bet form --------------------------------------------------------------------

TLuckyStarBet::TLuckyStarBet() {
  using namespace lucky_star;
  ClassTag = "TLuckyStarBet";
  SetBackground(this, "Form_LuckyStarBet", kWidth, kHeight);
  for (int32_t n = 1; n <= 12; ++n) {
    // Lays out three columns with the middle one 21 pixels lower, half a row. Star 5 is in row 1,
    // column 1, so it lands at x 72, y 95 + 42 = 137.
    const int32_t row = (n - 1) / 3, column = (n - 1) % 3;
    const int32_t x = column == 0 ? 22 : column == 1 ? 72 : 122;
    const int32_t y = (column == 1 ? 95 : 74) + 42 * row;
    TFq_FixedButton* b = NewActionButton(this, "icon_Star" + std::to_string(n), x, y, 68, 39, {});
    b->Tag = n;
    // The ordinary click hook is left empty; the tag hook passes the button's number, so one
    // handler serves all twelve.
    b->OnLeftUpTag = [this](int32_t No) { ChooseConstellation(No); };
    b->SetHint(std::string(ConstellationName(n)));
    StarButtons[size_t(n)] = b;
  }
  for (int32_t n = 1; n <= 7; ++n) {
    TFq_FixedButton* b =
        NewActionButton(this, "icon_MF" + std::to_string(n), 25 * n - 6, 291, 24, 24, {});
    b->Tag = n;
    b->OnLeftUpTag = [this](int32_t No) { ChooseGrade(No); };
    GradeButtons[size_t(n)] = b;
    // Grade 1 needs no locked picture because LuckyStarGrades never returns less than 1. A value
    // of -1 tells Paint to draw nothing.
    LockedGradePictures[size_t(n)] =
        n >= 2 && PicDB ? PicDB->IndexOfName("icon_MF" + std::to_string(n) + "_2") : -1;
  }
  OkButton = NewActionButton(this, "Btn_OK_2", 30, 440, 67, 25, [this] { PlaceBet(); });
  AddCloseButtons(this, kWidth, "Btn_Close_2", 115, 440, 67, [this] { Close(); });
  Visible = false;
}

TLuckyStarBet::~TLuckyStarBet() {
  if (LuckyStarBet == this) LuckyStarBet = nullptr;
}

void TLuckyStarBet::Show() {
  TFq_FixedForm::Show();
  // Every opening starts without a choice, also when an existing bet is being changed, so PlaceBet
  // refuses until both parts are picked again.
  ChosenConstellation = 0;
  ChosenGrade = 0;
  for (TFq_FixedButton* b : StarButtons)
    if (b) b->StayDown = false;
  const int32_t grades = LuckyStarGrades(lucky_star::Level());
  for (int32_t n = 1; n <= 7; ++n) {
    TFq_FixedButton* b = GradeButtons[size_t(n)];
    b->StayDown = false;
    b->Visible = n <= grades;
  }
}

void TLuckyStarBet::Paint() {
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  // The locked look lies under the grade buttons and shows where one is hidden.
  for (int32_t n = 2; n <= 7; ++n) {
    // The position repeats the constructor's formula, 25 * n - 6, and has to change together with
    // it.
    const int32_t pic = LockedGradePictures[size_t(n)];
    if (PicDB && pic >= 0 && !GradeButtons[size_t(n)]->Visible)
      PicDB->Draw(pic, at.X + 25 * n - 6, at.Y + 291, true, 0);
  }
  Tju_Chinese::DrawText(at.X + 127, at.Y + 267, 0, lucky_star::kYellow, 0, 80, 16,
                        std::to_string(ChosenGrade));
  // The price in gold is five per grade, so grade 3 shows 15. PlaceBet compares the player's gold
  // with the same product.
  Tju_Chinese::DrawText(at.X + 127, at.Y + 325, 0, lucky_star::kYellow, 0, 80, 16,
                        std::to_string(ChosenGrade * 5));
}

void TLuckyStarBet::ChooseConstellation(int32_t No) {
  if (No < 1 || No > 12) return;
  ChosenConstellation = uint8_t(No);
  // Makes the buttons behave as one group: the chosen one stays down and the other eleven are
  // released.
  for (int32_t n = 1; n <= 12; ++n)
    StarButtons[size_t(n)]->StayDown = n == No;
}

void TLuckyStarBet::ChooseGrade(int32_t No) {
  if (No < 1 || No > 7) return;
  ChosenGrade = uint8_t(No);
  for (int32_t n = 1; n <= 7; ++n)
    GradeButtons[size_t(n)]->StayDown = n == No;
}

// A refusal returns with the form open and the choice kept. Nothing is deducted or stored here;
// the bet counts once the reply reaches RevBetPlaced.
void TLuckyStarBet::PlaceBet() {
  using namespace lucky_star;
  if (CheckSecurityLock(kTradeAction, 0)) return;
  // LuckyStarGrades still offers one grade below this level, so the button is visible there and
  // this test is what stops the bet.
  if (Level() < 31) return ShowTimedMessage("Requires LV31", kMessageMs);
  if (ChosenConstellation == 0) return ShowTimedMessage("Choose constellation", kMessageMs);
  if (ChosenGrade == 0) return ShowTimedMessage("Choose grade", kMessageMs);
  // The comparison is made in 64 bits, and a missing player is treated like one without enough
  // gold.
  if (!LocalPlayer || int64_t(LocalPlayer->Gold) < int64_t(ChosenGrade) * 5)
    return ShowTimedMessage("Low on gold", kMessageMs);
  if (FConnect) FConnect->Send(94, 4, 0);
  Close();
}

void TLuckyStarBet::Close() {
  using namespace lucky_star;
  // CalendarFlashes has already tested MainMapFrame, so the call below can use it directly.
  // PlaceBet ends here too, so placing a bet can also lead back to the calendar.
  if (LuckyStarInfo && LuckyStarInfo->CalendarReturned == 0 && CalendarFlashes() &&
      CalendarPending()) {
    LuckyStarInfo->CalendarReturned = 1;
    MainMapFrame->OpenActivityForm();
  }
  Hide();
}

void TLuckyStarBet::OpenForChange() {
  Show();
}

// A bet already changed is refused. Otherwise consent opens the normal bet form, and the new
// choice travels in the same 94/4 request as a first bet.
void TLuckyStarBet::AskChangeBet() {
  if (LocalPlayer && LocalPlayer->BetChanged != 0)
    return ShowTimedMessage("Changed bet. Wait for draw time", 2'000);
  lucky_star::Ask("Changing bet #Rwon't return gold spent/#R", [this] { OpenForChange(); });
}

void TLuckyStarBet::AskCancelBet() {
  lucky_star::Ask("Gold #Rwill not be returned/#R!", [this] { SendCancelBet(); });
}

void TLuckyStarBet::SendCancelBet() {
  if (FConnect) FConnect->Send(94, 6, 0);
}

void TLuckyStarBet::StoreBet(std::string_view Payload, uint8_t& Delay, bool WithDelay) {
  // Each field is kept as it is read: a body cut short is refused after the
  // fields before the cut are stored.
  net::Reader in(Payload);
  TPlayer* p = LocalPlayer;
  // Without a player the bytes still have to be read, or the draw time would be taken from the
  // wrong position. The scratch byte receives them instead.
  uint8_t scratch = 0;
  (p ? p->BetConstellation : scratch) = in.u8();
  (p ? p->BetRatio : scratch) = in.u8();
  DrawHour = in.u8();
  DrawMinute = in.u8();
  (p ? p->BetChanged : scratch) = in.u8();
  // The delay is a sixth byte that only the reply to a placed bet is read for; the state reply
  // ends after five.
  if (WithDelay) Delay = in.u8();
}

void TLuckyStarBet::RevBetState(std::string_view Payload) {
  uint8_t delay = 0;
  StoreBet(Payload, delay, false);
  if (!Hv_ActivityForm) return;
  Hv_ActivityForm->LuckyStarSlot = 0;
  // The calendar button stops only if no other activity is waiting. Testing the animation also
  // ties the shift of 2 pixels to the stop, so a later state reply does not move a button that is
  // already still.
  if (Hv_ActivityForm->NearestSlot == 0 && lucky_star::CalendarFlashes()) {
    TFq_FixedButton* b = MainMapFrame->ActivityBtn;
    b->StopAnimation();
    b->Left += 2;
    b->Top += 2;
  }
}

void TLuckyStarBet::RevBetPlaced(std::string_view Payload) {
  uint8_t delay = 0;
  StoreBet(Payload, delay, true);
  // The delay byte affects nothing but this message and is not kept.
  if (delay == 1) ShowTimedMessage("It'll take 1hr more to apply new bet", 5'000);
  const uint8_t star = LocalPlayer ? LocalPlayer->BetConstellation : 0;
  const uint8_t ratio = LocalPlayer ? LocalPlayer->BetRatio : 0;
  ShowTimedMessage("Zodiac sign:" + std::string(ConstellationName(star)) + "  " + "Ratio:" +
                       std::to_string(ratio) + "  " + "Draw time:" + lucky_star::DrawTime(),
                   5'000);
  // Uses Hide rather than Close, so the reply itself never opens the calendar.
  Hide();
}

void TLuckyStarBet::RevBetCanceled(std::string_view) {
  ShowTimedMessage("Bet canceled", 2'000);
  if (!LocalPlayer) return;
  // Clearing the constellation is enough to make HasBet false: the icon disappears at its next
  // placement and Join opens the form again. BetChanged and the draw time keep their values.
  LocalPlayer->BetConstellation = 0;
  LocalPlayer->BetRatio = 0;
}

void TLuckyStarBet::RevBetRefused(std::string_view Payload) {
  net::Reader in(Payload);
  // Codes other than 1 and 2 pass without a message.
  const uint8_t code = in.u8();
  if (code == 1) ShowTimedMessage("Lucky Star Lottery has ended", 2'000);
  if (code == 2) ShowTimedMessage("Can't bet at maintenance: 4:30 to 8:00 AM ", 2'000);
}

// --- The bet icon --------------------------------------------------------------------

TLuckyStarBetInfo::TLuckyStarBetInfo() {
  ClassTag = "TLuckyStarBetInfo";
  PixelHitTest = false;
  // The icon starts without any area; Placed gives it a size once there is a bet and a visible
  // small map.
  Width = 0;
  Height = 0;
  if (PicDB) {
    ChangeBetPicture = PicDB->IndexOfName("Btn_ChangBet");
    RepealBetPicture = PicDB->IndexOfName("Btn_RepealBet");
  }
  Visible = false;
}

TLuckyStarBetInfo::~TLuckyStarBetInfo() {
  if (LuckyStarBetInfo == this) LuckyStarBetInfo = nullptr;
}

// Recomputes the position from the map on each call, so the icon follows the map when it moves.
// Callers must not use Left, Top or the size as an icon position when the result is false.
bool TLuckyStarBetInfo::Placed() {
  // No bet or no small map: the icon takes no room and no click.
  if (!lucky_star::HasBet() || !MainMapFrame || !MainMapFrame->Visible) {
    Width = Height = 0;
    return false;
  }
  const TPoint map = MainMapFrame->AbsolutePos();
  Left = map.X - 50;
  Top = map.Y + 10;
  Width = Height = kSize;
  return true;
}

void TLuckyStarBetInfo::PaintTree(TFq_HInputDevice& Device) {
  // The flag is cleared before the early return, so a hidden icon does not keep its hover state.
  // It must be set before the base call, which leads on to Paint.
  mouseInside_ = false;
  if (!Visible || !Placed()) return;
  const int32_t mx = Device.MouseX, my = Device.MouseY;
  mouseInside_ = mx >= Left && mx < Left + kSize && my >= Top && my < Top + kSize;
  TFq_FixedForm::PaintTree(Device);
}

void TLuckyStarBetInfo::Paint() {
  if (!PicDB || !LocalPlayer) return;
  const uint8_t star = LocalPlayer->BetConstellation;
  const int32_t pic = PicDB->IndexOfName("icon_Star" + std::to_string(star) + "_2");
  if (pic >= 0) {
    // Opaque under the mouse and partly transparent otherwise; the name tip also appears only
    // under the mouse.
    if (mouseInside_) {
      PicDB->Draw(pic, Left, Top, true, 0);
    } else {
      PicDB->DrawAlpha(pic, Left, Top, 180);
    }
  }
  if (mouseInside_ && MainMapFrame) {
    const TPoint map = MainMapFrame->AbsolutePos();
    DrawTipBox(map.X - 5, map.Y + 80, ConstellationName(star), 0xFF0000, 0xF98B3D, 0xFFFFFF);
  }
}

void TLuckyStarBetInfo::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_FixedForm::LeftButtonUp(Shift, X, Y);
  // Tests again at the click, since the bet or the map may have gone since the last paint.
  if (Placed()) RequestBetInfo();
}

void TLuckyStarBetInfo::RequestBetInfo() {
  if (FConnect) FConnect->Send(94, 5, 0);
}

// The reply carries just the gained ratio; constellation, ratio and draw time come from what
// StoreBet kept earlier. Without the box or a player nothing is shown.
void TLuckyStarBetInfo::RevBetInfo(std::string_view Payload) {
  net::Reader in(Payload);
  const uint8_t gained = in.u8();
  TFq_TalkMsgFormPlus* box = MsgBox4;
  if (!box || !LocalPlayer) return;
  const std::string text =
      "Zodiac sign:" + std::string(ConstellationName(LocalPlayer->BetConstellation)) + "  " +
      "Ratio:" + std::to_string(LocalPlayer->BetRatio) + "   " +
      "Draw time:" + lucky_star::DrawTime() + "   " + "Gained ratio:" + std::to_string(gained);
  // The first choice leads to changing the bet and the last to cancelling it, each with a further
  // question; the middle one does nothing.
  box->AskThree(
      text, true,
      [] {
        if (LuckyStarBet) LuckyStarBet->AskChangeBet();
      },
      [] {},
      [] {
        if (LuckyStarBet) LuckyStarBet->AskCancelBet();
      },
      false);
  // Gives the shared box's two buttons pictures that match these choices. Their own Left and Top
  // are passed back, so they stay where the box put them.
  for (auto [button, picture] :
       {std::pair{box->OkButton, "Btn_ChangBet"}, std::pair{box->CloseButton, "Btn_RepealBet"}}) {
    if (!button) continue;
    button->SetPicture(picture, button->Left, button->Top, 88, 25, true, 0, 0, 88, 25);
  }
}

void RegisterLuckyStarWindows(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  // Each entry carries the address of the window's global pointer, the same one its destructor
  // clears.
  Factories.AddWindow("TLuckyStarInfo", WindowClass<TLuckyStarInfo>("panels", {&LuckyStarInfo}));
  Factories.AddWindow("TLuckyStarRule", WindowClass<TLuckyStarRule>("panels", {&LuckyStarRule}));
  Factories.AddWindow("TLuckyStarBet", WindowClass<TLuckyStarBet>("panels", {&LuckyStarBet}));
  Factories.AddWindow("TLuckyStarBetInfo",
                      WindowClass<TLuckyStarBetInfo>("panels", {&LuckyStarBetInfo}));
}

void RegisterLuckyStarMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  using namespace lucky_star;
  Builders.on(94, 4, BuildPlaceBet, kOwner);
  // Details and cancelling need no fields, so one builder serves both and takes the minor from the
  // request.
  Builders.on(94, {5, 6}, BuildNoFields, kOwner);
  // The body layouts decide the minors: 1 the state, 2 the placed bet.
  Handlers.on(102, 1, ToBetForm<&TLuckyStarBet::RevBetState>, kOwner);
  Handlers.on(102, 2, ToBetForm<&TLuckyStarBet::RevBetPlaced>, kOwner);
  Handlers.on(102, 3, ToBetForm<&TLuckyStarBet::RevBetCanceled>, kOwner);
  Handlers.on(102, 4, RecvBetInfo, kOwner);
  Handlers.on(102, 5, ToBetForm<&TLuckyStarBet::RevBetRefused>, kOwner);
}
