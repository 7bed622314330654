#include "print/SpreadsheetOpener.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace etq {
namespace {

// xdg-open hands the file over and ends at once; a program that opens the
// file itself keeps running, which is as good.
constexpr int kSettleMs = 3000;

// LibreOffice's starters, as distributions install them.
const char* const kCalcStarters[] = {"libreoffice", "localc", "soffice"};

// Tells the leak checker of a sanitizer build not to report `object`.
void leftOnPurpose([[maybe_unused]] const QObject* object) {
#ifdef __SANITIZE_ADDRESS__
  __lsan_ignore_object(object);
#endif
}

}  // namespace

bool runProgram(const QString& program, const QStringList& arguments) {
  // No parent: a program still showing the file when the application
  // ends must not be killed with it.
  auto process = std::make_unique<QProcess>();
  process->setProgram(program);
  process->setArguments(arguments);
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->start();
  if (!process->waitForStarted()) return false;
  if (!process->waitForFinished(kSettleMs)) {
    // Still running: it is the program showing the file. The object goes
    // when the program ends.
    QProcess* running = process.release();
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    // Never before: deleting it would kill the program. When the
    // application ends first, the object is left behind on purpose.
    leftOnPurpose(running);
    return true;
  }
  return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

bool openSpreadsheet(const QString& path, const ProgramLauncher& launch) {
  if (path.isEmpty()) return false;
  // Absolute, it begins with a slash: a name such as "--infilter=x.xlsx"
  // cannot pass for an option, and neither program needs to know "--".
  const QString file = QFileInfo(path).absoluteFilePath();
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (!opener.isEmpty() && launch(opener, {file})) return true;
  for (const char* starter : kCalcStarters) {
    const QString calc = QStandardPaths::findExecutable(QString::fromLatin1(starter));
    if (!calc.isEmpty()) return launch(calc, {QStringLiteral("--calc"), file});
  }
  return false;
}

}  // namespace etq
