/*
 * Checks that the two creators fill only empty figure slots: a figure already in place stays, and
 * a second call returns to the same object.
 */
#include "actors/scratch_humans.h"

#include <gtest/gtest.h>

#include "actors/human.h"

namespace {

TEST(ScratchHumans, MadeOnlyWhenMissingTheLastAsAnNpcFigure) {
  THuman kept(-1);
  ScratchHuman3 = &kept;
  CreateScratchHumans();
  CreateScratchHuman();
  EXPECT_EQ(ScratchHuman3, &kept) << "an existing figure stays";
  for (THuman* figure : {ScratchHuman2, ScratchHuman4, ScratchHuman5}) {
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->TargetId, -1);
  }
  EXPECT_EQ(ScratchHuman2->Kind, 0);
  EXPECT_EQ(ScratchHuman5->Kind, 3);
  ASSERT_NE(ScratchHuman, nullptr);
  EXPECT_EQ(ScratchHuman->TargetId, -2) << "display-only";
  THuman* first = ScratchHuman;
  CreateScratchHuman();
  EXPECT_EQ(ScratchHuman, first);

  // This slot points at the stack object kept, so it is cleared here, not deleted with the others.
  ScratchHuman3 = nullptr;
  for (THuman** figure : {&ScratchHuman, &ScratchHuman2, &ScratchHuman4, &ScratchHuman5}) {
    delete *figure;
    *figure = nullptr;
  }
}

}  // namespace
