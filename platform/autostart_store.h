#pragma once
#include <optional>
#include <string>
#include <vector>

// The programs the system starts at log-in (on Windows the "Run" keys of the
// registry, one under the current user and one under the machine). The scan
// for a known trojan's entries works over this; tests give it an in-memory
// store. Linux has no such keys and the trojan does not exist there, so the
// system store is empty: it lists nothing and deletes nothing (in particular
// it never touches ~/.config/autostart).
namespace platform {

enum class AutostartRoot { CurrentUser, LocalMachine };

class AutostartStore {
 public:
  virtual ~AutostartStore() = default;
  // The value names in their stored order; false when the key cannot be
  // opened (names is then left empty).
  virtual bool ListValueNames(AutostartRoot root, std::vector<std::string>& names) = 0;
  // A value's data when it is text; nothing when it is missing or not text.
  virtual std::optional<std::string> ReadText(AutostartRoot root, const std::string& name) = 0;
  virtual bool DeleteValue(AutostartRoot root, const std::string& name) = 0;
};

// The store of this system: empty on Linux.
AutostartStore& SystemAutostartStore();

// A store held in memory, for tests.
class MemoryAutostartStore : public AutostartStore {
 public:
  struct Value {
    std::string Name;
    std::string Data;
    bool IsText = true;
  };
  // Makes the key of a root exist (the keys start missing).
  void AddKey(AutostartRoot root);
  // Adds a value (creating the key); a value of the same name is replaced.
  void Add(AutostartRoot root, const std::string& name, const std::string& data,
           bool isText = true);
  const std::vector<Value>& Values(AutostartRoot root) const;

  bool ListValueNames(AutostartRoot root, std::vector<std::string>& names) override;
  std::optional<std::string> ReadText(AutostartRoot root, const std::string& name) override;
  bool DeleteValue(AutostartRoot root, const std::string& name) override;

  std::vector<std::string> Deleted;  // "user:" or "machine:" + name, in order

 private:
  struct Key {
    bool Exists = false;
    std::vector<Value> Values;
  };
  Key& KeyOf(AutostartRoot root) { return keys_[root == AutostartRoot::CurrentUser ? 0 : 1]; }
  Key keys_[2];
};

}  // namespace platform
