#pragma once
#include <cstdint>
#include <string_view>

#include "gui/forms/fixed_form.h"

namespace registration {
class WindowRegistry;
}  // namespace registration
namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The developer's module bar: fourteen buttons that open feature windows
// and heal the team from the bag's HP or SP potions and the magic bottles.
// The status bar's heal button runs both healings.
class TIy_TestForm : public TFq_FixedForm {
 public:
  TIy_TestForm();
  // Kind 1 HP, 2 SP: every member below its maximum (the player, then pets
  // 1..10 with loyalty) takes potions and bottle stores in bag order.
  void HealTeam(uint8_t Kind);
  void HealTeamHp() { HealTeam(1); }
  void HealTeamSp() { HealTeam(2); }
  // 104/21: the list's lines into PhoneLockList.Txt, readable by the owner
  // only.
  void RevPhoneLockList(std::string_view Payload);
};

extern TIy_TestForm* Iy_TestForm;

// 104/7 (logged, nothing done) and 104/21.
void RegisterModuleBarMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_moduleBar(registration::WindowRegistry& Factories);
