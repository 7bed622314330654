#pragma once

#include <stdexcept>
#include <string>

#include "base/Redaction.h"

namespace etq {

// Every failure inside the module is one of these (or a standard exception
// from the library). They never cross the C exports or Qt's event loop.
// The message goes through redactSecrets, so no password reaches a person.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message);
  explicit Error(const char* message) : Error(std::string(message)) {}
};

// A statement failed, a database could not be opened, a connection broke.
// The text carries the engine's message and never a password.
class DatabaseError : public Error {
 public:
  using Error::Error;
};

// The database itself cannot serve: it will not open, the server refuses
// or is gone, a file is damaged or locked by another program. No one
// statement is at fault, so messages do not quote one.
class DatabaseUnavailable : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};

// A value could not be read as the type asked for.
class ConversionError : public Error {
 public:
  using Error::Error;
};

// A file could not be created, written or completed.
class IoError : public Error {
 public:
  using Error::Error;
};

// Ends a command quietly after its own message; the exception handler
// ignores it.
class SilentAbort : public Error {
 public:
  SilentAbort() : Error("Operation aborted") {}
};

}  // namespace etq
