// The teleport target holder is one of the windows loading makes, so the
// teleport request finds a target to send.
#include <gtest/gtest.h>

#include <memory>

#include "login/register_windows.h"
#include "login/teleport_target.h"
#include "tests/support/recorded_windows.h"

namespace {

TEST(TeleportTarget, LoadingMakesTheHolderHiddenAndBindsIt) {
  fixtures::RecordedWindows factories;
  RegisterWindowClasses_login(factories);
  const registration::WindowFactory* f = factories.FindWindow("TVu_Twinkle");
  ASSERT_NE(f, nullptr);
  std::unique_ptr<TFq_Component> made(f->Create());
  EXPECT_FALSE(made->Visible);
  f->Bind(made.get(), 0);
  ASSERT_EQ(static_cast<TFq_Component*>(Vu_Twinkle), made.get());
  Vu_Twinkle->SetTarget(10'001, 300, 200);
  EXPECT_EQ(Vu_Twinkle->TargetMap, 10'001u);
  Vu_Twinkle = nullptr;
}

}  // namespace
