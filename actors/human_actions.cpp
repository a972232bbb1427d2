/*
 * Converts between action codes and frame sets, where a frame set is an action's base code plus a
 * direction, and switches a figure from one action to another. ActionOfFrameSet and
 * DirectionOfFrameSet split the code that is showing; SetAction adds that direction to the new
 * base, so a figure keeps its facing as far as the new action allows. SetFighterAction takes the
 * direction from FacingDir instead, except for full-figure fighters, whose action passes through
 * the MapBattleAction hook and on to SetAction. Sums that do not fit a byte raise ERangeError.
 */
#include "actors/actor_context.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "data/npc_table.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"

namespace {

bool IsTwoWayBase(int32_t code) {
  if (code >= 28 && code <= 45) return true;
  return code >= 62 && code <= 65;
}

}  // namespace

uint8_t THuman::ActionOfFrameSet(int32_t code) {
  if (code < 0) return 0;
  if (code <= 7) return 0;
  if (code <= 15) return 8;
  if (code <= 17) return 16;
  if (code <= 25) return 18;
  if (code <= 27) return 26;
  if (IsTwoWayBase(code)) return uint8_t(code - (code % 2));
  if (code >= 46 && code <= 53) return 46;
  if (code >= 54 && code <= 61) return 54;
  if (code >= 66 && code <= 73) return 66;
  if (code == 99) return 99;
  return 0;
}

uint8_t THuman::DirectionOfFrameSet(int32_t code) {
  if (code < 0 || code == 26 || code == 27 || code == 99) return 0;
  const uint8_t base = ActionOfFrameSet(code);
  // Without this test a code such as 80, which falls back to base 0, would come out as direction
  // 80.
  if (base == 0 && code > 7) return 0;  // outside the table
  return uint8_t(code - base);
}

bool THuman::IsEightWayAction(int32_t base) {
  return base == 0 || base == 8 || base == 18 || base == 46 || base == 54 || base == 66;
}

uint8_t THuman::FrameSetForAction(int32_t base) const {
  if (EmotePlaying) return FrameSet;
  const int32_t code = base + DirectionOfFrameSet(FrameSet);
  if (code < 0 || code > 255) throw ERangeError();
  return uint8_t(code);
}

uint8_t THuman::DirectedFrameSet(int32_t base, int32_t battleCode) {
  // The double remainder brings a negative code into 0..7 as well: -3 gives 5.
  const int32_t code = base + ((battleCode % 8) + 8) % 8;
  if (code < 0 || code > 255) throw ERangeError();
  return uint8_t(code);
}

bool THuman::HasFullFigure(uint8_t flag) const {
  return figure::HasFullFigure(*this, flag);
}

uint8_t THuman::TransformFold(int32_t code) const {
  if (code < 46 || code > 53 || TransformNpcId == 0) return uint8_t(code);
  if (!NpcTable) return uint8_t(code);
  const tables::RecordView record = NpcTable->RecordOf(TransformNpcId);
  if (!record.Data || record.U8(89) != 0) return uint8_t(code);
  // Transformation figures have only the four diagonals of base 46.
  if (code <= 47) return 47;
  if (code <= 49) return 49;
  if (code <= 52) return 51;
  return 53;
}

void THuman::SetAction(int32_t a) {
  if (a < 0 || a > 255) throw ERangeError();
  if (OnHorse) {
    const uint8_t state = LocalBattleState();
    if (state == 0 || state == 4) a = 18;
  }
  if ((TrailMode == 7 || TrailMode == 8) && (Action == 26 || Action == 27)) return;

  const bool wasEight = IsEightWayAction(Action);
  const bool isEight = IsEightWayAction(a);
  const uint8_t current = DirectionOfFrameSet(FrameSet);
  int32_t d = 0;
  if (wasEight == isEight) d = current;
  // Directions 0..3 fold to 0 and 4..7 to 1: frame set 23 (base 18, direction 5) changed to action
  // 28 becomes 29.
  if (wasEight && !isEight) d = current <= 3 ? 0 : 1;
  // Two-way 0 opens to direction 1 and two-way 1 to direction 5; with furniture in use d stays 0.
  if (!wasEight && isEight && FurnitureInUse == 0) d = current == 0 ? 1 : 5;
  if (a == 99) d = 0;
  if (KeepFrameLoop == 0 && (Action == 26 || Action == 27)) {
    FrameLoop = 255;
    FrameIndex = 0;
  }
  // The frame-loop reset above stays when the code does not fit.
  if (a + d > 255) throw ERangeError();
  Action = uint8_t(a);
  FrameSet = TransformFold(a + d);
}

void THuman::SetFighterAction(int32_t a) {
  if (a < 0 || a > 255) throw ERangeError();
  // The 0xFFFF test comes before the cast, which would otherwise cut a larger CharId down to a
  // different id.
  if (Kind != 1 && Kind != 2 && NpcTable &&
      ((CharId <= 0xFFFF && NpcTable->IsKind9(uint16_t(CharId))) || NpcTable->IsKind23(CharId)))
    FrameIndex = 0;
  if (HasFullFigure(1)) {
    int32_t action = a;
    uint8_t frame = FrameIndex;
    links::Call(ActorLinks().MapBattleAction, action, frame);
    FrameIndex = frame;
    SetAction(action);
    return;
  }
  if ((TrailMode == 7 || TrailMode == 8) && Action == 80) return;
  const int32_t code = a + FacingDir % 8;
  if (code > 255) throw ERangeError();
  // Action 80 clears the loop when it was playing and starts at frame 0 when asked for;
  // KeepFrameLoop suppresses both.
  if (KeepFrameLoop == 0) {
    if (Action == 80) FrameLoop = 255;
    if (a == 80) FrameIndex = 0;
  }
  Action = uint8_t(a);
  FrameSet = uint8_t(code);
}
