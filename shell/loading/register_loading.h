#pragma once

namespace shell {
class StartupTables;
}

// The loading routine's row of the free order: the animation sets.
void RegisterStartup_loading(shell::StartupTables& tables);
