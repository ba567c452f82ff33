/*
 * Turns the recorded skipped cells into one status-bar sentence that counts the cells for each
 * reason.
 */
#include "commands/SkippedCells.h"

#include <QMap>
#include <QStringList>

namespace quillora {

QString SkippedCells::summary() const {
  if (isEmpty()) return QString();
  // QMap keeps the reasons in sorted order, so reasons "b" (1 cell) and "a" (2 cells) read "a (2);
  // b (1)".
  QMap<QString, int> byReason;
  for (const SkippedCell& cell : cells_) ++byReason[cell.reason];
  QStringList reasons;
  for (auto it = byReason.cbegin(); it != byReason.cend(); ++it)
    reasons << QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value());
  const QString cells = count() == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(count());
  return QStringLiteral("%1 could not be filled: %2").arg(cells, reasons.join(QStringLiteral("; ")));
}

}  // namespace quillora
