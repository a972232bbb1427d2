#pragma once
#include "shell/world/world_entry.h"

// The way back from the game to the server list: a fixed table of steps like
// the world entry's (the rows and their order are fixed here; the shell's own
// steps are bound, the other subsystems fill their rows when they land; a row
// without an owner does nothing). Rows run through the world entry's trace.
namespace shell {

// The steps run only when the character was in the world.
inline constexpr uint8_t kReturnWorldFirstStep = 27;
inline constexpr uint8_t kReturnWorldLastStep = 52;

// The program's table of the return (WorldEntry().Return; ResetWorldEntry
// puts a fresh one in place).
EntryTable& ReturnTable();
// Its fixed rows.
const EntryTable::Def* ReturnRowDefs();
size_t ReturnRowCount();

// The setting holding the password the rebuilt local player keeps in place
// of the real one.
inline constexpr const char* kFillerPasswordSetting = "login.filler_password";

// Stops the sound, closes the game connection and puts the game back into
// its state before login with the server list shown. Never raises: an
// error in an unguarded row ends the return there and is written to the
// developer log with the row's name. Nothing without the game-control
// object.
void ReturnToServerSelect();

}  // namespace shell
