/*
 * Keeps a list of distinct account names in memory and moves it to and from a text file, one name
 * per line. Load fills it through Add, so the file obeys the same rules as names added later.
 */
#include "login/saved_accounts.h"

#include "platform/bytes.h"

#include <algorithm>

#include "platform/files.h"

bool TSavedAccounts::Load(std::string_view fileName) {
  names_.clear();
  std::vector<uint8_t> data;
  // A handful of names; a larger file is not a saved list.
  if (!platform::ReadWholeFile(fileName, data, uint64_t(64) << 10)) return false;
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  for (const std::string_view line : platform::TextLines(text))
    Add(line);
  return true;
}

bool TSavedAccounts::Save(std::string_view fileName) const {
  // With 7 names first is 2, so indexes 2..6 are written; the list in memory keeps all 7.
  const size_t first = names_.size() > kSavedAccountsKept ? names_.size() - kSavedAccountsKept : 0;
  std::string text;
  for (size_t i = first; i < names_.size(); ++i) {
    text += names_[i];
    text += "\r\n";
  }
  const size_t slash = fileName.find_last_of("/\\");
  if (slash != std::string_view::npos) {
    const std::string_view folder = fileName.substr(0, slash);
    if (!platform::DirExists(folder) && !platform::CreateDir(folder)) return false;
  }
  // Account names are personal: the file is the owner's alone from the start.
  return platform::WriteFileAtomic(fileName, text.data(), text.size(), 0600);
}

void TSavedAccounts::Add(std::string_view name) {
  // A repeated name keeps its old place, so using it again does not make it newer for Save.
  if (name.empty() || Contains(name)) return;
  names_.emplace_back(name);
}

bool TSavedAccounts::Remove(std::string_view name) {
  const auto it = std::find(names_.begin(), names_.end(), name);
  if (it == names_.end()) return false;
  // One erase is enough, since Add never stores a name twice.
  names_.erase(it);
  return true;
}

bool TSavedAccounts::Contains(std::string_view name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}
