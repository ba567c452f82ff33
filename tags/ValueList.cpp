/*
 * Keeps field values as lines "id=value" in a string list. SetFieldValue keeps at most one line
 * per field and removes the line when the value is empty.
 */
#include "tags/ValueList.h"

#include <charconv>
#include <iterator>

namespace quillora {

// The text before the first '='; a line without '=' gives back the whole line, because left() with
// a negative count returns everything.
QString LineName(const QString& line) { return line.left(line.indexOf(QLatin1Char('='))); }

qsizetype ValueList::indexOf(int fieldId) const {
  // Compared in place, the identifier's digits never made into a text: a
  // reading sets every field, each looked up here.
  char digits[16];
  // Sixteen characters hold any int, the longest being "-2147483648". Example: 42 gives "42",
  // which matches the line "42=Rock".
  const auto written = std::to_chars(std::begin(digits), std::end(digits), fieldId);
  const QLatin1StringView name(digits, written.ptr - digits);
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    const QStringView line(lines_[i]);
    if (line.left(line.indexOf(QLatin1Char('='))) == name) return i;
  }
  return -1;
}

QString ValueList::GetFieldValue(int fieldId) const {
  const qsizetype i = indexOf(fieldId);
  if (i < 0) return QString();
  const QString& line = lines_[i];
  // Everything after the first '=' is the value, so a value may itself hold '='.
  return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

void ValueList::SetFieldValue(int fieldId, const QString& value) {
  const qsizetype i = indexOf(fieldId);
  // An empty value is never stored; it removes the field's line when there is one.
  if (value.isEmpty()) {
    if (i >= 0) lines_.removeAt(i);
    return;
  }
  const QString line = QString::number(fieldId) + QLatin1Char('=') + value;
  if (i >= 0)
    lines_[i] = line;
  else
    lines_.append(line);
}

}  // namespace quillora
