/*
 * Keeps list nodes in pooled memory and links them in a ring around a sentinel that lives inside
 * the list. Append and InsertBefore pop a record and link it; Remove and Clear push records back
 * for reuse, and the pool grows when none is free. An iterator names one node, and standing on the
 * sentinel means the end in both directions. A pool passed in by the caller has to outlive the
 * list, whose destructor still returns nodes to it.
 */
#include "graphics/db_link_list.h"

#include <cstdlib>
#include <new>

namespace {

// Records are handed out by address, so the block must be zero-filled and
// aligned for any node; calloc gives both.
void* AllocBlock(int32_t records, int32_t recordSize, int32_t& bytes) {
  const int64_t size = int64_t(records) * int64_t(recordSize);
  if (size > INT32_MAX) throw std::bad_alloc();
  bytes = int32_t(size);
  // A request for zero bytes may return null, which would look like a failure, so an empty pool
  // still asks for one byte.
  void* memory = std::calloc(size_t(size > 0 ? size : 1), 1);
  if (!memory) throw std::bad_alloc();
  return memory;
}

}  // namespace

TSmallRecordPool::TSmallRecordPool(int32_t Count, int32_t RecordSize) : RecordSize_(RecordSize) {
  if (RecordSize <= 0) throw std::invalid_argument("record size must be positive");
  // A negative count gives an empty pool; the first Pop then grows it.
  if (Count < 0) Count = 0;
  Block block{};
  block.Memory = AllocBlock(Count, RecordSize, block.Size);
  Blocks.push_back(block);
  FreeRecords.resize(size_t(Count));
  auto* base = static_cast<uint8_t*>(block.Memory);
  for (int32_t i = 0; i < Count; ++i)
    FreeRecords[size_t(i)] = base + int64_t(i) * RecordSize;
  Capacity_ = Count;
  Top_ = Count;
}

TSmallRecordPool::~TSmallRecordPool() {
  TSmallRecordPool::FreeBlocks();
}

void TSmallRecordPool::FreeBlocks() {
  for (const Block& b : Blocks)
    std::free(b.Memory);
  Blocks.clear();
  FreeRecords.clear();
  // The records are gone with their blocks; a later Pop must grow afresh
  // rather than hand out a dangling record.
  Capacity_ = 0;
  Top_ = 0;
}

// FreeRecords works as a stack: slots below Top_ hold the free records, so the last one pushed
// comes out first. A reused record keeps its old contents, so the caller must set every field.
void* TSmallRecordPool::Pop() {
  if (Top_ <= 0) Grow();
  --Top_;
  return FreeRecords[size_t(Top_)];
}

// Record must come from this pool's Pop and must not be free already. Null is ignored.
void TSmallRecordPool::Push(void* Record) {
  if (!Record) return;
  if (Top_ >= Capacity_) throw EDbListError("Small record pool free record error !");
  FreeRecords[size_t(Top_)] = Record;
  ++Top_;
}

// Adds one block. Pop calls this only with Top_ at 0, so the new addresses can fill the slots from
// 0 up, and the enlarged array still has room for every record now in use. A capacity of 16 grows
// to 32, 48, 64, 80, then by a quarter to 100.
void TDynNodePool::Grow() {
  int32_t growth;
  if (Capacity_ <= 8)
    growth = 4;
  else if (Capacity_ <= 64)
    growth = 16;
  else
    growth = Capacity_ / 4;
  if (int64_t(Capacity_) + growth > INT32_MAX) throw std::bad_alloc();

  Block block{};
  block.Memory = AllocBlock(growth, RecordSize_, block.Size);
  try {
    Blocks.push_back(block);
    FreeRecords.resize(size_t(Capacity_ + growth));
  } catch (...) {
    // If push_back failed, nothing owns the memory yet and it is freed here; if resize failed,
    // Blocks already holds it and FreeBlocks will free it.
    if (Blocks.empty() || Blocks.back().Memory != block.Memory) std::free(block.Memory);
    throw;
  }
  Capacity_ += growth;
  auto* base = static_cast<uint8_t*>(block.Memory);
  for (int32_t i = 0; i < growth; ++i)
    FreeRecords[size_t(i)] = base + int64_t(i) * RecordSize_;
  Top_ = growth;
}

// The iterator handed out by First and Append. It does not keep its list
// alive: the owner drops iterators before it frees their list.
class TDbLinkListIterator final : public IDbListIterator {
 public:
  TDbLinkListIterator(TDbLinkList* List, TDbListNode* Node) : Node_(Node), List_(List) {}

  // On the sentinel this appends at the back, which also works for an empty list.
  void InsertBefore(int32_t Value) override {
    auto* node = static_cast<TDbListNode*>(List_->Pool_->Pop());
    node->Value = Value;
    node->Prev = Node_->Prev;
    node->Next = Node_;
    Node_->Prev->Next = node;
    Node_->Prev = node;
    ++List_->Count_;
  }
  int32_t GetValue() override { return Node_->Value; }
  bool HasNext() override { return !AtEnd(); }
  bool HasPrevious() override { return !AtEnd(); }
  // Returns the current value and then steps, so a walk from First runs while HasNext is true.
  // Previous does the same backwards.
  int32_t Next() override {
    if (AtEnd()) throw EDbListError("Next bi direction list end error !");
    const int32_t value = Node_->Value;
    Node_ = Node_->Next;
    return value;
  }
  int32_t Previous() override {
    if (AtEnd()) throw EDbListError("Previous bi direction list end error !");
    const int32_t value = Node_->Value;
    Node_ = Node_->Prev;
    return value;
  }
  void MoveToFront() override {
    if (AtEnd()) return;
    Unlink(Node_);
    LinkAfter(Node_, &List_->Sentinel);
  }
  void MoveToBack() override {
    if (AtEnd()) return;
    Unlink(Node_);
    // Sentinel.Prev has to be read after Unlink: before it, the last node would be linked after
    // itself.
    LinkAfter(Node_, List_->Sentinel.Prev);
  }
  void Remove() override {
    if (AtEnd()) throw EDbListError("Remove bi direction list end error !");
    TDbListNode* node = Node_;
    TDbListNode* next = node->Next;
    // Give the node back first: a full pool throws and leaves the list whole.
    List_->Pool_->Push(node);
    // Push stores only the address, so the node's links can still be read here.
    Unlink(node);
    --List_->Count_;
    Node_ = next;
  }
  void SetValue(int32_t Value) override { Node_->Value = Value; }

 private:
  bool AtEnd() const { return Node_ == &List_->Sentinel; }
  static void Unlink(TDbListNode* node) {
    node->Prev->Next = node->Next;
    node->Next->Prev = node->Prev;
  }
  static void LinkAfter(TDbListNode* node, TDbListNode* after) {
    node->Prev = after;
    node->Next = after->Next;
    after->Next->Prev = node;
    after->Next = node;
  }

  TDbListNode* Node_;
  TDbLinkList* List_;
};

TDbLinkList::TDbLinkList(TDynNodePool* Pool) : Pool_(Pool), OwnsPool(Pool == nullptr) {
  Sentinel.Prev = &Sentinel;
  Sentinel.Next = &Sentinel;
  Sentinel.Value = 0;
  if (OwnsPool) {
    // A shared pool is checked instead. Where a node takes 24 bytes with alignment 8, records of
    // 28 bytes are refused, since every second one would be misaligned.
    Pool_ = new TDynNodePool(16, int32_t(sizeof(TDbListNode)));
  } else if (Pool_->RecordSize() < int32_t(sizeof(TDbListNode)) ||
             Pool_->RecordSize() % int32_t(alignof(TDbListNode)) != 0) {
    // Smaller records would let nodes overlap each other.
    throw std::invalid_argument("pool records cannot hold a list node");
  }
}

TDbLinkList::~TDbLinkList() {
  Clear();
  if (OwnsPool) delete Pool_;
}

IDbListIteratorRef TDbLinkList::First() {
  return IDbListIteratorRef(new TDbLinkListIterator(this, Sentinel.Next));
}

// Next is read before the node goes back to the pool. Iterators still on a node must not be used
// afterwards, because its record can be handed out again.
void TDbLinkList::Clear() {
  TDbListNode* node = Sentinel.Next;
  while (node != &Sentinel) {
    TDbListNode* next = node->Next;
    Pool_->Push(node);
    node = next;
  }
  Sentinel.Prev = &Sentinel;
  Sentinel.Next = &Sentinel;
  Count_ = 0;
}

IDbListIteratorRef TDbLinkList::Append(int32_t Value) {
  auto* node = static_cast<TDbListNode*>(Pool_->Pop());
  node->Value = Value;
  node->Prev = Sentinel.Prev;
  node->Next = &Sentinel;
  Sentinel.Prev->Next = node;
  Sentinel.Prev = node;
  ++Count_;
  return IDbListIteratorRef(new TDbLinkListIterator(this, node));
}
