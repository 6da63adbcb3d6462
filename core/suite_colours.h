#pragma once
// The colours of the pieces the programs share: the print dialogs, the field
// editors and the log program's bars that those pieces also draw.
#include "core/screen_kit.h"

namespace kov {

struct SharedColours {
  ColourRole dialogPanel{1, 21};                   // the dialogs' frame, buttons and message rows
  ColourRole dialogShade{1, 23};                   // the lines of a panel under its frame
  ColourRole dialogWarning = monochromeAs(6, 23);  // what a value out of range is told with
  ColourRole logDialogBox = monochromeAs(6, 22);   // a dialog's entry boxes in the log program
  ColourRole keyHelp{1, 20};                       // row 25 under a dialog of the analysis programs
  ColourRole logBar = monochromeAs(1, 21);         // rows 1 and 25 of the log program
  ColourRole lastCell{6, 21};                      // the screen's last cell, before another program
  ColourRole logLastCell = monochromeAs(6, 21);    // the same in the log program
  ColourRole textField = monochromeAs(1, 21);      // what is typed into a letter field
  ColourRole numberField = monochromeAs(9, 22);    // what is typed into a number field
};

inline constexpr SharedColours kSharedColours{};

}  // namespace kov
