#pragma once
// The anchor of the window system's drawing: a full-screen grid of short
// Chinese texts painted the plainest correct way with Cairo and Pango
// alone, for the benchmarks that paint grids to stand beside.
#include <pango/pangocairo.h>

#include "bench/FundNameGrid.h"

namespace bench {

// The same grid the plainest correct way with the same libraries: an ARGB32
// surface, one layout set to each text in turn, Pango's own end ellipsis.
class PlainGrid {
 public:
  PlainGrid() {
    pango_cairo_context_set_font_options(pango_layout_get_context(m_layout), m_options);
    pango_layout_context_changed(m_layout);
    pango_font_description_set_absolute_size(m_font, 12 * PANGO_SCALE);
    pango_layout_set_font_description(m_layout, m_font);
    pango_layout_set_single_paragraph_mode(m_layout, TRUE);
    pango_layout_set_width(m_layout, (kCellWidth - 4) * PANGO_SCALE);
    pango_layout_set_ellipsize(m_layout, PANGO_ELLIPSIZE_END);
  }
  ~PlainGrid() {
    pango_font_description_free(m_font);
    g_object_unref(m_layout);
    cairo_font_options_destroy(m_options);
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
  }
  PlainGrid(const PlainGrid&) = delete;
  PlainGrid& operator=(const PlainGrid&) = delete;

  void Paint() {
    cairo_set_source_rgb(m_cr, 1, 1, 1);
    cairo_paint(m_cr);
    cairo_set_source_rgb(m_cr, 192 / 255.0, 192 / 255.0, 192 / 255.0);
    cairo_set_line_width(m_cr, 1);
    for (int c = 1; c < kColumns; ++c) {
      cairo_move_to(m_cr, c * kCellWidth + 0.5, 0);
      cairo_line_to(m_cr, c * kCellWidth + 0.5, kHeight);
    }
    for (int r = 1; r < kRows; ++r) {
      cairo_move_to(m_cr, 0, r * kCellHeight + 0.5);
      cairo_line_to(m_cr, kWidth, r * kCellHeight + 0.5);
    }
    cairo_stroke(m_cr);
    cairo_set_source_rgb(m_cr, 0, 0, 0);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        pango_layout_set_text(m_layout, kNamesUtf8[(r + c) % 6], -1);
        int height = 0;
        pango_layout_get_pixel_size(m_layout, nullptr, &height);
        cairo_move_to(m_cr, c * kCellWidth + 2, r * kCellHeight + (kCellHeight - height) / 2);
        pango_cairo_show_layout(m_cr, m_layout);
      }
    cairo_surface_flush(m_surface);
  }

 private:
  // The window system's text settings.
  static cairo_font_options_t* TextOptions() {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    return options;
  }

  cairo_surface_t* m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* m_cr = cairo_create(m_surface);
  PangoLayout* m_layout = pango_cairo_create_layout(m_cr);
  cairo_font_options_t* m_options = TextOptions();
  PangoFontDescription* m_font = pango_font_description_from_string("Noto Serif CJK SC");
};

}  // namespace bench
