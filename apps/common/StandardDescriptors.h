#pragma once

namespace etq::cli {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Until
// then the next file or socket the program opens takes the lowest free
// number: a database connection on descriptor 1 would receive what the
// program prints. The first thing main does, before Qt or libpq run.
// Returns whether standard output was closed, which CheckedStandardOutput
// then treats as an output that takes nothing.
bool openClosedStandardDescriptors() noexcept;

}  // namespace etq::cli
