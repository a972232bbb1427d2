#pragma once
#include <string_view>

#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"

namespace registration {
class WindowRegistry;
}  // namespace registration
namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// NPC service windows that nothing shows: made hidden at loading, they
// answer the hide requests and visibility tests of the scene change, the
// close-all routines, the NPC-click gate and the gold notices. Buying and
// selling go through the inventory's store and sale windows instead.
class TInterForm : public TFq_FixedForm {
 public:
  TInterForm();
};
class TThingBuyQForm : public TFq_FixedForm {
 public:
  TThingBuyQForm();
};
class TThingSaleForm : public TFq_FixedForm {
 public:
  TThingSaleForm();
};
class TThingSaleQForm : public TFq_FixedForm {
 public:
  TThingSaleQForm();
};
class TINNFNpcForm : public TFq_FixedForm {
 public:
  TINNFNpcForm();
};
class TXe_SendLoverForm : public TFq_Form {
 public:
  TXe_SendLoverForm();
};
class TXe_AttrRegressForm : public TFq_Form {
 public:
  TXe_AttrRegressForm();
  // An attribute of the four base stats changed: the list starts over.
  void Refresh() {}
};
// The ranking chart: its reply is read for its layout only, since the
// chart is never shown.
class TXe_ChartOrderForm : public TFq_Form {
 public:
  TXe_ChartOrderForm();
  // 36/8: records of id, name, level, body kind, figure and two looks; a
  // record cut short raises.
  void RevAllChartOrder(std::string_view Payload);
  int32_t Rows = 0;  // records of the last reply
};

extern TXe_AttrRegressForm* Xe_AttrRegressForm;
extern TXe_ChartOrderForm* Xe_ChartOrderForm;

void RegisterChartOrderMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_inertWindows(registration::WindowRegistry& Factories);
