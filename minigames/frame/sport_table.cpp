// The mini-game type table: the fixed part of every row, and the registration
// through which a game module gives its type a game.
#include "minigames/frame/sport_table.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr THideAt N = THideAt::Never;
constexpr THideAt B = THideAt::BeforeFree;
constexpr THideAt A = THideAt::AfterFree;

struct TFixedRow {
  uint8_t Type;
  const char* ClassName;
  bool HideHud, StopMusic;
  THideAt Explain, StartPage;
  bool NeedsExtra2, KeepHudAtEnd, PrepareAfterCreate;
};

// Types 32 and 33 have no game; page 32 belongs to type 31.
constexpr TFixedRow kFixedRows[] = {
    {1, "Pv_TThrowGame", false, false, B, B, true, true, false},
    {2, "TSport_scotd", true, false, N, B, false, false, false},
    {3, "Pv_THitMouseGame", false, false, B, N, false, true, false},
    {4, "TSport_Hunter", true, false, N, B, false, false, false},
    {5, "Tsport_SheepDream", true, false, N, B, false, false, false},
    {6, "TTrunEggGame", true, false, B, B, false, false, false},
    {7, "TSportCatchDoll", true, true, B, B, false, false, true},
    {8, "TSlotmachGame", true, false, B, B, false, false, false},
    {9, "TSportBoxing", true, true, B, B, false, false, true},
    {10, "TSlotmach2Game", true, false, B, B, false, false, false},
    {11, "TSportPrizeBoard", true, true, B, B, false, false, true},
    {12, "TSportPrizeBoardSec", true, true, B, B, false, false, true},
    {13, "TLuckey", true, false, A, A, false, false, false},
    {14, "TSportPrizeBoardThird", true, true, B, B, false, false, true},
    {15, "TSport_MemoryGame", false, false, A, A, false, false, false},
    {16, "TPoke", true, true, A, A, false, false, true},
    {17, "TPumpkin", false, false, A, A, false, false, false},
    {18, "TGobang", false, false, A, A, false, false, false},
    {19, "TSlotmach3Game", true, false, B, B, false, false, false},
    {20, "TDigHole", true, true, B, N, false, false, false},
    {21, "TSport_Clutchsheep", false, false, A, A, false, false, false},
    {22, "TIceCreamGame", false, false, A, A, false, false, false},
    {23, "TSport_Robot", true, false, N, B, false, false, false},
    {24, "THv_Telescope", true, false, N, N, false, false, false},
    {25, "TSportWaterMan", true, true, A, A, false, false, false},
    {26, "TSport_KBoom", true, false, N, B, false, false, false},
    {27, "TSport_DodgeMissile", true, false, N, B, false, false, false},
    {28, "TSportShootBird", true, true, A, A, false, false, false},
    {29, "TKtree", true, false, A, A, false, false, false},
    {30, "", false, true, B, B, false, false, false},
    {31, "TSnowThrowGame", false, false, B, B, true, true, false},
    {34, "TSport_RacingCar", true, false, N, B, false, false, false},
    {35, "TSportBoxing2", true, true, B, B, false, false, true},
    {36, "TSportCatchDoll2", true, true, B, B, false, false, true},
    {37, "TTrunEggGame", true, false, B, B, false, false, false},
    {38, "TSportBeer", true, false, B, B, false, true, false},
    {39, "TSportPuzzle", true, true, N, B, false, false, false},
    {40, "CDance_Chack", true, false, A, A, false, false, false},
    {41, "TWaterMain", false, false, A, A, false, false, false},
    {42, "TSport_CatAndDog", true, false, N, B, false, false, false},
    {43, "TSport_ObstacleRace", true, true, N, B, false, false, false},
    {44, "TTouchMain", false, false, A, A, false, false, false},
    {45, "TSport_BoatingGame", true, false, N, B, false, false, false},
};

}  // namespace

TSportTable::TSportTable() {
  for (const TFixedRow& f : kFixedRows) {
    TSportRow& r = rows_[f.Type];
    r.ClassName = f.ClassName;
    r.HideHud = f.HideHud;
    r.StopMusic = f.StopMusic;
    r.Explain = f.Explain;
    r.StartPage = f.StartPage;
    r.NeedsExtra2 = f.NeedsExtra2;
    r.KeepHudAtEnd = f.KeepHudAtEnd;
    r.PrepareAfterCreate = f.PrepareAfterCreate;
    if (*f.ClassName == 0) continue;
    // A class met before keeps its slot: each type finds its own class's object.
    for (int32_t t = 1; t < int32_t(f.Type); ++t) {
      if (std::strcmp(rows_[size_t(t)].ClassName, f.ClassName) == 0) {
        r.ClassSlot = rows_[size_t(t)].ClassSlot;
        break;
      }
    }
    if (r.ClassSlot < 0) r.ClassSlot = classCount_++;
  }
  rows_[31].Page = [](const TSportArgs& a) {
    return uint8_t(a.Param == 11000 || a.Param == 12000 ? 32 : 31);
  };
}

const TSportRow& TSportTable::Row(uint8_t Type) const {
  return rows_[Type < kRows ? Type : 0];
}

TSportRow& TSportTable::Row(uint8_t Type) {
  return rows_[Type < kRows ? Type : 0];
}

TSportTable& SportTable() {
  static TSportTable table;
  return table;
}

void RegisterSportGame(uint8_t Type, TSportFactory Create, std::function<void()> HideWindows) {
  TSportRow& r = SportTable().Row(Type);
  if (Type == 0 || Type >= TSportTable::kRows || r.ClassSlot < 0)
    throw std::logic_error("mini-game type " + std::to_string(Type) + " has no game class");
  if (r.Create)
    throw std::logic_error("mini-game type " + std::to_string(Type) + " registered twice");
  r.Create = std::move(Create);
  r.HideWindows = std::move(HideWindows);
}

void RegisterSportWindowGame(uint8_t Type, std::function<TBaseSport*()> Window,
                             std::function<void()> AfterPage, std::function<void()> HideWindows) {
  TSportRow& r = SportTable().Row(Type);
  if (Type == 0 || Type >= TSportTable::kRows || r.ClassSlot >= 0 || *r.ClassName != 0)
    throw std::logic_error("mini-game type " + std::to_string(Type) + " has a game class");
  if (r.Window)
    throw std::logic_error("mini-game type " + std::to_string(Type) + " registered twice");
  r.Window = std::move(Window);
  r.AfterPage = std::move(AfterPage);
  r.HideWindows = std::move(HideWindows);
}

void ResetSportTable() {
  SportTable() = TSportTable();
}
