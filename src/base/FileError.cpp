/*
 * Builds FileError: an IoError that also keeps the action, path, cause and errno. Its what() text
 * is always composed in English from englishAction and the cause. The public constructors all
 * delegate to one private constructor. They differ only in where the cause's words come from and
 * whether a caller's message replaces the default one.
 */
#include "base/FileError.h"

#include <locale.h>

#include <cstring>

namespace etq {
namespace {

// The C locale's messages are the library's own English ones.
locale_t englishMessages() {
  // newlocale runs once, on first use. If it fails, the null result makes englishErrorText fall
  // back to plain strerror in the process's own locale.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

std::string defaultMessage(FileAction action, const std::string& path, const std::string& cause) {
  // Example: Write, "/x/y.txt", ENOSPC gives "Cannot write /x/y.txt: No space left on device".
  return std::string(FileError::englishAction(action)) + " " + path + ": " + cause;
}

std::string englishCauseOf(FileCause cause, int err) {
  switch (cause) {
    case FileCause::System:
      return englishErrorText(err);
    case FileCause::WriteProtected:
      return "the file is write-protected";
    case FileCause::UnknownTarget:
      return "cannot tell which file its link leads to";
  }
  // Reached only by a value outside the enumerators; it is then treated as a system error.
  return englishErrorText(err);
}

}  // namespace

std::string englishErrorText(int err) {
  const locale_t locale = englishMessages();
  return locale ? strerror_l(err, locale) : std::strerror(err);
}

const char* FileError::englishAction(FileAction action) {
  switch (action) {
    case FileAction::Create:
      return "Cannot create";
    case FileAction::Open:
      return "Cannot open";
    case FileAction::Write:
    case FileAction::Sync:
      // Sync shares Write's words, so a failed flush reads as a failed write in what().
      return "Cannot write";
    case FileAction::Replace:
      return "Cannot replace";
    case FileAction::Read:
      return "Cannot read";
    case FileAction::FollowLink:
      return "Cannot follow the link";
  }
  return "Cannot write";
}

// Every public constructor ends here, so every FileError's message passes through IoError and is
// redacted.
FileError::FileError(FileAction action, const std::string& path, FileCause cause, int err,
                     const std::string& message)
    : IoError(message), m_action(action), m_path(path), m_cause(cause), m_error(err) {}

FileError::FileError(FileAction action, const std::string& path, int err)
    : FileError(action, path, FileCause::System, err,
                defaultMessage(action, path, englishCauseOf(FileCause::System, err))) {}

FileError::FileError(FileAction action, const std::string& path, FileCause cause)
    : FileError(action, path, cause, 0, defaultMessage(action, path, englishCauseOf(cause, 0))) {}

// Copies every field of `failure` and replaces only the text, as failInFolder does to name the
// folder instead of the file.
FileError::FileError(const FileError& failure, const std::string& message)
    : FileError(failure.m_action, failure.m_path, failure.m_cause, failure.m_error, message) {}

std::string FileError::englishCause() const { return englishCauseOf(m_cause, m_error); }

}  // namespace etq
