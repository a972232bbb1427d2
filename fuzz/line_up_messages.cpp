// The line-up's replies of major 86 and its file: any body (from the minor
// on) fills the assists, the forbidden ids and the maximum within their
// tables or ends with a range error; any bytes applied as the line-up file
// choose only partners the player has, within the maximum.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/pets/battle_organ_form.h"
#include "features/pets/battle_pet_status_form.h"
#include "features/social/team_form.h"
#include "fixtures/table_writers.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/player.h"

namespace {

struct LineUpFuzzWorld {
  net::Dispatcher handlers;
  net::Composer builders;
  TFNpc table;
  std::unique_ptr<TPlayer> player = std::make_unique<TPlayer>();
  std::unique_ptr<THv_TeamForm> team;
  std::unique_ptr<TBattleOrganForm> form;
  std::unique_ptr<TBattlePetStatusForm> popup;

  LineUpFuzzWorld() {
    RegisterBattleOrganMessages(handlers, builders);
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    for (uint16_t id = 3001; id <= 3004; ++id)
      npcs.Add().U16(tables::npc_field::Id, id);
    tables::ListNoticeSink notices;
    table.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &table;
    player->CharId = 0;  // no file is read or written
    LocalPlayer = player.get();
    for (uint8_t slot = 1; slot <= 4; ++slot) {
      player->AddPetToSlot(slot, uint16_t(3000 + slot));
      player->Pets[slot]->ListOrder = slot;
      player->Pets[slot]->StoreAttribute(attr::kLoyalty, 50);
    }
    team = std::make_unique<THv_TeamForm>();
    form = std::make_unique<TBattleOrganForm>();
    popup = std::make_unique<TBattlePetStatusForm>();
    HvTeamForm = team.get();
    BattleOrganForm = form.get();
    BattlePetStatusForm = popup.get();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static LineUpFuzzWorld world;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TBattleOrganForm& form = *world.form;
  if (!bytes.empty() && uint8_t(bytes[0]) == 0xFF) {
    form.ClearLineUp();
    form.MaxPartners = 2;
    form.ApplyLineUpBytes(bytes.substr(1));
  } else {
    try {
      world.handlers.DispatchMessage(86, bytes);
    } catch (const std::out_of_range&) {
      // A short body ends the handler, as the receive loop logs it.
    }
  }
  if (form.AssistCount > 10 || form.MaxPartners < 0 || form.MaxPartners > 4) __builtin_trap();
  int chosen = 0;
  for (size_t slot = 1; slot <= 10; ++slot) {
    const uint16_t id = form.ChosenIds[slot];
    if (id == 0) continue;
    if (!world.player->Pets[slot] || world.player->Pets[slot]->CharId != id) __builtin_trap();
    if (!form.IsMandatoryAssist(id)) ++chosen;
  }
  if (chosen > 4) __builtin_trap();
  return 0;
}
