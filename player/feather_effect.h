#pragma once

class TBasePlayer;

// The feather light over a character for ten seconds; while it runs the
// character's feather lock holds (no feather message can be sent).
void StartFeatherEffect(TBasePlayer& Character);
