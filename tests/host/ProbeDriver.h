#pragma once

#include <string>

// What module_probe does with the module's windows as a user would, through
// Qt alone: the probe sees the module only through its four exports and
// the widgets it shows.
namespace probe {

// From now on, answers every modal window the module shows, printing a line
// for each ("modal NAME ..."), and keeps the files it writes in `folder`.
void answerModals(const std::string& folder);

// Drives the open export window through every path: each layout's file
// (saved as RB_LeiauteTessaron.txt, RB_Leiaute203.txt, RB_Leiaute127.txt),
// the box list as a workbook and as a PDF (boxlist.xlsx, boxlist.pdf), the
// manifest's search, and each layout document previewed and printed to
// PDF. Prints what it wrote.
void useEveryPath(const std::string& manifest);

}  // namespace probe
