#pragma once
// The RATINGS panel both analysis programs show on rows 2 to 8, the gauge's
// five bars on it, and the rating line the results put in front of a bar.
#include <string_view>

#include "core/gauge.h"
#include "core/screen_kit.h"

namespace kov {

struct RatingsColours {
  ColourRole frame{10, 22};       // the panel's frame, the bars' side lines
  ColourRole bandRow{6, 22};      // the band names and scales
  ColourRole rating{9, 22};       // "Your Rating ───►", the messages on row 9, the gauge's head
  ColourRole ratingName{12, 22};  // the band's name, "Estimating", the gauge's needle
  ColourRole bar(RatingBand band) const { return {bandColourSlot(band), 22}; }
};

inline constexpr RatingsColours kRatingsColours{};

// The panel's frame and band rows, with each band's empty bar over the
// asterisks of its row.
void drawRatingsPanel(Suite& suite);

// "bad ", "poor", "fair", "good": that band; any other word Excellent.
RatingBand bandOfWord(std::string_view ratingWord);
// The band's name as the rating line shows it: "Excellent", "Good", ...
std::string_view bandName(RatingBand band);

// "Your Rating ───►" in front of the band's row, then the band's name.
void showRatingLine(Suite& suite, RatingBand band);

}  // namespace kov
