// quillora-cli show and edit on copies of the audio fixtures, checked with
// TagLib reading the files.
#include "RunCli.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

namespace quillora {
namespace {

// A missing or unreadable file gives an empty array, which then fails any comparison with real
// content instead of stopping the test.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes after an MP3's ID3v2 tag: the audio, and the ID3v1 tag after it.
QByteArray afterId3v2(const QByteArray& bytes) {
  if (!bytes.startsWith("ID3")) return bytes;
  const auto byte = [&](int at) { return int(static_cast<unsigned char>(bytes[at])); };
  // The ID3v2 header is 10 bytes long, and bytes 6 to 9 hold the tag size as four 7-bit groups,
  // most significant first. For example, 00 00 02 01 gives 2·128+1 = 257, so the audio starts at
  // byte 267. The cast to unsigned char keeps high bytes from turning negative.
  return bytes.mid(10 + (byte(6) << 21 | byte(7) << 14 | byte(8) << 7 | byte(9)));
}

class ItemCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    file_ = dir_.filePath(QStringLiteral("song.mp3"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLORA_TEST_DATA "/v23.mp3"), file_));
    // Each test works on its own copy, set to owner read and write so the tool can rewrite it.
    QFile::setPermissions(file_, QFile::ReadOwner | QFile::WriteOwner);
  }

  // Frame key to text, as TagLib reads the file.
  std::map<std::string, std::string> frames() const {
    TagLib::MPEG::File mp3(QFile::encodeName(file_).constData());
    std::map<std::string, std::string> out;
    // Keys follow the tool's edit syntax: the bare frame ID, TXXX:description for user text, and
    // COMM:description:language for comments. User text takes its last field, which holds the
    // value after the description. All text is converted to UTF-8.
    for (const auto* frame : mp3.ID3v2Tag()->frameList()) {
      const std::string id(frame->frameID().data(), 4);
      if (const auto* user = dynamic_cast<const TagLib::ID3v2::UserTextIdentificationFrame*>(frame))
        out[id + ":" + user->description().to8Bit(true)] = user->fieldList().back().to8Bit(true);
      else if (const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame))
        out[id + ":" + comment->description().to8Bit(true) + ":" +
            std::string(comment->language().data(), comment->language().size())] = comment->text().to8Bit(true);
      else
        out[id] = frame->toString().to8Bit(true);
    }
    return out;
  }

  QTemporaryDir dir_;
  QString file_;
};

TEST_F(ItemCommands, ShowPrintsEveryItemAsTsvAndJson) {
  const CliResult tsv = RunCli({QStringLiteral("show"), file_});
  ASSERT_EQ(tsv.exitCode, 0) << tsv.err.toStdString();
  const QStringList lines = QString::fromUtf8(tsv.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines[0], QStringLiteral("Key\tValue\tKind\tSize"));
  EXPECT_TRUE(lines.contains(QStringLiteral("TIT2\tПривет мир\ttext\t"))) << tsv.out.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("TPE1\tКино\ttext\t"))) << tsv.out.toStdString();

  const CliResult json = RunCli({QStringLiteral("show"), QStringLiteral("--json"), file_});
  ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
  const QJsonArray items = QJsonDocument::fromJson(json.out).array();
  // One JSON item for each TSV line after the header, so both forms list the same items.
  EXPECT_EQ(items.size(), lines.size() - 1);
  bool title = false;
  for (const QJsonValue& item : items)
    title = title || (item[QStringLiteral("key")] == QStringLiteral("TIT2") &&
                      item[QStringLiteral("value")] == QStringLiteral("Привет мир") &&
                      item[QStringLiteral("kind")] == QStringLiteral("text"));
  EXPECT_TRUE(title) << json.out.toStdString();
}

TEST_F(ItemCommands, EditChangesAddsAndRemovesInOneSave) {
  // Everything after the tag is kept, so the final check shows that only the tag changed, not the
  // audio or the ID3v1 tag.
  const QByteArray audio = afterId3v2(readAll(file_));
  auto expected = frames();
  // One command sets a text frame, adds a user-text frame and a comments frame, and removes TPE1
  // with --remove. The frames read afterwards must differ from those before in exactly these four
  // keys.
  const CliResult result = RunCli({QStringLiteral("edit"), file_, QStringLiteral("TIT2=Новое имя"),
                                   QStringLiteral("TXXX:MusicBrainz Album Id=b1a9c0e0"),
                                   QStringLiteral("COMM:note:deu=Hallo"), QStringLiteral("--remove"),
                                   QStringLiteral("TPE1")});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  expected["TIT2"] = "Новое имя";
  expected["TXXX:MusicBrainz Album Id"] = "b1a9c0e0";
  expected["COMM:note:deu"] = "Hallo";
  expected.erase("TPE1");
  EXPECT_EQ(frames(), expected);
  EXPECT_EQ(afterId3v2(readAll(file_)), audio);

  const CliResult shown = RunCli({QStringLiteral("show"), file_});
  // The Size column is empty for a text item, so the line ends with a tab before the newline.
  EXPECT_TRUE(shown.out.contains("TXXX:MusicBrainz Album Id\tb1a9c0e0\ttext\t\n")) << shown.out.toStdString();
}

TEST_F(ItemCommands, ARefusedKeyWritesNothing) {
  const QByteArray before = readAll(file_);
  const CliResult result =
      RunCli({QStringLiteral("edit"), file_, QStringLiteral("TIT2=changed"), QStringLiteral("NOPE:x=1")});
  // The refused key fails the whole edit with exit 1, so TIT2=changed, though valid, is not
  // written either and the file's bytes stay the same.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.err.contains("NOPE:x")) << result.err.toStdString();
  EXPECT_EQ(readAll(file_), before);
}

TEST_F(ItemCommands, AWrongCommandLineOrAMissingFileIsAUsageError) {
  // A missing value, a --remove with no key, and a file that does not exist each exit with 2,
  // unlike the refused key above, which gives 1.
  for (const QStringList& args :
       {QStringList{QStringLiteral("edit"), file_}, QStringList{QStringLiteral("edit"), file_, QStringLiteral("TIT2")},
        QStringList{QStringLiteral("edit"), file_, QStringLiteral("--remove")},
        QStringList{QStringLiteral("show"), dir_.filePath(QStringLiteral("missing.mp3"))},
        QStringList{QStringLiteral("edit"), dir_.filePath(QStringLiteral("missing.mp3")), QStringLiteral("TIT2=a")}})
    EXPECT_EQ(RunCli(args).exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
}  // namespace quillora
