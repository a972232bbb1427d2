// The wedding application drawn from the sample installation's pictures:
// the window, its close buttons and, once pressed, the greyed marry button
// in the marry button's place.
#include <gtest/gtest.h>

#include <vector>

#include "features/social/marry_application.h"
#include "fixtures/sample_marriage.h"
#include "fixtures/sample_screens.h"
#include "gui/input/input_device.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"

namespace marry_application_golden {
namespace {

// The pictures must be on disk before a dialog paints, so SetUp writes them and each test builds
// its own dialog afterwards.
class MarryApplicationPicture : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleMarriagePictures(dir_.Path());
  }
  // Reads from the dialog's own Left and Top, so the shot does not depend on where the window
  // opens.
  std::vector<uint16_t> Shot(const TMarryApplication& d) {
    std::vector<uint16_t> shot;
    for (int32_t y = d.Top; y < d.Top + d.Height; ++y)
      for (int32_t x = d.Left; x < d.Left + d.Width; ++x)
        shot.push_back(Fb(x, y));
    return shot;
  }
  // MarryClick sends an answer to the server, so a session has to be there to take it.
  nettest::NetSession net_;
};

TEST_F(MarryApplicationPicture, TheDialogMatchesGoldenBeforeAndAfterMarry) {
  TMarryApplication dialog;
  dialog.Open();
  TFq_HInputDevice device;
  device.MouseX = -100;
  dialog.PaintTree(device);
  EXPECT_EQ(fixtures::CheckGolden("tests/social/golden/marry_application.png", Shot(dialog),
                                  TMarryApplication::kWidth, TMarryApplication::kHeight),
            "");
  // The second paint goes over the first without clearing the buffer. The greyed button therefore
  // has to cover the marry button's pixels, or the second picture would not match.
  dialog.MarryClick();
  dialog.PaintTree(device);
  EXPECT_EQ(fixtures::CheckGolden("tests/social/golden/marry_application_pressed.png", Shot(dialog),
                                  TMarryApplication::kWidth, TMarryApplication::kHeight),
            "");
}

}  // namespace
}  // namespace marry_application_golden
