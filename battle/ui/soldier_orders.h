#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

namespace registration {
class WindowRegistry;
}

// What the battle keeps of the city-war tactics window: the tactic chosen
// (0..5), the soldier slot chosen for a town target (0: none) and the
// prepared town-target command (the body of 90/21 after its codes). The
// tactics window itself is the city's; it reads and writes this record
// instead of a copy of its own.
struct TTownTacticChoice {
  uint8_t TacticKind = 0;
  uint8_t SelectedSoldier = 0;
  std::string TargetCommand;
};
TTownTacticChoice& TownTactic();

// The army a city-war unit belongs to, by its id: 11528..11531 are armies
// 1..4 and 11535 army 5; 0 for any other id.
uint8_t ArmyOfUnit(uint32_t UnitId);

// The order buttons of an own city-war unit, opened at the mouse by a click
// on the unit: retreat the unit (90/15) or its army (90/16), open the town
// tactics, or pick a town target for it. The window also keeps the units
// and armies the server reported retreating (90/26..90/28), so a second
// retreat order is refused here.
class THv_SoldierRetreatBtnAry : public TFq_FixedForm {
 public:
  static constexpr int32_t kButtonWidth = 88;
  static constexpr int32_t kButtonHeight = 25;

  THv_SoldierRetreatBtnAry();
  ~THv_SoldierRetreatBtnAry() override;

  TFq_FixedButton* FRetreatUnitButton = nullptr;
  TFq_FixedButton* FRetreatArmyButton = nullptr;
  TFq_FixedButton* FRetreatButton = nullptr;  // never shown
  TFq_FixedButton* FCancelButton = nullptr;
  TFq_FixedButton* FTownTargetButton = nullptr;
  std::array<uint8_t, 101> FUnitRetreating{};
  uint8_t FAllRetreating = 0;
  std::array<uint8_t, 6> FArmyRetreating{};
  TFq_FixedButton* FTacticButton = nullptr;
  uint8_t FUnitSlot = 0;
  // The two cell bytes 90/15 and 90/16 carry (the city-war manager's
  // request parameter while the battle prepares it).
  std::string FRetreatRequest;

  // Slots 1..100 only: the window opens at the mouse for that unit.
  void PopupAt(uint8_t Slot);
  void ResetRetreats();
  // The retreat mark of a fighter slot (0 outside 1..100).
  uint8_t UnitRetreating(int32_t Slot) const;

  void Paint() override;

  void RetreatUnitClick();
  void RetreatArmyClick();
  void RetreatClick();
  void TacticClick();
  void TownTargetClick();

  // The server's reports, each with the unit's cell at offsets 2 and 3 of
  // the payload (from the minor on); ignored without a battle field.
  void RecvUnitRetreat(std::string_view Payload);
  void RecvArmyRetreat(std::string_view Payload);
  void RecvAllRetreat(std::string_view Payload);
};

extern THv_SoldierRetreatBtnAry* SoldierRetreatBtnAry;

// The owners above the window: the battle manager's town-target pick and the
// city's tactics window.
struct TSoldierOrderLinks {
  // The next click on the field picks the unit's town target; empty: no pick.
  std::function<void()> StartTownTargetPick;
  // Shows the city-war tactics window; empty: nothing.
  std::function<void()> ShowTownTactics;
};
TSoldierOrderLinks& SoldierOrderLinks();

// The fighter-side entry points of the window (no window: neutral).
void OpenSoldierOrders(int32_t Slot);
uint8_t SoldierRetreatFlag(int32_t Entry);
void HideSoldierOrders();
// The battle field is gone: the window hides and forgets its marks.
void CloseSoldierOrders();

// 90/26..90/28 and the requests 90/14..90/16 and 90/21.
void RegisterSoldierOrderMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_soldierOrders(registration::WindowRegistry& Factories);
