#pragma once
#include <string>

class ProgramFiles;

namespace platform {
class DebugLog;
class Settings;
}  // namespace platform

// Putting a waiting new program in place of the current one, with a backup
// and a way back at every step, so the folder never ends up without a
// program.

struct UpdateNames {
  std::string Candidate = "Mainupdate.exe";  // the waiting new program
  std::string Program = "Main.exe";
  std::string Backup = "Main.tmp";
};

// The swap: back up the program (rename, else copy), install the candidate
// (rename, else copy), and when installing fails put the old program back
// (rename back, else write the copy kept in memory). The backup is removed
// at the end once a program is in place. Never throws.
void SwapInUpdate(ProgramFiles& files, const UpdateNames& names);

// When the swap may run: a candidate is installed only when updating is
// enabled and its SHA-256 equals the digest given in the settings.
struct UpdatePolicy {
  bool Enabled = false;
  std::string Sha256;
  UpdateNames Names;
  static UpdatePolicy FromSettings(const platform::Settings& settings);
};

enum class UpdateOutcome { Disabled, NoCandidate, Refused, Swapped };

// Checks the candidate, then swaps. A candidate that fails the check leaves
// every file untouched and adds one line to the log.
UpdateOutcome RunSelfUpdate(ProgramFiles& files, const UpdatePolicy& policy,
                            platform::DebugLog* log);
