#include "platform/errors.h"

namespace kov {

const char* failureMessage(Failure failure) {
  switch (failure) {
    case Failure::FileNotFound:
      return "File not found";
    case Failure::DiskNotReady:
      return "Disk not ready";
    case Failure::BadRecordNumber:
      return "Bad record number";
    case Failure::InputPastEnd:
      return "Input past end of file";
    case Failure::Overflow:
      return "Overflow";
    case Failure::DeviceFault:
      return "Device fault";
    case Failure::PrinterError:
      return "Printer error";
    case Failure::ProgramNotStarted:
      return "Program not started";
    case Failure::BadFileFormat:
      return "Bad file format";
    case Failure::InUse:
      return "In use";
  }
  return "Error";
}

SuiteError::SuiteError(Failure failure, std::string subject)
    : std::runtime_error(failureMessage(failure)), failure_(failure), subject_(std::move(subject)) {}

std::string SuiteError::fullText() const {
  // Without a subject the colon is left out too.
  if (subject_.empty()) return what();
  return std::string(what()) + ": " + subject_;
}

}  // namespace kov
