#pragma once
// The instructions a goal benchmark retires per iteration, counted in user
// space. Unlike times, the count hardly moves with the machine's load, so a
// figure taken on a busy machine compares with one taken on an idle one.
//
// The processor's counter is read through perf_event_open. A virtual machine
// often has none; then, when the benchmark runs under callgrind (as
// scripts/bench.sh --goals runs it there), each run's loop is dumped as its
// own callgrind record, "goal-row <iterations>", for the script to read.
// Otherwise the benchmark says once on stderr that it counts nothing.
#include <benchmark/benchmark.h>
#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_HAS_CALLGRIND 1
#else
#define BENCH_HAS_CALLGRIND 0
#endif

namespace benchsupport {

// Whether this process runs under valgrind.
inline bool UnderValgrind() {
#if BENCH_HAS_CALLGRIND
  return RUNNING_ON_VALGRIND != 0;
#else
  return false;
#endif
}

class InstructionCounter {
 public:
  // Counts from now on, on this thread; with `children`, also in the
  // processes it starts afterwards (their counts arrive when they end).
  explicit InstructionCounter(bool children = false) {
    perf_event_attr attr{};
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    attr.inherit = children ? 1 : 0;
    fd_ = int(syscall(SYS_perf_event_open, &attr, 0, -1, -1, PERF_FLAG_FD_CLOEXEC));
    if (fd_ >= 0) {
      start_ = Read();
      return;
    }
    const int error = errno;
    if (UnderValgrind()) {
#if BENCH_HAS_CALLGRIND
      CALLGRIND_ZERO_STATS;
#endif
      return;
    }
    SayUnavailable(error);
  }
  ~InstructionCounter() {
    if (fd_ >= 0) close(fd_);
  }
  InstructionCounter(const InstructionCounter&) = delete;
  InstructionCounter& operator=(const InstructionCounter&) = delete;

  // Whether the processor's counter counts.
  bool Hardware() const {
    return fd_ >= 0;
  }

  // Retired since the counter was made; 0 without the processor's counter.
  uint64_t Count() const {
    return fd_ >= 0 ? Read() - start_ : 0;
  }

  // Reports the count per iteration as the counter "instructions", or,
  // under callgrind, dumps the loop's record.
  void Report(benchmark::State& state) const {
    if (state.iterations() == 0) return;
    if (fd_ >= 0) {
      state.counters["instructions"] =
          benchmark::Counter(double(Count()), benchmark::Counter::kAvgIterations);
      return;
    }
#if BENCH_HAS_CALLGRIND
    if (UnderValgrind()) {
      const std::string record = "goal-row " + std::to_string(state.iterations());
      CALLGRIND_DUMP_STATS_AT(record.c_str());
    }
#endif
  }

 private:
  uint64_t Read() const {
    uint64_t value = 0;
    if (read(fd_, &value, sizeof value) != ssize_t(sizeof value)) return start_;
    return value;
  }

  static void SayUnavailable(int error) {
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr,
                 "instructions: not counted (no processor counter: perf_event_open: %s); "
                 "scripts/bench.sh --goals counts them under callgrind\n",
                 std::strerror(error));
  }

  int fd_ = -1;
  uint64_t start_ = 0;
};

}  // namespace benchsupport
