// What the fighter's own drawing adds over it: the companion figure at its
// side and, in city battles, the side icon with the guild's emblem; and the
// screen point of its cell, which others ask too.
#include <cstdint>

#include "actors/base_player.h"
#include "actors/head_text.h"
#include "actors/human_draw.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "graphics/ensign.h"
#include "graphics/pic_db.h"
#include "platform/arith_errors.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_state_messages.h"
#include "world/world_players.h"

namespace {

constexpr int32_t kEmblemLift = 50;
constexpr uint8_t kRaisedCompanionAction = 7;
constexpr int32_t kRaisedCompanionDrop = 20;

// The guild a fighter shows in a city battle: none (id 0), or its id with
// the emblem the guild store holds (nullptr when it has none).
struct TFighterGuild {
  uint32_t Id = 0;
  const TEnsignPixels* Emblem = nullptr;
};

TFighterGuild GuildOfFighter(const TFightHum& f) {
  TFighterGuild guild;
  int32_t emblemIndex = -1;
  const uint32_t localId = LocalPlayer ? LocalPlayerBase()->CharId : 0;
  if (LocalPlayer && (f.Kind == 1 || (localId != 0 && f.FOwnerId == localId))) {
    guild.Id = LocalPlayerBase()->GuildId;
    emblemIndex = LocalPlayerBase()->EnsignIndex;
  } else {
    // Players show their own guild, everyone else its owner's.
    const uint32_t player = f.Kind == 2 ? f.CharId : f.FOwnerId;
    const TWorldPlayer* known =
        WHumManage && player ? WHumManage->WorldPlayerById(player) : nullptr;
    if (known && known->GuildNumber > 0) {
      guild.Id = uint32_t(known->GuildNumber);
      emblemIndex = links::Ask(OwnAttributeLinks().IndexOfEnsign, -1, guild.Id);
    }
  }
  if (guild.Id != 0 && emblemIndex >= 0)
    guild.Emblem =
        links::Ask(HeadTextLinks().Ensign, static_cast<const TEnsignPixels*>(nullptr), emblemIndex);
  return guild;
}

void DrawSideIcon(int32_t picture, int64_t x, int64_t y) {
  if (picture < 0 || !PicDB || !FrameBuffer) return;
  if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return;
  PicDB->DrawToBuffer(picture, int32_t(x), int32_t(y), FrameBuffer);
}

}  // namespace

void TFightHum::DrawCompanion() {
  if (!FCompanion) return;
  THuman& c = *FCompanion;
  c.Assign(*this);
  c.ScreenX = ScreenX;
  c.ScreenY = ScreenY;
  c.Action = Action;
  c.FacingDir = FacingDir;
  const TFightField* field = FightField();
  const TFightHumLinks& links = FightHumLinks();
  if (field && links.FiguresRaised && links.FiguresRaised()) {
    c.Action = kRaisedCompanionAction;
    c.ScreenY += kRaisedCompanionDrop;
  }
  const uint8_t d = DirectionOfFrameSet(FrameSet);
  if (d <= 7) {
    // The companion walks beside the fighter in the neighbouring pose set.
    const uint8_t set = d % 2 == 0 ? uint8_t(d + 9) : uint8_t(d + 8);
    c.FrameSet = set;
    c.FrameCapOn = 1;
    c.FrameCapSet = set;
    c.FrameIndex = uint8_t((FrameIndex & 3) + 4);
    c.FrameRange = uint8_t(FrameIndex + 4);
  }
  if (Kind == 4 || Kind == 7 || Kind == 24) c.BodyType = 0;
  if (FCompanionNpcId != 0) {
    c.Kind = 4;
    c.CharId = FCompanionNpcId;
  }
  figure::DrawBodyByType(c, {});
}

void TFightHum::DrawSideEmblem(int32_t x, int32_t y) {
  const TFightField* field = FightField();
  if (!field || !field->IsCityBattle()) return;
  const bool shown =
      Kind == 1 || Kind == 2 || Kind == 4 || Kind == 24 || (Kind == 7 && !IsKind23Npc());
  if (!shown) return;
  const int32_t icon = FSide == 1   ? field->AttackIconPicture
                       : FSide == 2 ? field->DefendIconPicture
                                    : -1;
  const int64_t top = int64_t(y) - BattleHeadOffset - kEmblemLift;
  const TFighterGuild guild = GuildOfFighter(*this);
  if (guild.Id == 0) {
    DrawSideIcon(icon, int64_t(x) - 13, top);
    return;
  }
  // A guild without an emblem shows nothing.
  if (!guild.Emblem || top < INT32_MIN) return;
  DrawEnsign(*guild.Emblem, x, int32_t(top));
  DrawSideIcon(icon, int64_t(x) - 26, top);
}

void TFightHum::CellScreenPoint(int32_t& x, int32_t& y) const {
  const TFightField* field = FightField();
  const TFightCell* cell = field ? field->CellAt(FCellX, FCellY) : nullptr;
  if (!cell) throw ERangeError();
  x = cell->ScreenX;
  y = cell->ScreenY;
}
