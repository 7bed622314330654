#include "base/SignalCleanup.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace etq {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What the handler may touch: fixed storage and lock-free flags only.
struct Slot {
  std::atomic<bool> claimed{false};  // owned by a RemoveOnSignal
  std::atomic<bool> armed{false};    // `path` is complete and to be removed
  char path[PATH_MAX];
};
Slot g_slots[8];
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void removeRegisteredFiles(int signal) {
  const int savedErrno = errno;
  for (Slot& slot : g_slots)
    if (slot.armed.load(std::memory_order_acquire)) ::unlink(slot.path);
  // The default action now: the process ends as the sender meant.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
  errno = savedErrno;
}

void installWhereDefault() {
  for (int signal : kSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) continue;
    struct sigaction ours {};
    ours.sa_handler = removeRegisteredFiles;
    sigemptyset(&ours.sa_mask);
    for (int other : kSignals) sigaddset(&ours.sa_mask, other);
    ours.sa_flags = SA_RESTART;
    ::sigaction(signal, &ours, nullptr);
  }
}

sigset_t heldSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

RemoveOnSignal::RemoveOnSignal(const std::string& path) {
  if (path.size() >= PATH_MAX) return;
  for (int i = 0; i < static_cast<int>(std::size(g_slots)); ++i) {
    bool expected = false;
    if (!g_slots[i].claimed.compare_exchange_strong(expected, true)) continue;
    std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
    g_slots[i].armed.store(true, std::memory_order_release);
    m_slot = i;
    installWhereDefault();
    return;
  }
}

RemoveOnSignal::~RemoveOnSignal() {
  if (m_slot < 0) return;
  g_slots[m_slot].armed.store(false, std::memory_order_release);
  g_slots[m_slot].claimed.store(false, std::memory_order_release);
}

SignalsHeld::SignalsHeld() {
  const sigset_t held = heldSignals();
  pthread_sigmask(SIG_BLOCK, &held, &m_saved);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_saved, nullptr); }

}  // namespace etq
