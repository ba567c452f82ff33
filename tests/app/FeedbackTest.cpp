/*
 * Tests the command feedback. One group checks which WAV plays at a command's start and end: the
 * button's tagged sound before the plain one, taken from the first folder that has one. Another
 * checks that the busy indicator shows and steps only once events run. A sound that cannot be
 * played raises an error naming the file, and the WAV check accepts only some layouts. Sounds are
 * built in memory as RIFF bytes, and playing is recorded rather than heard.
 */
#include "app/Feedback.h"
#include "fields/Error.h"
#include "tests/dialogs/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace quillora {
namespace {

using testing::WriteBytes;

// Records each path it is asked to play, in order, so the tests can compare which files played.
class RecordingPlayer : public SoundPlayer {
 public:
  void play(const QString& file) override { played.append(file); }
  QStringList played;
};

// RIFF stores its numbers little-endian, so every size and field is written through these helpers.
QByteArray Le16(quint16 v) {
  QByteArray b(2, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
QByteArray Le32(quint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

QByteArray Silence(int bytes) { return QByteArray(bytes, '\0'); }

// A chunk is its four-byte id, the body size, the body, and a pad byte after an odd body; the size
// excludes the pad. Example: "LIST" with "abc" gives "LIST", 03 00 00 00, "abc", 00, which is 12
// bytes.
QByteArray Chunk(const QByteArray& id, const QByteArray& body) {
  return id + Le32(body.size()) + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

// A 16-byte fmt body: format tag, one channel, 8000 samples per second, byte rate, block align and
// bits per sample. Example: 16 bits gives byte rate 16000 and block align 2; 12 bits gives 12000
// and 1.
QByteArray Fmt(quint16 format, quint16 bits) {
  return Chunk("fmt ", Le16(format) + Le16(1) + Le32(8000) + Le32(8000 * bits / 8) +
                           Le16(bits / 8) + Le16(bits));
}

// The RIFF size counts "WAVE" plus the chunks, that is everything after the size field.
QByteArray Riff(const QByteArray& chunks) { return "RIFF" + Le32(4 + chunks.size()) + "WAVE" + chunks; }

// A short silent mono PCM sound.
QByteArray SilentWave() { return Riff(Fmt(1, 16) + Chunk("data", Silence(16))); }

class FeedbackTest : public ::testing::Test {
 protected:
  // Sound files live in the fixture's temporary folder, which is removed with the fixture.
  QString sound(const QString& name) const { return dir_.filePath(name); }
  void addSound(const QString& name, const QByteArray& bytes = SilentWave()) {
    WriteBytes(sound(name), bytes);
  }

  QTemporaryDir dir_;
  BusyIndicator indicator_;
  RecordingPlayer player_;
  // Declared after dir_, indicator_ and player_, so these exist when it is built; its sound folder
  // list holds only the temporary folder.
  Feedback feedback_{indicator_, player_, QStringList{dir_.path()}};
};

struct LookupCase {
  const char* name;
  QStringList present;
  SoundKind kind;
  int tag;
  QString expected;  // empty: nothing plays
};

TEST(FeedbackSoundLookupTest, TaggedSoundFirstThenThePlainOne) {
  // Names are "BeginProgress" for start and "EndProgress" for end, followed by the tag and ".wav".
  // A sound tagged for another number, or of the other kind, is never used.
  const LookupCase cases[] = {
      {"tagged wins", {"BeginProgress12.wav", "BeginProgress.wav"}, SoundKind::Start, 12,
       "BeginProgress12.wav"},
      {"plain for every tag", {"BeginProgress.wav"}, SoundKind::Start, 16, "BeginProgress.wav"},
      {"other tag's sound not used", {"BeginProgress12.wav"}, SoundKind::Start, 10, ""},
      {"end sound not used at start", {"EndProgress12.wav", "EndProgress.wav"}, SoundKind::Start, 12, ""},
      {"end sound", {"EndProgress16.wav", "BeginProgress16.wav"}, SoundKind::End, 16,
       "EndProgress16.wav"},
      {"none", {}, SoundKind::End, 16, ""},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    // Each case gets a fresh folder, so no file is left over from the case before.
    for (const QString& name : c.present) WriteBytes(dir.filePath(name), SilentWave());
    RecordingPlayer player;
    PlayFeedbackSound(player, QStringList{dir.path()}, c.kind, c.tag);
    // The expected path is the full path in the case's folder; an empty expectation means nothing
    // was played.
    EXPECT_EQ(player.played, c.expected.isEmpty() ? QStringList() : QStringList{dir.filePath(c.expected)});
  }
}

// Beside the program, then the data folders: the first folder that holds a
// sound for the button gives it, its tagged sound before its plain one.
TEST(FeedbackSoundLookupTest, FirstFolderWithASoundForTheButtonWins) {
  struct FoldersCase {
    const char* name;
    QStringList first, second;  // the sounds in each folder
    QString expected;           // "first/..." or "second/...", empty: nothing plays
  };
  const FoldersCase cases[] = {
      {"first folder's plain sound over second's tagged", {"BeginProgress.wav"}, {"BeginProgress12.wav"},
       "first/BeginProgress.wav"},
      {"second folder when the first has none", {"EndProgress12.wav"}, {"BeginProgress.wav"},
       "second/BeginProgress.wav"},
      {"tagged sound of the second folder", {}, {"BeginProgress12.wav", "BeginProgress.wav"},
       "second/BeginProgress12.wav"},
      {"none anywhere", {"BeginProgress10.wav"}, {"EndProgress.wav"}, ""},
  };
  for (const FoldersCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QStringList folders{dir.filePath("first"), dir.filePath("second")};
    for (const QString& folder : folders) ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& name : c.first) WriteBytes(folders[0] + '/' + name, SilentWave());
    for (const QString& name : c.second) WriteBytes(folders[1] + '/' + name, SilentWave());
    RecordingPlayer player;
    // Every case asks for the start sound of tag 12.
    PlayFeedbackSound(player, folders, SoundKind::Start, 12);
    EXPECT_EQ(player.played, c.expected.isEmpty() ? QStringList() : QStringList{dir.filePath(c.expected)});
  }
}

TEST_F(FeedbackTest, StartShowsTheIndicatorAndPlaysTheStartSound) {
  addSound("BeginProgress12.wav");
  addSound("EndProgress.wav");
  feedback_.StartFeedback(12);
  // The indicator shows only once events are handled.
  QCoreApplication::processEvents();
  EXPECT_TRUE(indicator_.isVisible());
  feedback_.StepBusyIndicator();
  // One step moves the indicator to its next piece.
  EXPECT_EQ(indicator_.state().Piece, 1);
  feedback_.EndFeedback(12);
  EXPECT_FALSE(indicator_.isVisible());
  // No EndProgress12.wav exists, so the end falls back to the plain end sound.
  EXPECT_EQ(player_.played, (QStringList{sound("BeginProgress12.wav"), sound("EndProgress.wav")}));
}

// Nothing is drawn before the window handles events, so a command that ends
// sooner never shows the ring (and never lays out its host for it), however
// the events come after.
TEST_F(FeedbackTest, CommandEndingBeforeAnyEventsNeverShowsTheIndicator) {
  feedback_.StartFeedback(12);
  feedback_.StepBusyIndicator();
  EXPECT_FALSE(indicator_.isVisible());
  feedback_.EndFeedback(12);
  QCoreApplication::processEvents();
  EXPECT_FALSE(indicator_.isVisible());
  // The step is still counted while the indicator is hidden.
  EXPECT_EQ(indicator_.state().Piece, 1);
}

TEST_F(FeedbackTest, MissingSoundsAreSilence) {
  feedback_.StartFeedback(12);
  feedback_.EndFeedback(12);
  EXPECT_TRUE(player_.played.isEmpty());
}

TEST_F(FeedbackTest, UnplayableSoundStopsTheCommandAndNamesTheFile) {
  // Text bytes with no RIFF header, so the check fails.
  addSound("BeginProgress12.wav", "this is not a sound");
  try {
    feedback_.StartFeedback(12);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_TRUE(error.message().contains(sound("BeginProgress12.wav"))) << error.what();
  }
  QCoreApplication::processEvents();
  // The indicator was started before the sound failed, so it still shows once events run; nothing
  // was played.
  EXPECT_TRUE(indicator_.isVisible());
  EXPECT_TRUE(player_.played.isEmpty());
}

struct WaveCase {
  const char* name;
  QByteArray bytes;
  bool playable;
};

TEST(WaveCheckTest, OnlyRiffWaveWithPlayableSamples) {
  // PCM of 8 and 16 bits and 32-bit float pass, even after an odd-sized, padded chunk. An unlisted
  // format tag fails, as do 12 bits, a missing fmt or data chunk, data before fmt, a non-WAVE
  // form, a cut header and an empty file.
  const WaveCase cases[] = {
      {"PCM 16 bit", SilentWave(), true},
      {"PCM 8 bit", Riff(Fmt(1, 8) + Chunk("data", QByteArray(3, '\x80'))), true},
      {"float", Riff(Fmt(3, 32) + Chunk("data", Silence(8))), true},
      {"odd-sized chunk before fmt", Riff(Chunk("LIST", "abc") + Fmt(1, 16) + Chunk("data", Silence(2))), true},
      {"MP3 inside WAV", Riff(Fmt(0x55, 16) + Chunk("data", Silence(2))), false},
      {"12 bit", Riff(Fmt(1, 12) + Chunk("data", Silence(2))), false},
      {"no fmt chunk", Riff(Chunk("data", Silence(2))), false},
      {"data before fmt", Riff(Chunk("data", Silence(2)) + Fmt(1, 16)), false},
      {"no data chunk", Riff(Fmt(1, 16)), false},
      {"not WAVE", "RIFF" + Le32(4) + "AVI ", false},
      {"truncated header", "RIFF", false},
      {"empty", "", false},
  };
  QTemporaryDir dir;
  const QString file = dir.filePath("sound.wav");
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One file is rewritten for each case.
    WriteBytes(file, c.bytes);
    if (c.playable) {
      EXPECT_NO_THROW(CheckPlayableWave(file));
    } else {
      EXPECT_THROW(CheckPlayableWave(file), Error);
    }
  }
}

}  // namespace
}  // namespace quillora
