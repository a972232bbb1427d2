#pragma once
// The timed message box as a recording: installed as TimedMsgBox while it
// lives, it hands each text it is asked to show, with its time, to OnShow
// instead of showing it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "gui/boxes/talk_msg_form.h"

namespace fixtures {

class RecordingTimedMsgBox : public TFq_TalkMsgFormPlus {
 public:
  explicit RecordingTimedMsgBox(std::function<void(const std::string& text, int32_t ms)> onShow)
      : OnShow(std::move(onShow)), saved_(TimedMsgBox) {
    TimedMsgBox = this;
  }
  ~RecordingTimedMsgBox() override { TimedMsgBox = saved_; }
  RecordingTimedMsgBox(const RecordingTimedMsgBox&) = delete;
  RecordingTimedMsgBox& operator=(const RecordingTimedMsgBox&) = delete;

  void ShowMessage(const std::string& text, int32_t ms, bool, bool) override { OnShow(text, ms); }

  std::function<void(const std::string& text, int32_t ms)> OnShow;

 private:
  TFq_TalkMsgFormPlus* saved_;
};

}  // namespace fixtures
