/*
 * Draws the About window's gradient and picture with QPainter, so both scale to any size instead
 * of being a fixed bitmap.
 */
#include "dialogs/AboutPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quillora {

QLinearGradient AboutSky(int height) {
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor(0xF4, 0xF7, 0xFB));
  sky.setColorAt(1, QColor(0x9D, 0xB7, 0xD5));
  return sky;
}

QPixmap AboutPicture(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  const QColor ink(0x2B, 0x45, 0x6E);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  // Shapes are laid out on a 312-unit square and scaled by unit; at size 234 each unit is 0.75
  // pixels.
  const double unit = size / 312.0;
  // The ellipse, the thin rectangle and the curved path make the note's head, stem and flag.
  painter.drawEllipse(QPointF(130 * unit, 200 * unit), 34 * unit, 25 * unit);
  painter.drawRect(QRectF(156 * unit, 70 * unit, 9 * unit, 132 * unit));
  QPainterPath flag(QPointF(165 * unit, 70 * unit));
  flag.cubicTo(QPointF(175 * unit, 105 * unit), QPointF(215 * unit, 110 * unit),
               QPointF(205 * unit, 160 * unit));
  flag.cubicTo(QPointF(200 * unit, 125 * unit), QPointF(180 * unit, 118 * unit),
               QPointF(165 * unit, 110 * unit));
  painter.drawPath(flag);

  QFont font = painter.font();
  // The size is cut to whole pixels: 30 units at size 234 is 22.5, which becomes 22.
  font.setPixelSize(static_cast<int>(30 * unit));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(QRectF(0, 240 * unit, size, 50 * unit), Qt::AlignCenter, QStringLiteral("Quillora"));
  return picture;
}

}  // namespace quillora
