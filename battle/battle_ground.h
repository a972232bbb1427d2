#pragma once

// The battle background and camera; exists only during a battle.
class Pv_TBattleGround {};

extern Pv_TBattleGround* BattleGround;
