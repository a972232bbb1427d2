#pragma once
#include <string>
#include <string_view>
#include <vector>

// The account names the login window offers in its drop-down list, oldest
// first. Only names are kept here, never a password.
inline constexpr std::string_view kLoginSaveFile = "user/LoginSave.dat";
// How many of the newest names are written back.
inline constexpr size_t kSavedAccountsKept = 5;

class TSavedAccounts {
 public:
  // Reads every line of the file (blank lines and repeats skipped); a
  // missing or unreadable file leaves the list empty. Answers whether read.
  bool Load(std::string_view fileName = kLoginSaveFile);
  // Writes the newest five names, creating the folder when needed.
  bool Save(std::string_view fileName = kLoginSaveFile) const;
  // Appends a name unless it is empty or already listed.
  void Add(std::string_view name);
  // Drops a name; false when it was not listed.
  bool Remove(std::string_view name);
  bool Contains(std::string_view name) const;
  const std::vector<std::string>& Names() const { return names_; }
  void Clear() { names_.clear(); }

 private:
  std::vector<std::string> names_;
};
