// The adornment pieces: where a piece sits in the bitmap and on the grid,
// the server's lists and change lists (with bad blocks), decor mode's
// snapshot and the 65/11 it sends, and the passage rule that keeps the
// player from walling itself in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/housing/pillar_fixture.h"

namespace pillartest {
namespace {

using nettest::B;

std::string Bytes(std::initializer_list<int> b) {
  return B(b);
}

TEST_F(PillarTest, PiecesMapToBitmapBytesAndHouseCells) {
  const struct {
    int32_t x, y, index, byte;
    uint8_t bit;
  } cases[] = {{1, 1, 1, 1, 1}, {8, 1, 8, 1, 128}, {9, 1, 9, 2, 1}, {18, 36, 648, 81, 128}};
  for (const auto& c : cases) {
    EXPECT_EQ(TPillarManage::PieceIndex(c.x, c.y), c.index);
    int32_t x = 0, y = 0;
    TPillarManage::PieceCell(c.index, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  EXPECT_EQ(TPillarManage::PieceIndex(0, 1), 0);
  EXPECT_EQ(TPillarManage::PieceIndex(19, 1), 0);
  EXPECT_EQ(TPillarManage::PieceIndex(1, 37), 0);
  EXPECT_EQ(pillars_->PiecePositions[1][1].X, 1177);
  EXPECT_EQ(pillars_->PiecePositions[1][1].Y, 42);

  // Floor 1's wire byte 1 is bitmap byte 53: piece (3, 24), house (29, 38).
  pillars_->RecvPieces(Bytes({11, 1, 1, 1, 0x01}));
  EXPECT_EQ((*pillars_->Bitmap(1, false))[53], 1);
  EXPECT_EQ(pillars_->Piece(1, 3, 24)->Present, 1);
  EXPECT_EQ(pillars_->Piece(1, 3, 24)->ItemId, kPiece);
  EXPECT_EQ(Cell(29, 38, 1), TGY_FurnitureMng::kAdornment);
  // Floor 6's is byte 19: piece (1, 9), house (27, 23).
  pillars_->RecvPieces(Bytes({11, 6, 1, 1, 0x01}));
  EXPECT_EQ((*pillars_->Bitmap(6, false))[19], 1);
  EXPECT_EQ(Cell(27, 23, 6), TGY_FurnitureMng::kAdornment);
  EXPECT_EQ(Cell(29, 38, 1), 0) << "a new list clears the old pieces";
  EXPECT_EQ(pillars_->Piece(1, 3, 24)->Present, 0);
}

TEST_F(PillarTest, AWholeListKeepsOrClearsAndStepsOverBadBlocks) {
  pillars_->RecvPieces(Bytes({11, 1, 1, 1, 0x03}));
  ASSERT_EQ(Cell(30, 38, 1), TGY_FurnitureMng::kAdornment);
  pillars_->RecvPieces(Bytes({11}));
  EXPECT_EQ(Cell(30, 38, 1), TGY_FurnitureMng::kAdornment) << "one byte keeps every piece";

  // An unknown floor's block is stepped over; kind 2 pairs after it land.
  pillars_->RecvPieces(Bytes({11, 9, 1, 2, 0xFF, 0xFF, 9, 2, 1, 1, 0xFF, 1, 2, 1, 1, 0x02}));
  TPillarManage::TBitmap only53{};
  only53[53] = 0x02;
  EXPECT_EQ(*pillars_->Bitmap(1, false), only53);
  EXPECT_EQ(Cell(30, 38, 1), TGY_FurnitureMng::kAdornment);
  EXPECT_EQ(Cell(29, 38, 1), 0);

  // Forty bytes from floor 1's base would reach byte 92: nothing lands past
  // byte 84, and the block after it is still read.
  std::string body = Bytes({11, 1, 1, 40});
  body += std::string(40, char(0x01));
  body += Bytes({0, 2, 1, 28, 0x04});  // piece (3, 13)
  pillars_->RecvPieces(body);
  const TPillarManage::TBitmap& floor1 = *pillars_->Bitmap(1, false);
  EXPECT_EQ(floor1[53], 1);
  EXPECT_EQ(floor1[81], 1);
  EXPECT_EQ(floor1[84], 0) << "bytes 82..84 hold no piece";
  EXPECT_EQ((*pillars_->Bitmap(0, false))[28], 0x04) << "the next block after the overrun";

  // A truncated block ends the list without reading past the body.
  pillars_->RecvPieces(Bytes({11, 1, 1, 5, 0x01}));
  EXPECT_EQ((*pillars_->Bitmap(1, false))[53], 1);
}

TEST_F(PillarTest, AChangeListAddsRemovesAndStoresWhatCannotFollow) {
  pillars_->RecvPieces(Bytes({11, 1, 1, 1, 0x01}));
  // A table stands on house (30, 38): the piece for bit 2 cannot be added.
  PutFurniture(5, kTable, 30, 38, 1);
  pillars_->RecvPieceChanges(Bytes({13, 1, 2, 1, 0x06}));
  EXPECT_EQ((*pillars_->Bitmap(1, false))[53], 0x06) << "the byte is stored all the same";
  EXPECT_EQ(Cell(29, 38, 1), 0);
  EXPECT_EQ(Cell(30, 38, 1), 5);
  EXPECT_EQ(Cell(31, 38, 1), TGY_FurnitureMng::kAdornment);
  // Kind 1 runs from the base to the end; an index past byte 84 stops it.
  pillars_->RecvPieceChanges(Bytes({13, 6, 1, 0x01}));
  EXPECT_EQ(Cell(27, 23, 6), TGY_FurnitureMng::kAdornment);
  pillars_->RecvPieceChanges(Bytes({13, 1, 2, 40, 0xFF}));
  EXPECT_EQ((*pillars_->Bitmap(1, false))[84], 0);
  pillars_->RecvPieceChanges(Bytes({13, 9, 1, 0xFF}));
  pillars_->RecvPieceChanges(Bytes({13, 1}));
  EXPECT_EQ((*pillars_->Bitmap(1, false))[53], 0x06);
}

TEST_F(PillarTest, AWallHungPieceKeepsItsWall) {
  pillars_->RecvPieces(Bytes({11, 1, 1, 1, 0x01}));
  // A turned shelf at x + 1 hangs on the piece at (29, 38); not turned, at
  // y + 1.
  PutFurniture(6, kShelf, 30, 38, 1, 1);
  EXPECT_FALSE(pillars_->RemovePiece(3, 24, 1));
  EXPECT_EQ(shown_, (Shown{{"Remove furniture first", 2000}}));
  EXPECT_EQ(Cell(29, 38, 1), TGY_FurnitureMng::kAdornment);
  Home().MarkFootprint(*Home().RecordAt(6), 0, 1);
  Home().RemoveFurniture(6);
  PutFurniture(6, kShelf, 30, 38, 1, 0);
  EXPECT_TRUE(pillars_->RemovePiece(3, 24, 1)) << "a shelf facing the other way hangs elsewhere";
  EXPECT_EQ(Cell(29, 38, 1), 0);
}

TEST_F(PillarTest, LeavingDecorModeSendsTheFloorsDifference) {
  pillars_->RecvPieces(Bytes({11, 1, 1, 1, 0x01}));
  adorn_->Visible = true;
  pillars_->SetDecorMode(3);
  pillars_->SetDecorMode(0);
  EXPECT_TRUE(net_->Sent().empty()) << "no change, nothing sent";
  EXPECT_FALSE(adorn_->Visible);
  EXPECT_EQ(pillars_->DecorMode, 0);

  pillars_->SetDecorMode(3);
  ASSERT_TRUE(pillars_->AddPiece(3, 25, 1));  // byte 55, bit 3
  ASSERT_TRUE(pillars_->RemovePiece(3, 24, 1));
  pillars_->SetDecorMode(1);
  pillars_->SetDecorMode(0);
  EXPECT_EQ(net_->Sent(), (std::vector<std::string>{B({65, 11, 3, 2, 2, 1, 0x00, 3, 0x04})}))
      << "the tool's number, then wire index and value of each changed byte";
}

TEST_F(PillarTest, FortyThreeChangedBytesSendTheWholeBitmap) {
  player_.FloorKind = 0;
  const auto changeBytes = [&](int32_t n) {
    pillars_->ClearAllPieces();
    pillars_->SetDecorMode(3);
    for (int32_t b = 1; b <= n; ++b)
      (*pillars_->Bitmap(0, false))[size_t(b)] = 1;
    pillars_->SetDecorMode(0);
  };
  changeBytes(42);
  ASSERT_EQ(net_->Sent().size(), 1u);
  EXPECT_EQ(net_->Sent()[0].size(), 2u + 2 + 1 + 2 * 42);
  EXPECT_EQ(net_->Sent()[0][4], 2);
  net_->ClearSent();
  changeBytes(43);
  ASSERT_EQ(net_->Sent().size(), 1u);
  std::string whole = B({65, 11, 3, 2, 1});
  for (int32_t b = 1; b <= 84; ++b)
    whole.push_back(char(b <= 43 ? 1 : 0));
  EXPECT_EQ(net_->Sent()[0], whole) << "the whole bitmap, base not applied";
}

TEST_F(PillarTest, APlayerWalledIntoTheBackRoomCannotLeaveDecorMode) {
  player_.FloorKind = 5;
  StandOn(36, 20);  // the back room (kind 6)
  pillars_->SetDecorMode(3);
  // Row 26 (grid y 12) walled from x 31 to 42.
  for (int32_t x = 5; x <= 16; ++x)
    ASSERT_TRUE(pillars_->AddPiece(x, 12, 5));
  pillars_->SetDecorMode(0);
  EXPECT_EQ(shown_, (Shown{{"Keep passage clear", 1000}}));
  EXPECT_EQ(pillars_->DecorMode, 3);
  EXPECT_TRUE(net_->Sent().empty());
  EXPECT_FALSE(pillars_->HasWallGap(5));

  // A door on row 27 lets the player out.
  PutFurniture(9, kOpening, 36, 27, 5);
  EXPECT_EQ(pillars_->CountWallOpenings(5), 1);
  pillars_->SetDecorMode(0);
  EXPECT_EQ(pillars_->DecorMode, 0);
  EXPECT_EQ(net_->Sent().size(), 1u);

  // A gap in the row is as good as a door.
  Home().MarkFootprint(*Home().RecordAt(9), 0, 5);
  Home().RemoveFurniture(9);
  pillars_->SetDecorMode(3);
  pillars_->RemovePiece(10, 12, 5);
  EXPECT_TRUE(pillars_->HasWallGap(5));
  pillars_->SetDecorMode(0);
  EXPECT_EQ(pillars_->DecorMode, 0);
}

TEST_F(PillarTest, ADraggedPieceMovesToAFreeCellOnly) {
  player_.FloorKind = 1;
  pillars_->RecvPieces(Bytes({11, 1, 1, 1, 0x01}));
  pillars_->SetDecorMode(3);
  THomePillar& piece = *pillars_->Piece(1, 3, 24);
  const auto dropAt = [&](int32_t houseX, int32_t houseY, TFq_GrBasic* target) {
    const TPoint top = Home().CellToScreen(houseX, houseY, 1);
    drag_.Source = &piece;
    drag_.Left = top.X - piece.Width / 2;
    drag_.Top = top.Y + 15 - piece.Height / 2;
    pillars_->ObjectClick(drag_, target);
    EXPECT_EQ(drag_.Source, nullptr);
  };
  dropAt(29, 38, &piece);
  EXPECT_EQ(Cell(29, 38, 1), TGY_FurnitureMng::kAdornment) << "dropped on its own cell";
  PutFurniture(4, kTable, 33, 40, 1);
  dropAt(33, 40, nullptr);
  EXPECT_EQ(Cell(29, 38, 1), TGY_FurnitureMng::kAdornment) << "dropped on furniture";
  // A player the server has halted moves no piece.
  player_.StopCode = 1;
  dropAt(35, 41, nullptr);
  EXPECT_EQ(Cell(29, 38, 1), TGY_FurnitureMng::kAdornment) << "halted";
  player_.StopCode = 0;
  dropAt(35, 41, nullptr);
  EXPECT_EQ(Cell(29, 38, 1), 0);
  EXPECT_EQ(Cell(35, 41, 1), TGY_FurnitureMng::kAdornment);
  EXPECT_EQ(pillars_->Piece(1, 9, 27)->Present, 1);
}

TEST_F(PillarTest, TheWholeConnectedWallTurnsSeeThrough) {
  player_.FloorKind = 5;
  // An L of pieces on floor 5 and one apart from it.
  for (int32_t y = 10; y <= 14; ++y)
    pillars_->AddPiece(8, y, 5);
  for (int32_t x = 9; x <= 12; ++x)
    pillars_->AddPiece(x, 14, 5);
  pillars_->AddPiece(15, 10, 5);
  pillars_->Piece(5, 8, 10)->SeeThrough = 1;
  pillars_->Piece(5, 8, 10)->MarkSeeThrough(8, 10);
  for (int32_t y = 10; y <= 14; ++y)
    EXPECT_EQ(pillars_->Piece(5, 8, y)->SeeThrough, 1) << y;
  EXPECT_EQ(pillars_->Piece(5, 12, 14)->SeeThrough, 1);
  EXPECT_EQ(pillars_->Piece(5, 15, 10)->SeeThrough, 0);
}

TEST_F(PillarTest, OnTheGroundFloorOnlyThePieceBeforeThePlayerIsSeenThrough) {
  player_.FloorKind = 1;
  pillars_->SetDecorMode(3);
  // A wall row of four from house cell (35, 41) on.
  for (int32_t x = 9; x <= 12; ++x)
    ASSERT_TRUE(pillars_->AddPiece(x, 27, 1));
  pillars_->SetDecorMode(0);
  THomePillar& near = *pillars_->Piece(1, 9, 27);
  // On the left half of the first piece, clear of the second.
  const TPoint at{near.DrawX - 20, near.DrawY + 10};
  pillars_->MarkPiecesInFront(at.X, at.Y, 1);
  EXPECT_EQ(pillars_->SeeThroughActive, 1);
  EXPECT_EQ(near.SeeThrough, 1);
  for (int32_t x = 10; x <= 12; ++x)
    EXPECT_EQ(pillars_->Piece(1, x, 27)->SeeThrough, 0) << "no flood downstairs: " << x;
  pillars_->MarkPiecesInFront(at.X + 300, at.Y, 1);
  EXPECT_EQ(pillars_->SeeThroughActive, 0);
  EXPECT_EQ(near.SeeThrough, 0);
}

// Row 38 is the back wall of floor 5's front room: a player there who
// stands before it sees nothing through, even where a wall further back,
// joined to it, was hit first.
TEST_F(PillarTest, FromTheFrontRoomItsBackWallIsNeverSeenThrough) {
  player_.FloorKind = 5;
  manage_.WallLooks = {kPiece, kPiece, kPiece, kPiece, kPiece};
  ASSERT_TRUE(pillars_->AddPiece(9, 23, 5));  // house row 37
  ASSERT_TRUE(pillars_->AddPiece(9, 24, 5));  // house row 38
  THomePillar& back = *pillars_->Piece(5, 9, 23);
  THomePillar& wall = *pillars_->Piece(5, 9, 24);
  const TPoint at{(back.DrawX + wall.DrawX) / 2, (back.DrawY + wall.DrawY) / 2 + 15};
  for (const uint8_t kind : {4, 7}) {
    SCOPED_TRACE(int(kind));
    pillars_->MarkPiecesInFront(at.X, at.Y, kind);
    EXPECT_EQ(pillars_->SeeThroughActive, 0);
    EXPECT_EQ(wall.SeeThrough, 0);
  }
  pillars_->MarkPiecesInFront(at.X, at.Y, 5);
  EXPECT_EQ(pillars_->SeeThroughActive, 1);
  EXPECT_EQ(back.SeeThrough, 1);
  EXPECT_EQ(wall.SeeThrough, 1);
}

TEST_F(PillarTest, TheServersListsArriveThroughTheDispatcher) {
  net_->Connect.Handlers.DispatchMessage(65, Bytes({11, 1, 1, 1, 0x01}));
  EXPECT_EQ(Cell(29, 38, 1), TGY_FurnitureMng::kAdornment);
  net_->Connect.Handlers.DispatchMessage(65, Bytes({13, 1, 1, 0x00}));
  EXPECT_EQ(Cell(29, 38, 1), 0);
}

}  // namespace
}  // namespace pillartest
