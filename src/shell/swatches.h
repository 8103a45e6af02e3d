#pragma once
// The colour legend beside the canvas: colour box 506 (`ColorHi`, the most
// frequent words) above, the gradient strip 508 in the middle and colour box
// 505 (`ColorLo`) below. The boxes report clicks as commands 506 and 505.

#include <QFrame>
#include <QWidget>
#include <array>
#include <cstdint>

#include "shell/command_table.h"

struct CloudSettings;

// A small bordered box filled with one colour; a click inside it sends its id.
class ColorSwatch : public QFrame {
  public:
    ColorSwatch(int id, CommandTrigger trigger, QWidget* parent);
    // 0x00BBGGRR
    void SetColor(int32_t color);
    int32_t Color() const { return color_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int id_;
    CommandTrigger trigger_;
    int32_t color_ = 0;
    bool pressed_ = false;
};

// The 4 x 101 strip: row 100 - i shows GradientTable[i], so the low colour is at
// the bottom. It paints straight from the table it was given, so a repaint after
// BuildGradient is all it needs.
class GradientStrip : public QWidget {
  public:
    GradientStrip(const std::array<int32_t, 101>* table, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const std::array<int32_t, 101>* table_;
};

struct ColorLegend {
    ColorSwatch* colorHi = nullptr;  // 506
    GradientStrip* strip = nullptr;  // 508
    ColorSwatch* colorLo = nullptr;  // 505
};

// Creates 506, 508 and 505 in that order at their places beside the canvas with
// the text box shown: (1, 160) 7 x 7, (3, 176) 4 x 101, (1, 275) 7 x 7. The strip
// paints `gradientTable`, which must outlive it (AnalysisState::GradientTable).
ColorLegend CreateColorLegend(QWidget* parent, const std::array<int32_t, 101>* gradientTable,
                              const CommandTrigger& trigger);

// Fills box 505 with `ColorLo` and box 506 with `ColorHi` and repaints both.
void PaintColorSwatches(ColorLegend& legend, const CloudSettings& settings);
// Repaints strip 508 from its table; call after BuildGradient.
void RepaintGradientStrip(ColorLegend& legend);
// Shows or hides both boxes and the strip together.
void ShowColorLegend(ColorLegend& legend, bool visible);
