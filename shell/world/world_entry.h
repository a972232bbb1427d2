#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registration.h"

class TFCtrl;

// The world entry as a fixed table of steps, and the window reset it runs
// near its end. The rows and their order are fixed here; the shell's own
// steps are bound, and each other subsystem fills the rows of its windows and
// managers by registering when it lands (from the program's registration
// list). A row without an owner keeps its place and does nothing.
namespace shell {

enum class EntryGuard : uint8_t {
  None,   // an error ends the world entry and reaches its caller
  Own,    // an error is swallowed and the next row runs
  Block,  // swallowed; it also skips the rest of the step's block (the
          // consecutive Block rows of the same step)
};

using EntryAction = registration::Action;
using EntryBuiltin = void (*)(TFCtrl&);

struct EntryRow {
  uint8_t Step = 0;  // the step of the sequence the row belongs to
  std::string Key;
  uint8_t Owner = 0;  // the owning subsystem
  EntryGuard Guard = EntryGuard::None;
  EntryBuiltin Builtin = nullptr;  // the shell's own step
  EntryAction Run;                 // an owner's step
  bool HasOwner() const { return Builtin != nullptr || Run != nullptr; }
};

class EntryTable final : public registration::StepRegistry {
 public:
  struct Def {
    uint8_t Step;
    const char* Key;
    uint8_t Owner;
    EntryGuard Guard = EntryGuard::None;
    EntryBuiltin Builtin = nullptr;
  };
  EntryTable(const Def* defs, size_t count);

  // Fills the row of Key. Throws std::logic_error for a key without a row,
  // a row the shell runs itself, or one already filled.
  void Register(std::string_view Key, EntryAction Run) override;

  // Runs the rows of steps FromStep..ToStep in order on Ctrl (see
  // EntryGuard). When an unguarded row's error reaches the caller, Failed
  // (when given) names that row.
  void Run(TFCtrl& Ctrl, uint8_t FromStep = 0, uint8_t ToStep = 255,
           std::string* Failed = nullptr) const;

  const std::vector<EntryRow>& Rows() const { return rows_; }

 private:
  std::vector<EntryRow> rows_;
};

struct WorldEntryTables {
  WorldEntryTables();
  EntryTable Entry;        // the 38 steps of TFCtrl::EnterWorld
  EntryTable WindowReset;  // the 6 steps of TFCtrl::ResetWorldWindows
  EntryTable Return;       // the 53 steps of ReturnToServerSelect
};

// The program's tables.
WorldEntryTables& WorldEntry();
// Puts fresh tables in place (tests).
void ResetWorldEntry();

// Receives one line per row run of these tables (its key, with " (stand-in)" for a row
// without an owner, " failed" after a swallowed error) and "map " + the path
// the map was loaded from; nothing when empty.
void SetWorldEntryTrace(std::function<void(const std::string&)> trace);
void TraceWorldEntry(const std::string& line);

// The map file of a map number: an instance map loads its scene's map.
uint16_t WorldMapFileNumber(uint16_t mapNumber);
// ExeDir + "data\<n>.Map".
std::string WorldMapPath(uint16_t mapNumber);

// The always-visible bars HideHudWindows sets invisible, besides the chat
// log it reaches itself.
enum class HudWindow : uint8_t {
  ChatInputBar,
  MainButtonBar,
  FunctionButtonBar,
  StatusBar,
  HotKeyBar,
};

// Calls HideHudWindows and the game-control object make into windows and
// objects that are not built yet. The program's wiring (app/) fills them;
// an empty hook does nothing.
struct TWorldEntryLinks {
  std::function<void(HudWindow)> HideHudWindow;
  // The furniture drawer, made once by the world entry, freed by the
  // game-control object.
  std::function<void()> FreeFurnitureDrawer;
};
TWorldEntryLinks& WorldEntryLinks();
void ResetWorldEntryLinks();

}  // namespace shell
