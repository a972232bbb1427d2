/*
 * Builds the constant window table from an included row list and hands out a view of it, which the
 * loading routine walks and the factory registry checks class names against.
 */
#include "shell/loading/window_table.h"

namespace shell {
namespace {

#define ROW(cls, owner, group, base, target, global, condition, step) \
  WindowRow{cls,                                                      \
            owner,                                                    \
            group,                                                    \
            WindowBase::base,                                         \
            WindowTarget::target,                                     \
            global,                                                   \
            RowCondition::condition,                                  \
            RowStep::step},
// Row order is creation order: the TFq_UIHandler row takes InputDevice2 as it stands then, and a
// window row whose manager is still null makes the loading routine throw.
constexpr WindowRow kRows[] = {
#include "shell/loading/window_table.inc"
};
#undef ROW

}  // namespace

std::span<const WindowRow> WindowTable() {
  return kRows;
}

}  // namespace shell
