/*
 * Checks the pool that hands out fixed-size records and the doubly linked list that takes its
 * nodes from it. The pool keeps its free records on a stack and grows when that is empty. A list
 * uses its own pool or one passed in, and gives nodes back on Remove, on Clear and when it is
 * destroyed. Work on the list goes through iterators, which sit on a node or, past the last one,
 * at the end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "graphics/db_link_list.h"

namespace {

// HasNext means the iterator is on a node; Next returns that node's value and then steps on, so
// the loop ends past the last node.
std::vector<int32_t> Walk(TDbLinkList& list) {
  std::vector<int32_t> values;
  for (IDbListIteratorRef it = list.First(); it->HasNext();)
    values.push_back(it->Next());
  return values;
}

// Reads the values through the backward links, so a move that repaired only the forward links
// shows up here. Count minus one steps lead from the first node to the last; an empty list has no
// node to step onto and returns at once.
std::vector<int32_t> WalkBack(TDbLinkList& list) {
  std::vector<int32_t> values;
  IDbListIteratorRef last = list.First();
  if (!last->HasNext()) return values;
  // Step onto the last node, then walk backwards to the sentinel.
  for (int32_t i = 1; i < list.Count(); ++i)
    last->Next();
  while (last->HasPrevious())
    values.push_back(last->Previous());
  return values;
}

// Turns the outcome into text, so a missing exception fails the comparison instead of passing
// unnoticed. Exceptions of other types are not caught and fail the test.
template <typename F>
std::string MessageOf(F&& f) {
  try {
    f();
  } catch (const EDbListError& e) {
    return e.what();
  }
  return "(no exception)";
}

}  // namespace

TEST(RecordPool, HandsOutLastReturnedFirstAndRefusesOverfullStack) {
  TDynNodePool pool(3, 24);
  EXPECT_EQ(pool.Capacity(), 3);
  // Top is the number of free records, so a fresh or fully returned pool has Top equal to
  // Capacity.
  EXPECT_EQ(pool.Top(), 3);
  void* a = pool.Pop();
  void* b = pool.Pop();
  EXPECT_NE(a, b);
  // The first record popped is the one with the higher address.
  EXPECT_EQ(static_cast<uint8_t*>(a) - static_cast<uint8_t*>(b), 24);  // address order
  pool.Push(b);
  EXPECT_EQ(pool.Pop(), b);
  pool.Push(b);
  pool.Push(a);
  EXPECT_EQ(pool.Top(), 3);

  pool.Push(nullptr);  // ignored
  EXPECT_EQ(pool.Top(), 3);
  // With all three records back the stack is full, so one more Push is refused and leaves Top and
  // Capacity as they were.
  EXPECT_EQ(MessageOf([&] { pool.Push(a); }), "Small record pool free record error !");
  EXPECT_EQ(pool.Top(), 3);
  EXPECT_EQ(pool.Capacity(), 3);
}

TEST(RecordPool, GrowthStepsFollowCapacity) {
  // (capacity before, capacity after one more record is needed)
  const std::vector<std::pair<int32_t, int32_t>> steps = {
      {0, 4}, {8, 12}, {9, 25}, {16, 32}, {64, 80}, {80, 100}, {100, 125}, {125, 156}};
  for (const auto& [before, after] : steps) {
    TDynNodePool pool(before, 24);
    std::set<void*> records;
    for (int32_t i = 0; i < before + 1; ++i)
      records.insert(pool.Pop());
    EXPECT_EQ(pool.Capacity(), after) << "from " << before;
    // One record beyond the old capacity is in use, so from 9 to 25 there are 25 - 9 - 1 = 15
    // left.
    EXPECT_EQ(pool.Top(), after - before - 1);
    EXPECT_EQ(records.size(), size_t(before + 1));  // no record handed out twice
    for (void* r : records)
      pool.Push(r);
    EXPECT_EQ(pool.Top(), pool.Capacity());
  }
}

TEST(RecordPool, PopAfterFreeBlocksGrowsAfresh) {
  TDynNodePool pool(2, 24);
  pool.FreeBlocks();
  // Capacity falls to 0, so the next Pop grows the pool by the smallest step, as a pool created
  // empty would.
  EXPECT_EQ(pool.Capacity(), 0);
  EXPECT_EQ(pool.Top(), 0);
  EXPECT_NE(pool.Pop(), nullptr);
  EXPECT_EQ(pool.Capacity(), 4);
}

TEST(DbLinkList, OwnPoolGrowsSixteenThenByQuarter) {
  TDbLinkList list;
  EXPECT_EQ(list.Pool().Capacity(), 16);
  EXPECT_GE(list.Pool().RecordSize(), int32_t(sizeof(TDbListNode)));
  // The appends run on from one entry to the next. Between 17 and 64 the pool passes through 48,
  // since it still grows by 16 there; 65 appends bring 80 and 81 bring 100.
  const std::vector<std::pair<int32_t, int32_t>> appendsToCapacity = {
      {16, 16}, {17, 32}, {64, 64}, {65, 80}, {80, 80}, {81, 100}};
  int32_t appended = 0;
  for (const auto& [appends, capacity] : appendsToCapacity) {
    while (appended < appends)
      list.Append(appended++);
    EXPECT_EQ(list.Pool().Capacity(), capacity) << appends << " appends";
  }
  EXPECT_EQ(list.Count(), 81);
  std::vector<int32_t> expected(81);
  for (int32_t i = 0; i < 81; ++i)
    expected[size_t(i)] = i;
  EXPECT_EQ(Walk(list), expected);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // Clear returns the nodes to the pool, which keeps the memory it has grown to.
  EXPECT_EQ(list.Pool().Top(), list.Pool().Capacity());
}

TEST(DbLinkList, EmptyListIteratorIsAtTheEnd) {
  TDbLinkList list;
  IDbListIteratorRef it = list.First();
  EXPECT_FALSE(it->HasNext());
  EXPECT_FALSE(it->HasPrevious());
  EXPECT_EQ(MessageOf([&] { it->Next(); }), "Next bi direction list end error !");
  EXPECT_EQ(MessageOf([&] { it->Previous(); }), "Previous bi direction list end error !");
  EXPECT_EQ(MessageOf([&] { it->Remove(); }), "Remove bi direction list end error !");
  // At the end there is no node to move, and unlike the calls above this is silently accepted.
  it->MoveToFront();
  it->MoveToBack();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(Walk(list).empty());
}

TEST(DbLinkList, MovesReorderTheWalkInBothDirections) {
  TDbLinkList list;
  IDbListIteratorRef one = list.Append(1);
  IDbListIteratorRef two = list.Append(2);
  IDbListIteratorRef three = list.Append(3);

  // Starting from 1, 2, 3. Walking both ways after each move checks the two sets of links
  // separately.
  one->MoveToBack();
  EXPECT_EQ(Walk(list), (std::vector<int32_t>{2, 3, 1}));
  EXPECT_EQ(WalkBack(list), (std::vector<int32_t>{1, 3, 2}));
  three->MoveToFront();
  EXPECT_EQ(Walk(list), (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(WalkBack(list), (std::vector<int32_t>{1, 2, 3}));
  // Moving a node to where it already is changes nothing.
  three->MoveToFront();
  one->MoveToBack();
  EXPECT_EQ(Walk(list), (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(one->GetValue(), 1);  // iterators stay on their nodes
  two->SetValue(20);
  EXPECT_EQ(Walk(list), (std::vector<int32_t>{3, 20, 1}));
}

TEST(DbLinkList, RemoveStepsToTheFollowingNode) {
  TDbLinkList list;
  list.Append(1);
  IDbListIteratorRef middle = list.Append(2);
  IDbListIteratorRef last = list.Append(3);
  const int32_t freeBefore = list.Pool().Top();

  middle->Remove();
  EXPECT_EQ(list.Count(), 2);
  // The iterator moved on to the node holding 3, which is also the one that last sits on. Once
  // last removes it, middle is not used again.
  EXPECT_EQ(middle->GetValue(), 3);
  EXPECT_EQ(list.Pool().Top(), freeBefore + 1);  // the node went back to the pool
  EXPECT_EQ(Walk(list), (std::vector<int32_t>{1, 3}));

  last->Remove();
  EXPECT_FALSE(last->HasNext());  // at the end
  EXPECT_EQ(MessageOf([&] { last->Remove(); }), "Remove bi direction list end error !");
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(Walk(list), (std::vector<int32_t>{1}));
}

TEST(DbLinkList, InsertBeforeLinksAheadOfTheCurrentNode) {
  TDbLinkList list;
  IDbListIteratorRef two = list.Append(2);
  two->InsertBefore(1);
  EXPECT_EQ(two->GetValue(), 2);
  IDbListIteratorRef end = list.First();
  // Two steps pass the nodes 1 and 2 and reach the end.
  end->Next();
  end->Next();
  ASSERT_FALSE(end->HasNext());
  end->InsertBefore(3);  // at the end: appends
  EXPECT_EQ(Walk(list), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(list.Count(), 3);
}

TEST(DbLinkList, ListsShareAPool) {
  TDynNodePool pool(2, int32_t(sizeof(TDbListNode)));
  {
    // The inner block destroys both lists before the pool's count is checked; a shared pool has to
    // outlive the lists using it.
    TDbLinkList a(&pool), b(&pool);
    a.Append(1);
    b.Append(2);
    a.Append(3);  // grows the shared pool
    // The third node finds both records taken, and a capacity of 2 grows by 4.
    EXPECT_EQ(pool.Capacity(), 6);
    EXPECT_EQ(Walk(a), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Walk(b), (std::vector<int32_t>{2}));
  }
  EXPECT_EQ(pool.Top(), pool.Capacity());  // both lists gave their nodes back

  TDynNodePool tooSmall(2, 12);
  // A record has to hold a whole node, so the list refuses this pool when it is constructed.
  EXPECT_THROW(TDbLinkList list(&tooSmall), std::invalid_argument);
}

TEST(DbLinkList, IteratorLivesWhileReferenced) {
  TDbLinkList list;
  IDbListIteratorRef kept;
  {
    IDbListIteratorRef it = list.Append(5);
    // Both references now share one iterator, which has to survive the end of the block because
    // kept still holds it.
    kept = it;
  }
  EXPECT_EQ(kept->GetValue(), 5);
  IDbListIteratorRef moved = std::move(kept);
  // Moving hands the reference over and leaves the source empty.
  EXPECT_FALSE(kept);
  EXPECT_EQ(moved->GetValue(), 5);
  moved.Reset();
  EXPECT_FALSE(moved);  // the leak checker sees the iterator freed
}
