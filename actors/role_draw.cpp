#include "actors/role_draw.h"

#include <algorithm>
#include <array>
#include <exception>
#include <initializer_list>
#include <span>
#include <string_view>

#include "actors/actor_context.h"
#include "actors/figure_common.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/role_show.h"
#include "actors/two_entry_table.h"
#include "data/motion_codes.h"
#include "data/npc_table.h"
#include "graphics/draw_switches.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"

TRoleDrawLinks& RoleDrawLinks() {
  static TRoleDrawLinks links;
  return links;
}

void ResetRoleDrawLinks() {
  RoleDrawLinks() = TRoleDrawLinks{};
}

namespace role_draw {

namespace {

bool NameIn(std::string_view name, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
bool NameIn(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

constexpr std::string_view k002Family[] = {"002",     "002_a01", "002_b01", "002_b02",
                                           "002_b03", "002_b04", "002_b05", "002_b06",
                                           "002_c01", "002_d01", "002_d02"};

tables::RecordView NpcRecord(uint32_t id) {
  if (!NpcTable || id == 0) return {};
  return NpcTable->RecordOf(id);
}

}  // namespace

bool BattleOn() {
  return LocalBattleState() != 0;
}

uint32_t LocalMap() {
  return LocalMapNumber();
}

int32_t FigureBase(const Trole_show& set) {
  const std::string_view name = set.Name;
  if (name == "003") return 3400;
  if (name == "003j") return 3980;
  if (name == "003j_c01") return 3985;
  if (name == "003j_d01") return 3989;
  if (name == "003_d01") return 3491;
  if (set.UsesBase2000()) return 2000;
  return 1000;
}

bool IsUnhighlightedNpc(uint32_t id) {
  return id >= 18082 && id <= 18087;
}

bool IsShadowSet(const Trole_show& set) {
  return NameIn(set.Name,
                {"001",     "001_1",    "001_01",  "001_a01", "001_b01", "001_b02",  "001_b03",
                 "001_b04", "001_b05",  "001_c01", "003",     "003j",    "003j_c01", "003j_d01",
                 "003_d01", "002",      "002_a01", "002_b01", "002_b02", "002_b03",  "002_b04",
                 "002_b05", "002_b06",  "002_c01", "002_d01", "002_d02", "003t",     "004",
                 "005",     "005h_b01", "006",     "006_a01", "009_1"});
}

TShadow ChooseShadow(const Trole_show& set, int32_t id, uint8_t action, const THuman& actor) {
  const TRoleDrawLinks& links = RoleDrawLinks();
  const TRoleDrawFields& f = actor.RoleDraw;
  const uint32_t map = LocalMap();
  bool flag = IsShadowSet(set);
  if (links::Ask(links.MiniGameNumber, uint8_t(0)) == 4) flag = false;
  if (set.Name == "002" && action >= 66 && action <= 73) flag = false;
  if (map == 11132 && actor.Kind == 19 &&
      VehicleClass(VehicleKindOfItem(int32_t(actor.CharId))) == 3 &&
      links::Ask(links.IsOnMarkedCell, false, actor))
    flag = false;
  if (id >= 9071 && id <= 9074) flag = false;
  if (!flag) return {};
  if (map == 11099) return {};
  if (!BattleOn() && (links::Ask(links.MapHasEffect, false, map, uint8_t(3)) ||
                      links::Ask(links.MapHasEffect, false, map, uint8_t(4))))
    return {};
  if (actor.ShadowOn == 0 || f.HideState == 7 || f.HideState == 9) return {};
  const bool raised = IsInTwoEntryTable(map, false, false);
  const int32_t x = actor.ScreenX, y = actor.ScreenY;
  const int32_t lifted = 80 - f.Altitude;
  if (actor.Kind == 1 || actor.Kind == 2) {
    if (raised && actor.IsRobotStyle()) return {TShadowKind::SmallRect, x - 15, y - 4 + lifted};
    return {TShadowKind::SmallRect, x - 15, y - 4};
  }
  if (actor.Kind == 19) {
    const uint8_t kind = VehicleKindOfItem(int32_t(actor.CharId));
    if (kind == 3 || kind == 6 || kind == 8 || kind == 11 || kind == 13 || kind == 14 ||
        kind == 17) {
      if (actor.VehicleState == 1 && actor.VehicleKind == 17)
        return {TShadowKind::Monster, x - 47, y - 60};
      return {TShadowKind::Monster, x - 47, y - 18};
    }
    return {TShadowKind::SmallRect, x - 15, y - 4};
  }
  if (links::Ask(links.HasBattlePicture, false, actor)) return {};
  const tables::RecordView npc = NpcRecord(actor.CharId);
  if (npc.U8(56) != 0) return {};
  switch (npc.U8(80)) {
    case 0:
      return {TShadowKind::SmallRect, x - 15, raised ? y - 4 + lifted : y - 4};
    case 1:
      return {TShadowKind::Monster, x - 47, raised ? y - 18 + lifted : y - 18};
    case 3:
      return {TShadowKind::Robot, x - 47, y + 42};
    default:
      return {};
  }
}

void DrawShadow(const TShadow& shadow) {
  if (!PicDB || shadow.Kind == TShadowKind::None) return;
  const TRoleDrawLinks& links = RoleDrawLinks();
  switch (shadow.Kind) {
    case TShadowKind::SmallRect:
      PicDB->DrawAlphaRect(links.ShadowB, shadow.X, shadow.Y, 90, Rect(49, 88, 80, 105));
      break;
    case TShadowKind::Monster:
      PicDB->DrawToBuffer(links.MonsterShadow, shadow.X, shadow.Y, FrameBuffer);
      break;
    case TShadowKind::Robot:
      PicDB->DrawToBuffer(links.RobotShadow, shadow.X, shadow.Y, FrameBuffer);
      break;
    default:
      break;
  }
}

}  // namespace role_draw

bool Trole_show::UsesBase2000() const {
  return role_draw::NameIn(Name, role_draw::k002Family);
}

bool Trole_show::IsExcludedSpecialId(int32_t id) {
  return id == 9056 || (id >= 9061 && id <= 9070) || id == 9085;
}

uint8_t Trole_show::ResolveFrameSet(int32_t id, THuman& actor) {
  using role_draw::NameIn;
  const int32_t base = role_draw::FigureBase(*this);
  if (actor.FrameSet == 94) return 255;
  const bool battle = role_draw::BattleOn();
  const bool fighter = actor.RoleDraw.Fighter != 0;
  if (Name == "009") {
    if (battle ? (fighter && actor.Kind == 0) : actor.Kind != 3) return 255;
    if (IsExcludedSpecialId(id)) return 255;
  }
  if (!NameIn(Name,
              {"001", "001_1", "001_01", "001_a01", "001_b01", "001_b02", "001_b03", "001_b04",
               "001_b05", "001_c01", "003", "003_d01", "003j", "003j_c01", "003j_d01", "009"}) &&
      !UsesBase2000())
    return 255;
  const bool lookKind = actor.Kind == 1 || actor.Kind == 2 || actor.Kind == 4;
  const uint32_t npcId = lookKind ? actor.TransformNpcId : actor.CharId;
  const tables::RecordView npc = role_draw::NpcRecord(npcId);
  const int32_t figure = base + actor.BodyPicture;
  if (battle && fighter && FrameCount(figure, actor.FrameSet) == 0)
    actor.FrameSet = uint8_t(THuman::DirectionOfFrameSet(actor.FrameSet) + 8);
  if (figure::detail::IsSpecialCompanionForm(actor) && actor.FrameSet == 21) actor.FrameSet = 17;
  int32_t r = actor.FrameSet;
  const int32_t fs = actor.FrameSet;
  auto keepShown = [&]() {
    for (int32_t i = 8; i <= 15; ++i)
      if (FrameCount(id, uint8_t(i)) > 0 && fs == i) r = i;
  };
  if (npc.Data && npcId != 0 && npc.U16(12) == actor.CharId) {
    switch (npc.U8(89)) {
      case 2:
        if (battle && !THuman::IsEightWayAction(THuman::ActionOfFrameSet(r))) {
          const int32_t b = THuman::ActionOfFrameSet(r);
          r = THuman::DirectionOfFrameSet(r) <= 3 ? b : b + 1;
        }
        break;
      case 3:
        if (fs >= 8 && fs <= 11) r = 8;
        if (fs >= 12 && fs <= 15) r = 12;
        keepShown();
        break;
      case 5:
        if (fs >= 8 && fs <= 15) r = (fs & ~1) + 1;
        break;
      case 6:
        r = 12;
        keepShown();
        break;
      case 9:
        if (fs >= 8 && fs <= 11) r = 11;
        if (fs >= 12 && fs <= 15) r = 13;
        if (battle && (npc.U16(14) == 1437 || npc.U16(14) == 1443)) r = 11;
        break;
      default:
        break;
    }
  }
  if (r >= 0 && r <= 255 && FrameCount(figure, uint8_t(r)) > 0) return uint8_t(r);
  // The wanted direction has no frames: try the directions of the action.
  const int32_t b = actor.Action;
  const int32_t directions = MotionVariantCount(actor.Action);
  int32_t marks = 0, marked = 0;
  for (int32_t j = 1; j <= directions; ++j) {
    if (b + j - 1 <= 255 && FrameCount(figure, uint8_t(b + j - 1)) > 0) {
      ++marks;
      marked = j;
    }
  }
  const int32_t d = actor.FrameSet - b;
  int32_t result = r;
  if (marks == 1) result = b + marked - 1;
  // Two marked directions map to b + 4 / b + 8, which may leave the action's
  // own frame sets; kept as the game does it.
  if (marks == 2) {
    if (d >= 0 && d <= 3) result = b + 4;
    if (d >= 4 && d <= 7) result = b + 8;
  }
  if (marks == 4 && d >= 0 && d <= 7) result = b + (d / 2) * 2 + 1;
  return uint8_t(std::clamp(result, 0, 255));
}

bool Trole_show::DrawRole(int32_t id, uint8_t action, uint8_t* pFrameCount, uint8_t* pFrame,
                          THuman& actor, uint8_t scaled, uint8_t fixedFrame, uint8_t blend,
                          uint8_t alpha, uint32_t tint, uint8_t warm, int32_t dx, int32_t dy) {
  if (DrawSwitches().ChkNoDrawJma) return false;
  uint8_t localCount = 0, localFrame = 0;
  uint8_t& frameCount = pFrameCount ? *pFrameCount : localCount;
  uint8_t& frameCounter = pFrame ? *pFrame : localFrame;
  const TRoleDrawLinks& links = RoleDrawLinks();
  const bool battle = role_draw::BattleOn();

  const uint8_t f = ResolveFrameSet(id, actor);
  if (f != 255 && !(action >= 66 && action <= 73) && id != 9059) {
    action = f;
    if (battle) {
      const bool player = actor.Kind == 1 || actor.Kind == 2;
      const tables::RecordView npc =
          role_draw::NpcRecord(player ? actor.TransformNpcId : actor.CharId);
      const uint8_t pose = npc.U8(89);
      if (npc.Data && npc.U16(12) == actor.CharId && (pose == 3 || pose == 9)) fixedFrame = 0;
    }
  }
  if (HighestAction(id) < action) return false;
  role_draw::DrawShadow(role_draw::ChooseShadow(*this, id, action, actor));
  if (id >= 2183 && id <= 2196) {
    actor.FrameCapOn = 0;
    actor.FrameCapSet = 0;
    actor.FrameRange = 0;
    actor.FrameSet = 12;
    actor.FrameIndex = 0;
    frameCounter = 0;
    fixedFrame = 255;
  }
  if (actor.FrameCapSet != action) {
    actor.FrameCapOn = 0;
    actor.FrameCapSet = 0;
    actor.FrameRange = 0;
  }
  if (id == 1855 && actor.CharId == 12052 && !figure::detail::IsSpecialCompanionForm(actor)) {
    static constexpr std::array<std::pair<uint8_t, uint8_t>, 9> kRemap = {
        {{34, 8}, {35, 10}, {36, 12}, {37, 14}, {40, 8}, {41, 10}, {42, 12}, {43, 14}, {64, 5}}};
    for (const auto& [from, to] : kRemap)
      if (action == from) {
        action = to;
        break;
      }
  }
  frameCount = FrameCount(id, action, actor.FrameCapOn, 0);
  if (actor.FrameCapOn == 0 && (action == 9 || action == 11 || action == 13 || action == 15)) {
    const uint32_t who = actor.CharId;
    if ((who == 12065 && id == 2317) || (who == 12061 && id == 2320) ||
        (who == 12075 && id == 3505) || (who == 12069 && id == 3493))
      frameCount = 4;
  }
  if (actor.FrameCapOn != 0 && IsCappedAnimationId(id) && actor.FrameCapSet == action)
    frameCount = std::min(frameCount, HoldEndFrame(action, actor.FrameRange));
  if (id == 1892) fixedFrame = 255;
  if (id == 1735 && role_draw::NpcRecord(actor.CharId).U8(89) == 6) fixedFrame = 255;
  if (frameCount > 0) {
    const uint8_t mode = actor.RoleDraw.FrameMode;
    if (fixedFrame == 255 && (mode == 1 || mode == 3)) {
      frameCounter = 0;
      LoadActionFrames(id, 0, action);
    } else {
      try {
        const uint8_t frame = actor.AnimationFrame(frameCounter, fixedFrame, id);
        LoadActionFrames(id, frame, action);
      } catch (const std::exception&) {
        // The frame is skipped this time.
      }
    }
  }
  if (actor.FurnitureInUse != 0 &&
      links::Ask(links.FurnitureItem, int32_t(0), actor.FurnitureInUse) == 39487)
    LoadActionFrames(id, 0, action);
  figure::ApplyDrawOffsets(actor, true);
  const TRoleDrawFields& fields = actor.RoleDraw;
  const bool hidden = fields.ShowAnyway == 0 &&
                      ((fields.HideState == 4 && fields.HideCounter < 20) ||
                       (fields.HideState == 5 && fields.HideCounter < 3) || fields.HideState == 6 ||
                       fields.HideState == 7 || fields.HideState == 9);
  bool hit = false;
  if (!hidden && frameCount > 0 && frameCount < 87) {
    try {
      hit = DrawLayer(id, actor, scaled, blend, alpha, tint, warm, dx, dy - actor.Lift);
    } catch (const std::exception&) {
      hit = false;
    }
  }
  figure::ApplyDrawOffsets(actor, false);
  if (hit) {
    if (battle) {
      links::Call(links.SetHoverFighter, actor.TargetId);
    } else {
      links::Call(links.SetHoverTarget, actor.TargetId);
    }
  }
  actor.MouseOver = Hovered;
  return hit;
}
