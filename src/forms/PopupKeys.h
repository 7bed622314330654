#pragma once

class QObject;

namespace etq {

// While a drop-down list or a completer's list is open, Escape, Enter and
// Return belong to it: they close it or pick from it. Without this, the
// window's own shortcuts on those keys (Escape closes the window, Enter
// accepts a dialog) would take them first, since the list's keys are
// matched against the window under it. Menus handle their keys already.
// The filter lives as long as `window`: the module may be unloaded while
// the host's application goes on, and nothing of its code may stay behind.
void letListsTakeTheirKeys(QObject* window);

}  // namespace etq
