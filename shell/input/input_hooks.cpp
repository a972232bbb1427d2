/*
 * Keeps one hook set for the whole program, built on first use.
 */
#include "shell/input/input_hooks.h"

namespace shell {

InputHooks& Input() {
  static InputHooks hooks;
  return hooks;
}

void ResetInputHooks() {
  Input() = InputHooks{};
}

}  // namespace shell
