#pragma once

class TFq_HotKeyForm;

// Brings the slots of the bar's shown page up to date with the player's
// state, once a frame while the bar is visible: items no longer carried are
// emptied, battle-only items show their value, a sealed commanded fighter
// blocks the item slots, and skill slots turn grey when the skill cannot be
// used now or are marked blocked when the field refuses them for the moment.
// Keeps no state and sends nothing.
void RefreshSlotMarks(TFq_HotKeyForm& Bar);
