#pragma once
// The hand-off file kov.ovl: six items that the menu program writes before it
// starts a program, and that the log program rewrites.
#include <cstdint>
#include <filesystem>
#include <string>

namespace kov {

struct HandoffState {
  std::string text1;              // passed through
  std::string modeLetter;         // "e", "l", ...
  std::string text3;              // "v" after the log was saved
  std::int16_t recordNumber = 0;  // the current member in kov.db2
  std::string personName;         // shown when no member record is read
  std::int16_t entryNumber = 0;   // the log entry the analysis uses

  bool operator==(const HandoffState&) const = default;
};

// Parses the read form; throws SuiteError (InputPastEnd when fewer than six
// items, Overflow / BadFileFormat for a bad number). `name` names the file.
HandoffState parseHandoff(std::string_view text, const std::string& name = "kov.ovl");

// The write form: one line, texts quoted, numbers plain, ended by CR LF.
std::string formatHandoff(const HandoffState& state);

HandoffState readHandoff(const std::filesystem::path& path, const std::string& name);
// Replaces the file atomically with the write form.
void writeHandoff(const std::filesystem::path& path, const HandoffState& state, const std::string& name);

}  // namespace kov
