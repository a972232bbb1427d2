#pragma once
#include <functional>
#include <string>
#include <vector>

// Every slot of the program's hook tables, generated from the headers at
// build time (tools/gen/gen_link_table.py), so none can be forgotten.
struct LinkSlot {
  const char* Folder;  // the folder that declares the table
  const char* Name;    // "Accessor.Slot" ("Accessor.Slot[]" for an array of slots)
  // The folder an allowed-empty slot waits for (app/links_allowed_empty.txt);
  // nullptr: the program must fill it.
  const char* WaitsFor;
  // The function or class that will fill it ("Name" or "Class.Method");
  // nullptr when the entry names none.
  const char* Callee;
  // Where the product defines the callee ("file:line"); nullptr while it
  // has not landed.
  const char* CalleeDefinedAt;
  bool (*Filled)();
};

const std::vector<LinkSlot>& AllLinkSlots();
// Entries of the allowed-empty list that name no slot.
const std::vector<std::string>& StaleAllowedEmpty();

// The slots that are empty now.
std::vector<const LinkSlot*> EmptyLinkSlots();
// One line per empty slot ("empty link: Name (waits for folder Callee)", or
// "(not allowed)" when it is not on the list).
void TraceEmptyLinks(const std::function<void(const std::string&)>& line);
