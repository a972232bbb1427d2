#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "minigames/frame/base_sport.h"
#include "minigames/frame/sport_table.h"

// The mini-game frame: at most one game runs, started and ended by the
// server. The frame owns the game objects (one per class), switches the
// interface around a game, routes the frame's update, drawing, mouse and keys
// to the running game and sends the result a game reports.
class TSportManage {
 public:
  TSportManage();
  // Frees every game object still held, also those a restart left behind.
  ~TSportManage();
  TSportManage(const TSportManage&) = delete;
  TSportManage& operator=(const TSportManage&) = delete;

  uint8_t GameType = 0;  // the running mini-game ("Type"), 1..45; 0 none
  uint8_t Result = 0;    // the result byte last reported
  // The local player's value that 57/4 carries; nothing keeps one yet.
  uint32_t PlayerValue = 0;

  // 57/1, payload from the minor on.
  void StartGame(std::string_view Payload);
  // 57/2, a battle start and the return to the server list.
  void EndGame();
  void ReportResult(uint8_t R);

  void UpdateGame();
  void DrawGame();
  // The running game's drawing covers the whole screen (TBaseSport).
  bool DrawCoversScreen() const;
  void DrawGameOverlay();
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseUp(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y);
  void KeyDown(uint16_t& Key, uint8_t Shift);
  void KeyUp(uint16_t& Key, uint8_t Shift);
  void KeyPress(uint16_t Key);
  void Click();
  void DblClick();

  bool MiniGameRunning() const { return GameType != 0; }
  // The object of a type's class (null when none exists).
  TBaseSport* Instance(uint8_t Type) const;
  TBaseSport* Running() const { return Instance(GameType); }
  template <class T>
  T* Game(uint8_t Type) const {
    return dynamic_cast<T*>(Instance(Type));
  }
  // The 35/4 balance (A + B) for the prize games that keep it.
  void SetPrizePoints(int32_t Points);

 private:
  std::array<std::unique_ptr<TBaseSport>, TSportTable::kRows> instances_;
};

extern TSportManage* SportManage;

// The prize games, whose play is paid from the 35/4 balance.
bool KeepsPrizePoints(uint8_t Type);
