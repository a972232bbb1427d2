// The guild's smaller windows registered together.
#include "features/guild/guild_forms.h"

#include "features/guild/guild_create_form.h"
#include "features/guild/guild_duty_form.h"
#include "features/guild/guild_rules_form.h"
#include "features/guild/recruit_picker.h"
#include "features/guild/weapon_info_form.h"

// Both window pointers may still be null, and Hide is called only on a window that is showing. The
// creation, rules and recruit picker windows are left alone.
void HideGuildFormsOnDisband() {
  if (ArmyDuty && ArmyDuty->Visible) ArmyDuty->Hide();
  if (ArmyWeaponInfo && ArmyWeaponInfo->Visible) ArmyWeaponInfo->Hide();
}

// Each window brings its own registration; this just passes the registry to all five.
void RegisterWindowClasses_guildForms(registration::WindowRegistry& Factories) {
  RegisterWindowClasses_guildCreate(Factories);
  RegisterWindowClasses_recruitPicker(Factories);
  RegisterWindowClasses_weaponInfo(Factories);
  RegisterWindowClasses_guildRules(Factories);
  RegisterWindowClasses_guildDuty(Factories);
}

// Creation and rules are the two windows here with messages to register; the other three add none.
void RegisterGuildFormMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  RegisterGuildCreateMessages(Handlers, Builders);
  RegisterGuildRulesMessages(Handlers, Builders);
}
