#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace etq {

// Starts `program` with `arguments`; true when it took the file: it ended
// with status 0, or it is still running after a moment (it became the
// program showing the file).
using ProgramLauncher = std::function<bool(const QString& program, const QStringList& arguments)>;

// Runs the program for real, without a shell. One that keeps running is
// left to run; nothing waits for it.
bool runProgram(const QString& program, const QStringList& arguments);

// Shows a finished spreadsheet in a desktop program: the desktop's default
// application for it (xdg-open), else LibreOffice Calc when installed.
// Programs are looked up on PATH and get the file's absolute path, so no
// name reads as an option. False when neither took the file (or the path
// is empty); the file is never touched.
bool openSpreadsheet(const QString& path, const ProgramLauncher& launch = runProgram);

}  // namespace etq
