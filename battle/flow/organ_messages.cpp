/*
 * Routes five messages of major 86 to methods of the battle field. The field is looked up when a
 * message arrives, not at registration, so the handlers can be registered before a battle exists
 * and they reach whichever field stands at that moment.
 */
#include "battle/flow/organ_messages.h"

#include <string_view>

#include "battle/field/fight_field.h"
#include "net/dispatcher.h"

namespace {

constexpr std::string_view kOrganOwner = "organised battles";

using OrganFieldHandler = void (TFightField::*)(std::string_view);

net::Handler ToOrganField(OrganFieldHandler h) {
  return [h](std::string_view payload) {
    if (TFightField* field = FightField()) (field->*h)(payload);
  };
}

}  // namespace

void RegisterOrganFieldMessages(net::Dispatcher& handlers) {
  handlers.on(86, 1, ToOrganField(&TFightField::RevBattleEvent), kOrganOwner);
  handlers.on(86, 2, ToOrganField(&TFightField::RevMissionOwner), kOrganOwner);
  handlers.on(86, 4, ToOrganField(&TFightField::RevFighterFacings), kOrganOwner);
  handlers.on(86, 5, ToOrganField(&TFightField::RevCloseBattleTalk), kOrganOwner);
  handlers.on(86, 6, ToOrganField(&TFightField::RevConditionsNone), kOrganOwner);
}
