#pragma once

#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace etq {

// The module's application object: the QApplication of the process (the
// host's, or one the module creates when the host has none), the owner of
// the module's long-lived objects, and the exception handler through which
// every failure of a window's event handler passes.
//
// One instance per loaded module; used on the host's user-interface thread
// only.
class ModuleApplication {
 public:
  // Called with the text of every failure that escapes an event handler,
  // other than a silent abort. Without one, see Unhandled.
  using ExceptionHandler = std::function<void(const std::exception& e)>;

  // What becomes of a failure while no handler is installed. It is always
  // written to standard error. A failure of an event handler has nobody
  // else to tell the user, so it is also shown in a modal warning box, as
  // soon as control is back in the event loop; an entry point's failure
  // goes back to its host, which may have nobody to answer a box.
  enum class Unhandled { Log, LogAndShow };

  static ModuleApplication& instance();
  // Shuts the instance down and deletes it (the module's unload); the next
  // instance() makes a new one.
  static void destroyInstance() noexcept;

  // Makes sure a QApplication exists, creating one when the host has none
  // (the module then owns it and deletes it in shutdown()).
  void ensureQtApplication();
  bool ownsQtApplication() const { return m_ownedApp != nullptr; }

  // The parent of everything the application object owns.
  QObject* owner();
  // A top-level window the application object releases at shutdown unless
  // it is gone before.
  void keepWindow(QWidget* window);

  void setExceptionHandler(ExceptionHandler handler);
  bool hasCustomExceptionHandler() const { return static_cast<bool>(m_handler); }
  // Passes the current exception to the handler; a silent abort is dropped.
  // Never throws: a failing handler is reported on standard error.
  void handleException(std::exception_ptr error, Unhandled unhandled = Unhandled::Log) noexcept;

  // Deletes what the application object owns, then the QApplication it
  // created, if any.
  void shutdown() noexcept;

 private:
  ModuleApplication() = default;
  std::unique_ptr<QObject> m_owner;
  std::vector<QPointer<QWidget>> m_windows;
  ExceptionHandler m_handler;
  std::unique_ptr<QObject> m_ownedApp;
};

// Runs an event handler's body: a silent abort ends it quietly, any other
// failure goes to the application object's exception handler (a warning box
// while none is installed). Every handler of the module's windows runs
// through this, so no exception ever reaches Qt's event loop. (The C entry
// points have their own guard: guardEntryPoint.)
void guardEventHandler(const std::function<void()>& body) noexcept;

// Connects a signal to a handler body that runs through guardEventHandler.
template <typename Sender, typename Signal, typename Body>
void connectGuarded(Sender* sender, Signal signal, QObject* context, Body body);

}  // namespace etq

#include "app/ModuleApplication.inl"
