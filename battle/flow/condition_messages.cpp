/*
 * Binds three server messages to methods of the battle field, looking the field up again for each
 * message, so registration does not depend on a battle being open.
 */
#include "battle/flow/condition_messages.h"

#include <string_view>

#include "battle/field/fight_field.h"
#include "net/dispatcher.h"

namespace {

using FieldHandler = void (TFightField::*)(std::string_view);

// Captures the method pointer and not the field, since a stored field pointer would dangle once
// that battle closes.
net::Handler ToField(FieldHandler h) {
  return [h](std::string_view payload) {
    if (TFightField* field = FightField()) (field->*h)(payload);
  };
}

}  // namespace

void RegisterConditionMessages(net::Dispatcher& handlers) {
  constexpr std::string_view kOwner = "battle";
  handlers.on(86, 3, ToField(&TFightField::RevConditions), kOwner);
  handlers.on(86, 7, ToField(&TFightField::RevMoreConditions), kOwner);
  handlers.on(86, 8, ToField(&TFightField::RevRemoveCondition), kOwner);
}
