#pragma once

namespace etq {

// What the error dialog runs instead of itself for an accounting-consistency
// error: the server records the inconsistencies it found; when there are
// any, "Inconsistências Contábeis" shows them modally; then the window is
// released and the server's record and table are cleared. Each block runs
// on a query of its own on "Data_Base"; nothing is committed (the host's
// transaction decides).
//
// Failures: when recording fails, nothing else runs and that failure is
// thrown. A failure while making, filling or showing the window still
// clears, then is thrown (with the clearing's own failure added to its
// text should that fail too).
void runInconsistencySession();

// The blocks, as the server receives them.
extern const char* const kGravaInconsistencia;
extern const char* const kZeraInconsistencia;

}  // namespace etq
