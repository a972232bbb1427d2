// The surface cache and the pixel budget of the picture database.
#include <vector>

#include "graphics/draw_switches.h"
#include "tests/support/pic_db_fixture.h"

namespace {

using PicDbCacheTest = PicDbTest;

// Registers Count kept pictures of W x H named P0, P1, ...
void AddKept(int count, int32_t w, int32_t h) {
  // All pictures share one bitmap and differ only in name, so the tests can address Pn by index n.
  const fixtures::Bytes bmp = fixtures::MakeBmp(fixtures::Picture(w, h, {255, 0, 0}));
  for (int i = 0; i < count; ++i)
    PicDB->AddPicture(bmp, "P" + std::to_string(i), "", 0, true);
}

// Reads UseList from front to back. The front is the picture unused for longest, the first
// candidate for eviction, and a picture that is used again moves to the back.
std::vector<int32_t> UseOrder() {
  std::vector<int32_t> order;
  IDbListIteratorRef it = PicDB->UseList.First();
  while (it->HasNext())
    order.push_back(it->Next());
  return order;
}

TEST_F(PicDbCacheTest, SurfaceBudgetFromFreeVideoMemory) {
  struct Case {
    std::optional<uint64_t> free;
    int64_t budget;
  };
  // The second argument of SetSurfaceBudget is the least the budget can be. 3,670,016 free bytes
  // give exactly half, 1,835,008, but half of 3 MiB is 1,572,864, below 1,638,400, so the argument
  // is expected instead. An empty optional gives that value too.
  const Case cases[] = {
      {20u << 20, 8'388'608},    {16u << 20, 6'291'456}, {13u << 20, 6'291'456},
      {10u << 20, 4'194'304},    {6u << 20, 2'097'152},  {3'670'016, 1'835'008},
      {3u << 20, 1'638'400},     {2u << 20, 1'638'400},  {1'638'400, 1'638'400},
      {std::nullopt, 1'638'400},
  };
  for (const Case& c : cases) {
    VideoMemoryDisplay display;
    display.Free = c.free;
    Db().SetSurfaceBudget(&display, 1'638'400);
    EXPECT_EQ(Db().SurfaceBudget, c.budget) << (c.free ? *c.free : 0);
  }
  Db().SetSurfaceBudget(nullptr, 1'638'400);
  EXPECT_EQ(Db().SurfaceBudget, 1'638'400);
}

TEST_F(PicDbCacheTest, SurfaceOfAPictureDrawnOnceLivesThreeFrames) {
  AddKept(1, 4, 4);
  // With soft mode off, Draw goes through a surface, so it takes a slot. A 4 x 4 picture of 16-bit
  // pixels costs 4 * 4 * 2 = 32 bytes.
  DrawSwitches().ChkUseSoft = false;
  Db().Draw(0, 0, 0, false, 0);
  const int32_t slot = Entry(0).SurfaceSlot;
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(Db().Slots[0].UseCount, 3);
  EXPECT_EQ(Db().SurfaceBytes, 32);
  // The sweep runs before the ageing, so it meets the counts 3, 2 and 1 and must spare the surface
  // each time. Only the sweep after the loop meets 0 and frees it.
  for (int frame = 0; frame < 3; ++frame) {
    Db().FreeUnusedSurfaces();
    EXPECT_TRUE(Db().Slots[0].Surface) << frame;
    Db().AgeSurfaces();
  }
  EXPECT_EQ(Db().Slots[0].UseCount, 0);
  Db().FreeUnusedSurfaces();
  EXPECT_FALSE(Db().Slots[0].Surface);
  EXPECT_EQ(Db().Slots[0].Picture, -1);
  EXPECT_EQ(Entry(0).SurfaceSlot, -1);
  EXPECT_EQ(Db().SurfaceBytes, 0);
  // Counters stop at -1.
  Db().AgeSurfaces();
  Db().AgeSurfaces();
  EXPECT_EQ(Db().Slots[0].UseCount, -1);
}

TEST_F(PicDbCacheTest, PictureDrawnEveryFrameKeepsItsSurface) {
  AddKept(1, 4, 4);
  DrawSwitches().ChkUseSoft = false;
  for (int frame = 0; frame < 20; ++frame) {
    // Ageing comes first and the draw then raises the count again, so the sweep at the end of a
    // frame never meets a picture that was just drawn with a count of 0.
    Db().AgeSurfaces();
    Db().Draw(0, 0, 0, false, 0);
    Db().FreeUnusedSurfaces();
  }
  EXPECT_TRUE(Db().Slots[0].Surface);
  EXPECT_EQ(Db().SurfaceBytes, 32);
}

TEST_F(PicDbCacheTest, NewSurfaceOverTheBudgetSweepsTheUnused) {
  AddKept(3, 10, 10);
  DrawSwitches().ChkUseSoft = false;
  // Each 10 x 10 surface takes 200 bytes, so two fill the budget exactly and the third draw has to
  // free one.
  Db().SurfaceBudget = 400;
  Db().Draw(0, 0, 0, false, 0);
  Db().Draw(1, 0, 0, false, 0);
  ASSERT_EQ(Db().SurfaceBytes, 400);
  // Three ageings take slot 0 from 3 to 0, while picture 1 is drawn after each one and stays in
  // use. The sweep for picture 2 can therefore take only slot 0.
  for (int frame = 0; frame < 3; ++frame) {
    Db().AgeSurfaces();
    Db().Draw(1, 0, 0, false, 0);
  }
  Db().Draw(2, 0, 0, false, 0);
  EXPECT_EQ(Entry(0).SurfaceSlot, -1);
  EXPECT_EQ(Entry(1).SurfaceSlot, 1);
  EXPECT_EQ(Entry(2).SurfaceSlot, 0);  // the freed slot is reused
  EXPECT_EQ(Db().SlotsUsed, 2);
  EXPECT_EQ(Db().SurfaceBytes, 400);
}

TEST_F(PicDbCacheTest, AllSlotsTakenMeansNoSlot) {
  AddKept(TFq_CachePicDB::SlotCount + 1, 1, 1);
  // The budget is far above what these 1 x 1 pictures need, so the number of slots is the only
  // limit reached.
  Db().SurfaceBudget = 1 << 30;
  for (int32_t i = 0; i < TFq_CachePicDB::SlotCount; ++i)
    ASSERT_EQ(Db().SurfaceSlotOf(i), i);
  // SlotCount, one past the last slot, is the answer for no slot. Invalid picture indices get the
  // same answer below, so a caller must compare the result before using it on Slots.
  EXPECT_EQ(Db().SurfaceSlotOf(TFq_CachePicDB::SlotCount), TFq_CachePicDB::SlotCount);
  EXPECT_EQ(Entry(TFq_CachePicDB::SlotCount).SurfaceSlot, -1);
  EXPECT_EQ(Db().SlotsUsed, TFq_CachePicDB::SlotCount);
  EXPECT_EQ(Db().SurfaceSlotOf(-1), TFq_CachePicDB::SlotCount);
  EXPECT_EQ(Db().SurfaceSlotOf(TFq_CachePicDB::SlotCount + 1), TFq_CachePicDB::SlotCount);
  // Freeing one picture frees its slot for the next.
  Db().FreePicture(7);
  EXPECT_EQ(Db().SurfaceSlotOf(TFq_CachePicDB::SlotCount), 7);
}

TEST_F(PicDbCacheTest, SlotUseCounting) {
  AddKept(2, 1, 1);
  EXPECT_EQ(Db().SurfaceSlotOf(0), 0);
  EXPECT_EQ(Db().Slots[0].UseCount, 3);
  Db().SurfaceSlotOf(0);
  EXPECT_EQ(Db().Slots[0].UseCount, 4);
  // Starting from 4, five ageings reach -1 and the sixth shows that the count stays there. The
  // next request gives 2, not the 3 of a new slot.
  for (int k = 0; k < 6; ++k)
    Db().AgeSurfaces();
  EXPECT_EQ(Db().Slots[0].UseCount, -1);
  Db().SurfaceSlotOf(0);
  EXPECT_EQ(Db().Slots[0].UseCount, 2);
  // A slot that names another picture is replaced by a new one.
  PicDB->Entries[1].SurfaceSlot = 0;
  // The slot stored in an entry counts only if the slot names that picture in return. Slot 0 still
  // names picture 0, so picture 1 gets slot 1 and slot 0 is left as it was.
  EXPECT_EQ(Db().SurfaceSlotOf(1), 1);
  EXPECT_EQ(Db().Slots[0].Picture, 0);
}

TEST_F(PicDbCacheTest, FreeAllSurfacesThenEveryPictureGetsANewSurface) {
  AddKept(2, 2, 2);
  DrawSwitches().ChkUseSoft = false;
  Db().Draw(0, 0, 0, false, 0);
  Db().Draw(1, 0, 0, false, 0);
  // One more request raises the use of slot 1, so FreeAllSurfaces is seen to drop slots whatever
  // their counts.
  Db().SurfaceSlotOf(1);
  Db().FreeAllSurfaces();
  EXPECT_EQ(Db().SurfaceBytes, 0);
  EXPECT_EQ(Db().SlotsUsed, 0);
  EXPECT_EQ(Entry(0).SurfaceSlot, -1);
  EXPECT_EQ(Entry(1).SurfaceSlot, -1);
  // Drawing in reverse order shows that slots are handed out from 0 again by order of use, not by
  // picture index.
  Db().Draw(1, 0, 0, false, 0);
  Db().Draw(0, 0, 0, false, 0);
  EXPECT_EQ(Entry(1).SurfaceSlot, 0);
  EXPECT_EQ(Entry(0).SurfaceSlot, 1);
  EXPECT_TRUE(Db().Slots[0].Surface);
  EXPECT_TRUE(Db().Slots[1].Surface);
  EXPECT_EQ(Db().SurfaceBytes, 16);
}

TEST_F(PicDbCacheTest, FreePictureGivesBackItsSurfaceBytes) {
  AddKept(2, 3, 3);
  DrawSwitches().ChkUseSoft = false;
  Db().Draw(0, 0, 0, false, 0);
  Db().Draw(1, 0, 0, false, 0);
  ASSERT_EQ(Db().SurfaceBytes, 36);
  Db().FreePicture(0);
  EXPECT_EQ(Db().SurfaceBytes, 18);
  EXPECT_EQ(Db().Slots[0].Picture, -1);
  EXPECT_FALSE(Db().Slots[0].Surface);
  EXPECT_EQ(Db().Slots[1].Picture, 1);
}

TEST_F(PicDbCacheTest, SixteenthMegabytePictureEvictsTheLeastRecentlyUsedWithoutSurface) {
  // 1000 x 500 pictures: 1,000,000 bytes each, found nowhere (pixels stay key).
  const fixtures::Bytes bmp =
      fixtures::MakeBmp(fixtures::Picture(1000, 500, {255, 0, 0}), {8, false, -1});
  for (int i = 0; i < 16; ++i)
    Db().AddPicture(bmp, "M" + std::to_string(i), "", 0, false);
  for (int32_t i = 0; i < 15; ++i)
    ASSERT_TRUE(Db().Ready(i));
  EXPECT_EQ(Db().PixelBytes, 15'000'000);
  Db().Ready(0);          // 0 is now the most recently used
  Db().SurfaceSlotOf(1);  // 1 holds a slot: never evicted
  // The sixteenth million goes over the budget. The list then starts 1, 2, 3: picture 1 is passed
  // over because of its slot, so 2 loses its pixels and its place in the list.
  ASSERT_TRUE(Db().Ready(15));
  EXPECT_EQ(Db().PicPixels(2), nullptr);
  EXPECT_FALSE(Entry(2).UsePos);
  EXPECT_NE(Db().PicPixels(0), nullptr);
  EXPECT_NE(Db().PicPixels(1), nullptr);
  EXPECT_NE(Db().PicPixels(3), nullptr);
  EXPECT_EQ(Db().PixelBytes, 15'000'000);
  const std::vector<int32_t> order = UseOrder();
  const std::vector<int32_t> expected = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15};
  EXPECT_EQ(order, expected);

  // An evicted picture comes back on its next use, evicting the next one.
  ASSERT_TRUE(Db().Ready(2));
  // Picture 1 is still at the front and still holds its slot, so the next one evicted is 3.
  EXPECT_EQ(Db().PicPixels(3), nullptr);
  EXPECT_EQ(Db().PixelBytes, 15'000'000);
}

TEST_F(PicDbCacheTest, EvictionThatCannotFreeEnoughAllocatesAnyway) {
  const fixtures::Bytes bmp = Bmp(10, 10, {255, 0, 0});
  for (int i = 0; i < 3; ++i)
    Db().AddPicture(bmp, "E" + std::to_string(i), "", 0, false);
  // Each picture takes 200 bytes, so 300 holds one. Ready(1) finds only the slotted picture 0 and
  // goes to 400 regardless; Ready(2) evicts 1 and ends at 400 again.
  Db().SetPixelBudget(300);
  ASSERT_TRUE(Db().Ready(0));
  Db().SurfaceSlotOf(0);
  ASSERT_TRUE(Db().Ready(1));
  ASSERT_TRUE(Db().Ready(2));
  EXPECT_NE(Db().PicPixels(0), nullptr);
  EXPECT_EQ(Db().PicPixels(1), nullptr);
  EXPECT_EQ(Db().PixelBytes, 400);
}

TEST_F(PicDbCacheTest, ReadyOfKeptPictureLeavesTheUseList) {
  AddKept(1, 2, 2);
  EXPECT_TRUE(Db().Ready(0));
  EXPECT_EQ(Db().UseList.Count(), 0);
  EXPECT_FALSE(Entry(0).UsePos);
  EXPECT_FALSE(Db().Ready(-1));
  EXPECT_FALSE(Db().Ready(1));
  Db().FreePicture(0);
  EXPECT_FALSE(Db().Ready(0));
}

TEST_F(PicDbCacheTest, PictureMemoryTotalFollowsOnDemandPixels) {
  // Pixels reloaded after an eviction are counted once, not once per load.
  Write("Pic/p.Bmg", fixtures::MakePackFirstFormat(
                         {{"A.bmp", Bmp(10, 10, {1, 2, 3})}, {"B.bmp", Bmp(10, 10, {1, 2, 3})}}));
  Db().OpenPack(ExeDir + "pic\\p.Bmg");
  Db().LoadFromPacks("A", PackKindBmp, 0, false);
  Db().LoadFromPacks("B", PackKindBmp, 0, false);
  Db().SetPixelBudget(200);
  // PictureMemoryTotal counts 16 bytes for the block on top of the 200 bytes of pixels, while
  // PixelBytes counts the pixels alone. The budget of 200 holds one picture, so every round after
  // the first evicts the other.
  const int64_t block = 10 * 10 * 2 + 16;
  for (int round = 0; round < 4; ++round) {
    ASSERT_TRUE(Db().Ready(round % 2));
    EXPECT_EQ(PictureMemoryTotal, block) << round;
    EXPECT_EQ(Db().PixelBytes, 200) << round;
  }
}

}  // namespace
