#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "minigames/frame/base_sport.h"

// The fields of a start message (57/1), offsets from the major byte.
struct TSportArgs {
  uint8_t Type = 0;
  uint16_t Param = 0;  // offset 3 (not for type 24)
  uint8_t Extra1 = 0;  // offset 5
  uint8_t Extra2 = 0;  // offset 6, types 1 and 31 only
  uint16_t N = 0;      // type 24: offset 3
  uint16_t Kind = 0;   // type 24: offset 5
};

using TSportFactory = std::function<std::unique_ptr<TBaseSport>(const TSportArgs&)>;

// When the end of a game hides the rules page or the exit panel.
enum class THideAt : uint8_t { Never, BeforeFree, AfterFree };

// One row of the type table: how the frame starts and ends a game type. The
// fixed part comes with the frame; the game module that lands fills Create
// (and its own windows) through RegisterSportGame, so a row without a game
// creates nothing.
struct TSportRow {
  const char* ClassName = "";  // one instance per class: types 6 and 37 share one
  int32_t ClassSlot = -1;      // index of the class's instance (-1: no game)
  bool HideHud = false;        // the six HUD windows invisible before creating
  bool StopMusic = false;      // 50 ms after the page, the music stops
  bool NeedsExtra2 = false;    // types 1 and 31
  bool KeepHudAtEnd = false;   // types 1, 3, 31, 38: no second HUD restore
  bool PrepareAfterCreate = false;
  THideAt Explain = THideAt::Never;
  THideAt StartPage = THideAt::Never;
  TSportFactory Create;
  std::function<void()> HideWindows;  // the game's own windows, before the free
  // The rules page; unset: the type.
  std::function<uint8_t(const TSportArgs&)> Page;
  // Type 30 has no object: its window opens after the page.
  std::function<void()> AfterPage;
  // A type whose game is a window that lives as long as the program: what
  // the frame and the rules page route to while the type runs.
  std::function<TBaseSport*()> Window;
};

class TSportTable {
 public:
  static constexpr int32_t kRows = 47;  // types 0..46; 0 and 46 have no game

  TSportTable();
  // The row of a type; types above 46 share the empty row 0.
  const TSportRow& Row(uint8_t Type) const;
  TSportRow& Row(uint8_t Type);
  int32_t ClassCount() const { return classCount_; }

 private:
  std::array<TSportRow, kRows> rows_;
  int32_t classCount_ = 0;
};

TSportTable& SportTable();

// A game module's registration of its type: throws std::logic_error for a
// type that has a game already or no class in the table.
void RegisterSportGame(uint8_t Type, TSportFactory Create, std::function<void()> HideWindows = {});
// The registration of a type without a game object (30): the window's
// routing, its opening after the page and its hiding at the end.
void RegisterSportWindowGame(uint8_t Type, std::function<TBaseSport*()> Window,
                             std::function<void()> AfterPage, std::function<void()> HideWindows);
// Puts the fixed rows back (tests).
void ResetSportTable();
