#pragma once
// The cloud canvas (control 502): a sunken frame that shows a picture in its
// inner area. It takes no mouse input itself, so the mouse over it reaches the
// window beneath.
//
// On a screen of high density the view shows the picture its owner draws at
// the screen's device pixel ratio, so words stay sharp; positions stay in
// canvas pixels (logical pixels) throughout.

#include <QFrame>
#include <QImage>
#include <functional>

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
    // `atRatio(r)` is the picture at r device pixels per canvas pixel (its
    // devicePixelRatio r); the view asks it at every paint with the ratio of
    // the screen it is on. Without it the picture is shown enlarged.
    using PictureAtRatio = std::function<const QImage&(qreal ratio)>;
    void SetPictureAtRatio(PictureAtRatio atRatio) { atRatio_ = std::move(atRatio); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QImage* picture_;
    PictureAtRatio atRatio_;
};
