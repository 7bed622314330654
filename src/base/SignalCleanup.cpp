#include "base/SignalCleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/syscall.h>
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
  std::atomic<bool> folder{false};   // `path` is a folder of files
  char path[PATH_MAX];
};
Slot g_slots[8];
static_assert(std::atomic<bool>::is_always_lock_free);

// Only calls a signal handler may make: the folder's entries are read with
// the system call itself, since readdir() may allocate.
void removeFolder(const char* path) {
  const int dir = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  alignas(8) char entries[4096];
  for (;;) {
    const long n = ::syscall(SYS_getdents64, dir, entries, sizeof entries);
    if (n <= 0) break;
    for (long at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
      const char* name = entry->d_name;
      const bool dots = name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
      if (!dots) ::unlinkat(dir, name, 0);
      at += entry->d_reclen;
    }
  }
  ::close(dir);
  ::rmdir(path);
}

extern "C" void removeRegisteredFiles(int signal) {
  const int savedErrno = errno;
  for (Slot& slot : g_slots) {
    if (!slot.armed.load(std::memory_order_acquire)) continue;
    if (slot.folder.load(std::memory_order_relaxed))
      removeFolder(slot.path);
    else
      ::unlink(slot.path);
  }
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

// The slot now armed for `path`; -1 when none is free or the path is too long.
int arm(const std::string& path, bool folder) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < static_cast<int>(std::size(g_slots)); ++i) {
    bool expected = false;
    if (!g_slots[i].claimed.compare_exchange_strong(expected, true)) continue;
    std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
    g_slots[i].folder.store(folder, std::memory_order_relaxed);
    g_slots[i].armed.store(true, std::memory_order_release);
    installWhereDefault();
    return i;
  }
  return -1;
}

void disarm(int slot) {
  if (slot < 0) return;
  g_slots[slot].armed.store(false, std::memory_order_release);
  g_slots[slot].claimed.store(false, std::memory_order_release);
}

}  // namespace

RemoveOnSignal::RemoveOnSignal(const std::string& path) : m_slot(arm(path, false)) {}

RemoveOnSignal::~RemoveOnSignal() { disarm(m_slot); }

RemoveFolderOnSignal::RemoveFolderOnSignal(const std::string& path) : m_slot(arm(path, true)) {}

RemoveFolderOnSignal::~RemoveFolderOnSignal() { disarm(m_slot); }

SignalsHeld::SignalsHeld() {
  const sigset_t held = heldSignals();
  pthread_sigmask(SIG_BLOCK, &held, &m_saved);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_saved, nullptr); }

}  // namespace etq
