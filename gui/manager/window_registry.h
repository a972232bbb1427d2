#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TFq_Component;

// What the owners of the loading routine's window classes supply, by class
// name. The window table with its fixed rows belongs to the program's shell;
// a row whose class nobody supplies still gets a hidden stand-in window of its
// row's kind (or, for an object that is not a window, nothing).
namespace registration {

struct WindowFactory {
  std::string Owner;  // named when a second owner registers the class
  // Constructs the window, hidden.
  std::function<TFq_Component*()> Create;
  // Stores the window in the owner's global for the class's Instance-th row
  // (counted from 0 in table order).
  std::function<void(TFq_Component* Window, int32_t Instance)> Bind;
  // The owner's own steps once the window is registered.
  std::function<void(TFq_Component* Window, int32_t Instance)> AfterRegister;
};

// For the rows that are not windows (managers, the chat window's router and
// manager): the owner constructs the object into its global.
struct ObjectFactory {
  std::string Owner;
  std::function<void(int32_t Instance)> Create;
  std::function<void(int32_t Instance)> AfterCreate;
};

class WindowRegistry {
 public:
  // Throws std::logic_error for a class without a window row (AddWindow) or
  // without an object row (AddObject), and for a class registered before
  // (naming both owners).
  virtual void AddWindow(std::string_view Class, WindowFactory Factory) = 0;
  virtual void AddObject(std::string_view Class, ObjectFactory Factory) = 0;

 protected:
  ~WindowRegistry() = default;
};

// A window class made by its default constructor and stored, row by row, in
// Globals (rows beyond them are made but kept in no global); a global may
// be of a base class G of T.
template <class T, class G = T>
WindowFactory WindowClass(std::string Owner, std::vector<G**> Globals,
                          std::function<void(T& Window, int32_t Instance)> AfterRegister = {}) {
  WindowFactory f;
  f.Owner = std::move(Owner);
  f.Create = [] { return static_cast<TFq_Component*>(new T()); };
  f.Bind = [Globals](TFq_Component* Window, int32_t Instance) {
    if (Instance >= 0 && size_t(Instance) < Globals.size() && Globals[size_t(Instance)])
      *Globals[size_t(Instance)] = static_cast<T*>(Window);
  };
  if (AfterRegister) {
    f.AfterRegister = [AfterRegister](TFq_Component* Window, int32_t Instance) {
      AfterRegister(*static_cast<T*>(Window), Instance);
    };
  }
  return f;
}

}  // namespace registration
