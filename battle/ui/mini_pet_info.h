#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gui/components/panel.h"
#include "platform/rect.h"

class TFollowNpc;

// The values a mini panel shows of one partner.
struct TMiniPetValues {
  uint32_t NpcId = 0;
  int32_t Level = 0;
  int64_t Hp = 0, Sp = 0, MaxHp = 0, MaxSp = 0;
  int32_t Loyalty = 1;
  bool InCage = false;
  uint32_t LookId = 0;
  // The EXP row (the status bar's own panel only).
  bool ShowsExp = false;
  int64_t ExpInLevel = 0, ExpNeeded = 0;
};

// The partner lists of windows above the battle: the bed window's
// residents (source 3), the rebirth window's rows (4) and the battle
// organisation window's rows (5); the inn's partners (2) are the local
// player's own. Filled in app/.
struct TMiniPetInfoLinks {
  // The values of the entry; neutral: false (the panel draws its skin only).
  std::function<bool(uint8_t source, uint8_t index, TMiniPetValues& out)> ReadSource;
};
TMiniPetInfoLinks& MiniPetInfoLinks();

// A small panel of one partner: its figure (or the cage), level, HP and SP
// bars and, on the status bar, its EXP bar with percentage and tip. The
// owning window places it, picks the digit colour and says where the values
// come from (FSource) and which entry (FIndex); the panel reads them itself
// every frame.
class TGy_MiniPetInfo : public TFq_panel {
 public:
  explicit TGy_MiniPetInfo(TFq_GrBasic* Parent = nullptr);
  ~TGy_MiniPetInfo() override;

  struct TPart {
    int32_t Picture = -1;
    std::string Name;
    int32_t X = 0, Y = 0;
  };

  // 0 white level digits, 1 black; other values change nothing.
  void SetLevelDigits(int32_t Kind);
  TPoint HpFrameOrigin() const;
  TPoint SpFrameOrigin() const;
  void PaintTree(TFq_HInputDevice& Device) override;
  void DrawInfo();
  // The values of FSource / FIndex; false when the entry cannot be read.
  bool ReadValues(TMiniPetValues& v) const;

  std::array<TPart, 12> FParts{};  // 1..11
  std::unique_ptr<TFollowNpc> FFigure;
  TPoint FFigureOrigin{5, 0};
  TPoint FPartsOrigin{25, 0};  // (0, 0) hides the level and the bars
  uint8_t FSource = 0;  // 0 pet list, 1 battle field, 2 inn, 3 bed, 4 rebirth, 5 organisation
  uint8_t FIndex = 0;
  int32_t FBackPicture = -1;
  // The EXP tip drawn this frame ("" none).
  std::string TipShown;

 private:
  int32_t PartPicture(int32_t n);
  TPoint PartAt(int32_t n, TPoint origin) const;
  void DrawExpTip(int64_t Current, int64_t Needed, TPoint origin);
};
