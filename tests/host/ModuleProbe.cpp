// A scripted host for tests: loads libetiquetas.so and calls it in the
// order the arguments give, so tests can play hosts that follow the calling
// order and hosts that do not.
//
//   module_probe MODULE STEP...
//     qapp                 create the host's QApplication
//     load | unload        dlopen / dlclose the module
//     dbsync-sqlite DIR    open an embedded folder and call DBSync with it
//     dbsync-pg CONNINFO   open a PostgreSQL database and call DBSync with it
//     dbsync-null          call DBSync without a handle
//     dbsync-engine N DIR  open an embedded folder and call DBSync with it
//                          labelled as engine N
//     company N            the host's session works for company N (on the
//                          connection of the last dbsync)
//     report-modals        from now on, print each modal window that shows
//                          ("modal NAME" and what it holds, and for the
//                          error dialog "clipboard" and what its "copy the
//                          technical text" puts there) and close it
//     modal                Ex_F_ExpotarEtiquetasExpedidas(0, true)
//     modeless             Ex_F_ExpotarEtiquetasExpedidas(0, false)
//     libexit              LibExit()
//     windows              print "windows N": visible top-level windows
//     lasterror            print "lasterror TEXT"
//     answer-modals DIR    from now on, answer each modal window as a user
//                          would, writing files in DIR
//     every-path MANIFEST  in the open export window, use every path on
//                          that manifest (see ProbeDriver.h)
//     loaded               print "loaded yes" while the module is mapped,
//                          else "loaded no"
//     events               run the host's events for a moment
#include <dlfcn.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ProbeDriver.h"
#include "engine/Database.h"
#include "engine/Driver.h"
#include "engine/EmbeddedFolder.h"
#include "engine/Query.h"
#include "engine/postgres/PgConnection.h"
#include "etiquetas/etiquetas.h"

namespace {

// What a modal window of the module holds, by the names of its parts.
std::string describeModal(QWidget* w) {
  std::string text = "modal " + w->objectName().toStdString();
  if (auto* memo = w->findChild<QPlainTextEdit*>("Memo1"))
    text += " " + memo->toPlainText().toStdString();
  if (auto* grid = w->findChild<QTableView*>("cxGrid1DBTableView1"))
    text += " rows " + std::to_string(grid->model()->rowCount());
  if (auto* footer = w->findChild<QLabel*>("footer0")) text += " " + footer->text().toStdString();
  if (auto* copy = w->findChild<QAction*>("Copiarinformaestcnicas1")) {
    copy->trigger();
    text += "\nclipboard " + QApplication::clipboard()->text().toStdString();
  }
  return text;
}

void reportModals() {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, [] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    std::printf("%s\n", describeModal(modal).c_str());
    std::fflush(stdout);
    modal->close();
  });
  poll->start(50);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc < 2) return 2;
  const std::string path = argv[1];
  void* module = nullptr;
  std::unique_ptr<QApplication> app;
  std::vector<std::unique_ptr<etq::Connection>> connections;
  etq_db_handle handle{};
  auto call = [&](const char* name) {
    void* fn = module ? dlsym(module, name) : nullptr;
    if (!fn) {
      std::printf("missing %s\n", name);
      std::exit(3);
    }
    return fn;
  };
  for (int i = 2; i < argc; ++i) {
    const std::string step = argv[i];
    if (step == "qapp") {
      app = std::make_unique<QApplication>(argc, argv);
    } else if (step == "load") {
      module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!module) {
        std::printf("cannot load: %s\n", dlerror());
        return 3;
      }
    } else if (step == "unload") {
      dlclose(module);
      module = nullptr;
    } else if (step == "dbsync-sqlite" || step == "dbsync-pg") {
      const bool pg = step == "dbsync-pg";
      const std::string where = argv[++i];
      connections.push_back(pg ? etq::openPostgres(where, "", "")
                               : etq::openEmbedded(where, etq::EmbeddedOptions{}));
      handle = {pg ? ETQ_ENGINE_POSTGRES : ETQ_ENGINE_SQLITE, connections.back()->nativeHandle()};
      reinterpret_cast<DBSyncFn>(call("DBSync"))(0, &handle, 0);
    } else if (step == "dbsync-engine") {
      const int32_t engine = std::stoi(argv[++i]);
      connections.push_back(etq::openEmbedded(argv[++i], etq::EmbeddedOptions{}));
      handle = {engine, connections.back()->nativeHandle()};
      reinterpret_cast<DBSyncFn>(call("DBSync"))(0, &handle, 0);
    } else if (step == "dbsync-null") {
      reinterpret_cast<DBSyncFn>(call("DBSync"))(0, nullptr, 0);
    } else if (step == "company") {
      etq::Database host("PROBE_HOST");
      host.adopt({connections.back()->engine(), connections.back()->nativeHandle()});
      etq::Query q(host);
      q.setSql("BEGIN VELOR.PKG_VELOR.SET_EMPRESA(:empresa); END;");
      q.paramByName("empresa").setFloat(std::stod(argv[++i]));
      q.execSql();
    } else if (step == "report-modals") {
      reportModals();
    } else if (step == "modal") {
      reinterpret_cast<ExportFn>(call("Ex_F_ExpotarEtiquetasExpedidas"))(0, true);
    } else if (step == "modeless") {
      reinterpret_cast<ExportFn>(call("Ex_F_ExpotarEtiquetasExpedidas"))(0, false);
    } else if (step == "libexit") {
      reinterpret_cast<LibExitFn>(call("LibExit"))();
    } else if (step == "windows") {
      int visible = 0;
      for (QWidget* w : QApplication::topLevelWidgets()) visible += w->isVisible() ? 1 : 0;
      std::printf("windows %d\n", visible);
    } else if (step == "answer-modals") {
      probe::answerModals(argv[++i]);
    } else if (step == "every-path") {
      probe::useEveryPath(argv[++i]);
    } else if (step == "loaded") {
      // RTLD_NOLOAD finds the module only while it is still mapped.
      void* again = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
      std::printf("loaded %s\n", again ? "yes" : "no");
      if (again) dlclose(again);
    } else if (step == "events") {
      QEventLoop loop;
      QTimer::singleShot(200, &loop, &QEventLoop::quit);
      loop.exec();
    } else if (step == "lasterror") {
      std::printf("lasterror %s\n", reinterpret_cast<LastErrorFn>(call("EtqLastError"))());
    } else {
      std::printf("unknown step %s\n", step.c_str());
      return 2;
    }
    std::fflush(stdout);
  }
  return 0;
}
