/*
 * Holds the help text as one constant table and hands out views of it, either whole or as the
 * sections on printing and clearing. The views copy nothing; they stay valid for the whole run
 * because the table has static storage. The sections are cut by fixed line numbers, so adding or
 * removing a line above them means changing those numbers too. showHelp takes such a view and
 * scrolls through it.
 */
#include "vitallog/help_text.h"

#include <algorithm>
#include <array>

namespace kov {
namespace {

constexpr std::array<std::string_view, 109> kHelpText = {
    "This screen allows you to keep a record ", "of your vital signs. The entry of infor-",
    "mation is controlled by a simple fixed  ", "form word processor. The word processor ",
    "edit keys are,                          ", "                                        ",
    "    . Enter        (advance a line)     ", "    . Tab --->                          ",
    "    . Tab <---                          ", "    . Up arrow                          ",
    "    . Down arrow                        ", "    . Left arrow                        ",
    "    . Right arrow                       ", "    . Backspace                         ",
    "    . Delete                            ", "    . Home         (start of a line)    ",
    "    . End          (end of a line)      ", "    . Ctrl + Home  (start of line 1)    ",
    "    . Ctrl + End   (end of line 9)      ", "    . Ctrl + S     (save the screen to  ",
    "                    the data base)      ", "                                        ",
    "                                        ", "Think of the screen as a sheet of paper.",
    "The information you enter will not be   ", "checked for accurancy. It is your resp- ",
    "onsibility to enter accurate data.      ", "                                        ",
    "                                        ", "The screen serves as a vehicle for main-",
    "taining a history of your vital signs.  ", "You should periodically enter your vital",
    "signs and their date. This will allow   ", "you to maintain a history.              ",
    "                                        ", "The data base will keep one page (nine  ",
    "entries) of data. You may print your    ", "vital signs and/or clear the data base  ",
    "at any time. This provides the capabil- ", "ity of maintaining a off-line printed   ",
    "history while keeping your current      ", "entries on-line.                        ",
    "                                        ", "                                        ",
    "Besides history the screen has another  ", "function. It allows you to select a     ",
    "entry as input to a Fitness Analysis    ", "procedure.                              ",
    "                                        ", "The 'Function Menu' allows you to select",
    "the Fitness Analysis procedure and a    ", "parameter of 'Precise'. When you do this",
    "screen will be displayed. You can then  ", "select the vital signs entry you want to",
    "use in the Fitness Analysis.            ", "                                        ",
    "                                        ", "                                        ",
    "Options:                                ", "Pressing the 'F2' key pulls down a menu ",
    "that allows you to (1) print the log or ", "(2) clear the log.                      ",
    "                                        ", "Use the 'Up' and 'Down' arrow keys to   ",
    "move the pointer to the next option.    ", "Pressing the 'Enter' key will execute   ",
    "the pointed to option . Use the 'Esc'   ", "key to close the pulled down menu with- ",
    "out executing an option.                ", "                                        ",
    "                                        ", "                                        ",
    "Print option:                           ", "This option allows you to print your    ",
    "vital signs data.                       ", "                                        ",
    "Executing this option will pop up a dia-", "logue box. The box allows you to control",
    "the printing by, (1) select the top of  ", "the page margin, and (2) select the len-",
    "gth of the printer page forms. These    ", "page control fields are required. The   ",
    "printed output will be one page.        ", "                                        ",
    "The default displayed of a six line top ", "margin and a sixty six line page length ",
    "will insure correct printer operation   ", "if your printer is set to six lines per ",
    "inch and your printer forms are eleven  ", "inches long.                            ",
    "                                        ", "For your convenience in binding the page",
    "a left margin of approximately one and  ", "one half inches is reserved.            ",
    "                                        ", "                                        ",
    "                                        ", "Clear option:                           ",
    "Executing this option will clear the    ", "screen and the data base of the display-",
    "ed vital signs entries. A warning will  ", "pop up before clearing to allow you to  ",
    "abort or execute the clear operation.   ", "                                        ",
    "You should normally print the vital     ", "signs log before clearing.              ",
    "                                        ", "                                        ",
    "                                        ",
};

// The exact width lets showHelp scroll without clearing: each new line covers the whole of the old
// one. It also fits the 44-column box, where text from column 3 ends at column 42 and leaves a
// blank before the border. The check also catches a missing line, because the array would then end
// in an empty view of size 0, while one line too many does not compile at all. It says nothing
// about where the sections begin.
static_assert(std::all_of(kHelpText.begin(), kHelpText.end(),
                          [](std::string_view line) { return line.size() == kHelpLineWidth; }),
              "every help line is 40 characters wide");

// A section by its first and last line numbers.
constexpr std::span<const std::string_view> lines(std::size_t first, std::size_t last) {
  // Both numbers count from 1 and both lines are included, so lines(73, 97) skips 72 lines and
  // takes 25. The caller must keep 1 <= first <= last <= 109: the arithmetic is unsigned and
  // subspan does not promise to check its range.
  return std::span(kHelpText).subspan(first - 1, last - first + 1);
}

}  // namespace

std::span<const std::string_view> wholeHelp() {
  // The two sections below are part of this text as well, so an edit to their lines shows in both
  // places.
  return kHelpText;
}
std::span<const std::string_view> printOptionHelp() {
  return lines(73, 97);
}
std::span<const std::string_view> clearOptionHelp() {
  // These 12 lines fit the box without scrolling: the bottom row is then 12, there is one
  // position, and the first 10 lines show. The two left out are blank.
  return lines(98, 109);
}

}  // namespace kov
