#pragma once
// The print set-up dialog (top page margin and page length) and the printing
// step that fills exactly one form of continuous paper per page.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/field_editor.h"
#include "core/suite.h"

namespace kov {

struct PageSetup {
  std::int16_t topMargin = 6;    // 0 to 18 blank lines before the report
  std::int16_t pageLength = 66;  // 66 to 112 lines per form
  std::int16_t fillLines = 0;    // blank lines after the report
};

// Whether both values lie in their ranges.
bool pageSetupValid(std::int16_t topMargin, std::int16_t pageLength);

// The dialog with its top row at `topRow` (columns 12 to 54, nine rows).
// `reportLines` is the report's fixed number of lines. The values the member
// accepted, or nothing when the member cancelled.
std::optional<PageSetup> runPrintSetup(Suite& suite, int topRow, int reportLines);

// What the two print dialogs share.
//
// How a round over a dialog's boxes ended: Esc, Enter, or Tab (or a full
// box) out of the last box.
enum class DialogRound { Cancelled, Submitted, Through };
// The round's end for the way one box ended.
DialogRound dialogRound(FieldEnd end);
// Edits the box of `width` at (row, col); the value typed goes into `value`.
DialogRound editDialogBox(Suite& suite, int row, int col, int width, std::int16_t& value);
// The page check: blanks the two message rows at (row, col) and, when a value
// is out of its range, shows both ranges there with a beep. True when both
// values are in range.
bool checkPageValues(Suite& suite, int row, int col, std::int16_t topMargin, std::int16_t pageLength);
// "[Esc-Cancel]", "(Tab)" and "[◄─┘ Print]" over a dialog's bottom frame,
// from column `col`.
void drawDialogButtons(Suite& suite, int row, int col);

// One page as printed: the top margin, the report lines, the fill lines.
std::vector<std::string> pageLines(const PageSetup& setup, const std::vector<std::string>& report);

// Sends the job to the printer. A printer that fails prints nothing: row 25
// says so and why, with a beep, for 3 seconds or until a key. True when printed.
bool printOrReport(Suite& suite, const PrintJob& job);

// The whole printing step of a one-page report; the margin and fill counts
// are used up, so the next printout needs a new dialog.
bool printPage(Suite& suite, PageSetup& setup, const std::vector<std::string>& report);

inline constexpr const char* kPrinterErrorText = " Printer error - nothing was printed ";
// " Printer error: lp: not found - nothing was printed ", within 80 columns.
std::string printerFailureText(const std::string& reason);

}  // namespace kov
