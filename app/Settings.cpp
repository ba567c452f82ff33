/*
 * Reads and writes the user's settings through an IniDocument: ReadSettings loads the file and
 * pulls each key through small readers that clip text to 2047 characters, parse integers and fall
 * back to per-key defaults. WriteSettings first loads the existing file so its other keys are
 * kept, then writes every key and saves. In the WINDOW section each value is optional on its own:
 * ReadWindowPlacement leaves a field empty when its key is missing or unsound, and
 * WriteWindowPlacement writes only the fields that hold a value.
 */
#include "app/Settings.h"

#include "app/IniFile.h"
#include "fields/Error.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <optional>

namespace quillora {
namespace {

const QString kDefaults = QStringLiteral("DEFAULTS");
const QString kConfig = QStringLiteral("CONFIG");
const QString kChecked = QStringLiteral("CHECKED");
const QString kWidths = QStringLiteral("WIDTHS");
const QString kWindow = QStringLiteral("WINDOW");

const QString kTracksPath = QStringLiteral("TRACKSPATH");
const QString kGenreTypes = QStringLiteral("GENRETYPES");
const QString kExceptions = QStringLiteral("EXCEPTIONS");
const QString kDatabase = QStringLiteral("DATABASE");
const QString kPictures = QStringLiteral("PICTURES");
const QString kPicturesFlag = QStringLiteral("PICTURESFLAG");
const QString kFileName = QStringLiteral("FILENAME");
const QString kLeft = QStringLiteral("LEFT");
const QString kTop = QStringLiteral("TOP");
const QString kWidth = QStringLiteral("WIDTH");
const QString kHeight = QStringLiteral("HEIGHT");
const QString kMaximized = QStringLiteral("MAXIMIZED");
const QString kFieldsPanel = QStringLiteral("FIELDSPANEL");
const QString kFileNameFits = QStringLiteral("FILENAMEFITS");

// FileNameFits treats a stored width equal to this as one the user never set.
constexpr int kDefaultFileNameWidth = 50;

// The last two are "various artists" in Hebrew, in two spellings.
const QString kDefaultExceptions = QStringLiteral(
    "Various,Various Artist,Various Artists,"
    "\u05D0\u05DE\u05E0\u05D9\u05DD \u05E9\u05D5\u05E0\u05D9\u05DD,"
    "\u05D0\u05D5\u05DE\u05E0\u05D9\u05DD \u05E9\u05D5\u05E0\u05D9\u05DD");
const QString kDefaultGenreTypes = QStringLiteral("Classic Pop");

// A text value is read up to this many characters.
constexpr qsizetype kMaxTextLength = 2047;

QString ReadText(const IniDocument& ini, const QString& section, const QString& key,
                 const QString& defaultValue) {
  return ini.readString(section, key, defaultValue).left(kMaxTextLength);
}

// Returns the digit's value in the base, or -1. OR-ing 0x20 folds 'A'-'F' onto 'a'-'f'; any other
// character gets the value base, which then fails the final test. For example, 'B' in base 16
// gives 11, and 'a' in base 10 gives 10, which is not below 10, so -1.
int DigitValue(QChar c, int base) {
  const char16_t u = c.unicode();
  const char16_t lower = u | 0x20;
  const int value = (u >= u'0' && u <= u'9')           ? u - u'0'
                    : (lower >= u'a' && lower <= u'f') ? lower - u'a' + 10
                                                       : base;
  return value < base ? value : -1;
}

// Decimal, or hexadecimal after "0x", with an optional sign; nothing when the
// text is no 32-bit integer. Hexadecimal covers the full 32 bits, so 0xFFFFFFFF
// is -1.
std::optional<int> ParseInteger(QStringView text) {
  // Spaces are not skipped, so " 5" gives nothing. "0x" alone and "+-5" also give nothing.
  const bool negative = text.startsWith(u'-');
  if (negative || text.startsWith(u'+')) text = text.sliced(1);
  const bool hex = text.startsWith(u"0x", Qt::CaseInsensitive);
  if (hex) text = text.sliced(2);
  const int base = hex ? 16 : 10;
  if (text.isEmpty()) return std::nullopt;
  qint64 magnitude = 0;
  for (QChar c : text) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + digit;
    // Stopping at 32 bits rejects longer numbers and keeps the next multiply well inside qint64.
    if (magnitude > std::numeric_limits<quint32>::max()) return std::nullopt;
  }
  if (hex) {
    // Reinterprets the 32 bits as signed, so 0xFFFFFFFF becomes -1, and "-0xFFFFFFFF" then negates
    // that to 1.
    magnitude = static_cast<qint32>(static_cast<quint32>(magnitude));
  }
  const qint64 result = negative ? -magnitude : magnitude;
  // Only decimal can land here out of range. "2147483648" is rejected, while "-2147483648" passes.
  if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(result);
}

std::optional<int> ReadInteger(const IniDocument& ini, const QString& section, const QString& key) {
  // A missing key gives nothing. A key present with an empty value also gives nothing, through
  // ParseInteger's empty check.
  const auto text = ini.value(section, key);
  if (!text) return std::nullopt;
  return ParseInteger(text->left(kMaxTextLength));
}

int ReadInteger(const IniDocument& ini, const QString& section, const QString& key,
                int defaultValue) {
  return ReadInteger(ini, section, key).value_or(defaultValue);
}

// Flags are read from WINDOW only. Any nonzero integer is true, and text that does not parse
// leaves the flag unset.
std::optional<bool> ReadFlag(const IniDocument& ini, const QString& key) {
  const std::optional<int> value = ReadInteger(ini, kWindow, key);
  if (!value) return std::nullopt;
  return *value != 0;
}

// A geometry needs all four numbers and a size of at least one pixel.
std::optional<QRect> ReadGeometry(const IniDocument& ini) {
  const auto left = ReadInteger(ini, kWindow, kLeft), top = ReadInteger(ini, kWindow, kTop);
  const auto width = ReadInteger(ini, kWindow, kWidth), height = ReadInteger(ini, kWindow, kHeight);
  // A geometry is taken only when all four numbers parse and the size is positive. For example,
  // WIDTH=0 drops the whole geometry, LEFT and TOP included.
  if (!left || !top || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  return QRect(*left, *top, *width, *height);
}

WindowPlacement ReadWindowPlacement(const IniDocument& ini) {
  WindowPlacement window;
  window.geometry = ReadGeometry(ini);
  window.maximized = ReadFlag(ini, kMaximized);
  window.fieldsPanelWidth = ReadInteger(ini, kWindow, kFieldsPanel);
  // A panel width of zero or less counts as absent, so it is not restored and is not written back.
  if (window.fieldsPanelWidth && *window.fieldsPanelWidth <= 0) window.fieldsPanelWidth.reset();
  window.fileNameFits = ReadFlag(ini, kFileNameFits);
  return window;
}

void WriteInteger(IniDocument& ini, const QString& key, std::optional<int> value) {
  if (value) ini.writeString(kWindow, key, QString::number(*value));
}

void WriteWindowPlacement(IniDocument& ini, const WindowPlacement& window) {
  if (window.geometry) {
    WriteInteger(ini, kLeft, window.geometry->left());
    WriteInteger(ini, kTop, window.geometry->top());
    WriteInteger(ini, kWidth, window.geometry->width());
    WriteInteger(ini, kHeight, window.geometry->height());
  }
  if (window.maximized) WriteInteger(ini, kMaximized, *window.maximized ? 1 : 0);
  WriteInteger(ini, kFieldsPanel, window.fieldsPanelWidth);
  if (window.fileNameFits) WriteInteger(ini, kFileNameFits, *window.fileNameFits ? 1 : 0);
}

// A check box is set when the lowest 8 bits of its stored integer are not all zero.
bool ReadCheck(const IniDocument& ini, const QString& section, const QString& key) {
  // The default of 1 makes a missing or unparsable key read as checked. A stored 256 reads as
  // unchecked, because 0x100 & 0xFF is 0.
  return (ReadInteger(ini, section, key, 1) & 0xFF) != 0;
}

QStringList ReadList(const IniDocument& ini, const QString& section, const QString& key,
                     const QString& defaultValue) {
  QStringList list;
  // The text is clipped before it is split, so entries past character 2047 are lost.
  SplitCommaList(ReadText(ini, section, key, defaultValue), list);
  return list;
}

// Control characters and the space character, the codes up to U+0020.
bool IsTrimmed(QChar c) { return c.unicode() <= u' '; }

}  // namespace

QString SettingsFileName() { return SettingsFileName(QCoreApplication::applicationDirPath()); }

QString SettingsFileName(const QString& folder) {
  // Gives folder + "/Ormu.dat.ini", without the folder's trailing separator.
  return folder + QStringLiteral("/Ormu.dat") + QStringLiteral(".ini");
}

AppSettings ReadSettings(const QString& fileName) {
  IniDocument ini;
  ini.load(fileName);  // an unreadable file reads as empty, as a missing one
  AppSettings settings;
  settings.tracksPath = ReadText(ini, kDefaults, kTracksPath, QString());
  // The default list applies only when the key is absent. A present but empty value gives an empty
  // list.
  settings.exceptions = ReadList(ini, kConfig, kExceptions, kDefaultExceptions);
  settings.databaseDirs = ReadList(ini, kConfig, kDatabase, QString());
  settings.genreTypes = ReadList(ini, kDefaults, kGenreTypes, kDefaultGenreTypes);
  settings.pictures = ReadCheck(ini, kChecked, kPictures);
  settings.picturesFlag = ReadCheck(ini, kChecked, kPicturesFlag);
  settings.fileNameWidth = ReadInteger(ini, kWidths, kFileName, kDefaultFileNameWidth);
  settings.window = ReadWindowPlacement(ini);
  return settings;
}

void WriteSettings(const QString& fileName, const AppSettings& settings) {
  IniDocument ini;
  // Throws before any key is written, so a file that cannot be loaded is left untouched.
  if (!ini.load(fileName)) throw Error(QStringLiteral("Unable to write to %1").arg(fileName));
  // Written in this order, a new file lays out as DEFAULTS (TRACKSPATH,
  // GENRETYPES), CONFIG (EXCEPTIONS, DATABASE), CHECKED, WIDTHS, WINDOW.
  ini.writeString(kDefaults, kTracksPath, settings.tracksPath);
  ini.writeString(kConfig, kExceptions, JoinCommaList(settings.exceptions));
  ini.writeString(kConfig, kDatabase, JoinCommaList(settings.databaseDirs));
  ini.writeString(kDefaults, kGenreTypes, JoinCommaList(settings.genreTypes));
  ini.writeString(kChecked, kPictures, QString::number(settings.pictures ? 1 : 0));
  ini.writeString(kChecked, kPicturesFlag, QString::number(settings.picturesFlag ? 1 : 0));
  ini.writeString(kWidths, kFileName, QString::number(settings.fileNameWidth));
  WriteWindowPlacement(ini, settings.window);
  ini.save(fileName);
}

bool FileNameFits(const AppSettings& settings) {
  // The file's FILENAMEFITS value wins when present. Otherwise a width still at 50 means fitting.
  return settings.window.fileNameFits.value_or(settings.fileNameWidth == kDefaultFileNameWidth);
}

// Splits at every comma and keeps empty and untrimmed entries. For example, "a,,b," gives
// ["a","","b"], and "a, b" gives ["a"," b"].
void SplitCommaList(const QString& text, QStringList& list) {
  list.clear();
  // Text made only of spaces or control characters gives an empty list, not one blank entry.
  if (std::all_of(text.begin(), text.end(), IsTrimmed)) return;
  QString entry;
  for (QChar c : text) {
    if (c == u',') {
      list.append(entry);
      entry.clear();
    } else {
      entry.append(c);
    }
  }
  // A trailing comma ends the last entry without adding an empty one after it.
  if (!text.endsWith(u',')) list.append(entry);
}

QString JoinCommaList(const QStringList& list) { return list.join(u','); }

}  // namespace quillora
