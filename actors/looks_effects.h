#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class THuman;

// Small rules of how characters look: the weapon effect drawn over the
// figure, the figure of the special map NPC, and the spread of an NPC-type
// figure's five base stats over a level.

// The effect picture of the item shown in worn slot 4 (its look item when
// set), or "S10703" for a worn slot 6 showing item 25270; empty otherwise.
std::string_view WeaponEffectName(const THuman& h);

// The role of the special map NPC 19314 by the figure's look type and
// variant: type 3 variants 1..4 and type 4 variants 0..5 have their own,
// anything else 9061.
uint16_t SpecialNpcFigure(const THuman& h);
uint16_t SpecialNpcFigure(uint8_t type, uint8_t variant);

// Spreads (Level - the NPC's base level) x 3 plus the growth total over
// STR, INT, WIS, AGI and CON by the NPC record's growth words, each at most
// 590. Players, partners, kinds 1, 2, 4 and 24, level 0, a figure without
// an NPC record, growth words all 0 and a level too low to leave any points
// change nothing.
void SetNpcStatsForLevel(THuman& h, int32_t level);

// The level a soldier of kind 1..5 fights at beside its commander's level.
int32_t SoldierLevel(int32_t kind, int32_t level);

// While the local player fights, an NPC figure of figure kind 3 stands on
// the battle shadow (picture, centred on the figure's point at alpha 100)
// and true is answered: such a figure takes no other shadow. False, and
// nothing drawn, otherwise.
bool DrawNpcBattleShadow(const THuman& h, int32_t picture);

class TBasePlayer;

// The god feather: ten seconds of the feather light over the character,
// started by the feather item's window and drawn each frame while it runs.
void StartGodFeather(TBasePlayer& p);
void DrawGodFeather(TBasePlayer& p);
// The guild EXP bonus light over a player character: a counter of 3 plays
// it twice; not while a full view mode is on or the local player fights.
void DrawGuildBonusLight(TBasePlayer& p);
