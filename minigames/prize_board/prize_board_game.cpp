// The reel prize machine (types 11, 12, 14): payment, the spin request and
// its reply, the announcement, play again and leaving.
#include "minigames/prize_board/prize_board_game.h"

#include <algorithm>
#include <memory>
#include <string>

#include "actors/box_speaker.h"
#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/minigame_messages.h"
#include "minigames/prize_board/prize_board_form.h"
#include "minigames/sport_manage.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "text/chinese.h"

namespace {

// Runs one reel machine class for three boards that differ only in the rule table's type, price,
// payment and prizes. A play starts with the Start button: the first click asks for payment,
// StartPaidPlay resets the state and sets Playing, and the next click sends the spin request.
// ShowPrize turns a reply into reel targets, win flags and the prize text, which Announce shows
// later. Playing, Requested and Finished decide what Start and Close do at any moment. Message
// boxes answer long after they open, so their callbacks look the machine up again through
// RunningPrizeBoard.
struct TPrizeBoardRule {
  uint8_t Type;
  // Price of one play, in points or in tokens, whichever the player pays with.
  int32_t Cost;
  // True where AskPayment may offer tokens beside points.
  bool Tokens;
  // Slots 1 to 10 have a place on the board. Slot 0 is not drawn, but a reply may name it.
  std::array<uint16_t, TSportPrizeBoard::kSlots> Prizes;
};

// Rows stand in board order: board 2 uses the second row, type 12 at 100 a play. A type changed
// here must be changed in RunningPrizeBoard too, or its messages find no machine.
constexpr TPrizeBoardRule kPrizeBoardRules[3] = {
    {11, 25, false, {32402, 25095, 25094, 25093, 25092, 25091, 25090, 25089, 25088, 35007, 33029}},
    {12, 100, true, {32402, 61009, 61008, 61007, 61006, 61005, 61004, 61003, 61002, 61001, 61000}},
    {14, 5, true, {30063, 62009, 34152, 21159, 24125, 23132, 34020, 34015, 34016, 32162, 33019}},
};

// One row for each reel, indexed by the position 0..8 that the server sends: ReelFrame(4, 2) reads
// the second row and gives 8.
constexpr int32_t kReelFrames[3][9] = {
    {0, 4, 8, 10, 14, 2, 12, 0, 6}, {0, 0, 14, 12, 8, 10, 6, 4, 2}, {0, 10, 8, 6, 4, 0, 2, 14, 12}};

const TPrizeBoardRule& BoardRule(uint8_t Board) {
  // Board numbers outside 1..3 are clamped, so 0 uses the first row and 7 the third.
  return kPrizeBoardRules[std::clamp<int32_t>(Board, 1, 3) - 1];
}

void BoardTimed(const std::string& Text, int32_t Ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(Text, Ms, false, false);
}

void BoardTimed2(const std::string& Text, int32_t Ms) {
  if (TimedMsgBox2) TimedMsgBox2->ShowMessage(Text, Ms, false, false);
}

// Counts kTokenItemA only; without a player there are no tokens.
int32_t BoardTokens() {
  return LocalPlayer ? LocalPlayer->CountItems(TSportPrizeBoard::kTokenItemA) : 0;
}

// Looks at cells 1 to 50, where item id 0 marks an empty one. Without a player the inventory
// counts as full, which stops a paid play.
bool BoardFreeSlot() {
  if (!LocalPlayer) return false;
  for (size_t s = 1; s <= 50; ++s)
    if (LocalPlayer->Inventory[s].ItemId == 0) return true;
  return false;
}

// The callback keeps only the method pointer, never the machine, so an OK pressed after the game
// has ended does nothing.
void BoardConfirm(TFq_TalkMsgFormPlus* Box, const std::string& Text,
                  void (TSportPrizeBoard::*OnOK)()) {
  if (!Box) return;
  Box->ShowMessageBox(
      Text, true,
      [OnOK] {
        if (TSportPrizeBoard* m = RunningPrizeBoard()) (m->*OnOK)();
      },
      [] {}, false);
}

void BoardReel(TPic& Pic, const char* Name) {
  Pic.SetPicture(Name);
  Pic.SetFrames(420, 70, 70, 15);
}

}  // namespace

TSportPrizeBoard* RunningPrizeBoard() {
  if (!SportManage) return nullptr;
  const uint8_t type = SportManage->GameType;
  // The type is checked before the cast, so a game of another class is never taken for a reel
  // machine.
  if (type != 11 && type != 12 && type != 14) return nullptr;
  return SportManage->Game<TSportPrizeBoard>(type);
}

int32_t TSportPrizeBoard::ReelFrame(int32_t Position, int32_t Reel) {
  // The -1 tells ShowPrize that the position cannot be used.
  if (Position < 0 || Position > 8 || Reel < 1 || Reel > 3) return -1;
  return kReelFrames[Reel - 1][Position];
}

TSportPrizeBoard::TSportPrizeBoard(uint8_t ABoard) : Board(ABoard) {
  Background = SportJpg("PrizeBoardGround", true);
  BoardReel(Reel1, "PrizeBoard_Up");
  BoardReel(Reel2, "PrizeBoard_Mid");
  BoardReel(Reel3, "PrizeBoard_Buttom");
  WinPic.SetPicture("PrizeBoard_Bingo");
  WinPic.SetFrames(210, 210, 210, 1);
  for (TPic* strip : {&WinTopPic, &WinBottomPic}) {
    strip->SetPicture("PrizeBoard_Bingo");
    strip->SetFrames(210, 70, 70, 0);
  }
  // The bottom strip shows the last 70 rows, 140 to 210, of the same picture that WinPic shows
  // whole.
  WinBottomPic.SrcRect = TRect{0, 140, 210, 210};
  PrizePic.fill(-1);
  // Below every price, so Play refuses until a real balance has been stored.
  Points = -1;
  ResetReels();
  PayKind = 1;
  if (FConnect) FConnect->Send(34, 1, 0);
}

// The window is only hidden, not destroyed: it belongs to the window globals and serves the next
// machine too.
TSportPrizeBoard::~TSportPrizeBoard() {
  if (GameExplain) GameExplain->Hide();
  if (TPrizeBoardForm* w = Window()) w->Hide();
}

uint8_t TSportPrizeBoard::Type() const {
  return BoardRule(Board).Type;
}

int32_t TSportPrizeBoard::Cost() const {
  return BoardRule(Board).Cost;
}

uint16_t TSportPrizeBoard::BoardPrizeId(uint8_t ABoard, int32_t Slot) {
  // Callers may pass any slot; one outside the table gives id 0.
  if (Slot < 0 || Slot >= kSlots) return 0;
  return BoardRule(ABoard).Prizes[size_t(Slot)];
}

TPrizeBoardForm* TSportPrizeBoard::Window() const {
  switch (Board) {
    case 2:
      return PrizeBoardSecForm;
    case 3:
      return PrizeBoardThirdForm;
    default:
      return PrizeBoardForm;
  }
}

void TSportPrizeBoard::ResetReels() {
  TPic* reels[3] = {&Reel1, &Reel2, &Reel3};
  // These are the frames of position 1 in kReelFrames. The reels get 3, 4 and 5 ticks per frame,
  // so the first steps fastest.
  const int32_t frames[3] = {4, 0, 10};
  for (int32_t i = 0; i < 3; ++i) {
    reels[i]->Rewind();
    reels[i]->Frame = frames[i];
    reels[i]->SetTicksPerFrame(3 + i);
  }
}

// Clears what the last play left, including Playing, so StartPaidPlay must call it before it sets
// that flag. Finished, PayKind and Points are left as they are.
void TSportPrizeBoard::Reset() {
  PrizeText.clear();
  Requested = Spinning = PrizePending = WinA = WinB = Playing = 0;
  SpinUp = Stage = StepCount = 0;
  Target1 = Target2 = Target3 = 0;
  SpinSoundOn = 1;
  SoundTick = 1000;
  LoadPrizes();
}

void TSportPrizeBoard::LoadPrizes() {
  for (int32_t s = 1; s < kSlots; ++s) {
    const uint16_t id = PrizeId(s);
    // An item that is not in the table keeps its earlier name.
    PrizePic[size_t(s)] = ItemTable ? ItemTable->GetPictureIndex(id) : -1;
    if (ItemTable && ItemTable->IndexOf(id) != 0) PrizeName[size_t(s)] = ItemTable->GetName(id);
  }
}

void TSportPrizeBoard::PageStart() {
  Started = 1;
  if (TPrizeBoardForm* w = Window()) w->Show();
}

void TSportPrizeBoard::ShowWindow() {
  TPrizeBoardForm* w = Window();
  // Does nothing while the start form is up, so the board window does not appear over it.
  if (GameStartForm && !GameStartForm->Visible && w && !w->Visible) w->Show();
}

void TSportPrizeBoard::Draw() {
  // The whole 16-bit frame is blacked out first, so nothing of the last frame stays where the
  // layers below do not reach.
  if (FrameBuffer && !platform::IsAppMinimised())
    std::fill_n(FrameBuffer, size_t(ScreenWidth) * ScreenHeight, uint16_t(0));
  if (Background >= 0 && PicDB) PicDB->DrawJpg(Background, 98, 16, 0);
  for (int32_t s = 1; s < kSlots; ++s)
    if (PrizePic[size_t(s)] != -1 && PicDB)
      PicDB->DrawToBuffer(PrizePic[size_t(s)], kPrizePositions[size_t(s)][0],
                          kPrizePositions[size_t(s)][1] - 1, nullptr);
  DrawReels();
}

void TSportPrizeBoard::DrawPrizeNames() {
  for (int32_t s = 1; s < kSlots; ++s) {
    const std::string& name = PrizeName[size_t(s)];
    if (name.empty()) continue;
    // The width allows 8 pixels for each byte of the name: 10 bytes give 80.
    Tju_Chinese::DrawText(kPrizePositions[size_t(s)][0] - 120, kPrizePositions[size_t(s)][1] + 8, 2,
                          0xFFFFFF, 0xFFFFFF, 8 * int32_t(name.size()), 15, name);
  }
}

// Before payment and after a finished play, Start leads to the payment question. In a paid play it
// sends one request, and Requested swallows further clicks until it is cleared.
void TSportPrizeBoard::StartClick() {
  if (!Playing || Finished) return AskPayment();
  if (Requested) return;
  Requested = 1;
  if (FConnect) FConnect->Send(71, Type(), 0);
}

namespace {

std::string BoardPointsQuestion(int32_t Points, int32_t Cost) {
  return "Points:" + std::to_string(Points) + "\r" + "Points per game:" + std::to_string(Cost) +
         " Points! Continue?";
}

}  // namespace

// A board that takes only points checks for a free cell before it asks. The token boards check
// later, in PayChoice or StartPaidPlay, and go straight to the points question when the player has
// no tokens.
void TSportPrizeBoard::AskPayment() {
  if (!AskMsgBox) return;
  if (!BoardRule(Board).Tokens) {
    if (!BoardFreeSlot()) return BoardTimed("Clear at least 1 inv cell to get reward!", 1300);
    BoardConfirm(AskMsgBox, BoardPointsQuestion(Points, Cost()), &TSportPrizeBoard::Play);
    return;
  }
  AskMsgBox->SetHideOthers(false);
  if (BoardTokens() > 0) {
    if (LocalPlayer) SetBoxSpeaker(*AskMsgBox, LocalPlayer, 1, true);
    AskMsgBox->AskChoice(
        "How do you want to play?", "Points\nToken",
        [](int32_t Choice) {
          if (TSportPrizeBoard* m = RunningPrizeBoard()) m->PayChoice(Choice);
        },
        [] {}, true, false);
    return;
  }
  BoardConfirm(AskMsgBox, BoardPointsQuestion(Points, Cost()), &TSportPrizeBoard::Play);
}

// Choice is the line picked from "Points\nToken": 0 is points, 1 is tokens. The next question uses
// MsgBox, because this runs inside AskMsgBox's own callback.
void TSportPrizeBoard::PayChoice(int32_t Choice) {
  if (!BoardFreeSlot()) return BoardTimed("Inventory is full\nClear some space", 1300);
  if (MsgBox) MsgBox->SetHideOthers(false);
  if (Choice == 0)
    BoardConfirm(MsgBox, BoardPointsQuestion(Points, Cost()), &TSportPrizeBoard::Play);
  if (Choice == 1)
    BoardConfirm(MsgBox,
                 "Tokens:" + std::to_string(BoardTokens()) + "pcs " + "\r" +
                     "Tokens per game:" + std::to_string(Cost()) + "Points\nContinue?",
                 &TSportPrizeBoard::PlayWithToken);
}

void TSportPrizeBoard::Play() {
  // Only compares the balance; nothing is subtracted on this side.
  if (Points < Cost()) return BoardTimed("Insufficient points!", 1300);
  StartPaidPlay(1);
}

void TSportPrizeBoard::PlayWithToken() {
  if (BoardTokens() < Cost()) return BoardTimed("Not enough token", 1300);
  StartPaidPlay(2);
}

void TSportPrizeBoard::StartPaidPlay(uint8_t Kind) {
  // Checked again because the inventory may have filled up while the question was open.
  if (!BoardFreeSlot()) return BoardTimed("Inventory is full\nClear some space", 1300);
  // The first board takes points only and keeps the 1 set by the constructor.
  if (Board != 1) PayKind = Kind;
  Reset();
  Playing = 1;
  // If this stayed set, the next Start click would ask for payment again instead of spinning.
  Finished = 0;
  PlayMusic("sound\\BGM0019.wav", false);
}

// Reads the slot, three reel positions and, for a bonus reply, one more byte. Slot 3 with
// positions 1, 1, 1 gives targets 4, 0 and 10, and sets WinA when Bonus is false. A body that ends
// early or holds a bad position still starts the spin; reels not read by then keep their old
// targets.
void TSportPrizeBoard::ShowPrize(std::string_view Payload, bool Bonus) {
  net::Reader in(Payload);
  in.minor();
  in.u8();  // the status
  const auto has = [&] { return in.remaining() > 0; };
  int32_t slot = 0;
  if (has()) slot = in.u8();
  // The prize tables end at slot 10, so a higher number names no prize.
  if (slot > 10) {
    // Nothing spins; the spin may be asked again and Close still leaves.
    platform::DeveloperLogLine("71/" + std::to_string(Type()) + ": prize slot " +
                               std::to_string(slot) + " outside 0..10; dropped");
    Requested = 0;
    return;
  }
  int32_t* targets[3] = {&Target1, &Target2, &Target3};
  bool complete = true;
  for (int32_t r = 1; r <= 3 && complete; ++r) {
    if (!has()) {
      complete = false;
      break;
    }
    const int32_t frame = ReelFrame(in.u8(), r);
    if (frame < 0) {
      complete = false;
      break;
    }
    *targets[r - 1] = frame;
  }
  uint8_t bonus = 0;
  // Read only after three good positions, since otherwise the next byte need not be the bonus.
  if (Bonus && complete && has()) bonus = in.u8();
  const uint16_t id = PrizeId(slot);
  PrizeText = "Redeem : [ " + (ItemTable ? ItemTable->GetName(id) : std::string()) + " ]";
  Spinning = 1;
  // Marks a prize not yet announced, so that Leave can still tell the player.
  PrizePending = 1;
  // A plain reply wins on any slot but 0. A bonus reply ignores the slot here and needs a bonus
  // byte of exactly 1.
  if (!Bonus && slot != 0) WinA = 1;
  if (Bonus && bonus == 1) WinB = 1;
}

void TSportPrizeBoard::RevPlayFailed() {
  // The next Start click now goes back to payment, and the Reset there clears Requested.
  Playing = 0;
  BoardTimed2("Insufficient points!", 1300);
}

void TSportPrizeBoard::RevNoSpace() {
  // The family told the player; the spin can be asked again once a cell
  // is free, and Close asks and leaves.
  Requested = 0;
}

void TSportPrizeBoard::Announce() {
  BoardTimed2(PrizeText, 3500);
  PlaySoundByName("sound\\wav0152.wav");
}

void TSportPrizeBoard::PlayAgain() {
  const std::string cost = std::to_string(Cost());
  // Offers the same kind of payment as last time. OK goes through Play or PlayWithToken, so the
  // balance is checked anew.
  if (Board != 1 && PayKind == 2)
    BoardConfirm(AskMsgBox,
                 "Tokens:" + std::to_string(BoardTokens()) + "pcs " + "\r" + "Play again?" + "\r" +
                     "Tokens req. " + cost + " pcs",
                 &TSportPrizeBoard::PlayWithToken);
  else
    BoardConfirm(AskMsgBox,
                 "Points:" + std::to_string(Points) + "\r" + "Play again?" + "\r" + "Require " +
                     cost + " pts",
                 &TSportPrizeBoard::Play);
}

// An unpaid machine closes at once, and a paid one that has not spun asks first. While a request
// or spin is under way the click is ignored. After a finished spin Requested is still set, so the
// machine leaves without a question.
void TSportPrizeBoard::CloseClick() {
  if (Playing || Finished) {
    if (!Requested)
      BoardConfirm(AskMsgBox, std::string("Want to leave?\n") + "\"No points loss\"",
                   &TSportPrizeBoard::Leave);
    if (Finished) Leave();
    return;
  }
  Leave();
}

void TSportPrizeBoard::Leave() {
  // Leaving before the announcement must not hide the result, so a pending prize is shown now;
  // clearing the flag keeps it from being shown twice.
  if (PrizePending) {
    Announce();
    PrizePending = 0;
  }
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  if (TPrizeBoardForm* w = Window()) w->Hide();
}

void RegisterPrizeBoardMessages() {
  for (const TPrizeBoardRule& rule : kPrizeBoardRules) {
    const uint8_t type = rule.Type;
    // Types 12 and 14 add the pay kind, 1 for points or 2 for tokens, and send 1 when no machine
    // runs.
    RegisterPrizeRequest(type, [](uint8_t minor, uint32_t, net::BodyList& out) {
      const TSportPrizeBoard* m = RunningPrizeBoard();
      net::Body body(71, minor);
      // The first board's request ends after the minor.
      if (minor != 11) body.u8(m ? m->PayKind : 1);
      out.add(body.take());
    });
    RegisterPrizeReply(type, [](std::string_view payload) {
      TSportPrizeBoard* m = RunningPrizeBoard();
      if (!m) return;
      net::Reader in(payload);
      switch (in.u8()) {
        case 2:
          return m->RevPlayFailed();
        case 3:
          return m->ShowPrize(payload, false);
        case 4:
          return m->ShowPrize(payload, true);
        case 5:
          return m->RevNoSpace();
        default:
          return;
      }
    });
  }
}

// The last callback of each entry hides the window through its global pointer, so it works without
// a machine.
void RegisterSportGame_prizeBoard() {
  RegisterSportGame(
      11, [](const TSportArgs&) { return std::make_unique<TSportPrizeBoard>(); },
      [] {
        if (PrizeBoardForm) PrizeBoardForm->Hide();
      });
  RegisterSportGame(
      12, [](const TSportArgs&) { return std::make_unique<TSportPrizeBoardSec>(); },
      [] {
        if (PrizeBoardSecForm) PrizeBoardSecForm->Hide();
      });
  RegisterSportGame(
      14, [](const TSportArgs&) { return std::make_unique<TSportPrizeBoardThird>(); },
      [] {
        if (PrizeBoardThirdForm) PrizeBoardThirdForm->Hide();
      });
}
