/*
 * Builds eight hidden service windows that carry just a class tag and a size, and registers their
 * classes under the names other code looks them up by. The ranking chart also takes the reply
 * 36/8, walking its records without keeping their contents, so that only the number of rows
 * remains. Two of the windows have global pointers, whose addresses are passed to the registry;
 * the message handler tests the chart's pointer when a reply arrives.
 */
#include "tools/inert_windows.h"

#include <cstdint>
#include <string_view>

#include "gui/manager/window_registry.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"

TXe_AttrRegressForm* Xe_AttrRegressForm = nullptr;
TXe_ChartOrderForm* Xe_ChartOrderForm = nullptr;

namespace {

// No path shows these windows, so they carry no picture, only their size.
template <class W>
void Inert(W& window, const char* tag, int32_t width, int32_t height) {
  // A template because the windows come from two bases, TFq_FixedForm and TFq_Form.
  window.ClassTag = tag;
  window.SetSize(width, height);
  window.Visible = false;
}

}  // namespace

TInterForm::TInterForm() {
  Inert(*this, "TInterForm", 452, 250);
}
TThingBuyQForm::TThingBuyQForm() {
  Inert(*this, "TThingBuyQForm", 200, 75);
}
TThingSaleForm::TThingSaleForm() {
  Inert(*this, "TThingSaleForm", 300, 300);
}
TThingSaleQForm::TThingSaleQForm() {
  Inert(*this, "TThingSaleQForm", 200, 75);
}
TINNFNpcForm::TINNFNpcForm() {
  Inert(*this, "TINNFNpcForm", 420, 330);
}
TXe_SendLoverForm::TXe_SendLoverForm() {
  Inert(*this, "TXe_SendLoverForm", 200, 100);
}
TXe_AttrRegressForm::TXe_AttrRegressForm() {
  Inert(*this, "TXe_AttrRegressForm", 209, 310);
}
TXe_ChartOrderForm::TXe_ChartOrderForm() {
  Inert(*this, "TXe_ChartOrderForm", 389, 400);
}

void TXe_ChartOrderForm::RevAllChartOrder(std::string_view Payload) {
  net::Reader r(Payload);
  // Reset first, so an empty reply leaves 0 and a broken one leaves the number of whole records
  // before the break.
  Rows = 0;
  // A single byte left over is ignored, while two to four bytes fail the check for the next
  // record.
  while (r.remaining() >= 2) {
    r.need(5);
    r.u32();
    const uint8_t length = r.u8();
    // The name is followed by 11 fixed bytes, so a 6-letter name makes a record of 5 + 17 = 22
    // bytes.
    r.need(size_t(length) + 11);
    r.skip(size_t(length) + 11);
    ++Rows;
  }
}

void RegisterChartOrderMessages(net::Dispatcher& handlers, net::Composer&) {
  handlers.on(
      36, 8,
      [](std::string_view payload) {
        if (Xe_ChartOrderForm) Xe_ChartOrderForm->RevAllChartOrder(payload);
      },
      "ranking chart");
}

void RegisterWindowClasses_inertWindows(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("TInterForm", WindowClass<TInterForm>("tools", {}));
  Factories.AddWindow("TThingBuyQForm", WindowClass<TThingBuyQForm>("tools", {}));
  Factories.AddWindow("TThingSaleForm", WindowClass<TThingSaleForm>("tools", {}));
  Factories.AddWindow("TThingSaleQForm", WindowClass<TThingSaleQForm>("tools", {}));
  Factories.AddWindow("TINNFNpcForm", WindowClass<TINNFNpcForm>("tools", {}));
  Factories.AddWindow("TXe_SendLoverForm", WindowClass<TXe_SendLoverForm>("tools", {}));
  Factories.AddWindow("TXe_AttrRegressForm",
                      WindowClass<TXe_AttrRegressForm>("tools", {&Xe_AttrRegressForm}));
  Factories.AddWindow("TXe_ChartOrderForm",
                      WindowClass<TXe_ChartOrderForm>("tools", {&Xe_ChartOrderForm}));
}
