#include "platform/posix_mapped_window.hpp"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace dz {

// Where the SIGBUS handler looks for the stretch that holds the faulting
// address. A window keeps one slot for its life; version is odd while the
// window changes its range, so a handler in another thread never takes a
// half-written range for a whole one. The faulting thread's own window is
// never changing, since that thread is the one using it.
struct MappedWindow::Slot {
  std::atomic<bool> claimed{false};
  std::atomic<unsigned> version{0};
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::size_t> length{0};
  std::atomic<bool> faulted{false};
};

namespace {

using Slot = MappedWindow::Slot;

// More than the scan's parts at once; a window without a slot is not mapped.
constexpr std::size_t kSlots = 64;
Slot g_slots[kSlots];
static_assert(std::atomic<std::uintptr_t>::is_always_lock_free);
static_assert(std::atomic<std::size_t>::is_always_lock_free);
static_assert(std::atomic<unsigned>::is_always_lock_free);

std::uintptr_t g_page = 4096;
struct sigaction g_previous {};
std::once_flag g_installed;

// What the fault would have done without this handler.
void pass_on(int sig, siginfo_t* info, void* context) {
  if ((g_previous.sa_flags & SA_SIGINFO) != 0 && g_previous.sa_sigaction != nullptr) {
    g_previous.sa_sigaction(sig, info, context);
  } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
    g_previous.sa_handler(sig);
  } else {
    // Returning repeats the fault, which now ends the process.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGBUS, &dfl, nullptr);
  }
}

// A page of a mapped stretch past the end of its file: zeros are mapped over
// it and the rest of the stretch, and the window is marked. Async-signal-safe
// and lock-free, so any thread may fault at any time.
extern "C" void on_bus_error(int sig, siginfo_t* info, void* context) {
  const auto addr = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Slot& s : g_slots) {
    const unsigned version = s.version.load();
    if (version % 2 != 0) continue;
    const std::uintptr_t begin = s.begin.load();
    const std::size_t length = s.length.load();
    if (s.version.load() != version || addr < begin || addr - begin >= length) continue;
    const std::uintptr_t page = addr - addr % g_page;
    void* zeros = ::mmap(reinterpret_cast<void*>(page), begin + length - page, PROT_READ,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (zeros == MAP_FAILED) break;
    s.faulted.store(true);
    return;
  }
  pass_on(sig, info, context);
}

void install_fault_handler() {
  g_page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  struct sigaction sa {};
  sa.sa_sigaction = on_bus_error;
  sa.sa_flags = SA_SIGINFO;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGBUS, &sa, &g_previous);
}

Slot* claim_slot() {
  std::call_once(g_installed, install_fault_handler);
  for (Slot& s : g_slots) {
    if (!s.claimed.exchange(true)) return &s;
  }
  return nullptr;
}

void publish(Slot& s, std::uintptr_t begin, std::size_t length) {
  s.version.fetch_add(1);
  s.begin.store(begin);
  s.length.store(length);
  s.faulted.store(false);
  s.version.fetch_add(1);
}

}  // namespace

MappedWindow::~MappedWindow() {
  unmap();
  if (slot_ != nullptr) slot_->claimed.store(false);
}

void MappedWindow::unmap() {
  if (base_ == nullptr) return;
  // The handler must stop looking at the range before it is given back.
  publish(*slot_, 0, 0);
  ::munmap(base_, length_);
  base_ = nullptr;
  length_ = 0;
}

bool MappedWindow::faulted() const {
  return slot_ != nullptr && slot_->faulted.load();
}

const char* MappedWindow::map(int fd, std::uint64_t offset, std::size_t size) {
  unmap();
  if (size == 0) return nullptr;
  if (slot_ == nullptr) slot_ = claim_slot();
  if (slot_ == nullptr) return nullptr;
  // mmap wants a page-aligned offset: map from the page the stretch starts in.
  const std::uint64_t start = offset - offset % g_page;
  const std::size_t lead = static_cast<std::size_t>(offset - start);
  void* p = ::mmap(nullptr, lead + size, PROT_READ, MAP_PRIVATE, fd, static_cast<off_t>(start));
  if (p == MAP_FAILED) return nullptr;
  base_ = p;
  length_ = lead + size;
  publish(*slot_, reinterpret_cast<std::uintptr_t>(p), length_);
  return static_cast<const char*>(p) + lead;
}

}  // namespace dz
