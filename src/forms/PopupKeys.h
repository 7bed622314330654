#pragma once

namespace etq {

// While a drop-down list or a completer's list is open, Escape, Enter and
// Return belong to it: they close it or pick from it. Without this, the
// window's own shortcuts on those keys (Escape closes the window, Enter
// accepts a dialog) would take them first, since the list's keys are
// matched against the window under it. Menus handle their keys already.
// Installs one application-wide filter; safe to call again.
void letListsTakeTheirKeys();

}  // namespace etq
