#pragma once
// The log program's colours by what they colour; the slot numbers live here
// only.
#include "core/screen_kit.h"

namespace kov {

struct LogColours {
  ColourRole bar = monochromeAs(1, 21);       // rows 1 and 25: header, key help, blanks under a pop-up
  ColourRole form{6, 19};                     // the form's frame and rules, the date's dashes
  ColourRole formTop{6, 23};                  // the form's colour key "a"
  ColourRole field{9, 19};                    // the entries' fields and the title line
  ColourRole lastCell = monochromeAs(6, 21);  // the screen's last cell, before another program
  // The entry selection.
  ColourRole selectionTop = monochromeAs(1, 19);                // row 1 blanked
  ColourRole selectionHeading = monochromeAs(10, 19, {15, 0});  // "Select the entry for use"
  ColourRole pointer{10, 19};                                   // the pointer in front of an entry
  ColourRole refusal = monochromeAs(9, 23, {15, 0});            // an incomplete entry refused
  // The options menu and the help.
  ColourRole tab{3, 22};              // "F2-Options" and "F1-Help" on row 1
  ColourRole dropDown{1, 20};         // the menu's frame and options, the help's frame and text
  ColourRole dropDownPointed{2, 20};  // the pointed option
  // The WARNING boxes.
  ColourRole warningTitle{6, 23};    // the frame, the title and the choice brackets
  ColourRole warningText{1, 23};     // the lines under the title
  ColourRole warningKey{9, 23};      // "Esc-" and the Enter arrow
  ColourRole warningAction{10, 23};  // "Cancel", "Clear", "Exit"
  // Saving.
  ColourRole saving = monochromeAs(14, 21);               // row 25 cleared
  ColourRole savingText = monochromeAs(14, 21, {23, 0});  // "Saving"
};

inline constexpr LogColours kLogColours{};

}  // namespace kov
