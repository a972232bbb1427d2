/*
 * Implements two stores behind one interface: the system's, which holds nothing and refuses each
 * request, and an in-memory one with a separate value list per root. Lookups compare names
 * exactly, case included, and values stay in insertion order.
 */
#include "platform/autostart_store.h"

namespace platform {
namespace {

class EmptyAutostartStore : public AutostartStore {
 public:
  bool ListValueNames(AutostartRoot, std::vector<std::string>& names) override {
    names.clear();
    return false;
  }
  std::optional<std::string> ReadText(AutostartRoot, const std::string&) override {
    return std::nullopt;
  }
  bool DeleteValue(AutostartRoot, const std::string&) override { return false; }
};

}  // namespace

AutostartStore& SystemAutostartStore() {
  static EmptyAutostartStore store;
  return store;
}

void MemoryAutostartStore::AddKey(AutostartRoot root) {
  // Values already present stay. A key that exists without values lists successfully with no
  // names, while a missing key returns false.
  KeyOf(root).Exists = true;
}

void MemoryAutostartStore::Add(AutostartRoot root, const std::string& name, const std::string& data,
                               bool isText) {
  Key& key = KeyOf(root);
  key.Exists = true;
  for (Value& v : key.Values) {
    // Replacing in place keeps the value's position and keeps names unique within a key, so
    // ReadText and DeleteValue can stop at the first match.
    if (v.Name == name) {
      v.Data = data;
      v.IsText = isText;
      return;
    }
  }
  key.Values.push_back({name, data, isText});
}

const std::vector<MemoryAutostartStore::Value>& MemoryAutostartStore::Values(
    AutostartRoot root) const {
  return keys_[root == AutostartRoot::CurrentUser ? 0 : 1].Values;
}

bool MemoryAutostartStore::ListValueNames(AutostartRoot root, std::vector<std::string>& names) {
  names.clear();
  const Key& key = KeyOf(root);
  if (!key.Exists) return false;
  for (const Value& v : key.Values)
    names.push_back(v.Name);
  return true;
}

std::optional<std::string> MemoryAutostartStore::ReadText(AutostartRoot root,
                                                          const std::string& name) {
  // Exists needs no check: Add sets it with the first value, so a missing key has an empty list.
  for (const Value& v : KeyOf(root).Values)
    if (v.Name == name) return v.IsText ? std::optional<std::string>(v.Data) : std::nullopt;
  return std::nullopt;
}

bool MemoryAutostartStore::DeleteValue(AutostartRoot root, const std::string& name) {
  Key& key = KeyOf(root);
  for (auto it = key.Values.begin(); it != key.Values.end(); ++it) {
    if (it->Name == name) {
      // Erasing invalidates the iterator, so the loop must end here. The key still exists after
      // its last value goes.
      key.Values.erase(it);
      Deleted.push_back((root == AutostartRoot::CurrentUser ? "user:" : "machine:") + name);
      return true;
    }
  }
  return false;
}

}  // namespace platform
