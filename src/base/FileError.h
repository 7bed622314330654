#pragma once

#include <string>

#include "base/Errors.h"

namespace etq {

// What was being done to a file when it failed.
enum class FileAction {
  Create,      // making a new file (or a file in a folder)
  Open,        // opening an existing one
  Write,       // writing its bytes
  Replace,     // putting a new file in place of an earlier one
  Read,        // reading it
  Sync,        // making what was written durable
  FollowLink,  // finding the file a symbolic link leads to
};

// Why it failed, where the system's error number cannot say.
enum class FileCause {
  System,          // the errno value
  WriteProtected,  // nobody may write the file
  UnknownTarget,   // a link's file changed while it was being resolved
};

// A file of the module could not be created, written, replaced or read.
// It carries what was being done, the file the user named (never a
// staging name beside it) and the cause, so that a window can tell the
// user in the session's language (fileFailureText). what() is the English
// text the command line prints, "Cannot write /x/y.txt: No space left on
// device", with the cause always in English whatever the process's locale.
class FileError : public IoError {
 public:
  FileError(FileAction action, const std::string& path, int err);
  FileError(FileAction action, const std::string& path, FileCause cause);
  // The same failure told by `message` (what()).
  FileError(const FileError& failure, const std::string& message);

  FileAction action() const { return m_action; }
  const std::string& path() const { return m_path; }
  FileCause cause() const { return m_cause; }
  // The errno value; 0 unless the cause is System.
  int error() const { return m_error; }

  // "Cannot write", "Cannot create", ...: how what() begins.
  static const char* englishAction(FileAction action);
  // The cause as the C library tells it in English, or the cause's own words.
  std::string englishCause() const;

 private:
  FileError(FileAction action, const std::string& path, FileCause cause, int err,
            const std::string& message);

  FileAction m_action;
  std::string m_path;
  FileCause m_cause;
  int m_error;
};

// The C library's text for an errno value in English, whatever the
// process's locale.
std::string englishErrorText(int err);

}  // namespace etq
