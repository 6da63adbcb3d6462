#pragma once
// Starts another program of the suite in place of this one. The terminal
// stays on the suite's screen meanwhile, so nothing flashes back to the shell.
#include <filesystem>

#include "platform/devices.h"
#include "platform/terminal/screen_painter.h"
#include "platform/terminal/terminal_session.h"

namespace kov::terminal {

class ExecLauncher : public Launcher {
 public:
  ExecLauncher(TerminalSession& session, ScreenPainter& painter, std::filesystem::path ownFolder)
      : session_(session), painter_(painter), ownFolder_(std::move(ownFolder)) {}
  [[noreturn]] void replaceWith(const std::string& name) override;

 private:
  TerminalSession& session_;
  ScreenPainter& painter_;
  std::filesystem::path ownFolder_;
};

}  // namespace kov::terminal
