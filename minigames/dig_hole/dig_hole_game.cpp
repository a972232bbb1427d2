// The dig-hole game (type 20): paying for a dig, choosing a hole, the
// server's answer, the rising prize, the board's renewal and leaving.
#include "minigames/dig_hole/dig_hole_game.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "data/item_table.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/dig_hole/dig_hole_form.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/minigame_messages.h"
#include "minigames/frame/pic.h"
#include "minigames/sport_manage.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "text/chinese.h"
#include "text/offer_flags.h"

namespace {

// Takes a dig from click to prize, with the outcome decided by the server. ArmDig sets Playing, a
// press on a hole then sends the request, and the reply arrives through the handlers registered at
// the end, in RevDigResult or RevPrize. RevPrize sets Digging, which makes Update run DigTick
// until the prize is shown and the next dig is armed. BoardX shifts the drawing and the hit tests
// together while a new board slides in. Rows and columns count from 1, and 0 means no hole is
// chosen.
constexpr uint8_t kDigType = 20;
constexpr const char* kDigTooFewPoints = "Insufficient points!";

bool DigFlag(int Number) {
  const uint8_t* f = SpecActionSet ? SpecActionSet->FlagAtByte(Number) : nullptr;
  return f && *f != 0;
}

bool DigExplainShown() {
  return GameStartForm && GameStartForm->Visible;
}

bool DigAskShown() {
  return AskMsgBox && AskMsgBox->Visible;
}

bool DigCoinModeOn() {
  return DigHoleForm && DigHoleForm->CoinMode;
}

void DigPic(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

// Holes repeat every 83 pixels: column 1 starts at 115, column 2 at 198. BoardX is added by the
// callers.
int32_t DigHoleLeft(int32_t Column) {
  return (Column - 1) * 83 + 115;
}

int32_t DigHoleTop(int32_t Row) {
  return (Row - 1) * 83 + 26;
}

}  // namespace

TDigHole* RunningDigHole() {
  return SportManage ? SportManage->Game<TDigHole>(kDigType) : nullptr;
}

TDigHole::TDigHole() {
  Background = SportJpg("DigHole", true);
  NeedPicture = SportPicture("Icon_DigHole_Need");
  NowPointPicture = SportPicture("Icon_DigHole_NowPoint");
  HolePicture = SportPicture("DigHole_Hole");
  FingerPicture = SportPicture("DigHole_Finger");
  NewBoardPicture = SportPicture("icon_dig_1");
  CoinBackPicture = SportPicture("CoinBG");
  CoinAskPicture = SportPicture("CoinAsk");
  CoinUsePicture = SportPicture("CoinUse");
  DiscountPicture = SportPicture("DigHolePoint1");
  // Stays -1 until Update copies the player's points, so no dig can be armed with points before
  // that.
  Points = -1;
  if (FConnect) FConnect->Send(34, 1, 0);
  if (DigHoleForm && DigHoleForm->CoinButton) {
    const int32_t coin = SportPicture("CoinBtn");
    const int32_t w = coin >= 0 && PicDB ? PicDB->PicWidth(coin) : 0;
    // The picture stacks three looks of equal height, and the button takes a third as its own
    // height. Without the picture both measures are 0.
    const int32_t h = coin >= 0 && PicDB ? PicDB->PicHeight(coin) / 3 : 0;
    TFq_FixedButton& b = *DigHoleForm->CoinButton;
    b.SetPicture("CoinBtn", 510, 60, w, h, true, 0, 0, w, h);
  }
}

TDigHole::~TDigHole() {
  if (DigHoleForm) DigHoleForm->Hide();
}

// The flag lowers the price in points from 2 to 1; Draw shows the discount picture on the same
// flag.
int32_t TDigHole::Price() {
  return DigFlag(12) ? 1 : 2;
}

int32_t TDigHole::DugCount() const {
  return int32_t(std::count(Dug.begin(), Dug.end(), uint8_t(1)));
}

// A hole answers on 76 of its 83 pixels with the edges left out: with BoardX 0, column 1 takes x
// 116 to 190 and column 2 begins at 199. Row and Column are written only when the result is true.
bool TDigHole::HoleAt(int32_t X, int32_t Y, uint8_t& Row, uint8_t& Column) const {
  for (int32_t r = 1; r <= kRows; ++r) {
    for (int32_t c = 1; c <= kColumns; ++c) {
      const int32_t x = DigHoleLeft(c) + BoardX;
      const int32_t y = DigHoleTop(r);
      if (X > x && X < x + 76 && Y > y && Y < y + 76) {
        Row = uint8_t(r);
        Column = uint8_t(c);
        return true;
      }
    }
  }
  return false;
}

bool TDigHole::InBoard(int32_t X, int32_t Y) const {
  return X > BoardX + 115 && X < BoardX + 689 && Y > 26 && Y < 517;
}

void TDigHole::PageStart() {
  Started = 1;
  if (DigHoleForm) DigHoleForm->Show();
}

void TDigHole::PageLeave() {
  Quit(0);
}

// Token mode skips the points check because tokens pay instead. Nothing is paid or sent here; it
// only lets the next press choose a hole.
void TDigHole::ArmDig() {
  if (!DigCoinModeOn() && Points < Price()) {
    if (TimedMsgBox) TimedMsgBox->ShowMessage(kDigTooFewPoints, 1300, false, false);
    return;
  }
  PayKind = 1;
  Playing = true;
}

void TDigHole::MouseDown(uint8_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Sliding) return;
  if (DigExplainShown() || Digging || Button != 0) return;
  // The first press on an unarmed game only arms it, wherever it lands; a further press picks the
  // hole.
  if (!Playing) return ArmDig();
  uint8_t row = 0;
  uint8_t column = 0;
  if (!HoleAt(X, Y, row, column)) return;
  const int32_t hole = HoleIndex(row, column);
  if (Dug[size_t(hole)] || DigAskShown()) return;
  HoverOn = false;
  Pressed = true;
  // The server's reply names no hole, so the choice is kept here for MarkSelectedDug to use when
  // the answer comes.
  SelColumn = column;
  SelRow = row;
  // One request per hole: a second press while the answer is pending sends nothing. RevPrize and a
  // new board clear these marks.
  if (Requested[size_t(hole)]) return;
  // Must be set before Send, because the body of message 71 takes PayKind from the running game: 2
  // for tokens, 1 for points.
  PayKind = DigCoinModeOn() ? 2 : 1;
  if (FConnect) FConnect->Send(71, kDigType, 0);
  Requested[size_t(hole)] = 1;
}

void TDigHole::MouseUp(uint8_t Button, uint8_t, int32_t, int32_t) {
  if (DigExplainShown() || Digging || Button != 0 || !Playing || DigAskShown()) return;
  HoverOn = true;
  Pressed = false;
}

// The position is stored even when the rest is skipped, since Draw places the finger by it. Moving
// over the board also ends the pressed look.
void TDigHole::MouseMove(uint8_t, int32_t X, int32_t Y) {
  MouseX = X;
  MouseY = Y;
  if (!DigExplainShown() && Playing && InBoard(X, Y)) {
    if (DigAskShown()) return;
    if (MouseInfo) MouseInfo->SetCursorKind(99);
    HoverOn = true;
    Pressed = false;
    return;
  }
  if (MouseInfo) MouseInfo->SetCursorKind(0);
  HoverOn = false;
}

// The range check covers a reply that arrives with no hole chosen, when row and column are 0.
void TDigHole::MarkSelectedDug() {
  if (SelRow < 1 || SelRow > kRows || SelColumn < 1 || SelColumn > kColumns) return;
  Dug[size_t(HoleIndex(SelRow, SelColumn))] = 1;
}

void TDigHole::RevDigResult(uint8_t Code) {
  Playing = false;
  if (Code == 1) return MarkSelectedDug();
  HoverOn = Pressed = false;
  if (TimedMsgBox2) TimedMsgBox2->ShowMessage(kDigTooFewPoints, 1300, false, false);
}

// Stores the prize for the animation and blocks further presses through Digging. The item lookups
// take 16-bit ids, so a larger id gets no name and picture -1, which DigPic does not draw, instead
// of being cut down to another item's id.
void TDigHole::RevPrize(uint32_t ItemId, uint8_t Count) {
  Digging = true;
  Playing = false;
  MarkSelectedDug();
  PrizeItemId = ItemId;
  PrizeCount = Count;
  PrizeName = ItemTable && ItemId <= 0xFFFF ? ItemTable->GetName(uint16_t(ItemId)) : std::string();
  PrizePicture = ItemTable && ItemId <= 0xFFFF ? ItemTable->GetPictureIndex(uint16_t(ItemId)) : -1;
  PrizeCountText = std::to_string(Count);
  Requested.fill(0);
  DigSoundPlayed = false;
  if (DigHoleForm && !DigHoleForm->HasEnoughTokens()) DigHoleForm->CoinMode = false;
}

// One step per Update, nine in all. DigStep goes 10, 20, 30 while the finger works, then 35 to 55
// in fives with the prize shown; the ninth call resets it and reports the prize. Draw subtracts
// DigStep from the prize's y, so in row 1 it rises from 51 to 31.
void TDigHole::DigTick() {
  if (DigStep < 30) {
    DigStep = uint8_t(DigStep + 10);
    return;
  }
  if (DigStep < 55) {
    if (!DigSoundPlayed) {
      DigSoundPlayed = true;
      Sleep(50);
      PlaySoundByName("sound\\Wav1611.wav");
    }
    Pressed = false;
    PrizeShown = true;
    DigStep = uint8_t(DigStep + 5);
    return;
  }
  DigStep = 0;
  Digging = PrizeShown = false;
  SelColumn = SelRow = 0;
  // A count of 0 ends the dig without a message or sound.
  if (PrizeCount != 0) {
    if (TimedMsgBox2)
      TimedMsgBox2->ShowMessage("Obtain " + PrizeCountText + " pcs " + PrizeName, 1500, false,
                                false);
    Sleep(50);
    PlaySoundByName("sound\\wav0152.wav");
    if (DigHoleForm && !DigHoleForm->HasEnoughTokens()) DigHoleForm->CoinMode = false;
  }
  // Arms the next dig at once, so the player needs no extra press; with too few points the message
  // appears instead.
  ArmDig();
}

void TDigHole::Update() {
  if (!DigExplainShown() && DigHoleForm && !DigHoleForm->Visible) DigHoleForm->Show();
  if (LocalPlayer) Points = LocalPlayer->MallPoints;
  if (Digging) DigTick();
  // The button is hidden while the finger is over the board, and comes back only with the board at
  // rest at 0.
  if (DigHoleForm && DigHoleForm->NewBoardButton) {
    if (HoverOn || Pressed || RenewBoard)
      DigHoleForm->NewBoardButton->Visible = false;
    else if (BoardX == 0)
      DigHoleForm->NewBoardButton->Visible = true;
  }
  // The board changes on request, or by itself once every hole is dug and another dig has been
  // armed.
  if (RenewBoard || (DugCount() == kHoles && Playing)) RenewBoardStep();
}

// Called once per Update until the new board stands: 20 steps of 40 take BoardX from 0 to 800, one
// call jumps to -800, and 20 more bring it back to 0. Sliding is true only for the second half.
void TDigHole::RenewBoardStep() {
  TFq_FixedButton* button = DigHoleForm ? DigHoleForm->NewBoardButton : nullptr;
  if (!Sliding && BoardX > -40 && BoardX < 800) {
    if (button) button->Visible = false;
    BoardX = int16_t(BoardX + 40);
    return;
  }
  if (!Sliding && BoardX >= 800) {
    Sliding = true;
    BoardX = -800;
    return;
  }
  if (BoardX > -840 && BoardX < 0) {
    BoardX = int16_t(BoardX + 40);
    if (BoardX < 0) return;
    BoardX = 0;
    // Cleared only at the end: when the change began because all holes were dug, the full count is
    // what keeps Update calling this step.
    Dug.fill(0);
    Requested.fill(0);
    Sliding = false;
    RenewBoard = false;
    if (button) button->Visible = true;
  }
}

void TDigHole::Draw() {
  if (Background >= 0 && PicDB) PicDB->DrawJpg(Background, 25 + BoardX, -3, 0);
  // The label is the new-board button's picture: its first look.
  if (NewBoardPicture >= 0 && PicDB)
    PicDB->DrawRect(NewBoardPicture, 105 + BoardX, 550, TRect{0, 0, 123, 33}, true, 0);
  DigPic(NeedPicture, 314 + BoardX, 553);
  DigPic(NowPointPicture, 552 + BoardX, 550);
  Tju_Chinese::DrawText(626 + BoardX, 557, 0, 0, 0, 100, 24, std::to_string(Points));
  if (DigFlag(12)) DigPic(DiscountPicture, 453 + BoardX, 553);
  const bool explain = DigExplainShown();
  if (!explain) {
    for (int32_t r = 1; r <= kRows; ++r) {
      for (int32_t c = 1; c <= kColumns; ++c) {
        // Old holes leave with the old board; once Sliding is set they are not drawn, so the board
        // coming in looks fresh although Dug is still full.
        if (Dug[size_t(HoleIndex(r, c))] && !Sliding)
          DigPic(HolePicture, DigHoleLeft(c) + BoardX, DigHoleTop(r));
        // Uses the selection, which DigTick clears together with PrizeShown.
        if (PrizeShown && r == SelRow && c == SelColumn)
          DigPic(PrizePicture, (c - 1) * 83 + 135, (r - 1) * 83 + 86 - DigStep);
      }
    }
    // The picture stacks two looks of 64 x 83, with the pressed one below.
    if (FingerPicture >= 0 && PicDB && (HoverOn || Pressed))
      PicDB->DrawRect(FingerPicture, MouseX - 20, MouseY - 10,
                      TRect{0, Pressed ? 83 : 0, 64, Pressed ? 166 : 83}, true, 0);
    if (DigHoleForm && DigHoleForm->HasEnoughTokens()) {
      if (DigCoinModeOn())
        DigPic(CoinUsePicture, 706, 99);
      else
        DigPic(CoinAskPicture, 714, 99);
    }
  }
  if (DigCoinModeOn()) DigPic(CoinBackPicture, 725, 34);
}

// Reports 0 whatever the argument, as the prizes have already come through the server's replies.
void TDigHole::Quit(uint8_t) {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  if (DigHoleForm) DigHoleForm->Hide();
}

void RegisterDigHoleMessages() {
  RegisterPrizeRequest(kDigType, [](uint8_t, uint32_t, net::BodyList& out) {
    const TDigHole* g = RunningDigHole();
    out.add(net::Body(71, kDigType).u8(g ? g->PayKind : 0).u8(0).take());
  });
  RegisterPrizeReply(kDigType, [](std::string_view payload) {
    TDigHole* g = RunningDigHole();
    // A reply that comes after the game is gone is dropped.
    if (!g) return;
    net::Reader in(payload);
    in.minor();
    const uint8_t code = in.u8();
    switch (code) {
      case 1:
      case 2:
        return g->RevDigResult(code);
      case 3:
      case 4: {
        // Item id and count take 4 + 1 bytes, asked for before either is read. The id goes into a
        // local first, because the order in which call arguments are evaluated is not fixed and
        // the reads must follow the message.
        in.need(5);
        const uint32_t item = in.u32();
        return g->RevPrize(item, in.u8());
      }
      default:
        return;
    }
  });
}

void RegisterSportGame_digHole() {
  RegisterSportGame(
      kDigType, [](const TSportArgs&) { return std::make_unique<TDigHole>(); },
      [] {
        if (DigHoleForm) DigHoleForm->Hide();
      });
}
