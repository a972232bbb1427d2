#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registration.h"

class TForm1;

// The fixed orders in which the main window creates the program's objects and
// frees them again. The rows are fixed here; each subsystem fills the rows of
// its objects by registering functions when it lands (from the program's
// registration list). A row without an owner's functions stays in its place
// and does nothing, so the order is right from the first build.
namespace shell {

enum class SetupGuard : uint8_t {
  Block,             // a failure stops the set-up ("e1" to "e14")
  Swallow,           // failures are swallowed and the set-up goes on
  SwallowFirstCall,  // the object is created under Block, its first call swallowed
};

using Action = registration::Action;
using FormStep = void (TForm1::*)();

struct SetupRow {
  std::string Marker;  // "e7", "e10-3", ...
  std::string Key;     // the object's global (or class) name
  uint8_t Owner = 0;   // the owning subsystem
  SetupGuard Guard = SetupGuard::Block;
  bool AfterBlock = false;     // "e15" to "e18": run after the main block, always
  FormStep Builtin = nullptr;  // the shell's own step
  Action Create;               // an owner's creation
  Action FirstCall;            // the call made right after creation
  bool HasOwner() const { return Builtin != nullptr || Create != nullptr; }
};

struct FreeRow {
  uint8_t Step = 0;  // the tear-down step: 4 first objects, 5 device and buffers, 6 the rest
  std::string Key;
  uint8_t Owner = 0;
  FormStep Builtin = nullptr;
  Action Free;
  bool HasOwner() const { return Builtin != nullptr || Free != nullptr; }
};

class StartupTables final : public registration::StartupRegistry {
 public:
  // The fixed rows, with the shell's own steps bound.
  StartupTables();

  // Fills the creation row of Key. Throws std::logic_error for a key that has
  // no creation row, a row the shell builds itself, or one already filled.
  void RegisterCreate(std::string_view Key, Action Create, Action FirstCall = {}) override;
  // Fills every free row of Key (an object freed twice in the order is freed
  // once; the second row then finds nothing). Same errors as RegisterCreate.
  void RegisterFree(std::string_view Key, Action Free) override;

  const std::vector<SetupRow>& SetupRows() const { return setup_; }
  const std::vector<FreeRow>& FreeRows() const { return free_; }

 private:
  std::vector<SetupRow> setup_;
  std::vector<FreeRow> free_;
};

// The program's tables.
StartupTables& ProgramTables();
// Puts fresh tables in place (tests).
void ResetProgramTables();

// Receives one line per set-up row run ("e7 TalkTable", with " (stand-in)"
// for a row without an owner); nothing when empty.
void SetStartupTrace(std::function<void(const std::string&)> trace);
void TraceStartup(const std::string& line);

}  // namespace shell
