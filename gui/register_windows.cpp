#include "gui/register_windows.h"

#include <utility>
#include <vector>

#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/frame_msg_box.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/forms/skin_select_form.h"
#include "gui/manager/window_registry.h"

namespace {

// The plain boxes' rows, counted in table order: the system box first, then
// 22 boxes of single features, then the common box.
constexpr size_t kFeatureBoxes = 22;
constexpr int32_t kCommonBoxRow = int32_t(kFeatureBoxes) + 1;

template <class T, class G = T>
void AddBox(registration::WindowRegistry& Factories, const char* Class, std::vector<G**> Globals) {
  Factories.AddWindow(Class, registration::WindowClass<T, G>("gui", std::move(Globals)));
}

}  // namespace

void RegisterWindowClasses_gui(registration::WindowRegistry& Factories) {
  // Only the common box hides the other windows while it is shown.
  std::vector<TFq_TalkMsgFormPlus**> plain(kFeatureBoxes + 2, nullptr);
  plain.front() = &SystemMsgBox;
  plain[1] = &InfoMsgBox;
  plain[2] = &MsgBox3;
  plain[3] = &MsgBox4;
  plain[4] = &AskMsgBox;
  plain[5] = &AskMsgBox2;
  plain[6] = &AllyAskBox;
  plain[7] = &AllianceDissolveBox;
  plain[8] = &StrongholdLeaveBox;
  plain[9] = &TributeMsgBox;
  plain[10] = &OverhaulMsgBox;
  plain.back() = &MsgBox;
  Factories.AddWindow("TFq_TalkMsgFormPlus",
                      registration::WindowClass<TFq_TalkMsgFormPlus>(
                          "gui", std::move(plain), [](TFq_TalkMsgFormPlus& Box, int32_t Row) {
                            Box.SetHideOthers(Row == kCommonBoxRow);
                          }));
  // The variants; the table's rows set HideOthers off where it must be.
  // TimedMsgBox is the first row's, TimedMsgBox3 the second's.
  Factories.AddWindow("TGy_TalkMsgFormPlus_1",
                      registration::WindowClass<TGy_TalkMsgFormPlus_1, TFq_TalkMsgFormPlus>(
                          "gui", {&TimedMsgBox}, [](TGy_TalkMsgFormPlus_1& Box, int32_t Row) {
                            if (Row == 1) TimedMsgBox3 = &Box;
                          }));
  AddBox<TGy_TalkMsgFormPlus_2>(Factories, "TGy_TalkMsgFormPlus_2", {&TimedMsgBox2});
  AddBox<TAvgMsgForm>(Factories, "TAvgMsgForm", {&StoryMsgBox});
  AddBox<TKz_TalkMsgFormPlus_1>(Factories, "TKz_TalkMsgFormPlus_1", {&PortraitMsgBox});
  AddBox<TKz_TalkMsgFormPlus_2>(Factories, "TKz_TalkMsgFormPlus_2", {&QuizMsgBox});
  AddBox<THv_TalkMsgFormPlus>(Factories, "THv_TalkMsgFormPlus", {&ChoiceMsgBox});
  AddBox<THv_TalkMsgFormPlus_2>(Factories, "THv_TalkMsgFormPlus_2",
                                {&ChoiceMsgBox2, &ChoiceMsgBox3});
  Factories.AddWindow(
      "TFq_SkinSelectForm",
      registration::WindowClass<TFq_SkinSelectForm>(
          "gui", {&SkinSelectForm}, [](TFq_SkinSelectForm& Form, int32_t) { Form.Layout(); }));
}
