#include "data/item_table.h"
#include "shell/start/startup_tables.h"

void RegisterStartup_itemTable(shell::StartupTables& tables) {
  tables.RegisterCreate("ItemTable", [] {
    if (!ItemTable) ItemTable = new TFItem();
    ItemTable->LoadFromFile();
  });
  tables.RegisterFree("ItemTable", [] {
    delete ItemTable;
    ItemTable = nullptr;
  });
}
