// The start-up rows of the NPC, mark, formula and skill tables and of the
// calculator: each is created once and loaded at once.
#include "data/calculator.h"
#include "data/formula_table.h"
#include "data/mark_table.h"
#include "data/npc_table.h"
#include "data/skill_table.h"
#include "platform/registration.h"

namespace {

template <typename T>
void RegisterTable(registration::StartupRegistry& tables, std::string_view key, T*& global) {
  tables.RegisterCreate(key, [&global] {
    if (!global) global = new T();
    global->LoadFromFile();
  });
  tables.RegisterFree(key, [&global] {
    delete global;
    global = nullptr;
  });
}

}  // namespace

void RegisterStartup_npcTable(registration::StartupRegistry& tables) {
  RegisterTable(tables, "NpcTable", NpcTable);
}

void RegisterStartup_markTable(registration::StartupRegistry& tables) {
  RegisterTable(tables, "MarkTable", MarkTable);
}

void RegisterStartup_formulaTable(registration::StartupRegistry& tables) {
  RegisterTable(tables, "FormulaTable", FormulaTable);
}

void RegisterStartup_skillTable(registration::StartupRegistry& tables) {
  RegisterTable(tables, "SkillTable", SkillTable);
}

void RegisterStartup_calculator(registration::StartupRegistry& tables) {
  tables.RegisterCreate("Calculator", [] {
    if (!Calculator) Calculator = new TCalculator();
  });
  tables.RegisterFree("Calculator", [] {
    delete Calculator;
    Calculator = nullptr;
  });
}
