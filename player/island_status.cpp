// The island status: its time told, with the question whether to teleport
// to the island, and the refusals of that teleport.
#include "player/island_status.h"

#include <string>
#include <string_view>

#include "data/dup_mis_manage.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/scene_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "sound/sound_player.h"
#include "text/helpers.h"

namespace {

constexpr std::string_view kIslandOwner = "island status";
constexpr uint16_t kIslandItem = 34'181;
constexpr uint16_t kIslandHarbour = 13'050;
constexpr int32_t kAskMs = 10'000;
constexpr int32_t kNoticeMs = 5'000;

std::string IslandItemName() {
  return ItemTable ? ItemTable->GetName(kIslandItem) : std::string();
}

// Days, hours and minutes, each part only when not 0.
std::string IslandTimeText(uint32_t m) {
  return JoinWords({m / 1440 != 0 ? std::to_string(m / 1440) + "Day" : "",
                    m / 60 % 24 != 0 ? std::to_string(m / 60 % 24) + "hr" : "",
                    m % 60 != 0 ? std::to_string(m % 60) + "min" : ""});
}

// Maps the island teleport leaves alone.
bool TeleportClosedMap(uint16_t map) {
  const TUsabilityLinks& l = UsabilityLinks();
  const uint8_t restrict = SceneTable ? SceneTable->GetRestrictFlags(map) : 0;
  const uint8_t type = SceneTypeOf(map);
  return IsMapGroup10004(map) || IsMapNotAvailable(map) || IsMapGroup10073(map) ||
         IsMapGroup10041(map) || IsBattleRoyaleScene(map) || IsHouseMap(map) ||
         links::Ask(l.IsCastleScene, false, map) || (restrict & 4) != 0 || type == 14 ||
         (DupMisList && DupMisList->IsInstanceMap(map)) || IsCityMap(map) || FindCastleScene(map);
}

}  // namespace

void TPlayer::RevIslandStatus(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t sub = r.u8();
  const std::string name = IslandItemName();
  switch (sub) {
    case 1: {
      r.need(3);
      const uint16_t minutes = r.u16();
      const uint8_t ask = r.u8();
      if (minutes == 0) return;
      IslandStatusActive = 1;
      const std::string text = JoinWords({name, "Time:", IslandTimeText(minutes)});
      const bool onIsland = SceneNumber == kIslandHarbour || TrainingIslandIndex(SceneNumber) != 0;
      if (ask == 1) PlaySoundByName("sound\\wav0152.wav");
      if (ask == 1 && !onIsland && MsgBox) {
        MsgBox->AskTimed(
            text + "\r" + "Teleport to Island?", kAskMs,
            [] {
              if (LocalPlayer) LocalPlayer->OnIslandTeleportYes();
            },
            [] {}, [] {}, false, false);
      } else {
        ShowTimedMessage(text, 2000);
      }
      return;
    }
    case 2:
      IslandStatusActive = 0;
      return ShowTimedMessage(JoinWords({name, "Time's up. Status reset"}), kNoticeMs);
    case 3:
      return ShowTimedMessage(JoinWords({name, "status unknown"}), kNoticeMs);
    case 4:
      return ShowTimedMessage(JoinWords({name, "Can't use, max duration reached"}), kNoticeMs);
    default:
      return;
  }
}

void TPlayer::OnIslandTeleportYes() {
  if (BattleRole != 0) return;
  if (ItemStallOpen != 0 || PetStallOpen != 0 || SecondStallOpen != 0)
    return ShowTimedMessage("Can't do now!", 2000);
  if (VehicleState == 2) return ShowTimedMessage("Can't do in transport", 2000);
  if (TeleportClosedMap(SceneNumber)) return ShowTimedMessage("Can't use on this map", 2000);
  if (FConnect) FConnect->Send(23, 110, 2);
}

void RegisterIslandStatusMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(
      23, 106,
      [](std::string_view payload) {
        if (LocalPlayer) LocalPlayer->RevIslandStatus(payload);
      },
      kIslandOwner);
  builders.on(
      23, 110,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        net::Body body(23, 110);
        out.add(body.u8(uint8_t(arg)));
      },
      kIslandOwner);
}
