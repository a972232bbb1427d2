/*
 * Checks that the chart-order window counts the whole records of a 36/8 message and that a partly
 * sent record fails the dispatch.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/body_writer.h"
#include "tests/tools/gm_world.h"
#include "tools/inert_windows.h"

namespace {

TEST(ChartOrder, RecordsAreReadWholeAndOneCutShortRaises) {
  GmWorld w;
  RegisterChartOrderMessages(w.Connect.Handlers, w.Connect.Builders);
  TXe_ChartOrderForm chart;
  Xe_ChartOrderForm = &chart;
  const auto record = [](const std::string& name) {
    return net::Body(0, 0).u32(9).pstr(name).u8(30).u8(1).u8(2).u32(1000).u32(2000).take().substr(
        2);
  };
  EXPECT_TRUE(w.Connect.DispatchBody(B({36, 8}) + record("Ann") + record("Bo") + B({7})));
  EXPECT_EQ(chart.Rows, 2);  // a lone byte at the end is no record
  // "Bo" takes 18 bytes and is cut to 10. Rows ends at 1, not 3, because the count starts again
  // with the message.
  EXPECT_FALSE(w.Connect.DispatchBody(B({36, 8}) + record("Ann") + record("Bo").substr(0, 10)));
  EXPECT_EQ(chart.Rows, 1);
  Xe_ChartOrderForm = nullptr;
}

}  // namespace
