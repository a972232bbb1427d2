#include "gui/register_windows.h"

#include <utility>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"

namespace {

// The plain boxes' rows, counted in table order: the system box first, then
// 22 boxes of single features, then the common box.
constexpr size_t kFeatureBoxes = 22;
constexpr int32_t kCommonBoxRow = int32_t(kFeatureBoxes) + 1;

}  // namespace

void RegisterWindowClasses_gui(registration::WindowRegistry& Factories) {
  // Only the common box hides the other windows while it is shown.
  std::vector<TFq_TalkMsgFormPlus**> plain(kFeatureBoxes + 2, nullptr);
  plain.front() = &SystemMsgBox;
  plain.back() = &MsgBox;
  Factories.AddWindow("TFq_TalkMsgFormPlus",
                      registration::WindowClass<TFq_TalkMsgFormPlus>(
                          "gui", std::move(plain), [](TFq_TalkMsgFormPlus& Box, int32_t Row) {
                            Box.SetHideOthers(Row == kCommonBoxRow);
                          }));
}
