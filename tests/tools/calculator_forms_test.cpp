// The developers' calculators: the server's (its 78 requests byte by byte
// and its reply) and the local one for whole numbers (including the
// results past 32 bits that leave the display as it was).
#include "tools/calculator_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/frame_writer.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "platform/message_box.h"
#include "tests/tools/gm_world.h"

namespace {

std::string Double(double v) {
  std::string out(8, '\0');
  __builtin_memcpy(out.data(), &v, 8);
  return out;
}

struct ServerCalculatorTest : ::testing::Test {
  GmWorld w;
  TBq_ComputerForm1 calc;
  platform::RecordingMessageBox box;
  ServerCalculatorTest() {
    RegisterCalculatorMessages(w.Connect.Handlers, w.Connect.Builders);
    Bq_ComputerForm1 = &calc;
    platform::SetMessageBoxService(&box);
  }
  ~ServerCalculatorTest() override {
    platform::SetMessageBoxService(nullptr);
    Bq_ComputerForm1 = nullptr;
  }
  void Keys(const std::string& keys) {
    for (const char k : keys) {
      if (k >= '0' && k <= '9') calc.Digit(k);
      if (k == '.') calc.Point();
      if (k == 'C') calc.Clear();
      if (k == '=') calc.Equals();
      if (k == '+') calc.OperatorKey(1);
      if (k == '-') calc.OperatorKey(2);
      if (k == '/') calc.OperatorKey(3);
      if (k == '*') calc.OperatorKey(4);
    }
  }
  static std::string Request(double a, double b, uint32_t op) {
    return std::string(1, char(78)) + Double(a) + Double(b) +
           std::string{char(op), char(0), char(0), char(0)};
  }
};

TEST_F(ServerCalculatorTest, TheServerComputesAndTheDisplayShowsItsAnswer) {
  Keys("12+3=");
  ASSERT_EQ(w.Sent(), Strings{Request(12, 3, 1)});
  EXPECT_EQ(fixtures::Hex(w.Sent()[0]),
            "4E 00 00 00 00 00 00 28 40 00 00 00 00 00 00 08 40 01 00 00 00");
  w.Connect.DispatchBody(std::string(1, char(78)) + char(1) + Double(15));
  EXPECT_EQ(calc.Display->Text, "15");
  EXPECT_EQ(calc.Accumulator, 15);
}

TEST_F(ServerCalculatorTest, AChainSendsTheWaitingOperatorAndKeepsTheEntryShown) {
  Keys("5+3*");
  EXPECT_EQ(w.Sent(), Strings{Request(5, 3, 1)});
  EXPECT_EQ(calc.Display->Text, "3");
  EXPECT_EQ(calc.PendingOperator, 4u);
}

TEST_F(ServerCalculatorTest, NothingGoesOutFromZeroAndADivisionByZeroIsRefused) {
  Keys("0+5=");
  EXPECT_TRUE(w.Sent().empty());
  Keys("C8/0=");
  EXPECT_EQ(w.Sent(), Strings{Request(8, 0, 3)});
  w.Connect.DispatchBody(std::string{char(78), char(2)});
  ASSERT_EQ(box.Log.size(), 1u);
  EXPECT_EQ(box.Log[0].Text, "Can't divide 0");
  // Dividing a running result by an entry of 0 asks nothing.
  w.ClearSent();
  Keys("C8+2/0/");
  EXPECT_EQ(w.Sent(), Strings{Request(8, 2, 1)});
  EXPECT_EQ(box.Log.size(), 2u);
}

// The keys as a person presses them: "C" shows the cleared accumulator.
TEST_F(ServerCalculatorTest, TheKeysRunTheirOperations) {
  const auto press = [&](const std::string& caption) {
    for (TFq_Button* key : calc.Keys)
      if (key->Caption == caption) key->OnLeftUp();
  };
  for (const char* k : {"1", "2"})
    press(k);
  EXPECT_EQ(calc.Display->Text, "12");
  press("C");
  EXPECT_EQ(calc.Display->Text, "0");
  for (const char* k : {"7", ".", "5", "*", "2", "="})
    press(k);
  EXPECT_EQ(w.Sent(), Strings{Request(7.5, 2, 4)});
}

TEST_F(ServerCalculatorTest, ThePointKeyWaitsForTheNextOperator) {
  Keys("C.5");
  EXPECT_EQ(calc.Display->Text, "0.5");
  EXPECT_FALSE(calc.PointKey->Enabled);
  Keys("+");
  EXPECT_TRUE(calc.PointKey->Enabled);
  EXPECT_EQ(calc.Accumulator, 0.5);
}

struct LocalCalculatorTest : ::testing::Test {
  TYb_CalForm calc;
  std::string Keys(const std::string& keys) {
    for (const char k : keys) {
      if (k >= '0' && k <= '9')
        calc.Digit(k);
      else if (k == 'C')
        calc.Clear();
      else
        calc.OperatorKey(k);
    }
    return calc.Display->Text;
  }
};

TEST_F(LocalCalculatorTest, WholeNumberResults) {
  struct Case {
    const char* Keys;
    const char* Shown;
  };
  for (const Case& c : {Case{"7/2=", "3"}, Case{"7/0=", "0"}, Case{"C-5=", "-5"},
                        Case{"1++2=", "3"}, Case{"C12*3-6=", "30"}, Case{"C-7/2=", "-3"}}) {
    calc.Clear();
    EXPECT_EQ(Keys(c.Keys), c.Shown) << c.Keys;
  }
}

TEST_F(LocalCalculatorTest, TheKeysRunTheirOperations) {
  const auto press = [&](const std::string& caption) {
    for (TFq_Button* key : calc.Keys)
      if (key->Caption == caption) key->OnLeftUp();
  };
  for (const char* k : {"9", "-", "4", "*", "3", "="})
    press(k);
  EXPECT_EQ(calc.Display->Text, "15");
  press("C");
  EXPECT_EQ(calc.Display->Text, "0");
  for (const char* k : {"8", "/", "2", "+", "1", "="})
    press(k);
  EXPECT_EQ(calc.Display->Text, "5");
}

TEST_F(LocalCalculatorTest, AResultPast32BitsLeavesTheDisplay) {
  EXPECT_EQ(Keys("2147483647+1="), "1");
  calc.Clear();
  // The smallest whole number is reached, not passed.
  EXPECT_EQ(Keys("0-2147483647-1="), "-2147483648");
  calc.Clear();
  Keys("0-1");
  EXPECT_EQ(Keys("*2147483647*2="), "2");
  calc.Clear();
  // A typed number past 32 bits stays shown.
  EXPECT_EQ(Keys("99999999999+"), "99999999999");
}

}  // namespace
