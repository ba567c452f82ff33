#include "commands/FileNameTags.h"

#include <QRegularExpression>

#include <vector>

namespace quillora {

namespace {

constexpr int kMaxDiscDigits = 2;
constexpr int kMaxTrackDigits = 3;

// A run of dashes with a blank before it, after it, or both.
const QRegularExpression& partSeparator() {
  static const QRegularExpression separator(
      QStringLiteral("\\s+[-\u2010\u2013\u2014\uFF0D]+\\s*|[-\u2010\u2013\u2014\uFF0D]+\\s+"),
      QRegularExpression::UseUnicodePropertiesOption);
  return separator;
}

// Where each part of the name starts and ends.
struct Span {
  qsizetype begin;
  qsizetype end;
};

std::vector<Span> partSpans(const QString& text) {
  std::vector<Span> spans;
  qsizetype begin = 0;
  auto matches = partSeparator().globalMatch(text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    spans.push_back({begin, match.capturedStart()});
    begin = match.capturedEnd();
  }
  spans.push_back({begin, text.size()});
  return spans;
}

qsizetype digitRun(const QString& text, qsizetype from) {
  qsizetype at = from;
  while (at < text.size() && text[at].isDigit()) ++at;
  return at - from;
}

QString asciiDigits(const QString& digits) {
  QString ascii;
  for (QChar c : digits) ascii += QLatin1Char(char('0' + c.digitValue()));
  return ascii;
}

// The number a part starts with ("01", "1-01") and the text after it.
struct LeadingNumber {
  QString disc;
  QString track;
  QString rest;
};

std::optional<LeadingNumber> leadingNumber(const QString& part) {
  const qsizetype first = digitRun(part, 0);
  if (first == 0) return std::nullopt;
  LeadingNumber number;
  qsizetype trackStart = 0;
  qsizetype trackLength = first;
  if (first <= kMaxDiscDigits && first + 1 < part.size() && part[first] == QLatin1Char('-')) {
    const qsizetype second = digitRun(part, first + 1);
    if (second > 0) {
      number.disc = asciiDigits(part.left(first));
      trackStart = first + 1;
      trackLength = second;
    }
  }
  if (trackLength > kMaxTrackDigits) return std::nullopt;
  number.track = asciiDigits(part.mid(trackStart, trackLength));

  // The number ends at the part's end, a blank, or one of ". ) -" (a "."
  // followed by a digit is a decimal point, not the end of a number).
  qsizetype at = trackStart + trackLength;
  if (at < part.size()) {
    const QChar next = part[at];
    const bool mark = next == QLatin1Char('.') || next == QLatin1Char(')') || next == QLatin1Char('-');
    if (!mark && !next.isSpace()) return std::nullopt;
    if (next == QLatin1Char('.') && at + 1 < part.size() && part[at + 1].isDigit()) return std::nullopt;
    if (mark) ++at;
  }
  number.rest = part.mid(at).trimmed();
  return number;
}

}  // namespace

std::optional<FileNameTags> ReadFileNameTags(const QString& name) {
  QString text = name;
  text.replace(QLatin1Char('_'), QLatin1Char(' '));
  text = text.trimmed();
  if (text.isEmpty()) return std::nullopt;

  const std::vector<Span> spans = partSpans(text);
  std::vector<QString> parts;
  for (const Span& span : spans) {
    parts.push_back(text.mid(span.begin, span.end - span.begin).trimmed());
    if (parts.back().isEmpty()) return std::nullopt;
  }
  // The text from part i to the end, with the separators as the name wrote them.
  auto from = [&](size_t i) { return text.mid(spans[i].begin); };

  FileNameTags tags;
  if (const auto number = leadingNumber(parts[0])) {
    // "01 - Title", "01. Title", "1-01 Title", "01 - Artist - Title",
    // "01. Artist - Title".
    tags.disc = number->disc;
    tags.track = number->track;
    if (number->rest.isEmpty()) {
      if (parts.size() == 1) return std::nullopt;
      if (parts.size() == 2) {
        tags.title = parts[1];
      } else {
        tags.artist = parts[1];
        tags.title = from(2);
      }
    } else if (parts.size() == 1) {
      tags.title = number->rest;
    } else {
      tags.artist = number->rest;
      tags.title = from(1);
    }
    return tags;
  }
  if (parts.size() == 1) {
    tags.title = parts[0];
    return tags;
  }
  tags.artist = parts[0];
  const auto number = leadingNumber(parts[1]);
  if (number && number->rest.isEmpty()) {
    // "Artist - 01 - Title"
    if (parts.size() == 2) return std::nullopt;
    tags.disc = number->disc;
    tags.track = number->track;
    tags.title = from(2);
    return tags;
  }
  tags.title = from(1);  // "Artist - Title"
  return tags;
}

}  // namespace quillora
