#include "app/ModuleApplication.h"

#include <QApplication>
#include <cstdio>

#include "app/Messages.h"
#include "base/Errors.h"
#include "base/TerminalText.h"

namespace etq {
namespace {

// QApplication keeps references to argc and argv for its whole life.
int g_argc = 1;
char g_arg0[] = "etiquetas";
char* g_argv[] = {g_arg0, nullptr};

// A failure from outside the module was never masked when it was made.
void reportOnStandardError(const std::exception& e) {
  std::fprintf(stderr, "etiquetas: %s\n", terminalText(redactSecrets(e.what())).c_str());
  std::fflush(stderr);
}

QWidget* windowInFront() {
  QWidget* over = QApplication::activeModalWidget();
  return over ? over : QApplication::activeWindow();
}

// Over the window the user is working in, once control is back in the
// event loop: the failed handler does not wait for the answer, and a host
// that runs no event loop is never stopped by a box nobody can answer.
// Dropped when the application object shuts down first.
void showToUser(QObject* context, const std::exception& e) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  const QString text = QString::fromStdString(redactSecrets(e.what()));
  const QPointer<QWidget> over = windowInFront();
  QMetaObject::invokeMethod(
      context,
      [text, over] {
        QWidget* parent = over && over->isVisible() ? over.data() : windowInFront();
        showMessage(text, MessageKind::Warning, parent);
      },
      Qt::QueuedConnection);
}

}  // namespace

// On the heap, not a static object: when the process ends with the module
// loaded, static objects are destroyed after the host may have destroyed
// its QApplication, and their widgets with it.
static ModuleApplication*& currentInstance() {
  static ModuleApplication* app = nullptr;
  return app;
}

ModuleApplication& ModuleApplication::instance() {
  ModuleApplication*& app = currentInstance();
  if (!app) app = new ModuleApplication;
  return *app;
}

void ModuleApplication::destroyInstance() noexcept {
  ModuleApplication*& app = currentInstance();
  if (!app) return;
  app->shutdown();
  delete app;
  app = nullptr;
}

void ModuleApplication::ensureQtApplication() {
  if (QCoreApplication::instance()) return;
  m_ownedApp.reset(new QApplication(g_argc, g_argv));
}

QObject* ModuleApplication::owner() {
  if (!m_owner) {
    m_owner = std::make_unique<QObject>();
    m_owner->setObjectName("ModuleApplication");
  }
  return m_owner.get();
}

void ModuleApplication::keepWindow(QWidget* window) { m_windows.emplace_back(window); }

void ModuleApplication::setExceptionHandler(ExceptionHandler handler) {
  m_handler = std::move(handler);
}

void ModuleApplication::handleException(std::exception_ptr error, Unhandled unhandled) noexcept {
  try {
    std::rethrow_exception(error);
  } catch (const SilentAbort&) {
    return;
  } catch (const std::exception& e) {
    try {
      if (m_handler) {
        m_handler(e);
      } else {
        reportOnStandardError(e);
        if (unhandled == Unhandled::LogAndShow) showToUser(owner(), e);
      }
    } catch (const std::exception& inner) {
      // The handler itself failed (the translation query, say): nothing is
      // left to show it, so it goes where a host's log would see it.
      reportOnStandardError(inner);
    } catch (...) {
      std::fprintf(stderr, "etiquetas: unknown failure in the exception handler\n");
    }
  } catch (...) {
    std::fprintf(stderr, "etiquetas: unknown failure\n");
  }
}

void ModuleApplication::shutdown() noexcept {
  for (auto& w : m_windows) delete w.data();
  m_windows.clear();
  m_owner.reset();
  m_handler = nullptr;
  m_ownedApp.reset();
}

void guardEventHandler(const std::function<void()>& body) noexcept {
  try {
    body();
  } catch (...) {
    ModuleApplication::instance().handleException(std::current_exception(),
                                                  ModuleApplication::Unhandled::LogAndShow);
  }
}

}  // namespace etq
