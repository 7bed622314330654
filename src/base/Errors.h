#pragma once

#include <stdexcept>
#include <string>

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

// Masks secrets in text meant for people, whole, quoted or not: every
// registered secret wherever it occurs, the password of "IDENTIFIED BY
// <password>" (to the end of the statement), the value of
// "password=<value>" in any letter case (to the end of its line or the next
// keyword of a connection string), and the password of a URI's
// "user:password@". Everything else is kept.
std::string redactSecrets(const std::string& text);

// A value that is secret wherever it occurs (a configured password, which a
// server may echo anywhere in a message): redactSecrets masks it, and its
// form as an SQL literal's body (quotes doubled), from now on. An empty
// value is no secret. Any thread.
void registerSecret(const std::string& value);
// Forgets the registered secrets (the module's release; tests).
void forgetSecrets();

}  // namespace etq
