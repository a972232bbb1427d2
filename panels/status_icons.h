#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// An icon left of the small map saying a timed service runs: the server
// switches it on and off, and a click asks for the days left. It has no
// picture of its own: it draws its icon and moves its rectangle onto it.
class TServiceStatusIcon : public TFq_FixedForm {
 public:
  static constexpr int32_t kSize = 40;

  TServiceStatusIcon(std::string ClassName, std::string Picture, int32_t TopOffset,
                     uint8_t QueryMinor);

  uint8_t Active = 0;
  int32_t IconIndex = -1;

  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void SendQuery();
  // The icon's square on the screen, while the small map shows; false
  // otherwise.
  bool Square(TRect& Out) const;

 private:
  std::string picture_;
  int32_t topOffset_;
  uint8_t queryMinor_;
  bool mouseInside_ = false;
};

// The seasonal blessings (94/22, 104/19).
class TBlessingInfo : public TServiceStatusIcon {
 public:
  TBlessingInfo();
  ~TBlessingInfo() override;
  // 104/19: 1 on, 2 [four day counts], 3 off, 4 [which] already applied.
  static void RevBlessing(std::string_view Payload);
};

// The auto-teach service (94/28, 104/25).
class TAutoTeachInfo : public TServiceStatusIcon {
 public:
  TAutoTeachInfo();
  ~TAutoTeachInfo() override;
  // 104/25: 1 on, 2 [days], 3 off.
  static void RevAutoTeach(std::string_view Payload);
};

extern TBlessingInfo* BlessingInfo;
extern TAutoTeachInfo* AutoTeachInfo;

// World entry: both icons off.
void ClearStatusIcons();
void RegisterStatusIconWindows(registration::WindowRegistry& Factories);
// 94/22 and 94/28 out, 104/19 and 104/25 in.
void RegisterStatusIconMessages(net::Dispatcher& Handlers, net::Composer& Builders);
