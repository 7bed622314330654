// etiquetas-host: a host program for the module. It opens the database,
// prepares its session, writes the hand-off rows, loads libetiquetas.so and
// calls DBSync, Ex_F_ExpotarEtiquetasExpedidas and LibExit in order, then
// unloads it.
#include <dlfcn.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Arguments.h"
#include "HostSession.h"
#include "MessageText.h"
#include "RolePasswordHandOff.h"
#include "StandardDescriptors.h"
#include "StandardOutput.h"
#include "Version.h"
#include "base/Errors.h"
#include "base/TerminalText.h"
#include "engine/EmbeddedFolder.h"
#include "etiquetas/etiquetas.h"

namespace {

namespace fs = std::filesystem;
using etq::cli::Arguments;
using etq::cli::shownMessage;
using etq::cli::UsageError;

// --exit-after takes up to a day: a longer run is no unattended test.
constexpr double kLongestRun = 86400;

enum ExitCode {
  kOk = 0,
  kModuleFailed = 1,
  kUsage = 2,
  kNoModule = 3,
  kNoExport = 4,
  kNoDatabase = 5,
};

// A usage error shows the synopsis; --help all of it.
constexpr const char* kSynopsis =
    "usage: etiquetas-host [--db DIR | --pg CONNINFO] [--module PATH]\n"
    "                      [--language N] [--company N] [--param NAME=VALUE]...\n"
    "                      [--modeless] [--exit-after SECONDS] [--role-password P]\n"
    "                      [--screenshot FILE.png]\n"
    "       etiquetas-host --help | --version\n";

constexpr const char* kDescription =
    "Opens the database (default: the demo database ./demo-db), writes the\n"
    "module's session rows, loads the module (default: libetiquetas.so beside\n"
    "this program, else the installed one), calls DBSync,\n"
    "Ex_F_ExpotarEtiquetasExpedidas (modal unless --modeless) and LibExit, and\n"
    "unloads it. --language is 1 (Portuguese), 2 (Spanish) or 3 (English);\n"
    "--company 0 stands for all companies.\n"
    "--exit-after closes every window after that many seconds (0 to 86400,\n"
    "fractions allowed); --screenshot saves the module's window as a picture\n"
    "one second after it shows. Exit status: 0 ok, 1 a module call failed or\n"
    "the picture was not saved, 2 wrong arguments, 3 the module cannot be\n"
    "loaded, 4 an export is missing, 5 the database will not open.\n"
    "Options take their value as --option VALUE or --option=VALUE.\n";

fs::path ownFolder() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

// The module beside this program (the build tree), else the one the loader
// finds by name through this program's run path (the installed layout).
std::string defaultModule() {
  std::error_code ec;
  const fs::path beside = ownFolder() / "libetiquetas.so";
  return fs::exists(beside, ec) ? beside.string() : "libetiquetas.so";
}

// The connection string as the module may keep it: without its password.
std::string withoutPassword(const std::string& conninfo) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
  if (!options) {
    PQfreemem(error);
    return {};
  }
  std::string out;
  for (PQconninfoOption* o = options; o->keyword; ++o) {
    if (!o->val || !*o->val || std::string(o->keyword) == "password") continue;
    out += (out.empty() ? "" : " ") + std::string(o->keyword) + "='" + o->val + "'";
  }
  PQconninfoFree(options);
  return out;
}

// The loaded module: dlclose'd once, by its one owner.
class Module {
 public:
  explicit Module(const std::string& path)
      : m_handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  bool loaded() const { return m_handle != nullptr; }
  template <typename Fn>
  Fn symbol(const char* name) const {
    return reinterpret_cast<Fn>(dlsym(m_handle.get(), name));
  }
  void unload() { m_handle.reset(); }

 private:
  struct Closer {
    void operator()(void* handle) const noexcept { dlclose(handle); }
  };
  std::unique_ptr<void, Closer> m_handle;
};

// The window the user would be looking at: the topmost modal one (an
// error dialog over the export window), else the first visible one.
QWidget* windowOnTop() {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) return w;
  return nullptr;
}

// Saves the window on top as a picture, a second after it shows; `saved`
// tells whether it did, once it was due.
void screenshotLater(const QString& path, std::optional<bool>& saved) {
  QTimer::singleShot(1000, [path, &saved] {
    saved = false;
    if (QWidget* w = windowOnTop()) {
      saved = w->grab().save(path);
      if (!*saved)
        std::cerr << "etiquetas-host: cannot save " << etq::terminalText(path.toStdString())
                  << "\n";
      return;
    }
    std::cerr << "etiquetas-host: no window to save as " << etq::terminalText(path.toStdString())
              << "\n";
  });
}

// Closes the topmost modal window alone while there is one: a window whose
// show handler opened it is still being shown, and closing that one too
// would leave its modal loop running with nothing on screen.
void closeWhatIsOpen() {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
    modal->close();
    return;
  }
  QApplication::closeAllWindows();
}

// After the deadline, closes whatever window is open, again and again, so
// a message box that a closing window raises goes too.
void closeEverythingAfter(double seconds) {
  QTimer::singleShot(static_cast<int>(seconds * 1000), [] {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] { closeWhatIsOpen(); });
    closeWhatIsOpen();
    timer->start(100);
  });
}

// What the command line asks for.
struct HostOptions {
  std::optional<std::string> pg;  // a server's connection string, else...
  std::string folder;             // ...the embedded database's folder
  std::string modulePath;
  long long company = 1;
  bool modeless = false;
  std::optional<double> exitAfter;
  std::optional<std::string> screenshot;
  std::string rolePassword;
  // The rows written for the module before DBSync.
  std::vector<std::pair<std::string, std::string>> params;
};

// --role-password, else ETIQUETAS_ROLE_PASSWORD, else the default.
std::string rolePasswordOf(Arguments& args) {
  const std::string given = args.option("role-password").value_or("");
  if (!given.empty()) return given;
  const char* env = std::getenv(etq::kRolePasswordVariable);
  return env && *env ? env : etq::kDefaultRolePassword;
}

// Throws UsageError for an option that is wrong or unknown.
HostOptions readOptions(Arguments& args) {
  HostOptions o;
  o.pg = args.option("pg");
  const auto db = args.option("db");
  if (o.pg && db) throw UsageError("give either --db DIR or --pg CONNINFO, not both");
  o.folder = db.value_or("demo-db");
  o.modulePath = args.option("module").value_or(defaultModule());
  const std::string language = std::to_string(
      args.integer("language", 1, 3, "1 Portuguese, 2 Spanish, 3 English").value_or(1));
  o.company = args.integer("company", 0, etq::cli::kLargestCode, "0: all companies").value_or(1);
  o.modeless = args.flag("modeless");
  o.exitAfter = args.decimal("exit-after", 0, kLongestRun);
  o.screenshot = args.option("screenshot");
  o.rolePassword = rolePasswordOf(args);
  o.params = {
      {"LANGUAGE", language},
      {"DEFAULT COMPANY", std::to_string(o.company)},
      {"SERVER NAME", o.pg ? withoutPassword(*o.pg) : o.folder},
  };
  for (const auto& p : args.all("param")) {
    const size_t eq = p.find('=');
    if (eq == std::string::npos || eq == 0) throw UsageError("--param needs NAME=VALUE");
    o.params.emplace_back(p.substr(0, eq), p.substr(eq + 1));
  }
  args.finish();
  return o;
}

// The host's session with its rows written; null, after saying why, when
// the database will not open.
std::unique_ptr<etq::host::HostSession> openSession(const HostOptions& o) {
  try {
    auto session = std::make_unique<etq::host::HostSession>(
        o.pg.has_value(), o.pg ? *o.pg : o.folder, o.rolePassword, static_cast<double>(o.company));
    session->writeParameters(o.params);
    return session;
  } catch (const std::exception& e) {
    std::cerr << "etiquetas-host: the database will not open: " << shownMessage(e.what()) << "\n";
    return nullptr;
  }
}

// The module, loaded with the host's role password handed to it.
Module loadModule(const HostOptions& o) {
  const etq::host::RolePasswordHandOff handOff(o.rolePassword);
  return Module(o.modulePath);
}

// The module's entry points; EtqLastError may be missing (an older module).
struct EntryPoints {
  DBSyncFn dbSync;
  ExportFn showExport;
  LibExitFn libExit;
  LastErrorFn lastError;
};

// Nothing, after saying which, when the module lacks an entry point.
std::optional<EntryPoints> findEntryPoints(const Module& module, const std::string& path) {
  const EntryPoints e{
      module.symbol<DBSyncFn>("DBSync"), module.symbol<ExportFn>("Ex_F_ExpotarEtiquetasExpedidas"),
      module.symbol<LibExitFn>("LibExit"), module.symbol<LastErrorFn>("EtqLastError")};
  for (auto [fn, name] : {std::pair{reinterpret_cast<void*>(e.dbSync), "DBSync"},
                          {reinterpret_cast<void*>(e.showExport), "Ex_F_ExpotarEtiquetasExpedidas"},
                          {reinterpret_cast<void*>(e.libExit), "LibExit"}}) {
    if (!fn) {
      std::cerr << "etiquetas-host: the module " << etq::terminalText(path) << " has no " << name
                << "\n";
      return std::nullopt;
    }
  }
  return e;
}

// Whether the entry point just called failed; says so if it did.
bool failed(const EntryPoints& e, const char* call) {
  if (!e.lastError || !*e.lastError()) return false;
  std::cerr << "etiquetas-host: " << call << " failed: " << shownMessage(e.lastError()) << "\n";
  return true;
}

// The host's own loop runs a modeless window until it is closed.
void runModelessWindows(QApplication& app) {
  QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
  bool anyShown = false;
  for (QWidget* w : QApplication::topLevelWidgets()) anyShown = anyShown || w->isVisible();
  if (anyShown) app.exec();
}

// Calls DBSync, Ex_F_ExpotarEtiquetasExpedidas and LibExit in order, then
// unloads the module; the exit status.
int callModule(Module& module, const EntryPoints& e, const etq::host::HostSession& session,
               const HostOptions& o, QApplication& app) {
  int status = kOk;
  // The picture's timer first: when both fall due together (--exit-after 1)
  // the picture is taken before the windows close.
  std::optional<bool> screenshotSaved;
  if (o.screenshot) screenshotLater(QString::fromStdString(*o.screenshot), screenshotSaved);
  if (o.exitAfter) closeEverythingAfter(*o.exitAfter);
  e.dbSync(0, session.handle(), 0);
  if (failed(e, "DBSync")) status = kModuleFailed;
  e.showExport(0, !o.modeless);
  if (failed(e, "Ex_F_ExpotarEtiquetasExpedidas")) status = kModuleFailed;
  if (o.modeless) runModelessWindows(app);
  e.libExit();
  if (failed(e, "LibExit")) status = kModuleFailed;
  module.unload();
  if (o.screenshot && !screenshotSaved.value_or(false)) {
    if (!screenshotSaved)
      std::cerr << "etiquetas-host: the windows closed before " << etq::terminalText(*o.screenshot)
                << " was due\n";
    status = kModuleFailed;
  }
  return status;
}

int run(int argc, char** argv) {
  Arguments args(argc, argv, 1, {"modeless", "version"});
  if (args.helpAsked()) {
    std::cout << kSynopsis << "\n" << kDescription;
    return kOk;
  }
  if (args.flag("version")) {
    std::cout << "etiquetas-host " << etq::cli::kVersion << "\n";
    return kOk;
  }
  const HostOptions options = readOptions(args);
  // Before anything can fail with it: a server may echo it in a message.
  etq::registerSecret(options.rolePassword);

  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  const auto session = openSession(options);
  if (!session) return kNoDatabase;
  Module module = loadModule(options);
  if (!module.loaded()) {
    std::cerr << "etiquetas-host: cannot load the module " << etq::terminalText(options.modulePath)
              << ": " << shownMessage(dlerror()) << "\n";
    return kNoModule;
  }
  const auto entryPoints = findEntryPoints(module, options.modulePath);
  if (!entryPoints) return kNoExport;
  return callModule(module, *entryPoints, *session, options, app);
}

}  // namespace

int main(int argc, char** argv) {
  const bool outputClosed = etq::cli::openClosedStandardDescriptors();
  etq::cli::CheckedStandardOutput output(outputClosed);
  int status = kOk;
  try {
    status = run(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << "etiquetas-host: " << shownMessage(e.what()) << "\n" << kSynopsis;
    status = kUsage;
  } catch (const std::exception& e) {
    std::cerr << "etiquetas-host: " << shownMessage(e.what()) << "\n";
    status = kModuleFailed;
  }
  return output.finish(status, "etiquetas-host");
}
