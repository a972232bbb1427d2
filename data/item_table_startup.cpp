/*
 * Creates the item table once, reloads it in place on later runs, and nulls the pointer on free.
 */
#include "data/item_table.h"
#include "platform/registration.h"

void RegisterStartup_itemTable(registration::StartupRegistry& tables) {
  tables.RegisterCreate("ItemTable", [] {
    if (!ItemTable) ItemTable = new TFItem();
    ItemTable->LoadFromFile();
  });
  tables.RegisterFree("ItemTable", [] {
    delete ItemTable;
    ItemTable = nullptr;
  });
}
