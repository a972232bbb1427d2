// The start-up rows of the NPC, mark, formula and skill tables and of the
// calculator: each is created once and loaded at once.
#include "data/calculator.h"
#include "data/formula_table.h"
#include "data/mark_table.h"
#include "data/npc_table.h"
#include "data/skill_table.h"
#include "platform/registration.h"

void RegisterStartup_npcTable(registration::StartupRegistry& tables) {
  registration::RegisterLoadedTable(tables, "NpcTable", NpcTable);
}

void RegisterStartup_markTable(registration::StartupRegistry& tables) {
  registration::RegisterLoadedTable(tables, "MarkTable", MarkTable);
}

void RegisterStartup_formulaTable(registration::StartupRegistry& tables) {
  registration::RegisterLoadedTable(tables, "FormulaTable", FormulaTable);
}

void RegisterStartup_skillTable(registration::StartupRegistry& tables) {
  registration::RegisterLoadedTable(tables, "SkillTable", SkillTable);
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
