#pragma once
#include <cstdint>

// The main window's mouse and keys on the battle field (shell/input and the
// program's tests).
namespace shell::input {

// The arrow keys move the battle camera.
void FightKeyDown(uint16_t& key);
void FightKeyUp(uint16_t& key);
// The right-button drag moves the camera from its origin at the right press.
void RememberCamera();
void FightFieldMouseMove(int32_t x, int32_t y);
// The command bar's dragged button follows the mouse.
void BattleFormMouseMove(int32_t x, int32_t y);
// The player's clicks on the field go to the battle manager.
void FightMouseDown();
void FightDblClick();
void FightTargetProbe();
// A quick right release ends the command choice: the chosen action is
// dropped, the commands are offered again and the camera goes back to the
// commanded fighter, or, with none, to the local player's.
void EndBattleCommand();
// The town target pick of the battle manager ends.
void EndTownTargetPick();
// The battle manager waits for a town target, and the left click that
// gives it (with the tactic the tactics window chose).
bool TownTargetPicking();
void TownTargetPress();
// The battle arrow: a cell's height levels (0 off the field or without one)
// and the battle camera (left alone without a field).
int32_t BattleCellHeight(int32_t cellX, int32_t cellY);
void BattleCamera(int32_t& x, int32_t& y);

}  // namespace shell::input
