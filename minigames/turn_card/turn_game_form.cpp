// The turn-card game's window: its buttons, payment, the deal, and the spin
// the server's card ends.
#include "minigames/turn_card/turn_game_form.h"

#include <string>

#include "actors/light.h"
#include "data/item_table.h"
#include "features/mall/activity_manager.h"
#include "features/mall/obt_item_form.h"
#include "graphics/pic_db.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/account/refill_form.h"
#include "items/inventory_messages.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/sport_manage.h"
#include "minigames/turn_card/turn_prizes.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "text/offer_flags.h"

// Runs a turn from the opened window to the announced prize. Show resets the board and opens a
// play with the server; a deal then comes through HandleGameReply to LoadCards, which fills the
// cards and prize rows. The start button only sends a request: BeginSpin takes the winning card
// from the answer, and the drawing code steps the lamp until it calls EndSpin. State goes from
// opened to dealt, to spinning and back to dealt. The server picks the card; the window only
// animates towards it.
TTurnGameForm* TurnGameForm = nullptr;

namespace {

constexpr const char* kTurnUse = "Left-click to use";
constexpr const char* kTurnCancel = "Left-click to cancel";

void TurnTimed(const std::string& Text, int32_t Ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(Text, Ms, false, false);
}

void TurnTimed2(const std::string& Text, int32_t Ms) {
  if (TimedMsgBox2) TimedMsgBox2->ShowMessage(Text, Ms, false, false);
}

void TurnSend(uint8_t Major, uint8_t Minor, uint32_t Arg) {
  if (FConnect) FConnect->Send(Major, Minor, Arg);
}

int32_t TurnPicture(const char* Name) {
  return PicDB ? PicDB->IndexOrLoad(Name) : -1;
}

// A missing picture measures 0, which keeps the layout sums valid.
int32_t TurnPicWidth(int32_t Pic) {
  return PicDB && Pic >= 0 ? PicDB->PicWidth(Pic) : 0;
}

int32_t TurnPicHeight(int32_t Pic) {
  return PicDB && Pic >= 0 ? PicDB->PicHeight(Pic) : 0;
}

// Without the item manager every slot counts as usable; with it, a slot must be both idle and
// allowed.
bool TurnSlotUsable(int32_t Slot) {
  return !ThingManage ||
         (ThingManage->SlotBusyState(Slot, false, 0) == 0 && ThingManage->CanUseSlot(Slot));
}

bool TurnSpecFlag(int Number) {
  const uint8_t* f = SpecActionSet ? SpecActionSet->FlagAtByte(Number) : nullptr;
  return f && *f != 0;
}

int32_t TurnBalance() {
  return LocalPlayer ? LocalPlayer->MallPoints : 0;
}

std::string TurnWonText(const char* Lead, int32_t Count, const std::string& Name) {
  return Lead + std::to_string(Count) + " pcs " + "[" + Name + "]";
}

void TurnLogDrop(const std::string& Line) {
  platform::DeveloperLogLine(Line);
}

}  // namespace

// The cards form a closed clockwise ring with a pitch of 54: 1 to 6 along the top, 7 to 11 down
// the right, 12 to 16 leftwards along the bottom, 17 to 20 up the left. Card 20 ends at OY + 128,
// just below card 1, so stepping the lamp by one always moves it to a neighbour.
TPoint TTurnGameForm::CardPlace(int32_t N, int32_t OX, int32_t OY) {
  if (N <= 6) return {OX + 65 + 54 * (N - 1), OY + 74};
  if (N <= 11) return {OX + 335, OY + 128 + 54 * (N - 7)};
  if (N <= 16) return {OX + 281 - 54 * (N - 12), OY + 344};
  return {OX + 65, OY + 290 - 54 * (N - 17)};
}

// Sixty steps are three full laps, and adding or taking off one lap of 20 keeps the target while
// holding the length within 50 to 70. From lamp 3 to card 15 gives 72, so 52; from 18 to 2 gives
// 44, so 64. Both numbers must lie in 1 to 20.
int32_t TTurnGameForm::StepsTo(int32_t FromLamp, int32_t Card) {
  int32_t steps = Card - FromLamp + 60;
  if (steps > 70) steps -= 20;
  if (steps < 50) steps += 20;
  return steps;
}

TTurnGameForm::TTurnGameForm() {
  ClassTag = "TTurnGameForm";
  Movable = false;
  ClampToScreen = false;
  SetPosition(0, 0);
  SetSize(800, 600);
  Background = TurnPicture("Form_TurnGame");
  // Centres the board on the screen: a picture 640 wide starts at 80. Card, button and prize
  // places are worked out from this corner once, here.
  X = (800 - TurnPicWidth(Background)) / 2;
  Y = (600 - TurnPicHeight(Background)) / 2;
  struct TButtonRow {
    TFq_FixedButton** Button;
    const char* Picture;
    int32_t Left;
    void (TTurnGameForm::*Click)();
  };
  const TButtonRow rows[] = {
      {&FreshButton, "Btn_TGFresh", 33, &TTurnGameForm::FreshButtonClick},
      {&DoubleButton, "Btn_TGDouble", 166, &TTurnGameForm::DoubleButtonClick},
      {&StartButton, "Btn_TGStart", 299, &TTurnGameForm::StartButtonClick},
      {&ReFillButton, "Btn_TGReFill_1", 432, &TTurnGameForm::ReFillButtonClick}};
  for (const TButtonRow& r : rows) {
    // Copied out of the row because the click handler outlives this local table.
    auto click = r.Click;
    *r.Button = NewActionButton(this, r.Picture, X + r.Left, Y + 435, 123, 33,
                                [this, click] { (this->*click)(); });
  }
  ReFillButton->Visible = false;
  const int32_t exitPic = TurnPicture("Poke_Exit_Btn");
  // One button is a third of its picture's height; the coin button below is measured the same way.
  const int32_t exitW = TurnPicWidth(exitPic), exitH = TurnPicHeight(exitPic) / 3;
  ExitButton =
      NewActionButton(this, "Poke_Exit_Btn", X + 572, Y + 445, exitW, exitH, [this] { Quit(); });
  ExitButton->SetPicture("Poke_Exit_Btn", X + 572, Y + 445, exitW, exitH, true, 0, 0, exitW, exitH);
  ExitButton->CloseSound = true;
  for (int32_t n = 0; n <= kCards; ++n) {
    Cards[size_t(n)] = TTurnCard{};
    // Entry 0 stays blank so that card numbers can serve as indices directly.
    if (n == 0) continue;
    const TPoint at = CardPlace(n, X, Y);
    Cards[size_t(n)].X = at.X;
    Cards[size_t(n)].Y = at.Y;
  }
  FreshGrey = TurnPicture("Icon_TGFresh_G");
  DoubleGrey = TurnPicture("Icon_TGDouble_G");
  StartGrey = TurnPicture("Icon_TGStart_G");
  PrizeFrames = {TurnPicture("Icon_TGPrize_A"), TurnPicture("Icon_TGPrize_B"),
                 TurnPicture("Icon_TGPrize_C")};
  LampPicture = TurnPicture("Icon_TGGetPrize");
  CardBack = TurnPicture("Icon_UnKnow");
  DoubleMark = TurnPicture("Icon_X2");
  CoinBG = TurnPicture("CoinBG");
  CoinAsk = TurnPicture("CoinAsk");
  CoinUse = TurnPicture("CoinUse");
  HalfPriceBadge = TurnPicture("TurnGamePoint5");
  for (int32_t k = 1; k <= kRows; ++k) {
    auto* icon = new TWk_EquipImage(this);
    // Row 1 lands at Y + 91, 4 pixels below the top of its 40 pixel highlight, which centres the
    // 32 pixel icon in it.
    icon->SetPosition(X + 590, Y + 45 + 46 * k);
    icon->SetSize(32, 32);
    icon->SetColor(0);
    icon->ClassTag = "TurnGamePrize";
    icon->Draggable = 0;
    Prizes[size_t(k)].Icon = icon;
  }
  const int32_t coinPic = TurnPicture("CoinBtn");
  const int32_t coinW = TurnPicWidth(coinPic), coinH = TurnPicHeight(coinPic) / 3;
  CoinButton =
      NewActionButton(this, "CoinBtn", 743, 35, coinW, coinH, [this] { CoinButtonClick(); });
  CoinButton->SetPicture("CoinBtn", 743, 35, coinW, coinH, true, 0, 0, coinW, coinH);
  CoinButton->SetHint(kTurnUse);
  CoinButton->Visible = false;
  CoinMode = 0;
  Visible = false;
}

TTurnGameForm::~TTurnGameForm() {
  if (TurnGameForm == this) TurnGameForm = nullptr;
}

// The window spans the whole screen, so it claims no point of it for itself.
bool TTurnGameForm::HitTest(int32_t, int32_t) {
  return false;
}

// Clears the deal and the timing but leaves State, Lamp, Double and the payment fields alone;
// callers set those themselves.
void TTurnGameForm::Reset() {
  for (TTurnCard& p : PrizeCards) {
    p.CardNo = 0;
    p.ItemId = 0;
  }
  ClearPrizes();
  // X and Y are left out on purpose: only the constructor computes them, and a new deal reuses
  // them.
  for (TTurnCard& c : Cards) {
    c.Picture = -1;
    c.Count = 0;
    c.ItemId = 0;
    c.Name.clear();
  }
  // Restarting the clocks from the current frame keeps time spent before the reset from counting
  // towards the next step.
  LastStep = LastBlink = LastLightStep = FrameNow;
  SpeedUpSteps = 0;
  StepInterval = 500;
  BlinkInterval = 300;
  LightsOn = 0;
  LightInterval = 0;
  LightStage = 0;
}

void TTurnGameForm::ClearPrizes() {
  for (int32_t k = 1; k <= kRows; ++k) {
    TTurnPrize& p = Prizes[size_t(k)];
    p.Label.clear();
    p.Picture = -1;
    if (TWk_EquipImage* icon = p.Icon) {
      icon->SetSourceKind(0, 0);
      icon->PictureIndex = -1;
      icon->Count = 0;
      icon->ItemId = 0;
      icon->SetHint("");
      // A size of zero takes the icon off the board; SetPrizeSlot gives it 32 x 32 again.
      icon->SetSize(0, 0);
      static_cast<TSlotState&>(*icon) = TSlotState{};
    }
  }
}

void TTurnGameForm::SetPrizeSlot(int32_t ItemId, int32_t Row) {
  // The range is tested before the cast to 16 bits, which would otherwise turn 65537 into item 1.
  // An id the item table doesn't know leaves the row as it was.
  if (Row < 1 || Row > kRows || !ItemTable || ItemId <= 0 || ItemId > 0xFFFF) return;
  const uint16_t id = uint16_t(ItemId);
  if (ItemTable->IndexOf(id) == 0) return;
  TWk_EquipImage* icon = Prizes[size_t(Row)].Icon;
  if (!icon) return;
  static_cast<TSlotState&>(*icon) = TSlotState{};
  icon->SetSourceKind(36, 0);
  icon->ItemId = id;
  icon->PictureIndex = ItemTable->GetPictureIndex(id);
  icon->ClassTag = ItemTable->GetName(id);
  icon->Count = 0;
  icon->SetSize(32, 32);
}

void TTurnGameForm::ShowPlayButtons(bool Flag) {
  for (TFq_FixedButton* b : {FreshButton, DoubleButton, StartButton})
    b->Visible = Flag;
}

// Shows the face-down board without any buttons and sends nothing, unlike Show, which also starts
// a play.
void TTurnGameForm::Open() {
  Reset();
  for (int32_t n = 1; n <= kCards; ++n)
    Cards[size_t(n)].Picture = CardBack;
  State = kOpened;
  ShowPlayButtons(false);
  ExitButton->Visible = false;
  Visible = true;
}

void TTurnGameForm::Show() {
  TFq_FixedForm::Show();
  Lamp = 1 + Random(kCards);
  Reset();
  // Must follow Reset, which sets every picture to -1.
  for (int32_t n = 1; n <= kCards; ++n)
    Cards[size_t(n)].Picture = CardBack;
  State = kOpened;
  // Cleared before OpenPlay at the end, which sets PayMode and PlayOpen to 1 again.
  PayMode = PlayOpen = BigPrize = 0;
  StepsLeft = 0;
  Double = 0;
  PrizeCursor = 0;
  ShowPlayButtons(true);
  ExitButton->Visible = true;
  TurnSend(34, 1, 0);
  if (ReFillForm) {
    ReFillForm->Movable = false;
    ReFillForm->Top = 70;
  }
  OpenPlay();
}

void TTurnGameForm::Hide() {
  // Coin mode doesn't survive closing, so the next opening starts with points.
  CoinMode = 0;
  CoinButton->Visible = false;
  TFq_FixedForm::Hide();
}

void TTurnGameForm::Quit() {
  Sleep(100);
  StopMusic();
  if (SportManage) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  if (GameExplain) GameExplain->Hide();
  // Outside a spin there is no prize left to announce. During one, the steps below do early what
  // EndSpin would have done, and leaving the spinning state keeps the drawing code from announcing
  // the win a second time.
  if (State != kSpinning) return;
  // Left during the spin: the prize is the server's already.
  TurnTimed(TurnWonText("You won ", WonCount, WonName), 1300);
  PlaySoundByName(ExeDir + WinSound);
  State = kDealt;
  ShowDeferredNotice();
}

void TTurnGameForm::OpenPlay() {
  // Opening a play always selects points, so a caller that wants tokens has to set PayMode
  // afterwards.
  PayMode = 1;
  Sleep(100);
  PlayMusic(ExeDir + "sound\\BGM0019.wav", false);
  PlayOpen = 1;
  TurnSend(57, 14, 3);
}

void TTurnGameForm::EnsurePlayOpen() {
  // PlayOpen goes back to 0 when a spin ends or is refused, so the next button press opens a new
  // play exactly once.
  if (PlayOpen == 0) OpenPlay();
}

namespace {

// The tests every play button makes before it does anything.
bool TurnButtonUsable(const TFq_FixedButton* Button) {
  // Buttons are dead while the refill window is up, when no mini-game is running, or when hidden,
  // as they are during a spin.
  if (ReFillForm && ReFillForm->Visible) return false;
  if (!SportManage || SportManage->GameType == 0) return false;
  return Button && Button->Visible;
}

}  // namespace

void TTurnGameForm::FreshButtonClick() {
  if (!TurnButtonUsable(FreshButton)) return;
  EnsurePlayOpen();
  TurnSend(57, 14, 1);
}

void TTurnGameForm::DoubleButtonClick() {
  if (!TurnButtonUsable(DoubleButton)) return;
  if (CoinMode) {
    // Set only for the test: HasEnoughTokens reads Double and then asks for 20 instead of 10. It
    // is put back either way, and RequestDouble sets it for real.
    Double = 1;
    if (!HasEnoughTokens()) {
      TurnTimed2("Not enough token", 1300);
      Double = 0;
      return;
    }
    Double = 0;
  }
  EnsurePlayOpen();
  // In coin mode the request goes with the points mode that opening play
  // set: kept as the game has it.
  if (!CoinMode && TurnBalance() < 2 * TurnCost()) return TurnTimed("Insufficient points!", 1300);
  RequestDouble();
}

void TTurnGameForm::RequestDouble() {
  // Set before CanPay so that the doubled price is tested: 20 points, or 10 at half price. If the
  // points don't suffice it is taken back and nothing is sent.
  Double = 1;
  if (!CanPay()) {
    Double = 0;
    return;
  }
  // Hidden until the answer, so the request can't be repeated; a refusal in DoubleReply brings the
  // button back.
  DoubleButton->Visible = false;
  TurnSend(57, 14, 2);
}

void TTurnGameForm::StartButtonClick() {
  if (!TurnButtonUsable(StartButton)) return;
  EnsurePlayOpen();
  // Has to come after EnsurePlayOpen, which may just have set the points mode.
  PayMode = CoinMode ? 2 : 1;
  if (CanPay()) TurnSend(71, 30, 0);
}

bool TTurnGameForm::HalfPrice() {
  return TurnSpecFlag(12) || TurnSpecFlag(15) || (ActivityManager && ActivityManager->IsActive(17));
}

int32_t TTurnGameForm::TurnCost() const {
  return HalfPrice() ? 5 : 10;
}

bool TTurnGameForm::CanPay() {
  // Only points are tested here. Token payment passes without a count, and SpinRefused has its own
  // text for too few tokens.
  if (PayMode != 1 || CoinMode) return true;
  const int32_t cost = TurnCost() * (Double ? 2 : 1);
  if (TurnBalance() >= cost) return true;
  TurnTimed("Insufficient points!", 1300);
  return false;
}

int32_t TTurnGameForm::TokenCount() {
  if (!LocalPlayer) return 0;
  int32_t sum = 0;
  for (int32_t s = 1; s <= 50; ++s) {
    const TThing& t = LocalPlayer->Inventory[size_t(s)];
    // Both token kinds add up, so 6 of one and 4 of the other make the 10 for a turn. Tokens in
    // busy slots don't count.
    if ((t.ItemId == kToken1 || t.ItemId == kToken2) && TurnSlotUsable(s)) sum += t.Count;
  }
  return sum;
}

bool TTurnGameForm::HasEnoughTokens() const {
  return TokenCount() >= (Double ? 20 : 10);
}

void TTurnGameForm::CoinButtonClick() {
  if (CoinMode == 1) {
    CoinMode = 0;
    return;
  }
  TryCoinMode();
}

void TTurnGameForm::TryCoinMode() {
  // Asks for the single-turn amount whatever Double says; the drawing code drops the mode again if
  // a doubled turn needs more.
  if (TokenCount() < 10) return;
  CoinButton->SetHint(kTurnCancel);
  CoinMode = 1;
}

void TTurnGameForm::HandleGameReply(std::string_view Payload) {
  net::Reader in(Payload);
  in.minor();
  const uint8_t kind = in.u8();
  switch (kind) {
    case 1:
      // Gets the whole payload and not the reader, because LoadCards indexes the bytes itself.
      return LoadCards(Payload);
    case 2:
      return DoubleReply(in.u8());
    case 3:
      if (in.u8() == 1) TurnTimed("Server is busy", 1500);
      return;
    case 4:
      return SpaceReply(in.u8());
    default:
      return;
  }
}

// Byte 0 is the minor, byte 1 the kind and bytes 2 to 21 the card codes, so at least 22 bytes are
// needed. A shorter payload is dropped before Reset, which keeps the board as it is.
void TTurnGameForm::LoadCards(std::string_view Payload) {
  // Offsets count from the major byte, which the payload lacks.
  if (Payload.size() + 1 < 23) return TurnLogDrop("57/14: a deal of fewer than 20 cards; ignored");
  Reset();
  // Row 1 is for the first grade, 2 and 3 for the second, 4 to 6 for the third. They fill in card
  // order, so a third card of the second grade finds no row.
  int32_t nextSecond = 2;
  int32_t nextThird = 4;
  for (int32_t k = 1; k <= kCards; ++k) {
    const uint8_t code = uint8_t(Payload[size_t(k + 1)]);
    const turn_card::TCatalogueEntry e = turn_card::CatalogueEntry(code);
    TTurnCard& card = Cards[size_t(k)];
    // A code without an entry is a plain empty card.
    card.ItemId = e.ItemId;
    card.Count = e.Count;
    card.Picture = e.ItemId != 0 && ItemTable ? ItemTable->GetPictureIndex(e.ItemId) : -1;
    card.Name = e.ItemId != 0 && ItemTable ? ItemTable->GetName(e.ItemId) : std::string();
    int32_t row = 0;
    int32_t frame = -1;
    switch (e.Grade) {
      case turn_card::TGrade::First:
        // A card number of 0 means the row is free, which relies on the Reset above.
        row = PrizeCards[1].CardNo == 0 ? 1 : 0;
        frame = PrizeFrames[0];
        break;
      case turn_card::TGrade::Second:
        row = nextSecond <= 3 ? nextSecond++ : 0;
        frame = PrizeFrames[1];
        break;
      case turn_card::TGrade::Third:
        row = nextThird <= 6 ? nextThird++ : 0;
        frame = PrizeFrames[2];
        break;
      default:
        break;
    }
    // A grade with no free row left makes a plain card.
    if (row == 0) continue;
    PrizeCards[size_t(row)].CardNo = uint8_t(k);
    PrizeCards[size_t(row)].ItemId = card.ItemId;
    TTurnPrize& prize = Prizes[size_t(row)];
    prize.Label = turn_card::PrizeLabel(e.Grade, card.Name);
    prize.Picture = card.Picture;
    SetPrizeSlot(card.ItemId, row);
    // Set after SetPrizeSlot, which zeroes the count.
    if (prize.Icon) prize.Icon->Count = card.Count;
    // The frame starts 4 pixels outside the card's corner and takes its size from the grade's
    // picture; the light on it is 30 long and 4 thick.
    const TPoint from{card.X - 4, card.Y - 4};
    const TPoint to{from.X + TurnPicWidth(frame), from.Y + TurnPicHeight(frame)};
    FrameEffects[size_t(row)].Start(frame, from, to, 0, 0, 30, 4, 1);
  }
  State = kDealt;
  PrizeCursor = 0;
}

void TTurnGameForm::DoubleReply(uint8_t Answer) {
  if (Answer == 1) {
    Double = 1;
    return;
  }
  // Answers other than 0 and 1 change nothing. A refusal undoes what RequestDouble did: the button
  // returns and the price is single again.
  if (Answer != 0) return;
  DoubleButton->Visible = true;
  TurnTimed("No space for 2x reward", 1300);
  Double = 0;
}

void TTurnGameForm::SpaceReply(uint8_t Answer) {
  if (Answer == 0) {
    ShowPlayButtons(true);
    TurnTimed("Not enough space", 1300);
  } else if (Answer == 1) {
    ShowPlayButtons(false);
    // Cleared for the coming spin, so EndSpin says "You won" unless the flag is set again before
    // the lamp stops.
    if (ObtItemForm) ObtItemForm->FromPrizeGame = false;
  }
}

void TTurnGameForm::SpinRefused() {
  // The text depends on PayMode, so it is chosen before the fields are cleared.
  TurnTimed2(PayMode == 1 ? "Insufficient points!" : "Not enough token", 1300);
  ShowPlayButtons(true);
  PlayOpen = PayMode = Double = 0;
  State = kDealt;
}

void TTurnGameForm::BeginSpin(std::string_view Payload) {
  net::Reader in(Payload);
  in.minor();
  in.u8();
  const uint8_t card = in.u8();
  const uint8_t count = in.u8();
  // The number comes from the network and indexes Cards below, so it must be in range first.
  if (card < 1 || card > kCards) {
    // The turn ends at once: the buttons come back, nothing is told.
    TurnLogDrop("71/30: winning card " + std::to_string(card) + " outside 1..20; the turn ends");
    State = kDealt;
    ShowPlayButtons(true);
    PlayOpen = Double = 0;
    return;
  }
  StepInterval = 500;
  BlinkInterval = 300;
  SpeedUpSteps = 0;
  // Counted from where the lamp stands now, so it stops exactly on the winning card.
  StepsLeft = StepsTo(Lamp, card);
  State = kSpinning;
  // Kept as a copy, because a new deal would clear the card's name before the win is announced.
  WonName = Cards[card].Name;
  WonCount = count;
  PayMode = 0;
  WinSound = "sound\\wav0152.wav";
  BigPrize = 0;
  PrizeCursor = 0;
  for (int32_t k = 1; k <= kRows; ++k) {
    // Matched by item and not by card number, so another card holding the same item counts as
    // well. The first matching row wins.
    if (PrizeCards[size_t(k)].ItemId != Cards[card].ItemId) continue;
    BigPrize = 1;
    WinSound = "sound\\wav0150.wav";
    for (int32_t i = 1; i <= 3; ++i)
      StartLight(i);
    // Only prepared here; the lights stay dark until EndSpin switches them on.
    LightInterval = 0;
    WonPrizeSlot = k;
    break;
  }
}

void TTurnGameForm::StartLight(int32_t I) {
  if (I < 1 || I > 3) return;
  std::unique_ptr<TMLight>& light = Lights[size_t(I)];
  // The light is made at its first use and replayed on later wins.
  if (!light) light = std::make_unique<TMLight>();
  light->Play("S10021", 10, 1, 100);
}

void TTurnGameForm::EndSpin() {
  State = kDealt;
  ShowPlayButtons(true);
  PlayOpen = 0;
  // Cleared before the token test below, which would otherwise ask for 20 tokens for the next
  // single turn.
  Double = 0;
  const bool extra = ObtItemForm && ObtItemForm->FromPrizeGame;
  TurnTimed(TurnWonText(extra ? "Added to Extra " : "You won ", WonCount, WonName), 1300);
  PlaySoundByName(ExeDir + WinSound);
  ShowDeferredNotice();
  PrizeCursor = 0;
  if (!HasEnoughTokens()) CoinButton->Visible = false;
  // A main prize starts the lights and leaves its row flashing; for a plain card the cursor stays
  // at 0 and no row is marked.
  if (BigPrize) {
    LightsOn = 1;
    BigPrize = 0;
    PrizeCursor = WonPrizeSlot;
  }
}

void RegisterWindowClasses_turnGame(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TTurnGameForm",
                      registration::WindowClass<TTurnGameForm>("minigames", {&TurnGameForm}));
}
