#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

namespace registration {
class WindowRegistry;
}

// The board, dice and lottery windows: made hidden at loading, and nothing
// in this client shows them. The four that a request reads keep the values
// their game's requests carry; nothing sets them yet, so those requests go
// out with their neutral values.
class TTableGameWindow : public TFq_Form {
 public:
  TTableGameWindow() { Visible = false; }
};

// The three-dice big/small table.
class TGY_BackGround : public TTableGameWindow {
 public:
  ~TGY_BackGround() override;
  uint8_t BetChoice = 0;  // 1 big, 2 small
  uint32_t Stake = 0;
};

// The dice game against the house.
class TShiBaDoMain : public TTableGameWindow {
 public:
  ~TShiBaDoMain() override;
  uint32_t Stake = 0;
};

// The five-seat board game.
class TGY_KxChessBackGrd : public TTableGameWindow {
 public:
  ~TGY_KxChessBackGrd() override;
  std::string RequestText;  // the board's request, sent as 60/1
};

// The lottery slip.
class TLottoMain : public TTableGameWindow {
 public:
  ~TLottoMain() override;
  std::array<uint8_t, 5> Numbers{};  // the five numbers chosen
};

extern TGY_BackGround* GY_BackGround;
extern TShiBaDoMain* ShiBaDoMain;
extern TGY_KxChessBackGrd* GY_KxChessBackGrd;
extern TLottoMain* LottoMain;

// Ten windows of the table games, each once (the dice stake window has its
// own registration).
void RegisterWindowClasses_tableGames(registration::WindowRegistry& Factories);
