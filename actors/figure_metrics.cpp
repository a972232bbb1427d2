// Frame metrics, placeholder figures and battle overlays.
#include <algorithm>
#include <cmath>
#include <string>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/battle_view.h"
#include "actors/figure_common.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/players_array.h"
#include "data/actor_kinds.h"
#include "data/attribute_codes.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"

namespace figure {

using namespace detail;

namespace {

// The defaults are the answer when nothing could be measured: height 0, but width 1.
struct Metrics {
  int32_t Height = 0;
  int32_t Width = 1;
};

Metrics Measure(std::string_view set, int32_t picture, uint8_t frameSet) {
  Metrics m;
  int32_t height = 0;
  int32_t width = 0;
  if (set.empty() || !RoleDrawer().LoadActionFrames(set, picture, 0, frameSet, height, width))
    return m;
  m.Height = height;
  m.Width = width;
  return m;
}

// Body types 3 and 4 number their pictures from 4000 and 5000, so BodyPicture 12 of type 3 is
// picture 4012 of set "004". Other non-zero types get a flat 1 by 1. Type 0 is measured from its
// NPC record, and a missing record or an error on that way gives the default metrics.
Metrics MeasureFigure(const THuman& a) {
  if (a.BodyType == 3) return Measure("004", 4000 + a.BodyPicture, a.FrameSet);
  if (a.BodyType == 4) return Measure("005", 5000 + a.BodyPicture, a.FrameSet);
  if (a.BodyType != 0) return Metrics{1, 1};
  try {
    const uint8_t account = AccountKind(int32_t(a.CharId));
    // Account kinds 105 to 107 use record 12000 even when transformed; otherwise a transformation
    // takes precedence over CharId.
    const uint32_t id = account >= 105 && account <= 107 ? 12000
                        : a.TransformNpcId               ? a.TransformNpcId
                                                         : a.CharId;
    const tables::RecordView r = NpcRecord(id);
    if (!r.Data) return {};
    const uint8_t npcClass = NpcClass(a.CharId);
    if (npcClass == 4) return Measure("004", 4000, a.FrameSet);
    if (npcClass == 5) return Measure("005", 5000, a.FrameSet);
    const int32_t picture = r.U16(14);
    return Measure(MemberOrNone(picture, "001"), picture, a.FrameSet);
  } catch (...) {
    return {};
  }
}

// Halves to the even neighbour.
bool IsPlayerKind(const THuman& a) {
  return a.Kind == 1 || a.Kind == 2;
}

}  // namespace

int32_t FrameHeight(THuman& a) {
  return MeasureFigure(a).Height;
}

int32_t FrameWidth(THuman& a) {
  return MeasureFigure(a).Width;
}

bool RobotFlag(const THuman& a, uint8_t) {
  bool result = false;
  // Asked for every figure each frame: the battle state once.
  const bool battle = LocalInBattle() || FightFlowState() == 16;
  if (battle && a.CostumeLooks[12].ItemId != 0) {
    if (IsBattleFighter(a))
      result = BattleFighterRobotFlag(a);
    else
      result = a.DrawingTrail ? a.TrailRobot != 0 : false;
  }
  // The order of these two lines decides: mode 1 clears what the costume gave, and ShowRobot comes
  // last so that it wins over both.
  if (battle && FightFieldModeFlag() == 1) result = false;
  if (FigureLinks().ShowRobot) result = true;
  return result;
}

bool HasFullFigure(const THuman& a, uint8_t flag) {
  bool r = RobotFlag(a, flag);
  const bool modeOne = FightFieldModeFlag() == 1;
  // A non-zero flag also lets the NPC table take the full figure away. The id is bounded before
  // the cast to 16 bits; otherwise 70000 would be looked up as 4464.
  if (!r && flag != 0 && !modeOne && NpcTable) {
    const uint32_t id = IsPlayerKind(a) ? a.TransformNpcId : a.CharId;
    r = id != 0 && id <= 0xFFFF && NpcTable->IsKind11OrClass2000(uint16_t(id));
  }
  bool answer = !r;
  // Mode 1 decides afresh: players without a transformation stay full, while an NPC look is full
  // only if its picture resolves to "001" during the local battle, or to "009sr".
  if (modeOne) {
    answer = true;
    if (!r && (!IsPlayerKind(a) || a.TransformNpcId)) {
      const uint32_t id = IsPlayerKind(a) ? a.TransformNpcId : a.CharId;
      const tables::RecordView rec = NpcRecord(id);
      const int32_t picture = rec.Data ? rec.U16(14) : 0;
      const std::string_view main = MemberOrNone(picture, "001");
      answer = (main == "001" && LocalInBattle()) || MemberOrNone(picture, "009sr") == "009sr";
    }
  }
  if (IsSpecialCompanionForm(a)) answer = true;
  return answer;
}

void DrawHpBar(THuman& a, int32_t dx, int32_t dy) {
  if (a.TrailMode == 9) return;
  int32_t x = a.ScreenX;
  // Lifted wins over Jumping when both are set, as it does in HeadTextAnchor.
  int32_t y = a.Lifted    ? a.ScreenY - a.LiftY - a.Lift
              : a.Jumping ? a.LiftedScreenY - a.Lift
                          : a.ScreenY - a.Lift;
  y -= a.BattleHeadOffset;
  if (FightFieldShown()) {
    x += dx;
    y += dy;
    // BattleAnchor in head_text.cpp adds the same corrections by style and id. Change both
    // together, or the texts drift away from the bar.
    if (a.FigureStyle == 2) y += 40;
    if (!IsPlayerKind(a)) {
      if (a.CharId == 20297 || a.CharId == 20306) y += 150;
      if (a.CharId == 20332) y += 30;
      if (a.CharId == 20520) y += 80;
      if (a.CharId == 12066 && actor_kind::IsCompanion(a.Kind) && RobotFlag(a, 1)) y -= 20;
    }
  }
  // A failed or negative read draws nothing; it must not end the frame.
  int64_t maxHp = 0;
  int64_t hp = 0;
  try {
    maxHp = a.GetAttribute(attr::kMaxHp);
    hp = a.GetAttribute(attr::kHp);
  } catch (...) {
    return;
  }
  if (maxHp < 0) return;
  TFigurePictures& pics = FigurePictures();
  // Rows are 4 pixels apart. The rail goes first because the bar is painted over it; a width of 0
  // leaves an empty rail.
  const auto row = [&](int32_t n, int32_t width) {
    const int32_t rowY = y + 4 * n;
    pics.DrawToBuffer(a.HpRailPicture, x - 18, rowY);
    const int32_t w = std::clamp(width, 0, 40);
    if (w > 0) pics.DrawRectToBuffer(a.HpBarPicture, x - 18, rowY, TRect{0, 0, w, 4});
  };
  const int64_t layers = a.HpBarLayers;
  const int64_t per = layers > 0 ? maxHp / (layers + 1) : 0;
  if (layers == 0 || per <= 0) {
    const double shown = double(std::clamp<int64_t>(std::min(hp, maxHp), 0, maxHp));
    // The added 0.01 keeps the division defined when maxHp is 0, and is too small to stop full
    // health from rounding to 40.
    row(0, RoundEven(shown * 40 / (double(maxHp) + 0.01)));
    return;
  }
  const int64_t clampedHp = std::max<int64_t>(hp, 0);
  int64_t rest = clampedHp % per;
  // An exact multiple means a full top layer, not an empty one. With maxHp 300 and 2 extra layers,
  // per is 100: hp 250 gives 3 rows, the last 20 wide, and hp 200 gives 2 full rows instead of a
  // third empty one.
  if (rest == 0 && clampedHp >= per) rest = per;
  const int64_t rows = (clampedHp + per - 1) / per;
  const int32_t w = RoundEven(double(rest) * 40 / (double(per) + 0.01));
  if (rows >= 4) {
    row(0, 40);
    row(1, 40);
    row(2, 40);
  } else if (rows == 3) {
    row(0, 40);
    row(1, 40);
    row(2, w);
  } else if (rows == 2) {
    row(0, 40);
    row(1, w);
  } else {
    row(0, w);
  }
}

void DrawExpGain(THuman& a, int32_t dx, int32_t dy) {
  if (!a.ExpGainShown) return;
  // The unsigned difference stays right when the tick counter wraps around. After 2 seconds the
  // first draw clears the mark itself.
  if (uint32_t(GetTickCount() - a.ExpGainTick) >= 2000) {
    a.ExpGainShown = 0;
    return;
  }
  const std::string text = "Exp:" + std::to_string(a.ExpGain);
  FigurePictures().DrawBackText(a.ScreenX + dx - 20, a.ScreenY + dy - 78, text, 255, 0, 2, 12,
                                8 * int32_t(text.size()));
}

void RevEmoticon118(std::string_view payload) {
  net::Reader reader(payload);
  const uint32_t id = reader.u32();
  // The local player's own id is ignored here, and a player who is in no slot is skipped below.
  if (id == LocalId()) return;
  THuman* player = PlayerInSlot(PlayerSlotById(id));
  if (player) player->ShowEmoticon(118);
}

}  // namespace figure

void RegisterFigureMessages(net::Dispatcher& handlers) {
  handlers.on(11, 6, figure::RevEmoticon118, "actors");
}
