#pragma once
// The paper a PDF is laid out on: KOV_PAPER ("a4", "letter"), else the
// paper of the locale (LC_PAPER), else A4.
#include <optional>
#include <string>
#include <string_view>

namespace kov::reports {

struct Paper {
  std::string name;  // "A4", "Letter", or the locale's size in millimetres
  double width = 0;  // PostScript points, 1/72 inch
  double height = 0;
  bool operator==(const Paper&) const = default;
};

Paper a4Paper();
Paper letterPaper();

// "a4" or "letter" in any case; nothing for another name.
std::optional<Paper> paperNamed(std::string_view name);
// A size in millimetres, as LC_PAPER gives it; nothing for a size no paper has.
std::optional<Paper> paperOfSize(int widthMm, int heightMm);
// The paper of the user's LC_PAPER setting, when the locale names one.
std::optional<Paper> localePaper();

struct PaperChoice {
  Paper paper;
  std::string problem;  // why a KOV_PAPER value was refused; empty when fine
};
// `setting` is KOV_PAPER's value (nullptr or "" when it is not set).
PaperChoice choosePaper(const char* setting);

}  // namespace kov::reports
