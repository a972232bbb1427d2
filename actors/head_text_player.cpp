/*
 * Decides whether a player shows head texts and places the guild emblem beside the guild line.
 * DrawGuildEmblems first applies the conditions that stop the whole pass, then calls DrawNameTag
 * for the players in the draw list. DrawNameTag checks the player's own state, works out how far a
 * vehicle or pet lifts the figure, applies the name-tag switch and finally blits the picture into
 * the frame buffer.
 */
#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/head_text.h"
#include "actors/head_text_internal.h"
#include "actors/players_array.h"
#include "actors/two_entry_table.h"
#include "data/map_rules.h"
#include "graphics/ensign.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"

using namespace headtext;

void TBasePlayer::DrawHeadTexts(int32_t, int32_t, int32_t) {
  if (BattleState != 0 && TeamRole == 2) return;
  if (Kind == 2) {
    const uint8_t account = AccountKind(int32_t(CharId));
    if (account == 105 || account == 106) return;
  }
  THuman::DrawHeadTexts(0, 0, 0);
}

namespace {

bool NameTagHidden(const TBasePlayer& p) {
  const uint16_t map = LocalMap();
  // Options 5 and 8 also control the guild line, so the emblem and that line are switched
  // together.
  if (p.Kind == 1 && !Option(5)) return true;
  if (p.Kind == 2) {
    if (!Option(8) || IsGuildFoe(p.CharId)) return true;
    if (IsInTwoEntryTable(map, false, true) && p.IsRobotStyle() != LocalRobot()) return true;
    if ((map == 10065 || map == 10066 || map == 10068) && p.BattleState == 5) return true;
  }
  const THeadTextLinks& links = HeadTextLinks();
  if (links::Ask(links.TalkBoxShown, false)) return true;
  // Index -1 means the player has no emblem.
  if (p.EnsignIndex == -1) return true;
  if (!links::Ask(links.SceneReady, true)) return true;
  if (BattleEntryFlag()) return true;
  if (p.GroundAttr == 2 && p.TeamRole == 2) return true;
  return p.TeamRole == 2 && p.BattleState != 0;
}

// Where the figure is lifted off its feet point: a vehicle seat or a ridden
// pet.
void NameTagOffsets(const TBasePlayer& p, int32_t& ox, int32_t& oy) {
  ox = 0;
  oy = 0;
  if (p.VehicleState == 2 && p.VehicleSeat == 1) {
    // The seat point is asked for from (0, 0), so the answer is already an offset from the figure.
    int32_t sx = 0, sy = 0;
    WeaponOffset(p.BodyType, p.FrameSet, 1, p.Vehicle ? p.Vehicle->VehicleKind : 0, sx, sy);
    ox = sx;
    oy = sy - p.Lift;
    return;
  }
  if (p.VehicleState == 2 && p.VehicleSeat >= 2 && p.VehicleSeat <= 4) {
    const THuman* driver = PassengerDriver(p);
    if (!driver || !driver->Vehicle || !p.Vehicle) return;
    // Here the seat point starts from the driver's screen point, so the passenger's own point is
    // taken off afterwards: driver at 400, seat at 410 and passenger at 380 give an ox of 30.
    int32_t sx = driver->ScreenX, sy = driver->ScreenY;
    WeaponOffset(p.BodyType, p.FrameSet, 2, p.Vehicle->VehicleKind, sx, sy);
    ox = sx - p.ScreenX;
    oy = sy - p.Lift - p.ScreenY;
    return;
  }
  if (p.RidingPet != 1 || p.VehicleState == 2 || p.RobotStyle != 0 || p.CastleFigureFlag != 0)
    return;
  if (IsInTwoEntryTable(LocalMap(), false, false) && p.HasRobotLook()) return;
  if (p.GroundAttr == 8 && p.VehicleState == 0) return;
  const THuman* rider = PlayerById(p.CharId);
  const THuman* pet = RiddenPet(rider);
  if (!pet) return;
  const THeadNpcRecord record = NpcRecord(pet->CharId);
  // A ride height of 40 gives -10, ten pixels up. A record that was not found reads as 0 and lands
  // here too; values other than 0 and 1 leave the offset at zero.
  if (record.Byte93 == 0) oy = 30 - p.RideHeight;
  if (record.Byte93 == 1) oy = 98 - p.RideHeight;
}

bool ShowsEmblem(const TBasePlayer& p) {
  const uint8_t mode = NameTagSwitch();
  if (mode == 1) return true;
  const TBasePlayer* local = Local();
  if (p.Kind == 1 || p.MouseOver) return true;
  // Leader id 0 means no team and must be excluded, or two players without a team would count as
  // teammates.
  if (mode == 4 && local && local->TeamLeaderId != 0 && p.TeamLeaderId == local->TeamLeaderId)
    return true;
  return mode == 5 && p.TeamLeaderId != 0 && p.CharId == p.TeamLeaderId;
}

}  // namespace

void TBasePlayer::DrawNameTag() {
  if (NameTagHidden(*this)) return;
  int32_t ox = 0, oy = 0;
  NameTagOffsets(*this, ox, oy);
  if (!ShowsEmblem(*this)) return;
  const TEnsignPixels* emblem =
      links::Ask(HeadTextLinks().Ensign, static_cast<const TEnsignPixels*>(nullptr), EnsignIndex);
  if (!emblem || !FrameBuffer) return;
  // Half the guild name at four pixels a byte, then 25 more to the left: a 10-byte name at ScreenX
  // 400 puts the emblem at 335. The sum is made in 64 bits so it cannot wrap before the range
  // check.
  const int64_t x = int64_t(ScreenX) + ox - 4 * int64_t(GuildName.size()) - 25;
  const TBasePlayer* local = Local();
  const int64_t y =
      int64_t(ScreenY) - HeadOffset + oy - (local && local->NormalSpeed == 0 ? 17 : 55);
  if (x < INT32_MIN || y < INT32_MIN) return;
  DrawEnsignClipped(ScreenWidth, ScreenHeight, *emblem, FrameBuffer, ScreenWidth * 2, int32_t(x),
                    int32_t(y));
}

void DrawGuildEmblems(const std::vector<TDrawListEntry>& DrawList) {
  const THeadTextLinks& links = HeadTextLinks();
  TBasePlayer* local = LocalActor();
  const uint16_t map = LocalMap();
  if (local && LocalRecord().CampLightOn) return;
  if (MiniGameRunning()) return;
  if (links::Ask(links.QuizShown, false)) return;
  if (BattleEntryFlag() || IsMapNotAvailable(map)) return;
  if (!links::Ask(links.SceneReady, true)) return;
  if (IsCityMap(map)) return;                                            // the city pass draws them
  if (IsHouseMap(map) && local && IsKind0156(local->FloorKind)) return;  // the house cell pass
  // Entries of other kinds, such as NPCs and vehicles, are passed over.
  for (const TDrawListEntry& entry : DrawList) {
    if (entry.Kind == 1) {
      if (local) local->DrawNameTag();
    } else if (entry.Kind == 2) {
      TPlayers* player = PlayerInSlot(entry.TargetId);
      if (!player) continue;
      // In a house, players on a different floor kind from the local player get no emblem,
      // provided the local floor kind belongs to a map.
      if (IsHouseMap(map) && local && MapOfKind(local->FloorKind) != 0 &&
          player->FloorKind != local->FloorKind)
        continue;
      player->DrawNameTag();
    }
  }
}
