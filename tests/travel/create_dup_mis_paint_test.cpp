// What the creation window draws over its list: the start count, the
// details of the chosen row and the completion checks of the page's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/travel/create_dup_mis_fixture.h"
#include "text/chinese.h"

namespace {
namespace create_dup_paint_cases {

using dup_create_test::DupCreateTest;
using dup_create_test::Instance;

constexpr int32_t kX = 100;
constexpr int32_t kY = 50;

class DupCreatePaintTest : public DupCreateTest {
 protected:
  void SetUp() override {
    DupCreateTest::SetUp();
    UseSampleFont();
    WriteBmp("menu/skins/default/Icon_Check.bmp", Solid(8, 8, fixtures::Rgb{255, 200, 0}));
    WriteBmp("menu/skins/default/Icon_StartDupNum.bmp", Solid(12, 10, fixtures::Rgb{255, 0, 0}));
    platform::ForgetDirectoryCache();
    PicDB->ForgetMisses();
    // Made again, so it finds the pictures written after the fixture's.
    create_ = std::make_unique<TCreateDupMisForm>();
    CreateDupMisForm = create_.get();
    ASSERT_GE(create_->CheckPicture, 0);
    ASSERT_GE(create_->StartDupPicture, 0);
    // Rows 2 and 11 are done; the twelfth resets every hour.
    std::vector<Instance> instances = Numbered(12);
    instances[1].Mark = 801;
    instances[10].Mark = 901;
    instances[11].Hourly = 1;
    instances[11].Minutes = 0;
    // Their naming marks (800, 900) are missing: the scene names stand.
    LoadMarks({{801, "", "", 21}, {901, "", "", 22}});
    LoadScenes(instances);
    SetFlag(21);
    SetFlag(22);
    instance_->SetPosition(kX, kY);
    instance_->StartCount = 7;
    create_->Show();
  }
  static void Text(int32_t x, int32_t y, int32_t wrap, const std::string& s) {
    Tju_Chinese::DrawText(kX + x, kY + y, 0, 0xFFFFFF, 0, wrap, 18, s);
  }
  // The list and the start count, which every state draws.
  void Common() {
    create_->ShownList->Paint();
    PicDB->Draw(create_->StartDupPicture, kX + 288, kY + 52, true, 0);
    Text(365, 52, 288, "7");
  }
  void Check(int32_t row) {
    // At the right end of the 159-pixel row, centred in its 29 pixels.
    PicDB->Draw(create_->CheckPicture, kX + 35 + 159 - 8 - 2, kY + 116 + 29 * (row - 1) + 10, true,
                0);
  }
  void ExpectPainted(const std::vector<uint16_t>& want) {
    TFq_HInputDevice device;
    device.SetMousePos(-100, -100);
    create_->PaintTree(device);
    ExpectFrame(want);
  }
};

TEST_F(DupCreatePaintTest, NothingChosenShowsOnlyTheChecksOfThePage) {
  const std::vector<uint16_t> want = Drawn([&] {
    Common();
    Check(2);
  });
  ASSERT_EQ(std::count(want.begin(), want.end(), P565(255, 200, 0)), 64);
  ExpectPainted(want);
}

TEST_F(DupCreatePaintTest, TheChosenRowsDetailsStandBesideTheList) {
  create_->NextPage();
  create_->SelectRow(1);
  ExpectPainted(Drawn([&] {
    Common();
    Text(295, 92, 145, "5");
    Text(295, 115, 145, "120");
    Text(295, 138, 145, "None");
    Text(295, 161, 145, "None");
    Text(221, 184, 145, "(Reset every hour)");
    Text(219, 235, 145, "I12");
    Check(1);
  }));
  create_->SelectRow(0);
  ExpectPainted(Drawn([&] {
    Common();
    Text(295, 92, 145, "5");
    Text(295, 115, 145, "110");
    Text(295, 138, 145, "None");
    Text(295, 161, 145, "1hr 30 min");
    Text(219, 235, 145, "I11");
    Check(1);
  }));
}

}  // namespace create_dup_paint_cases
}  // namespace
