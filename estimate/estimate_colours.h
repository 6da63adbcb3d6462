#pragma once
// The estimate's colours by what they colour; the slot numbers live here
// only.
#include "core/screen_kit.h"

namespace kov::estimate {

struct EstimateColours {
  // The estimate screen.
  ColourRole introduction{6, 23};  // rows 1 to 8 and the title on row 2
  ColourRole title{9, 23};
  ColourRole form{1, 20};                      // the Basic Information panel, the selector, the arrow hint
  ColourRole selectorEdge{12, 20};             // the selector's top and bottom while it has the keys
  ColourRole sexMarkBlank{9, 20};              // the cell of a check mark taken away
  ColourRole inputArea = monochromeAs(9, 22);  // the number fields' areas
  ColourRole mark{9, 22};                      // the check mark of the sex chosen
  ColourRole questions{6, 19};                 // the Questions panel and each question's heading
  ColourRole questionText{10, 19};
  ColourRole answerBox = monochromeAs(1, 21);
  ColourRole refusal = monochromeAs(6, 23);     // a refused value or answer
  ColourRole keyHelp{1, 21};                    // row 25 under the form and the questions
  ColourRole choiceBox = monochromeAs(10, 22);  // Review Responses / Perform Analysis
  ColourRole choiceMark = monochromeAs(9, 22);
  // The results screen.
  ColourRole titleBar{1, 20};  // row 1 and the key-help line
  ColourRole signs{6, 19};     // the SIGNS table and the limits
  ColourRole value{9, 19};     // the values, excesses, needs and "Signs"
  // The date dialog.
  ColourRole dialogKeyHelp{1, 20};  // row 25 cleared under it
};

inline constexpr EstimateColours kEstimateColours{};

}  // namespace kov::estimate
