#pragma once
// Failures of files, drives, the printer and program starts. Each carries the
// system's own message ("File not found", ...) and, apart from it, what it was
// about (a file name, a program name), so a screen can show the short message
// and stderr the whole story.
#include <stdexcept>
#include <string>

namespace kov {

enum class Failure {
  FileNotFound,
  DiskNotReady,
  BadRecordNumber,
  InputPastEnd,
  Overflow,
  DeviceFault,
  PrinterError,
  ProgramNotStarted,
  BadFileFormat,
  InUse,
};

// The system's message for a failure, as the suite shows it.
const char* failureMessage(Failure failure);

class SuiteError : public std::runtime_error {
 public:
  SuiteError(Failure failure, std::string subject);
  Failure failure() const { return failure_; }
  const std::string& subject() const { return subject_; }
  // "File not found: kov.ovl" (or only the message when there is no subject).
  std::string fullText() const;

 private:
  Failure failure_;
  std::string subject_;
};

}  // namespace kov
