#include "reports/pdf_canvas.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace kov::reports {
namespace {

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct FontKey {
  std::string family;
  double size;
  bool bold;
  auto operator<=>(const FontKey&) const = default;
  bool operator==(const FontKey&) const = default;
};

// Digits and what stands between them in a number, a date or a time:
// one script, one font, one run, so shaped without a layout around it.
bool numberLike(std::string_view utf8) {
  return !utf8.empty() && std::all_of(utf8.begin(), utf8.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '/' || c == ':' || c == ' ';
  });
}

// Where a text of width `w` starts that `align` places at `x`.
double leftEdge(double x, double w, Align align) {
  return align == Align::Left ? x : align == Align::Right ? x - w : x - w / 2;
}

}  // namespace

// Texts shaped once and kept: a report's table and charts draw the same
// numbers and words again and again. Past this many the kept ones go and
// the texts in use come back as they are drawn.
constexpr std::size_t kShapedTextsKept = 4096;

struct PdfCanvas::Impl {
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  PangoLayout* layout = nullptr;
  std::map<FontKey, PangoFontDescription*> fonts;
  // A shaped text with its size, which pango works out afresh when asked:
  // a layout of its own, or for a number its one run of glyphs.
  struct Shaped {
    PangoLayout* layout;
    PangoGlyphItem* run;
    const char* text;  // the run's text: the key it is kept under
    int width;
    int height;
    int baseline;
  };
  // Looked up for every cell of the table: hashed, not ordered.
  struct ShapedKeyHash {
    std::size_t operator()(const std::pair<FontKey, std::string>& key) const {
      const std::size_t font = std::hash<std::string>()(key.first.family) ^
                               std::hash<double>()(key.first.size) * 31 ^ (key.first.bold ? 0x9E37 : 0);
      return font * 1099511628211ull ^ std::hash<std::string>()(key.second);
    }
  };
  std::unordered_map<std::pair<FontKey, std::string>, Shaped, ShapedKeyHash> shaped;
  // The glyphs of a line's cells, placed, waiting to be shown in their font.
  std::vector<cairo_glyph_t> glyphs;
  cairo_scaled_font_t* glyphFont = nullptr;

  ~Impl() {
    if (glyphFont != nullptr) cairo_scaled_font_destroy(glyphFont);
    forgetShaped();
    for (auto& [key, description] : fonts) pango_font_description_free(description);
    if (layout != nullptr) g_object_unref(layout);
    if (cr != nullptr) cairo_destroy(cr);
    if (surface != nullptr) cairo_surface_destroy(surface);
  }

  // One layout serves every text: setting a new text is far cheaper than a
  // new layout, which matters for a table of thousands of rows.
  PangoLayout* set(std::string_view utf8, const Font& font) {
    const FontKey key{font.family, font.size, font.bold};
    auto found = fonts.find(key);
    if (found == fonts.end()) {
      PangoFontDescription* description = pango_font_description_new();
      pango_font_description_set_family(description, font.family.c_str());
      pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
      // Absolute: the size in cairo's units, which are points in a PDF.
      pango_font_description_set_absolute_size(description, font.size * PANGO_SCALE);
      // The map owns the description until the destructor frees it; the layout makes its own copy.
      found = fonts.emplace(key, description).first;
    }
    pango_layout_set_font_description(layout, found->second);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    return layout;
  }

  // The text laid out in a layout of its own that keeps its shaping, for
  // the next time the same text is drawn in the same font.
  const Shaped& shapedText(std::string_view utf8, const Font& font) {
    std::pair<FontKey, std::string> key{FontKey{font.family, font.size, font.bold}, std::string(utf8)};
    if (const auto found = shaped.find(key); found != shaped.end()) return found->second;
    if (shaped.size() >= kShapedTextsKept) forgetShaped();
    if (numberLike(utf8) && utf8 != "0") {
      // Shaped as the digit 0 of the same font is, with its item: the same
      // glyphs, kerning and line a layout would give.
      const Shaped model = shapedText("0", font);
      if (model.run != nullptr) {
        auto kept = shaped.emplace(std::move(key),
                                   Shaped{nullptr, nullptr, nullptr, 0, model.height, model.baseline});
        const std::string& text = kept.first->first.second;
        Shaped& own = kept.first->second;
        own.text = text.c_str();
        own.run = g_slice_new0(PangoGlyphItem);  // no shift of its own
        own.run->item = pango_item_copy(model.run->item);
        own.run->item->offset = 0;
        own.run->item->length = static_cast<int>(text.size());
        own.run->item->num_chars = static_cast<int>(text.size());
        own.run->glyphs = pango_glyph_string_new();
        pango_shape_with_flags(text.data(), static_cast<int>(text.size()), text.data(),
                               static_cast<int>(text.size()), &own.run->item->analysis, own.run->glyphs,
                               PANGO_SHAPE_NONE);
        own.width = pango_glyph_string_get_width(own.run->glyphs);
        return own;
      }
    }
    Shaped own{pango_layout_copy(set(utf8, font)), nullptr, nullptr, 0, 0, 0};
    pango_layout_get_size(own.layout, &own.width, &own.height);
    own.baseline = pango_layout_get_baseline(own.layout);
    // A text of one run keeps it, for the numbers shaped after its model.
    PangoLayoutLine* line = pango_layout_get_line_readonly(own.layout, 0);
    if (pango_layout_get_line_count(own.layout) == 1 && line->runs != nullptr && line->runs->next == nullptr)
      own.run = static_cast<PangoGlyphItem*>(line->runs->data);
    return shaped.emplace(std::move(key), own).first->second;
  }

  // Adds a shaped text's glyphs to those waiting, placed as pango places
  // them from the point where its baseline starts (which cairo keeps in
  // 1/256ths). False for a text pango draws in its own way: several runs,
  // a shifted run, a glyph the font lacks.
  bool addGlyphs(const Shaped& text, double left, double top) {
    const double baseline = top + static_cast<double>(text.baseline) / PANGO_SCALE;
    if (text.run == nullptr) {
      const bool blank = text.layout != nullptr && pango_layout_get_line_count(text.layout) == 1 &&
                         pango_layout_get_line_readonly(text.layout, 0)->runs == nullptr;
      if (blank) cairo_move_to(cr, left, baseline);
      return blank;
    }
    const PangoGlyphItem& run = *text.run;
    if (run.y_offset != 0 || run.start_x_offset != 0 || run.end_x_offset != 0) return false;
    const std::span<const PangoGlyphInfo> infos(run.glyphs->glyphs,
                                                static_cast<std::size_t>(run.glyphs->num_glyphs));
    if (std::any_of(infos.begin(), infos.end(),
                    [](const PangoGlyphInfo& info) { return (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0; }))
      return false;
    cairo_scaled_font_t* font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run.item->analysis.font));
    if (font == nullptr) return false;
    if (font != glyphFont) {
      showGlyphs();
      glyphFont = cairo_scaled_font_reference(font);
    }
    cairo_move_to(cr, left, baseline);
    double x = 0;
    double y = 0;
    cairo_get_current_point(cr, &x, &y);
    int advance = 0;
    for (const PangoGlyphInfo& info : infos) {
      if (info.glyph != PANGO_GLYPH_EMPTY) {
        const double dy = static_cast<double>(info.geometry.y_offset) / PANGO_SCALE;
        glyphs.push_back(
            cairo_glyph_t{info.glyph, x + static_cast<double>(advance + info.geometry.x_offset) / PANGO_SCALE,
                          info.geometry.y_offset == 0 ? y : y + dy});
      }
      advance += info.geometry.width;
    }
    return true;
  }

  // The glyphs waiting, in one call.
  void showGlyphs() {
    if (glyphFont == nullptr) return;
    if (!glyphs.empty()) {
      cairo_set_scaled_font(cr, glyphFont);
      cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
      glyphs.clear();
    }
    cairo_scaled_font_destroy(glyphFont);
    glyphFont = nullptr;
  }

  // Each page starts with its paper, white over the whole of it. Cairo
  // gathers where a page draws into a region, one rectangle at a time, to
  // find what it cannot write as PDF; a page covered from the start keeps
  // that region one rectangle, where a table's cells made it thousands.
  void paperFirst(const Paper& paper) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, paper.width, paper.height);
    cairo_fill(cr);
    cairo_restore(cr);
  }

  void forgetShaped() {
    for (auto& [key, kept] : shaped) {
      if (kept.layout != nullptr) {
        g_object_unref(kept.layout);  // its run is the layout's
      } else {
        pango_glyph_item_free(kept.run);
      }
    }
    shaped.clear();
  }
};

PdfCanvas::PdfCanvas(const Paper& paper) : paper_(paper), impl_(std::make_unique<Impl>()) {
  impl_->surface =
      cairo_pdf_surface_create_for_stream(appendToString, &impl_->bytes, paper.width, paper.height);
  impl_->cr = cairo_create(impl_->surface);
  impl_->layout = pango_cairo_create_layout(impl_->cr);
  // Each text is one line as given; no wrapping, no font hinting that would
  // change widths between the page and the measurement.
  pango_layout_set_width(impl_->layout, -1);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(pango_layout_get_context(impl_->layout), options);
  // Positions in whole points would move monospace columns off their grid.
  pango_context_set_round_glyph_positions(pango_layout_get_context(impl_->layout), FALSE);
  cairo_font_options_destroy(options);
  pango_layout_context_changed(impl_->layout);
  impl_->paperFirst(paper_);
}

PdfCanvas::~PdfCanvas() = default;

cairo_t* PdfCanvas::cr() {
  return impl_->cr;
}

void PdfCanvas::setTitle(const std::string& utf8) {
  cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_TITLE, utf8.c_str());
  cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_CREATOR, "fitness suite");
}

void PdfCanvas::nextPage() {
  cairo_show_page(impl_->cr);
  impl_->paperFirst(paper_);
}

double PdfCanvas::textWidth(std::string_view utf8, const Font& font) {
  return static_cast<double>(impl_->shapedText(utf8, font).width) / PANGO_SCALE;
}

double PdfCanvas::lineHeight(const Font& font) {
  return static_cast<double>(impl_->shapedText("Xg", font).height) / PANGO_SCALE;
}

double PdfCanvas::text(std::string_view utf8, double x, double top, const Font& font, Align align) {
  const Impl::Shaped& shaped = impl_->shapedText(utf8, font);
  const double w = static_cast<double>(shaped.width) / PANGO_SCALE;
  const double left = leftEdge(x, w, align);
  if (shaped.layout == nullptr) {
    cairo_move_to(impl_->cr, left, top + static_cast<double>(shaped.baseline) / PANGO_SCALE);
    pango_cairo_show_glyph_item(impl_->cr, shaped.text, shaped.run);
  } else if (pango_layout_get_line_count(shaped.layout) == 1) {
    // One line, drawn from its baseline: no walk over the layout's lines.
    cairo_move_to(impl_->cr, left, top + static_cast<double>(shaped.baseline) / PANGO_SCALE);
    pango_cairo_show_layout_line(impl_->cr, pango_layout_get_line_readonly(shaped.layout, 0));
  } else {
    cairo_move_to(impl_->cr, left, top);
    pango_cairo_show_layout(impl_->cr, shaped.layout);
  }
  return w;
}

void PdfCanvas::cells(std::span<const Cell> line, double top, const Font& font) {
  for (const Cell& cell : line) {
    const Impl::Shaped& shaped = impl_->shapedText(cell.utf8, font);
    const double left = leftEdge(cell.x, static_cast<double>(shaped.width) / PANGO_SCALE, cell.align);
    if (!impl_->addGlyphs(shaped, left, top)) {
      impl_->showGlyphs();
      text(cell.utf8, cell.x, top, font, cell.align);
    }
  }
  impl_->showGlyphs();
}

std::string PdfCanvas::finish() {
  // Ends the last page, so nextPage belongs only between pages: a call after the last one would
  // add a blank page.
  cairo_show_page(impl_->cr);
  // Finishing writes out the end of the document, so the status is read and the bytes are taken
  // only after it.
  cairo_surface_finish(impl_->surface);
  const cairo_status_t status = cairo_surface_status(impl_->surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
  return std::move(impl_->bytes);
}

}  // namespace kov::reports
