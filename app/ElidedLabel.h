// A label for a long text such as a file's full path: when the text does not
// fit, it is cut in the middle, so that both its beginning and its end stay
// readable, and its tooltip shows it whole. text() is always the whole text.
#pragma once

#include <QLabel>

namespace quillora {

class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

  // The text as painted: whole, or cut in the middle to the label's width.
  QString shownText() const;

  // A long text never makes the label, or the window, wider.
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
};

}  // namespace quillora
