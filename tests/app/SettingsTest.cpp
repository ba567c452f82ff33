/*
 * Tests reading and writing the settings INI file. With no file the reader gives the defaults.
 * Each key's parsing rules are checked: case-blind names, cut texts, comma lists kept as written,
 * decimal, hexadecimal and signed integers. Writing keeps the file's other lines and sections,
 * updates known keys in place and appends missing sections in a fixed order with CRLF endings. The
 * tests also cover the window section, the FileName column's fit rule and the message for an
 * unwritable file.
 */
#include "app/Settings.h"
#include "fields/Error.h"
#include "tests/dialogs/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace quillora {

// Declared in the quillora namespace so that EXPECT_EQ finds this operator and PrintTo by
// argument-dependent lookup, and a failed comparison prints both settings.
bool operator==(const AppSettings& a, const AppSettings& b) {
  return a.tracksPath == b.tracksPath && a.exceptions == b.exceptions &&
         a.databaseDirs == b.databaseDirs && a.genreTypes == b.genreTypes &&
         a.pictures == b.pictures && a.picturesFlag == b.picturesFlag &&
         a.fileNameWidth == b.fileNameWidth && a.window == b.window;
}

void PrintTo(const AppSettings& s, std::ostream* os) {
  *os << "{" << s.tracksPath.toStdString() << " | " << s.exceptions.join('|').toStdString()
      << " | " << s.databaseDirs.join('|').toStdString() << " | "
      << s.genreTypes.join('|').toStdString() << " | " << s.pictures << s.picturesFlag << " | "
      << s.fileNameWidth << " | ";
  const WindowPlacement& w = s.window;
  // The window's fields are optional; an absent geometry prints nothing, and other absent values
  // print -1.
  if (w.geometry) *os << w.geometry->x() << ',' << w.geometry->y() << ' ' << w.geometry->width() << 'x' << w.geometry->height();
  *os << " max " << (w.maximized ? int(*w.maximized) : -1) << " panel " << w.fieldsPanelWidth.value_or(-1)
      << " fits " << (w.fileNameFits ? int(*w.fileNameFits) : -1) << "}";
}

namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// The five default exceptions; the last two are given as escapes, and the expected file bytes
// below hold them as UTF-8.
const QStringList kDefaultExceptions = {
    "Various", "Various Artist", "Various Artists",
    QStringLiteral("\u05D0\u05DE\u05E0\u05D9\u05DD \u05E9\u05D5\u05E0\u05D9\u05DD"),
    QStringLiteral("\u05D0\u05D5\u05DE\u05E0\u05D9\u05DD \u05E9\u05D5\u05E0\u05D9\u05DD")};

// What ReadSettings gives with no file. Fields not set here keep AppSettings' own defaults: per
// the expected file, pictures and its flag are on and the width is 50.
AppSettings Defaults() {
  AppSettings s;
  s.exceptions = kDefaultExceptions;
  s.genreTypes = {"Classic Pop"};
  return s;
}

class SettingsTest : public ::testing::Test {
 protected:
  QString settingsFile() const { return SettingsFileName(dir_.path()); }
  QTemporaryDir dir_;
};

TEST_F(SettingsTest, FileSitsInTheGivenFolder) {
  // The file name is fixed and joined to the given folder.
  EXPECT_EQ(SettingsFileName("/opt/q"), "/opt/q/Ormu.dat.ini");
}

TEST_F(SettingsTest, NoFileGivesTheDefaultsAndWritesEveryKeyInItsOrder) {
  const AppSettings read = ReadSettings(settingsFile());
  EXPECT_EQ(read, Defaults());
  WriteSettings(settingsFile(), read);
  // Sections come in the order DEFAULTS, CONFIG, CHECKED, WIDTHS with CRLF line ends. No WINDOW
  // section is written because no window field is set.
  EXPECT_EQ(ReadBytes(settingsFile()),
            QByteArray("[DEFAULTS]\r\n"
                       "TRACKSPATH=\r\n"
                       "GENRETYPES=Classic Pop\r\n"
                       "[CONFIG]\r\n"
                       "EXCEPTIONS=Various,Various Artist,Various Artists,"
                       "\xD7\x90\xD7\x9E\xD7\xA0\xD7\x99\xD7\x9D \xD7\xA9\xD7\x95\xD7\xA0\xD7\x99\xD7\x9D,"
                       "\xD7\x90\xD7\x95\xD7\x9E\xD7\xA0\xD7\x99\xD7\x9D \xD7\xA9\xD7\x95\xD7\xA0\xD7\x99\xD7\x9D\r\n"
                       "DATABASE=\r\n"
                       "[CHECKED]\r\n"
                       "PICTURES=1\r\n"
                       "PICTURESFLAG=1\r\n"
                       "[WIDTHS]\r\n"
                       "FILENAME=50\r\n"));
}

struct ReadCase {
  const char* name;
  QByteArray file;
  // Changes the defaults into what the case's file should read as.
  std::function<void(AppSettings&)> expect;  // applied to the defaults
};

TEST_F(SettingsTest, ReadsEachKeyByItsRules) {
  // 3001 characters, so the cut to 2047 shows.
  const QString longPath = '/' + QString(3000, 'p');
  // Unset or unreadable values keep the default. Lists are split on every comma, keeping middle
  // empties and dropping a trailing one; quoted blanks give an empty list. PICTURES is cleared by
  // 0, 256 and 0x100 but set by 2. Widths take decimal, 0x and a sign, but not "12px", "0x" or
  // values beyond 32 bits. The geometry needs all four keys and a nonzero width, a negative panel
  // width is ignored, and keys count only in their own section.
  const ReadCase cases[] = {
      {"folder", "[DEFAULTS]\r\nTRACKSPATH=/music/a b\r\n",
       [](AppSettings& s) { s.tracksPath = "/music/a b"; }},
      {"names ignore case", "[defaults]\r\ntracksPath=/m\r\n",
       [](AppSettings& s) { s.tracksPath = "/m"; }},
      {"text cut at 2047 characters", "[DEFAULTS]\r\nTRACKSPATH=" + longPath.toUtf8() + "\r\n",
       [&](AppSettings& s) { s.tracksPath = longPath.left(2047); }},
      {"present but empty list", "[CONFIG]\r\nEXCEPTIONS=\r\n",
       [](AppSettings& s) { s.exceptions.clear(); }},
      {"blanks only", "[CONFIG]\r\nEXCEPTIONS=\"   \"\r\n",
       [](AppSettings& s) { s.exceptions.clear(); }},
      {"empty middle entry", "[CONFIG]\r\nEXCEPTIONS=a,,b\r\n",
       [](AppSettings& s) { s.exceptions = {"a", "", "b"}; }},
      {"trailing comma", "[CONFIG]\r\nEXCEPTIONS=a,\r\n",
       [](AppSettings& s) { s.exceptions = {"a"}; }},
      {"entries not trimmed", "[CONFIG]\r\nDATABASE=a, b\r\n",
       [](AppSettings& s) { s.databaseDirs = {"a", " b"}; }},
      {"duplicates kept", "[DEFAULTS]\r\nGENRETYPES=Pop,Pop\r\n",
       [](AppSettings& s) { s.genreTypes = {"Pop", "Pop"}; }},
      {"PICTURES 0 clears", "[CHECKED]\r\nPICTURES=0\r\n", [](AppSettings& s) { s.pictures = false; }},
      {"PICTURES 2 sets", "[CHECKED]\r\nPICTURES=2\r\n", [](AppSettings&) {}},
      {"PICTURES 256 clears", "[CHECKED]\r\nPICTURES=256\r\n",
       [](AppSettings& s) { s.pictures = false; }},
      {"PICTURES 0x100 clears", "[CHECKED]\r\nPICTURES=0x100\r\n",
       [](AppSettings& s) { s.pictures = false; }},
      {"PICTURES no integer gives 1", "[CHECKED]\r\nPICTURES=yes\r\n", [](AppSettings&) {}},
      {"PICTURESFLAG empty gives 1", "[CHECKED]\r\nPICTURESFLAG=\r\n", [](AppSettings&) {}},
      {"PICTURESFLAG 0 clears", "[CHECKED]\r\nPICTURESFLAG=0\r\n",
       [](AppSettings& s) { s.picturesFlag = false; }},
      {"width decimal", "[WIDTHS]\r\nFILENAME=320\r\n", [](AppSettings& s) { s.fileNameWidth = 320; }},
      {"width hexadecimal", "[WIDTHS]\r\nFILENAME=0x1F\r\n",
       [](AppSettings& s) { s.fileNameWidth = 31; }},
      {"width with sign", "[WIDTHS]\r\nFILENAME=-7\r\n", [](AppSettings& s) { s.fileNameWidth = -7; }},
      {"width no integer", "[WIDTHS]\r\nFILENAME=12px\r\n", [](AppSettings&) {}},
      {"width hex without digits", "[WIDTHS]\r\nFILENAME=0x\r\n", [](AppSettings&) {}},
      {"width beyond 32 bits", "[WIDTHS]\r\nFILENAME=4294967296\r\n", [](AppSettings&) {}},
      {"unknown keys ignored", "[WIDTHS]\r\nOTHER=1\r\n[X]\r\nFILENAME=9\r\n", [](AppSettings&) {}},
      {"window geometry", "[WINDOW]\r\nLEFT=-8\r\nTOP=0x10\r\nWIDTH=900\r\nHEIGHT=600\r\n",
       [](AppSettings& s) { s.window.geometry = QRect(-8, 16, 900, 600); }},
      {"geometry without its height", "[WINDOW]\r\nLEFT=1\r\nTOP=2\r\nWIDTH=900\r\n", [](AppSettings&) {}},
      {"geometry of no size", "[WINDOW]\r\nLEFT=1\r\nTOP=2\r\nWIDTH=0\r\nHEIGHT=5\r\n", [](AppSettings&) {}},
      {"geometry not numbers", "[WINDOW]\r\nLEFT=a\r\nTOP=2\r\nWIDTH=9\r\nHEIGHT=5\r\n", [](AppSettings&) {}},
      {"maximized", "[WINDOW]\r\nMAXIMIZED=1\r\n", [](AppSettings& s) { s.window.maximized = true; }},
      {"not maximized", "[WINDOW]\r\nMAXIMIZED=0\r\n", [](AppSettings& s) { s.window.maximized = false; }},
      {"maximized no integer", "[WINDOW]\r\nMAXIMIZED=yes\r\n", [](AppSettings&) {}},
      {"fields panel", "[WINDOW]\r\nFIELDSPANEL=333\r\n", [](AppSettings& s) { s.window.fieldsPanelWidth = 333; }},
      {"fields panel of no width", "[WINDOW]\r\nFIELDSPANEL=-4\r\n", [](AppSettings&) {}},
      {"file name width the user's", "[WINDOW]\r\nFILENAMEFITS=0\r\n",
       [](AppSettings& s) { s.window.fileNameFits = false; }},
      {"window keys in another section", "[WIDTHS]\r\nMAXIMIZED=1\r\nFIELDSPANEL=9\r\n", [](AppSettings&) {}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Rewritten for each case; expected starts again from the defaults, so no case leaks into the
    // next.
    WriteBytes(settingsFile(), c.file);
    AppSettings expected = Defaults();
    c.expect(expected);
    EXPECT_EQ(ReadSettings(settingsFile()), expected);
  }
}

struct RoundTripCase {
  QByteArray stored;
  QByteArray writtenBack;
};

// The reader drops a trailing comma, so "a," comes back as "a"; a middle empty entry and an empty
// list survive.
TEST_F(SettingsTest, ListsAreWrittenBackAsRead) {
  const RoundTripCase cases[] = {
      {"EXCEPTIONS=a,,b", "EXCEPTIONS=a,,b"},
      {"EXCEPTIONS=a,", "EXCEPTIONS=a"},
      {"EXCEPTIONS=", "EXCEPTIONS="},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    WriteBytes(settingsFile(), "[CONFIG]\r\n" + c.stored + "\r\n");
    WriteSettings(settingsFile(), ReadSettings(settingsFile()));
    // Only the start is compared, because the program's other sections follow.
    EXPECT_TRUE(ReadBytes(settingsFile()).startsWith("[CONFIG]\r\n" + c.writtenBack + "\r\n"))
        << ReadBytes(settingsFile()).toStdString();
  }
}

TEST_F(SettingsTest, WritingKeepsTheRestOfTheFile) {
  // A comment line, a lowercase key with spaces, an unknown key, a blank line and an own section,
  // all to be kept.
  WriteBytes(settingsFile(),
             "; mine\r\n[WIDTHS]\r\nfilename = 80\r\nOTHER=x\r\n\r\n[MINE]\r\nKEEP=1\r\n");
  AppSettings settings = ReadSettings(settingsFile());
  EXPECT_EQ(settings.fileNameWidth, 80);
  settings.fileNameWidth = 120;
  settings.tracksPath = "/music";
  settings.pictures = false;
  WriteSettings(settingsFile(), settings);
  // The existing key keeps its spelling but loses the spaces around '='. WIDTHS is updated in
  // place rather than appended, and the missing sections follow the file's old end.
  EXPECT_EQ(ReadBytes(settingsFile()),
            QByteArray("; mine\r\n[WIDTHS]\r\nfilename=120\r\nOTHER=x\r\n\r\n[MINE]\r\nKEEP=1\r\n"
                       "[DEFAULTS]\r\nTRACKSPATH=/music\r\nGENRETYPES=Classic Pop\r\n"
                       "[CONFIG]\r\nEXCEPTIONS=Various,Various Artist,Various Artists,"
                       "\xD7\x90\xD7\x9E\xD7\xA0\xD7\x99\xD7\x9D \xD7\xA9\xD7\x95\xD7\xA0\xD7\x99\xD7\x9D,"
                       "\xD7\x90\xD7\x95\xD7\x9E\xD7\xA0\xD7\x99\xD7\x9D \xD7\xA9\xD7\x95\xD7\xA0\xD7\x99\xD7\x9D\r\n"
                       "DATABASE=\r\n[CHECKED]\r\nPICTURES=0\r\nPICTURESFLAG=1\r\n"));
  // Reading the written file gives back exactly what was written.
  EXPECT_EQ(ReadSettings(settingsFile()), settings);
}

// The window's section follows every other, holds only what is known, and
// reads back as written.
TEST_F(SettingsTest, TheWindowHasASectionOfItsOwn) {
  WriteBytes(settingsFile(), "[WIDTHS]\r\nFILENAME=80\r\n[MINE]\r\nKEEP=1\r\n");
  AppSettings settings = ReadSettings(settingsFile());
  settings.window.geometry = QRect(30, 40, 1100, 700);
  settings.window.maximized = true;
  settings.window.fieldsPanelWidth = 455;
  WriteSettings(settingsFile(), settings);
  const QByteArray written = ReadBytes(settingsFile());
  EXPECT_TRUE(written.startsWith("[WIDTHS]\r\nFILENAME=80\r\n[MINE]\r\nKEEP=1\r\n[DEFAULTS]\r\n"));
  // The WINDOW section comes last and holds only set fields: FILENAMEFITS is absent while unset,
  // and true is written as 1.
  EXPECT_TRUE(written.endsWith("[CHECKED]\r\nPICTURES=1\r\nPICTURESFLAG=1\r\n"
                               "[WINDOW]\r\nLEFT=30\r\nTOP=40\r\nWIDTH=1100\r\nHEIGHT=700\r\nMAXIMIZED=1\r\n"
                               "FIELDSPANEL=455\r\n"))
      << written.toStdString();
  EXPECT_EQ(ReadSettings(settingsFile()), settings);

  settings.window.maximized = false;
  settings.window.fileNameFits = false;
  WriteSettings(settingsFile(), settings);
  // False values are written as 0, and FILENAMEFITS now appears.
  EXPECT_TRUE(ReadBytes(settingsFile()).endsWith("MAXIMIZED=0\r\nFIELDSPANEL=455\r\nFILENAMEFITS=0\r\n"));
  EXPECT_EQ(ReadSettings(settingsFile()), settings);
}

// The program fits the FileName column until the user sets its width; a
// file from before the window's section has only the width to tell by.
TEST_F(SettingsTest, TheFileNameColumnFitsUntilTheUserSetsItsWidth) {
  struct Case {
    const char* file;
    bool fits;
  };
  // Without FILENAMEFITS the width decides: the default 50 fits and 230 does not. The flag, when
  // present, overrides the width either way.
  const Case cases[] = {
      {"", true},
      {"[WIDTHS]\r\nFILENAME=50\r\n", true},
      {"[WIDTHS]\r\nFILENAME=230\r\n", false},
      {"[WIDTHS]\r\nFILENAME=230\r\n[WINDOW]\r\nFILENAMEFITS=1\r\n", true},
      {"[WIDTHS]\r\nFILENAME=50\r\n[WINDOW]\r\nFILENAMEFITS=0\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteBytes(settingsFile(), c.file);
    EXPECT_EQ(FileNameFits(ReadSettings(settingsFile())), c.fits);
  }
}

TEST_F(SettingsTest, UnwritableFileGivesTheMessage) {
  const QString blocked = settingsFile();
  // A folder in the file's place makes the write fail.
  ASSERT_TRUE(QDir().mkdir(blocked));
  try {
    WriteSettings(blocked, Defaults());
    FAIL() << "no error";
  } catch (const Error& error) {
    // The message is exactly this text followed by the path.
    EXPECT_EQ(error.message(), "Unable to write to " + blocked);
  }
}

struct CommaCase {
  QString text;
  QStringList list;
};

TEST(CommaListTest, SplitsOnEveryCommaAndJoinsBack) {
  // Text of blanks only gives an empty list. A lone trailing empty entry is dropped, so "," gives
  // one empty entry; entries are not trimmed.
  const CommaCase cases[] = {
      {"", {}},
      {" \t ", {}},
      {"a", {"a"}},
      {"a,b", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {",a", {"", "a"}},
      {"a, b ", {"a", " b "}},
      {",", {""}},
  };
  for (const CommaCase& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    // The stale entry shows that splitting replaces the list rather than appending to it.
    QStringList list{"stale"};
    SplitCommaList(c.text, list);
    EXPECT_EQ(list, c.list);
  }
  EXPECT_EQ(JoinCommaList({}), "");
  EXPECT_EQ(JoinCommaList({"a", "", "b"}), "a,,b");
  // An entry holding a comma is joined as it is.
  EXPECT_EQ(JoinCommaList({"a,b"}), "a,b");
}

}  // namespace
}  // namespace quillora
