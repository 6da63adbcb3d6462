#include "menu/import_dialog.h"

#include <algorithm>

#include "menu/history_table.h"
#include "menu/menu_screen.h"
#include "platform/cp437.h"
#include "platform/keys.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

// The panel over the History table: rows kTop to kBottom, 72 cells inside.
constexpr int kTop = 3;
constexpr int kBottom = 21;
constexpr int kLeft = 4;
constexpr std::size_t kInner = kListWidth;
constexpr int kTextCol = kLeft + 1;
constexpr std::size_t kShownFiles = 8;
constexpr std::size_t kMappingRows = 3;
constexpr std::size_t kShownReadings = 5;
constexpr std::size_t kRejectedRows = kBottom - 1 - (kTop + 14) + 1;

constexpr const char* kChooseKeyHelp = "  Esc-Leave   ↑↓-Choose a file   ←→-Member   ◄─┘ Preview";
constexpr const char* kPreviewKeyHelp = "  Esc-Leave all as it was   ◄─┘ Import";

std::string repeated(std::string_view piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// The frame with `title` on its top edge, blank inside.
void drawFrame(MenuState& state, std::string_view title) {
  Suite& suite = state.suite;
  Screen& screen = suite.screen();
  const MenuColours colours = menuColours(suite);
  setColour(suite, colours.panel);
  // Code page 437 on the screen: one byte a cell, cut to leave the edge's ends.
  const std::string heading = " " + cp437::fromUtf8(title).substr(0, kInner - 6) + " ";
  const std::size_t before = (kInner - heading.size()) / 2;
  screen.writeAt(kTop, kLeft, "╔" + repeated("═", before));
  screen.writeBytesAt(kTop, kLeft + 1 + static_cast<int>(before), heading);
  screen.writeAt(kTop, kLeft + 1 + static_cast<int>(before + heading.size()),
                 repeated("═", kInner - before - heading.size()) + "╗");
  for (int row = kTop + 1; row < kBottom; ++row)
    screen.writeAt(row, kLeft, "║" + std::string(kInner, ' ') + "║");
  screen.writeAt(kBottom, kLeft, "╚" + repeated("═", kInner) + "╝");
}

void writeText(MenuState& state, int row, std::string_view utf8, ColourPair colour) {
  setColour(state.suite, colour);
  state.suite.screen().writeBytesAt(row, kTextCol, cells(utf8, kInner));
}

// A path in `width` cells: its end, where the file's name is, when it is longer.
std::string pathCells(const std::string& utf8, std::size_t width) {
  const std::string text = cp437::fromUtf8(utf8);
  if (text.size() <= width) return fitted(text, width);
  return "..." + text.substr(text.size() - (width - 3));
}

// The bracketed keys on the bottom edge: Esc's at the left, Enter's at the right.
void drawBottomKeys(MenuState& state, std::string_view esc, std::string_view enter) {
  Screen& screen = state.suite.screen();
  setColour(state.suite, menuColours(state.suite).panel);
  screen.writeAt(kBottom, kLeft + 3, "[" + std::string(esc) + "]");
  const int enterCol = kLeft + static_cast<int>(kInner) - 4 - static_cast<int>(enter.size()) - 4;
  screen.writeAt(kBottom, enterCol, "[");
  screen.write(kEnterArrow);
  screen.write(" " + std::string(enter) + "]");
}

// What the member is choosing.
struct Choosing {
  std::string file;
  std::size_t pointed = 0;  // in the candidates
  int member = 0;
};

void drawChoosing(MenuState& state, const std::vector<fs::path>& candidates, const Choosing& at) {
  const MenuColours colours = menuColours(state.suite);
  drawFrame(state, "Import readings");
  writeText(state, kTop + 1, " File:", colours.panel);
  setColour(state.suite, colours.bar);
  state.suite.screen().writeBytesAt(kTop + 1, kTextCol + 8, pathCells(at.file, kInner - 10));
  writeText(state, kTop + 3, " CSV and XML files of the data folder and the home folder:", colours.heading);
  if (candidates.empty()) writeText(state, kTop + 4, "   none: type the file's name", colours.panel);
  const std::size_t first = at.pointed >= kShownFiles ? at.pointed - kShownFiles + 1 : 0;
  for (std::size_t i = first; i < candidates.size() && i < first + kShownFiles; ++i) {
    const std::string shown = candidates[i].string();
    setColour(state.suite, i == at.pointed && at.file == shown ? colours.bar : colours.panel);
    state.suite.screen().writeBytesAt(kTop + 4 + static_cast<int>(i - first), kTextCol,
                                      "   " + pathCells(shown, kInner - 3));
  }
  // The member's names are kept in code page 437 already.
  setColour(state.suite, colours.heading);
  state.suite.screen().writeBytesAt(
      kTop + 5 + static_cast<int>(kShownFiles), kTextCol,
      fitted(" Member: " + std::to_string(at.member) + "  " + shownName(state.member(at.member)), kInner));
  drawBottomKeys(state, "Esc-Leave", "Preview");
  setColour(state.suite, colours.titleLine);
  drawKeyHelp(state.suite, kChooseKeyHelp);
}

enum class ChoiceKey { Stay, Preview, Leave };

// ↑↓ take the file above or below into the field (the pointed one first
// when the member typed another name); ←→ the member before or after.
void applyMoveKey(MenuState& state, const std::vector<fs::path>& candidates, Choosing& at,
                  unsigned char code) {
  if (code == keys::kLeft || code == keys::kRight) {
    const int count = state.memberCount();
    at.member = (at.member - 1 + (code == keys::kRight ? 1 : count - 1)) % count + 1;
    return;
  }
  if ((code != keys::kUp && code != keys::kDown) || candidates.empty()) return;
  if (at.file == candidates[at.pointed].string()) {
    if (code == keys::kUp && at.pointed > 0) --at.pointed;
    if (code == keys::kDown && at.pointed + 1 < candidates.size()) ++at.pointed;
  }
  at.file = candidates[at.pointed].string();
}

// One key of the choosing: a list or member key, or the file name edited.
ChoiceKey applyChoiceKey(MenuState& state, const std::vector<fs::path>& candidates, Choosing& at,
                         const std::string& key) {
  const unsigned char code = keys::code(key);
  if (keys::isExtended(key)) {
    applyMoveKey(state, candidates, at, code);
    return ChoiceKey::Stay;
  }
  if (code == keys::kEsc) return ChoiceKey::Leave;
  if (code == keys::kEnter) return ChoiceKey::Preview;
  if (code == keys::kBackspace) {
    if (!at.file.empty()) at.file.pop_back();
  } else if (code >= 32 && code < 127) {
    // Typing over a file taken from the list starts a name of one's own.
    if (!candidates.empty() && at.file == candidates[at.pointed].string()) at.file.clear();
    at.file += static_cast<char>(code);
  }
  return ChoiceKey::Stay;
}

std::string countsLine(const imports::ImportSummary& counts) {
  return " " + std::to_string(counts.added) + " new   " + std::to_string(counts.known) + " already there   " +
         std::to_string(counts.rejected.size()) + " rejected";
}

// "Columns: A - x, B - y," and on under it, each column whole on a line
// and the lines after the first starting under its first column.
std::vector<std::string> mappingLines(const std::string& title, const std::vector<std::string>& columns) {
  const std::string indent(title.size() + 1, ' ');
  std::vector<std::string> lines{" " + title};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::string item = " " + columns[i] + (i + 1 < columns.size() ? "," : "");
    if (lines.back().size() + item.size() > kInner && lines.back().size() > indent.size())
      lines.push_back(indent);
    lines.back() += item;
  }
  return lines;
}

// The first rejected rows, "line 14: ...", a long reason going on under
// itself, as many as the rows under the counts hold.
std::vector<std::string> rejectedLines(const std::vector<imports::RejectedRow>& rejected) {
  std::vector<std::string> lines;
  for (const imports::RejectedRow& row : rejected) {
    const std::string head = "   line " + std::to_string(row.line) + ": ";
    const std::string indent(head.size(), ' ');
    std::string_view reason = row.reason;
    std::vector<std::string> ofRow;
    do {
      const std::size_t room = kInner - head.size();
      std::size_t cut = reason.size() <= room ? reason.size() : reason.rfind(' ', room);
      if (cut == std::string_view::npos || cut == 0) cut = std::min(room, reason.size());
      ofRow.push_back((ofRow.empty() ? head : indent) + std::string(reason.substr(0, cut)));
      reason.remove_prefix(cut);
      while (reason.starts_with(' ')) reason.remove_prefix(1);
    } while (!reason.empty());
    if (lines.size() + ofRow.size() > kRejectedRows) break;
    lines.insert(lines.end(), ofRow.begin(), ofRow.end());
  }
  return lines;
}

void drawPreview(MenuState& state, const fs::path& file, const ImportPreview& preview) {
  const MenuColours colours = menuColours(state.suite);
  drawFrame(state, "Import " + file.filename().string());
  writeText(state, kTop + 1, " Format:  " + preview.format, colours.heading);
  std::vector<std::string> mapping = mappingLines(preview.mappingTitle, preview.mapping);
  if (mapping.size() > kMappingRows) {
    mapping.resize(kMappingRows);
    mapping.back() = mapping.back().substr(0, kInner - 4) + " ...";
  }
  for (std::size_t i = 0; i < mapping.size(); ++i)
    writeText(state, kTop + 2 + static_cast<int>(i), mapping[i], colours.panel);
  writeText(state, kTop + 5, " The first readings as they will be stored:", colours.heading);
  setColour(state.suite, colours.panel);
  state.suite.screen().writeBytesAt(kTop + 6, kTextCol, historyHeading());
  for (std::size_t i = 0; i < preview.first.size() && i < kShownReadings; ++i)
    state.suite.screen().writeBytesAt(kTop + 7 + static_cast<int>(i), kTextCol,
                                      historyLine(preview.first[i], state.suiteSettings.units));
  writeText(state, kTop + 13, countsLine(preview.counts), colours.heading);
  const std::vector<std::string> rejected = rejectedLines(preview.counts.rejected);
  for (std::size_t i = 0; i < rejected.size(); ++i)
    writeText(state, kTop + 14 + static_cast<int>(i), rejected[i], colours.panel);
  drawBottomKeys(state, "Esc-Leave all as it was", "Import");
  drawKeyHelp(state.suite, kPreviewKeyHelp);
}

// Enter or Esc on the preview.
bool confirmed(MenuState& state) {
  for (;;) {
    const std::string key = readKey(state.suite);
    if (keys::isExtended(key)) continue;
    if (keys::code(key) == keys::kEnter) return true;
    if (keys::code(key) == keys::kEsc) return false;
  }
}

// The file the member named, or nothing when they left.
std::optional<ImportChoice> chooseFile(MenuState& state, const std::vector<fs::path>& candidates,
                                       Choosing& at) {
  for (;;) {
    drawChoosing(state, candidates, at);
    const std::string key = readKey(state.suite);
    clearNotice(state);
    switch (applyChoiceKey(state, candidates, at, key)) {
      case ChoiceKey::Leave:
        return std::nullopt;
      case ChoiceKey::Preview:
        if (!at.file.empty()) return ImportChoice{at.file, at.member};
        showRefusal(state, "Name the file to import");
        break;
      case ChoiceKey::Stay:
        break;
    }
  }
}

}  // namespace

ImportDialogEnd runImportDialog(MenuState& state, const std::vector<fs::path>& candidates,
                                const ImportSteps& steps) {
  // What was chosen stays when a file is refused, to be put right.
  Choosing at{candidates.empty() ? "" : candidates.front().string(), 0, state.current};
  for (;;) {
    const std::optional<ImportChoice> choice = chooseFile(state, candidates, at);
    if (!choice) return {};
    const history::MemberIdentity member = history::identityOf(choice->member, state.member(choice->member));
    auto preview = steps.preview(choice->file, member);
    if (const auto* problem = std::get_if<std::string>(&preview)) {
      showRefusal(state, "Not imported - " + *problem);
      continue;
    }
    drawPreview(state, choice->file, std::get<ImportPreview>(preview));
    if (!confirmed(state)) return {};
    auto done = steps.run(choice->file, member);
    if (const auto* problem = std::get_if<std::string>(&done)) {
      showRefusal(state, "Not imported, the history is as it was - " + *problem);
      return {choice, std::nullopt};
    }
    return {choice, std::get<imports::ImportSummary>(done)};
  }
}

std::string importNotice(const imports::ImportSummary& summary) {
  const auto counted = [](std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  return counted(static_cast<std::size_t>(summary.added), "reading imported", "readings imported") + ", " +
         std::to_string(summary.known) + " already there, " +
         counted(summary.rejected.size(), "row rejected", "rows rejected");
}

}  // namespace kov
