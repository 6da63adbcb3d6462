// kov-save-loop FOLDER [CYCLES]: the log program's own flow on the headless
// machine, against the real data files in FOLDER, typing a whole log and
// saving it with Ctrl+S, then leaving (which rewrites kov.ovl), over and
// over: cycle 1 types log "1", cycle 2 log "2", and so on alternately.
// CYCLES 0 (the default) runs until the process is killed, which is what
// the crash test does to it.
#include <cstdio>
#include <optional>
#include <string>

#include "core/handoff.h"
#include "core/member.h"
#include "core/program.h"
#include "platform/keys.h"
#include "tests/hardening/folder_machine.h"
#include "vitallog/vitallog_flow.h"

namespace {

using namespace kov;

// Entry 1, field 1 on: 261 digits fill the nine entries field by field.
void typeWholeLog(headless::ScriptedKeyboard& keyboard, char digit) {
  keyboard.press(keys::CtrlHome);
  keyboard.type(std::string(MemberRecord::kLogAreaSize, digit));
  keyboard.press(keys::CtrlS);
  keyboard.press(keys::Esc);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<long> cycles = test::loopCycles(argc, argv, "kov-save-loop");
  if (!cycles) return 2;
  test::FolderMachine folder(argv[1]);
  headless::ScriptedKeyboard& keyboard = folder.keyboard;
  MappedDisk& disk = folder.disk;
  Machine& machine = folder.machine;
  for (long cycle = 1; *cycles == 0 || cycle <= *cycles; ++cycle) {
    const HandoffState handoff = readHandoff(disk.resolve("kov.ovl"), "kov.ovl");
    const MemberRecord stored = MemberFile(disk.resolve("kov.db2"), "kov.db2").read(handoff.recordNumber);
    typeWholeLog(keyboard, stored.logArea()[0] == '1' ? '2' : '1');
    ProgramEnd end;
    try {
      end = runSuiteProgram(machine, Program::VitalLog, runVitalLog);
    } catch (const headless::ProgramReplaced& replaced) {
      if (replaced.program == "vorn") continue;
      end = {2, "started " + replaced.program};
    } catch (const headless::KeysExhausted&) {
      end = {2, "the keys ran out"};
    }
    std::fprintf(stderr, "kov-save-loop: cycle %ld: %s\n", cycle, end.message.c_str());
    return 1;
  }
  return 0;
}
