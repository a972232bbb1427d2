#include "shell/start/self_update.h"

#include <cstdint>
#include <vector>

#include "platform/debug_log.h"
#include "platform/settings.h"
#include "platform/sha256.h"
#include "shell/start/program_files.h"

namespace {

struct SwapState {
  std::vector<uint8_t> oldProgram;  // a copy of the program being replaced
  std::vector<uint8_t> newProgram;
  bool loadOldFromBackup = true;
  bool failed = false;
  bool restoreFromMemory = false;
};

void BackUpAndInstall(ProgramFiles& files, const UpdateNames& n, SwapState& s) {
  // Back up the old program.
  if (files.Exists(n.Program)) {
    s.loadOldFromBackup = false;
    if (!files.Rename(n.Program, n.Backup)) {
      if (!files.Read(n.Program, s.oldProgram) || !files.Write(n.Backup, s.oldProgram)) {
        if (files.Exists(n.Backup))
          s.loadOldFromBackup = true;
        else
          s.failed = true;
      }
    }
  }
  if (files.Exists(n.Backup) && s.loadOldFromBackup) {
    if (!files.Read(n.Backup, s.oldProgram)) s.failed = true;
  } else if (!files.Exists(n.Backup) && !files.Exists(n.Program)) {
    s.failed = true;
  }
  // Install the new one.
  if (files.Rename(n.Candidate, n.Program)) return;
  if (files.Read(n.Candidate, s.newProgram) && files.Write(n.Program, s.newProgram) &&
      files.Delete(n.Candidate))
    return;
  if (!files.Rename(n.Backup, n.Program)) s.restoreFromMemory = true;
}

}  // namespace

void SwapInUpdate(ProgramFiles& files, const UpdateNames& names) {
  if (!files.Exists(names.Candidate)) return;
  SwapState s;
  try {
    BackUpAndInstall(files, names, s);
  } catch (...) {
    // Contained: what follows puts a program back in place.
  }
  try {
    if (s.restoreFromMemory && !s.failed) {
      // When the old program was moved rather than copied, no copy was kept
      // in memory: take it from the backup, which stays until it is back.
      if (s.oldProgram.empty()) files.Read(names.Backup, s.oldProgram);
      if (!s.oldProgram.empty()) files.Write(names.Program, s.oldProgram);
    }
  } catch (...) {
  }
  s.oldProgram = {};
  s.newProgram = {};
  // Only a backup that is no longer the one copy of the program is removed.
  if (files.Exists(names.Backup) && files.Exists(names.Program)) files.Delete(names.Backup);
}

UpdatePolicy UpdatePolicy::FromSettings(const platform::Settings& settings) {
  UpdatePolicy p;
  p.Enabled = settings.GetInt("update.enabled") == 1;
  p.Sha256 = settings.Get("update.sha256");
  p.Names.Candidate = settings.Get("update.candidate");
  p.Names.Program = settings.Get("update.program");
  p.Names.Backup = settings.Get("update.backup");
  return p;
}

UpdateOutcome RunSelfUpdate(ProgramFiles& files, const UpdatePolicy& policy,
                            platform::DebugLog* log) {
  if (!policy.Enabled) return UpdateOutcome::Disabled;
  if (!files.Exists(policy.Names.Candidate)) return UpdateOutcome::NoCandidate;
  std::vector<uint8_t> candidate;
  std::string digest;
  try {
    if (files.Read(policy.Names.Candidate, candidate))
      digest = platform::Sha256Hex(candidate.data(), candidate.size());
  } catch (...) {
    digest.clear();
  }
  if (digest.empty() || !platform::SameSha256(digest, policy.Sha256)) {
    if (log)
      log->Add("update: " + policy.Names.Candidate + " left in place, its SHA-256 " +
               (digest.empty() ? std::string("could not be read") : digest) +
               " is not the one in the settings");
    return UpdateOutcome::Refused;
  }
  SwapInUpdate(files, policy.Names);
  return UpdateOutcome::Swapped;
}
