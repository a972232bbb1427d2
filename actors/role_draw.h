#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "actors/role_draw_fields.h"

class THuman;
class Trole_show;

// What the layer drawing asks of the map, the battle, the windows and the
// actor code. Each slot answers neutrally while empty (noted beside it), so
// a figure draws plainly until its owner lands; tests set what they need and
// reset with ResetRoleDrawLinks.
struct TRoleDrawLinks {
  // --- Hover targets (neutral: nothing) ------------------------------------------
  std::function<void(int32_t target)> SetHoverTarget;   // THumManage, outside battle
  std::function<void(int32_t target)> SetHoverFighter;  // TFightManage, in battle

  // --- The actor --------------------------------------------------------------
  std::function<bool(const THuman& actor)> IsOnMarkedCell;  // neutral: false
  // An NPC standing on its battle shadow, which the answer draws, takes no
  // other shadow; neutral: false.
  std::function<bool(const THuman& actor)> HasBattlePicture;
  // The item on the furniture object in use; neutral: 0 (none).
  std::function<int32_t(uint16_t furniture)> FurnitureItem;
  // The costume look of the layer (items worn over the body): replaces the
  // working copy of the look digits and answers true when the costume of
  // the actor's body type shows picture id; neutral: the digits stay.
  std::function<bool(int32_t id, const THuman& actor, std::array<uint8_t, 45>& digits)>
      CostumeDigits;
  // The robot look holds an item whose robot record byte is 0; neutral:
  // false.
  std::function<bool(const THuman& actor)> HasPlainRobotItem;

  // --- Mounts ---------------------------------------------------------------------
  // The item mall's try-on figure (owner of preview figure 9,999,999);
  // neutral: nullptr.
  std::function<THuman*()> TryOnFigure;

  // --- Scene, windows and modes (neutral: false, 0) -------------------------------
  std::function<bool(uint32_t map, uint8_t effect)> MapHasEffect;
  std::function<uint8_t()> MiniGameNumber;  // 0: none running
  std::function<bool()> QuizShown;
  std::function<bool()> CutSceneRunning;
  std::function<bool()> EquipWindowShown;
  // The second window's display size; neutral: false (none).
  std::function<bool(int32_t& width, int32_t& height)> SecondWindowSize;

  // --- The battle field -------------------------------------------------------------
  struct TBattleField {
    bool Exists = false;
    bool BattleGround = false;
    bool HoverFlag = false;
    bool ChoosingTarget = false;
    bool MoveCommandOpen = false;
    int32_t Round = 0;
  };
  std::function<TBattleField()> BattleField;  // neutral: no field

  // --- Shadow pictures of the actor manager (picture indexes, -1 none) ---------------
  int32_t ShadowB = -1;
  int32_t MonsterShadow = -1;
  int32_t RobotShadow = -1;
};

TRoleDrawLinks& RoleDrawLinks();
void ResetRoleDrawLinks();

namespace role_draw {

// The shadow a layer draws (step before the frame): none, the small
// rectangle of Shadow_B at alpha 90, or a whole picture.
enum class TShadowKind : uint8_t { None, SmallRect, Monster, Robot };
struct TShadow {
  TShadowKind Kind = TShadowKind::None;
  int32_t X = 0;
  int32_t Y = 0;
};
// Whether the set carries a shadow at all (33 sets).
bool IsShadowSet(const Trole_show& set);
// The shadow for the actor; None when the flag rules or the map forbid it.
TShadow ChooseShadow(const Trole_show& set, int32_t id, uint8_t action, const THuman& actor);
void DrawShadow(const TShadow& shadow);

// The players' figure base of a set (3400 for 003, 2000 for the 002 family,
// 1000 for others, ...).
int32_t FigureBase(const Trole_show& set);
bool IsUnhighlightedNpc(uint32_t id);

// Whether a battle is on (the local player's battle role is not 0).
bool BattleOn();
uint32_t LocalMap();

}  // namespace role_draw
