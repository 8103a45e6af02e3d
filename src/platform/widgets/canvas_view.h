#pragma once
// The cloud canvas (control 502): a sunken frame that shows a picture in its
// inner area. It takes no mouse input itself, so the mouse over it reaches the
// window beneath.

#include <QFrame>
#include <QImage>

class CanvasView : public QFrame {
  public:
    // `picture` is shown from the inner area's top-left corner; it must outlive
    // the view and may change size at any time.
    CanvasView(const QImage* picture, QWidget* parent);
    // The size of the area inside the sunken edge.
    QSize InnerSize() const { return contentsRect().size(); }
    // Where canvas pixel (0, 0) lies in the view's own coordinates.
    QPoint InnerOrigin() const { return contentsRect().topLeft(); }
    // Repaints the part of the picture inside `area` (canvas pixels).
    void RepaintArea(const QRect& area);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QImage* picture_;
};
