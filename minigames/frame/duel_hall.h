#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "minigames/frame/base_sport.h"
#include "minigames/frame/stake_hall.h"

class THuman;
class TDuelHallForm;
struct TWorldPlayer;

// The hall of a two-player stake duel (the water and the jewel duels): 16
// two-seat tables, the players present, the seat and start replies and the
// hall's drawing. The duel's own match lies in the derived game; the hall
// replies share the duel's family (106/Minor) and its sub-codes 1 to 5.
class TDuelHallGame : public TBaseSport {
 public:
  static constexpr int32_t kTables = 16;
  enum TPhase : int32_t { kCountdown = 0, kPlaying, kLost, kWon, kDraw, kResultShown };

  TDuelHallGame(uint8_t Minor, const char* HallPictureName, bool HallFileFallback);
  ~TDuelHallGame() override;

  const uint8_t Minor;
  THallPlayers Hall;
  std::array<THallTable, kTables + 1> Tables{};  // 0: no table
  // Seat 1 and seat 2 of every table 0..16: display figures.
  std::array<std::array<std::unique_ptr<THuman>, 2>, kTables + 1> Figures;
  uint8_t InMatch = 0;
  int32_t HallPicture = -1, InPlayMark = -1, MoneyBag = -1;
  // Shared with the match: the seat-left reply ends a running match.
  int32_t Phase = kCountdown;
  uint8_t EndPending = 0;
  double EndTime = 0;
  // The match's countdown before play (4 down to 0, a beep a second) and
  // the board's origin, which places the clock.
  int32_t CountDownValue = 4;
  uint8_t CountdownStarted = 0;
  double CountdownTick = 0;
  int32_t OriginX = 0, OriginY = 0;

  // The duel's hall window; null before it exists.
  virtual TDuelHallForm* HallForm() const = 0;
  virtual void ResetMatch() = 0;
  // The match's frame, drawn instead of the hall while InMatch.
  virtual void DrawMatch() = 0;

  void PageStart() override;
  void PageLeave() override;
  // The match with its controls while InMatch, the hall otherwise.
  void Draw() override;

  void RevHallPlayers(std::string_view Payload);
  void RevStakeLabel(std::string_view Payload);
  void RevSeatTaken(std::string_view Payload);
  void RevSeatLeft(std::string_view Payload);
  // Sub-code 5: the table's in-play mark, and the match when it is the
  // player's (StartsOwnMatch decides).
  void RevTableStart(std::string_view Payload);
  int32_t HallSlotOf(uint32_t Id) const { return Hall.SlotOf(Id); }
  // The world entry of a hall player; null when the id is not in the hall
  // or has no entry.
  const TWorldPlayer* HallPlayerLook(uint32_t Id) const;
  static void CopyFigureLook(THuman& Figure, const TWorldPlayer& Entry);
  void SendStart();
  void DrawHall();
  // In a match: Close hidden, Return and the match labels shown.
  void ShowMatchControls();
  // In a match: no stake window, and no table's seat button or labels.
  void HideHallTables();
  THuman& Figure(int32_t Table, uint8_t Seat) { return *Figures[size_t(Table)][Seat == 1 ? 0 : 1]; }

  // The running duel whose family minor is Minor; null otherwise.
  static TDuelHallGame* Running(uint8_t Minor);

  // --- Shared by the matches ------------------------------------------------
  static constexpr const char* kMatchMusic = "sound\\BGM0019.wav";
  // The first call starts the match music; then every second a beep, and at
  // 0 the play phase begins.
  void CountDown();
  void DrawTimeLeft(int32_t Seconds) const;
  static double MatchNow();
  static bool Elapsed(double Tick, int32_t Ms);
  static void DrawMatchPic(int32_t Pic, int32_t X, int32_t Y);
  // A big word of the letter pictures centred on (X, Y).
  static void MatchWord(int32_t X, int32_t Y, const char* Text);
  // A match reply that cannot be applied: logged and dropped.
  void RejectMatch(uint8_t Sub, const std::string& What) const;

 protected:
  // The hall music, the chat windows over the hall and the rules page over
  // them: the derived constructor calls it once its match is reset.
  void OpenHall();
  // The chat windows over the shown hall, each frame.
  void RaiseChatOverHall() const;
  virtual bool StartsOwnMatch(int32_t Table) const;
  // A table 0..16 and a seat 1 or 2 from the server; false (and a log line)
  // outside them.
  bool TableAndSeat(uint8_t Sub, int32_t Table, int32_t Seat, bool NeedSeat) const;
};
