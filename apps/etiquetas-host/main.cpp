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

#include "Arguments.h"
#include "HostSession.h"
#include "StandardOutput.h"
#include "Version.h"
#include "base/Errors.h"
#include "engine/sqlite/EmbeddedFolder.h"
#include "etiquetas/etiquetas.h"

namespace {

namespace fs = std::filesystem;
using etq::cli::Arguments;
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
      if (!*saved) std::cerr << "etiquetas-host: cannot save " << path.toStdString() << "\n";
      return;
    }
    std::cerr << "etiquetas-host: no window to save as " << path.toStdString() << "\n";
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
  const auto pg = args.option("pg");
  const auto db = args.option("db");
  if (pg && db) throw UsageError("give either --db DIR or --pg CONNINFO, not both");
  const std::string folder = db.value_or("demo-db");
  const std::string modulePath = args.option("module").value_or(defaultModule());
  const std::string language = std::to_string(
      args.integer("language", 1, 3, "1 Portuguese, 2 Spanish, 3 English").value_or(1));
  const long long company =
      args.integer("company", 0, etq::cli::kLargestCode, "0: all companies").value_or(1);
  const bool modeless = args.flag("modeless");
  const auto exitAfter = args.decimal("exit-after", 0, kLongestRun);
  const auto screenshot = args.option("screenshot");
  std::string rolePassword = args.option("role-password").value_or("");
  if (rolePassword.empty()) {
    const char* env = std::getenv("ETIQUETAS_ROLE_PASSWORD");
    rolePassword = env && *env ? env : etq::kDefaultRolePassword;
  }
  std::vector<std::pair<std::string, std::string>> params = {
      {"LANGUAGE", language},
      {"DEFAULT COMPANY", std::to_string(company)},
      {"SERVER NAME", pg ? withoutPassword(*pg) : folder},
  };
  for (const auto& p : args.all("param")) {
    const size_t eq = p.find('=');
    if (eq == std::string::npos || eq == 0) throw UsageError("--param needs NAME=VALUE");
    params.emplace_back(p.substr(0, eq), p.substr(eq + 1));
  }
  args.finish();

  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);

  std::unique_ptr<etq::host::HostSession> session;
  try {
    session = std::make_unique<etq::host::HostSession>(pg.has_value(), pg ? *pg : folder,
                                                       rolePassword, static_cast<double>(company));
    session->writeParameters(params);
  } catch (const std::exception& e) {
    std::cerr << "etiquetas-host: the database will not open: " << e.what() << "\n";
    return kNoDatabase;
  }

  Module module(modulePath);
  if (!module.loaded()) {
    std::cerr << "etiquetas-host: cannot load the module " << modulePath << ": " << dlerror()
              << "\n";
    return kNoModule;
  }
  const auto dbSync = module.symbol<DBSyncFn>("DBSync");
  const auto showExport = module.symbol<ExportFn>("Ex_F_ExpotarEtiquetasExpedidas");
  const auto libExit = module.symbol<LibExitFn>("LibExit");
  const auto lastError = module.symbol<LastErrorFn>("EtqLastError");
  for (auto [fn, name] : {std::pair{reinterpret_cast<void*>(dbSync), "DBSync"},
                          {reinterpret_cast<void*>(showExport), "Ex_F_ExpotarEtiquetasExpedidas"},
                          {reinterpret_cast<void*>(libExit), "LibExit"}}) {
    if (!fn) {
      std::cerr << "etiquetas-host: the module " << modulePath << " has no " << name << "\n";
      return kNoExport;
    }
  }

  int status = kOk;
  auto check = [&](const char* call) {
    if (lastError && *lastError()) {
      std::cerr << "etiquetas-host: " << call << " failed: " << lastError() << "\n";
      status = kModuleFailed;
    }
  };
  // The picture's timer first: when both fall due together (--exit-after 1)
  // the picture is taken before the windows close.
  std::optional<bool> screenshotSaved;
  if (screenshot) screenshotLater(QString::fromStdString(*screenshot), screenshotSaved);
  if (exitAfter) closeEverythingAfter(*exitAfter);
  dbSync(0, session->handle(), 0);
  check("DBSync");
  showExport(0, !modeless);
  check("Ex_F_ExpotarEtiquetasExpedidas");
  if (modeless) {
    // The host's own loop runs the modeless window until it is closed.
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    bool anyShown = false;
    for (QWidget* w : QApplication::topLevelWidgets()) anyShown = anyShown || w->isVisible();
    if (anyShown) app.exec();
  }
  libExit();
  check("LibExit");
  module.unload();
  if (screenshot && !screenshotSaved.value_or(false)) {
    if (!screenshotSaved)
      std::cerr << "etiquetas-host: the windows closed before " << *screenshot << " was due\n";
    status = kModuleFailed;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  etq::cli::CheckedStandardOutput output;
  int status = kOk;
  try {
    status = run(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << "etiquetas-host: " << e.what() << "\n" << kSynopsis;
    status = kUsage;
  } catch (const std::exception& e) {
    std::cerr << "etiquetas-host: " << e.what() << "\n";
    status = kModuleFailed;
  }
  return output.finish(status, "etiquetas-host");
}
