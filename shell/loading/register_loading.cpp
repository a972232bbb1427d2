/*
 * Registers a free step that releases the animation sets if Form1 still exists.
 */
#include "shell/loading/register_loading.h"

#include "shell/main_form.h"
#include "shell/start/startup_tables.h"

void RegisterStartup_loading(shell::StartupTables& tables) {
  tables.RegisterFree("JmaSets", [] {
    if (Form1) Form1->FreeJmaSets();
  });
}
