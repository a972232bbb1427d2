#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

// Record pools and the use-order list of the picture database: a circular
// doubly linked list of 32-bit values whose nodes come from a growing pool, and
// a reference-counted iterator that names one node.

// The errors these raise; they carry only the message.
class EDbListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TSmallRecordPool {
 public:
  TSmallRecordPool(int32_t Count, int32_t RecordSize);
  virtual ~TSmallRecordPool();
  TSmallRecordPool(const TSmallRecordPool&) = delete;
  TSmallRecordPool& operator=(const TSmallRecordPool&) = delete;

  void* Pop();
  void Push(void* Record);
  virtual void FreeBlocks();

  int32_t Capacity() const { return Capacity_; }
  int32_t Top() const { return Top_; }
  int32_t RecordSize() const { return RecordSize_; }

 protected:
  virtual void Grow() = 0;

  struct Block {
    int32_t Size;
    void* Memory;
  };
  std::vector<Block> Blocks;
  std::vector<void*> FreeRecords;
  int32_t Capacity_ = 0;
  int32_t RecordSize_ = 0;
  int32_t Top_ = 0;
};

class TDynNodePool : public TSmallRecordPool {
 public:
  using TSmallRecordPool::TSmallRecordPool;

 protected:
  void Grow() override;
};

struct TDbListNode {
  TDbListNode* Prev;
  TDbListNode* Next;
  int32_t Value;
};

class TDbLinkList;

// The iterator interface. Counting is single-threaded.
class IDbListIterator {
 public:
  virtual void InsertBefore(int32_t Value) = 0;
  virtual int32_t GetValue() = 0;
  virtual bool HasNext() = 0;
  virtual bool HasPrevious() = 0;
  virtual int32_t Next() = 0;
  virtual int32_t Previous() = 0;
  virtual void MoveToFront() = 0;
  virtual void MoveToBack() = 0;
  virtual void Remove() = 0;
  virtual void SetValue(int32_t Value) = 0;

  void AddRef() { ++RefCount_; }
  void Release() {
    if (--RefCount_ == 0) delete this;
  }

 protected:
  virtual ~IDbListIterator() = default;

 private:
  int32_t RefCount_ = 0;
};

// A counted reference to an iterator; empty means none.
class IDbListIteratorRef {
 public:
  IDbListIteratorRef() = default;
  explicit IDbListIteratorRef(IDbListIterator* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  IDbListIteratorRef(const IDbListIteratorRef& o) : p_(o.p_) {
    if (p_) p_->AddRef();
  }
  IDbListIteratorRef(IDbListIteratorRef&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  IDbListIteratorRef& operator=(IDbListIteratorRef o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~IDbListIteratorRef() {
    if (p_) p_->Release();
  }
  IDbListIterator* operator->() const { return p_; }
  IDbListIterator& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void Reset() { *this = IDbListIteratorRef(); }

 private:
  IDbListIterator* p_ = nullptr;
};

class TDbLinkList {
 public:
  // With no pool the list makes its own of 16 records and frees it.
  explicit TDbLinkList(TDynNodePool* Pool = nullptr);
  ~TDbLinkList();
  TDbLinkList(const TDbLinkList&) = delete;
  TDbLinkList& operator=(const TDbLinkList&) = delete;

  IDbListIteratorRef First();
  void Clear();
  IDbListIteratorRef Append(int32_t Value);
  int32_t Count() const { return Count_; }
  TDynNodePool& Pool() { return *Pool_; }

 private:
  friend class TDbLinkListIterator;
  TDbListNode Sentinel;
  TDynNodePool* Pool_;
  int32_t Count_ = 0;
  bool OwnsPool;
};
