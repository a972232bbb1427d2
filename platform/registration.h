#pragma once
#include <functional>
#include <string_view>

// What an owner sees of the program's fixed orders when it registers its
// objects and steps. The tables themselves, with their fixed rows, belong to
// the program's shell; the owners fill rows through these.
namespace registration {

using Action = std::function<void()>;

// The creation and free order of the program's objects.
class StartupRegistry {
 public:
  // Fills the creation row of Key. Throws std::logic_error for a key that has
  // no creation row, a row the shell builds itself, or one already filled.
  virtual void RegisterCreate(std::string_view Key, Action Create, Action FirstCall = {}) = 0;
  // Fills every free row of Key. Same errors as RegisterCreate.
  virtual void RegisterFree(std::string_view Key, Action Free) = 0;

 protected:
  ~StartupRegistry() = default;
};

// A fixed sequence of keyed steps (the world entry and its window reset).
class StepRegistry {
 public:
  // Fills the row of Key. Throws std::logic_error for a key without a row, a
  // row the shell runs itself, or one already filled.
  virtual void Register(std::string_view Key, Action Run) = 0;

 protected:
  ~StepRegistry() = default;
};

// A global object's free row: delete it and clear the pointer.
template <typename T>
void RegisterDeleteOnFree(StartupRegistry& tables, std::string_view key, T*& global) {
  tables.RegisterFree(key, [&global] {
    delete global;
    global = nullptr;
  });
}

// A table made by make() on its first creation and loaded at every one, and
// deleted by its free row.
template <typename T, typename Make>
void RegisterLoadedTable(StartupRegistry& tables, std::string_view key, T*& global, Make make) {
  tables.RegisterCreate(key, [&global, make] {
    if (!global) global = make();
    global->LoadFromFile();
  });
  RegisterDeleteOnFree(tables, key, global);
}

template <typename T>
void RegisterLoadedTable(StartupRegistry& tables, std::string_view key, T*& global) {
  RegisterLoadedTable(tables, key, global, [] { return new T(); });
}

}  // namespace registration
