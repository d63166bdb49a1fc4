#include "platform/critical_section.hpp"

namespace dz {
namespace {

volatile std::sig_atomic_t g_depth = 0;
volatile std::sig_atomic_t g_stop_requested = 0;
void (*g_exit_hook)() = nullptr;

}  // namespace

bool in_critical_section() {
  return g_depth > 0;
}

void request_stop_after_critical() {
  g_stop_requested = 1;
}

void set_critical_exit_hook(void (*hook)()) {
  g_exit_hook = hook;
}

CriticalSection::CriticalSection() {
  g_depth = g_depth + 1;
}

CriticalSection::~CriticalSection() {
  // The depth is stored before the request is read: a signal that comes
  // before the store sees the section open and sets the request we read
  // next; one that comes after sees none open and stops at once itself.
  g_depth = g_depth - 1;
  if (g_depth == 0 && g_stop_requested != 0 && g_exit_hook != nullptr) {
    g_stop_requested = 0;
    g_exit_hook();
  }
}

}  // namespace dz
