/*
 * Shows two service icons beside the small map and turns server messages about them into icon
 * state and short timed texts. A 104/19 or 104/25 body goes to its static handler, which flips
 * Active on the global window and may pop up the days left. Painting and clicking look at Active
 * and at the square worked out from the small map. A click sends a 94 request without fields, and
 * its answer arrives through the same handlers. The windows start with no size, so their rectangle
 * counts only once painted.
 */
#include "panels/status_icons.h"

#include <string>
#include <utility>

#include "features/travel/map_frame.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"

TBlessingInfo* BlessingInfo = nullptr;
TAutoTeachInfo* AutoTeachInfo = nullptr;

namespace {
namespace status_icons {

constexpr const char* kOwner = "service status icons";
constexpr const char kDays[] = "\xa4\xd1";  // Big5 "days"
constexpr int32_t kShowMs = 1'500;
constexpr uint8_t kOn = 1, kTell = 2, kOff = 3, kAlready = 4;

void Tell(const std::string& text) {
  ShowTimedMessage(text, kShowMs);
}

// Day counts and the already-applied notice pass through without touching Active. A null icon is
// accepted, since messages are handled whether or not the window exists.
void Switch(TServiceStatusIcon* icon, uint8_t kind) {
  if (!icon) return;
  if (kind == kOn) icon->Active = 1;
  if (kind == kOff) icon->Active = 0;
}

}  // namespace status_icons
}  // namespace

TServiceStatusIcon::TServiceStatusIcon(std::string ClassName, std::string Picture,
                                       int32_t TopOffset, uint8_t QueryMinor)
    : picture_(std::move(Picture)), topOffset_(TopOffset), queryMinor_(QueryMinor) {
  ClassTag = std::move(ClassName);
  PixelHitTest = false;
  Movable = false;
  Width = Height = 0;
  Visible = false;
}

bool TServiceStatusIcon::Square(TRect& Out) const {
  if (!MainMapFrame || !MainMapFrame->Visible) return false;
  const TPoint map = MainMapFrame->AbsolutePos();
  // With the small map at 800,10 the blessing icon (offset 52) covers x 750 to 789 and y 62 to
  // 101; the auto-teach icon (offset 95) begins at y 105, leaving a gap of 3 pixels.
  Out = TRect{map.X - 50, map.Y + topOffset_, map.X - 10, map.Y + topOffset_ + kSize};
  return true;
}

void TServiceStatusIcon::PaintTree(TFq_HInputDevice& Device) {
  mouseInside_ = false;
  TRect r;
  if (!Visible || Active != 1 || !Square(r)) {
    // An icon that is off, or whose map is hidden, gives up its rectangle, so the last painted one
    // does not linger.
    Width = Height = 0;
    return;
  }
  // Settled before the base call because Paint picks full or reduced opacity from it.
  mouseInside_ = Device.MouseX >= r.Left && Device.MouseX < r.Right && Device.MouseY >= r.Top &&
                 Device.MouseY < r.Bottom;
  TFq_FixedForm::PaintTree(Device);
}

void TServiceStatusIcon::Paint() {
  TRect r;
  if (Active != 1 || !Square(r) || !PicDB) return;
  IconIndex = PicDB->IndexOfName(picture_);
  if (IconIndex >= 0) {
    if (mouseInside_) {
      PicDB->Draw(IconIndex, r.Left, r.Top, true, 0);
    } else {
      PicDB->DrawAlpha(IconIndex, r.Left, r.Top, 180);
    }
  }
  Left = r.Left;
  Top = r.Top;
  Width = Height = kSize;
}

void TServiceStatusIcon::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_FixedForm::LeftButtonUp(Shift, X, Y);
  TRect r;
  // The square is taken afresh at release, so a service switched off during the press, or a
  // release outside the icon, asks nothing.
  if (Active != 1 || !Square(r)) return;
  if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) SendQuery();
}

void TServiceStatusIcon::SendQuery() {
  if (FConnect) FConnect->Send(94, queryMinor_, 0);
}

TBlessingInfo::TBlessingInfo() : TServiceStatusIcon("TBlessingInfo", "Icon_Blessing", 52, 22) {}

TBlessingInfo::~TBlessingInfo() {
  // Destroying an instance other than the registered one leaves the global as it is.
  if (BlessingInfo == this) BlessingInfo = nullptr;
}

void TBlessingInfo::RevBlessing(std::string_view Payload) {
  using namespace status_icons;
  net::Reader in(Payload);
  const uint8_t kind = in.u8();
  Switch(BlessingInfo, kind);
  if (kind == kTell) {
    // All four counts before any text: a short body shows nothing.
    in.need(4);
    const uint8_t a = in.u8(), b = in.u8(), c = in.u8(), d = in.u8();
    // Zero counts stay silent: a body of 2, 0, 3, 0, 0 shows just the second line, with 3 days.
    if (a) Tell("End summer #r" + std::to_string(a) + "/#r" + kDays);
    if (b) Tell("X-mas blessing#R" + std::to_string(b) + "/#r" + kDays);
    if (c) Tell("Happy Summer#R " + std::to_string(c) + "/#r" + kDays);
    if (d) Tell("End of Year #R" + std::to_string(d) + "/#r" + kDays);
  } else if (kind == kAlready) {
    const uint8_t which = in.u8();
    if (which >= 1 && which <= 4) Tell("Already applied");
  }
}

TAutoTeachInfo::TAutoTeachInfo() : TServiceStatusIcon("TAutoTeachInfo", "Icon_AutoTeach", 95, 28) {}

TAutoTeachInfo::~TAutoTeachInfo() {
  if (AutoTeachInfo == this) AutoTeachInfo = nullptr;
}

void TAutoTeachInfo::RevAutoTeach(std::string_view Payload) {
  using namespace status_icons;
  net::Reader in(Payload);
  const uint8_t kind = in.u8();
  Switch(AutoTeachInfo, kind);
  if (kind != kTell) return;
  // Unlike the blessing counts, a missing day byte is tolerated: it reads as 0 and shows nothing.
  const uint8_t days = in.remaining() >= 1 ? in.u8() : 0;
  if (days) Tell("Days remain: #r" + std::to_string(days) + "/#r" + kDays);
}

void ClearStatusIcons() {
  if (BlessingInfo) BlessingInfo->Active = 0;
  if (AutoTeachInfo) AutoTeachInfo->Active = 0;
}

void RegisterStatusIconWindows(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TBlessingInfo",
                      registration::WindowClass<TBlessingInfo>("panels", {&BlessingInfo}));
  Factories.AddWindow("TAutoTeachInfo",
                      registration::WindowClass<TAutoTeachInfo>("panels", {&AutoTeachInfo}));
}

void RegisterStatusIconMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  using namespace status_icons;
  for (const uint8_t minor : {22, 28})
    Builders.on(
        94, minor,
        [minor](uint8_t, uint32_t, net::BodyList& out) {
          net::Body body(94, minor);
          out.add(body);
        },
        kOwner);
  Handlers.on(104, 19, TBlessingInfo::RevBlessing, kOwner);
  Handlers.on(104, 25, TAutoTeachInfo::RevAutoTeach, kOwner);
}
