#pragma once
#include <cstdint>
#include <string>

class TFightField;
class Pv_TBattleGround;

// What the battle start decides for a new field: the battle kind with its
// command time and music, and the scene (entry, ground chip and grid cells)
// from FightEnterTable and FightSceneTable.

// Kind, CommandSeconds and BattleMusic of the field. A scene number
// 99991..99997 always gives 50 seconds; a music number 0 keeps the kind's
// music, except in a city battle.
void ApplyBattleKind(TFightField& field, uint8_t Kind, bool LongTime, int32_t Scene,
                     uint16_t MusicNumber);

// Looks up the entry (59000 + Kind, or Scene when the scene number is to be
// used or the view is fixed; a scene without entry shows "Wrong data"; the
// fallback is entry 59001), takes the default facing from its listed cells,
// then lays out its ground chip: the weather's scene, the ground's mode,
// layers and values (a map ground also shows its battle layout on the mini
// map), the grid cells, the pass and snap maps, the cell box, the view
// layout, the ground objects, and the exit cells (LeaveCells[0] side 1,
// LeaveCells[1] side 2). The field's BattleCode is the scene number.
// Without an entry nothing is set up; without a chip the field keeps its
// default grid. The ground may be null. crossServer swaps two far grounds of
// the cross-server scenes 59003 and 59004.
void SetupBattleScene(TFightField& field, Pv_TBattleGround* ground, uint8_t Kind, int32_t Scene,
                      bool UseKind, bool crossServer = false);

// The first of the event manager's battle entries 1..100 whose kind word is
// Kind; 0 when none. The field's default music comes from that entry.
uint8_t EventEntryOfKind(uint8_t Kind);
