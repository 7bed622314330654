#pragma once

#include <signal.h>

#include <string>

namespace etq {

// Removes a named temporary file when SIGINT, SIGTERM or SIGHUP ends the
// process while the file is registered, then lets the signal end the
// process as it would have. The handler is installed only for signals the
// program left at their default action, so a program's own handlers and
// ignored signals (nohup) stay as they are. Registration is process-wide;
// a few files may be registered at once.
class RemoveOnSignal {
 public:
  explicit RemoveOnSignal(const std::string& path);
  ~RemoveOnSignal();
  RemoveOnSignal(const RemoveOnSignal&) = delete;
  RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;

 private:
  int m_slot = -1;  // -1: not registered (no free slot, or a path too long)
};

// The same for a folder of files that is being filled (a database being
// built beside its place): on such a signal the files directly in it are
// removed, then the folder. Shares the few slots of RemoveOnSignal.
class RemoveFolderOnSignal {
 public:
  explicit RemoveFolderOnSignal(const std::string& path);
  ~RemoveFolderOnSignal();
  RemoveFolderOnSignal(const RemoveFolderOnSignal&) = delete;
  RemoveFolderOnSignal& operator=(const RemoveFolderOnSignal&) = delete;

 private:
  int m_slot = -1;
};

// Holds back SIGINT, SIGTERM and SIGHUP in the calling thread while it
// lives, so that a step that names or renames a file is not cut in two; a
// signal that arrives meanwhile is delivered when the object goes.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t m_saved{};  // the caller's mask
};

}  // namespace etq
