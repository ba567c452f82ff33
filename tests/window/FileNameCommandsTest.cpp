// "Set Track && Title", "Set Track without Artist" and "Clear Fields" through
// the window, then "Commit Changes", with the files read back by TagLib.
#include "WindowFixture.h"

#include "app/BusyIndicator.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

#include <functional>

namespace quillora {
namespace {

// Field id the tests use for the column that shows the COMMENT tag.
constexpr int kComment = 6;

// Changes a file's tag properties through TagLib: `change` gets them and
// gives them back changed.
void changeProperties(const QString& file, const std::function<void(TagLib::PropertyMap&)>& change) {
  // encodeName gives the file name in the local 8-bit encoding that TagLib's FileRef takes here.
  TagLib::FileRef ref(QFile::encodeName(file).constData());
  // An ASSERT in this void helper returns only from the helper, so the calling test goes on
  // running.
  ASSERT_FALSE(ref.isNull());
  TagLib::PropertyMap properties = ref.file()->properties();
  change(properties);
  ref.file()->setProperties(properties);
  ASSERT_TRUE(ref.save()) << file.toStdString();
}

class FileNameCommandsTest : public WindowFixture {
 protected:
  // Sounds in the program's folder, so the start and the end feedback are heard.
  void openWithSounds() {
    // Both sounds must exist in the program folder. A missing one is made by copying tagged.wav,
    // and an existing file is left as it is.
    for (const char* sound : {"BeginProgress.wav", "EndProgress.wav"}) {
      const QString file = programFile(QLatin1String(sound));
      ASSERT_TRUE(QFile::exists(file) || QFile::copy(QStringLiteral(QUILLORA_TEST_DATA "/tagged.wav"), file));
    }
    open();
  }
  QStringList startAndEndSounds() const {
    return {programFile(QStringLiteral("BeginProgress.wav")), programFile(QStringLiteral("EndProgress.wav"))};
  }
  void expectFeedbackEnded() {
    EXPECT_EQ(dialogs.sounds, startAndEndSounds());
    EXPECT_FALSE(window->PaintBox1->isVisible()) << "the busy ring is gone";
    // The sounds are cleared so the next command's check starts from an empty list.
    dialogs.sounds.clear();
  }
};

// The names have the form "track - artist - title", one each for MP3, FLAC and Ogg.
const char* const kSongs[] = {"01 - Some Artist - First Song.mp3", "02 - Some Artist - Second Song.flac",
                              "03 - Some Artist - Third Song.ogg"};

TEST_F(FileNameCommandsTest, SetTrackPutsTrackTitleAndArtistFromTheNamesIntoTheFiles) {
  for (bool setTheArtist : {true, false}) {
    SCOPED_TRACE(setTheArtist);
    dialogs = {};
    openWithSounds();
    const QString folder = makeFolder(setTheArtist ? QStringLiteral("With") : QStringLiteral("Without"),
                                      {{"plain.mp3", kSongs[0]}, {"tagged.flac", kSongs[1]}, {"tagged.ogg", kSongs[2]}});
    // All properties are cleared, so the values can only come from the file names.
    for (const char* song : kSongs)  // untagged files
      changeProperties(folder + '/' + song, [](TagLib::PropertyMap& properties) { properties.clear(); });
    selectAndLoad(folder);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    // The sounds the load made are dropped, so only the command's own sounds are checked.
    dialogs.sounds.clear();

    if (setTheArtist)
      window->btnSetTrackNTitle->click();
    else
      window->btnSetTrackWithoutArtist->click();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    expectFeedbackEnded();
    // 9 cells are 3 files times track, title and artist; 6 are 3 files times track and title.
    EXPECT_EQ(window->StatusPanel[0]->text(),
              setTheArtist ? "Track, title and artist from the file names: 9 cells set."
                           : "Track and title from the file names: 6 cells set.");
    EXPECT_EQ(cellText(kSongs[2], kTitle), "Third Song");
    EXPECT_TRUE(isBold(cell(kSongs[2], kTitle))) << "a pending edit";

    window->btnCommit->click();
    EXPECT_EQ(dialogs.messages, QStringList{"Commit Changes: 3 files written."});
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(kSongs[i]);
      const QString file = folder + '/' + kSongs[i];
      // The track number keeps the leading zero from the name: "01", "02", "03".
      EXPECT_EQ(TagProperty(file, "TRACKNUMBER"), QStringLiteral("0%1").arg(i + 1));
      EXPECT_EQ(TagProperty(file, "TITLE"),
                QStringList({"First Song", "Second Song", "Third Song"})[i]);
      // Without the artist command, ARTIST stays empty because the properties were cleared.
      EXPECT_EQ(TagProperty(file, "ARTIST"), setTheArtist ? "Some Artist" : "");
    }
    window.reset();
  }
}

TEST_F(FileNameCommandsTest, ClearFieldsRemovesTheFieldsTickedForBatchOnlyWhenConfirmed) {
  for (bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed);
    dialogs = {};
    openWithSounds();
    const QString folder = makeFolder(confirmed ? QStringLiteral("Yes") : QStringLiteral("No"),
                                      {{"v23.mp3", "a.mp3"}, {"tagged.flac", "b.flac"}, {"tagged.ogg", "c.ogg"}});
    for (const char* name : {"a.mp3", "b.flac", "c.ogg"})
      changeProperties(folder + '/' + name, [](TagLib::PropertyMap& properties) {
        // replace sets COMMENT to the single value in every file, whatever its format.
        properties.replace("COMMENT", TagLib::StringList("A comment"));
      });
    selectAndLoad(folder);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    ASSERT_EQ(cellText("b.flac", kComment), "A comment");
    focus("a.mp3");
    // BatchCheck on the comment field, with the first file focused, picks that field for Clear
    // Fields.
    tickBox(kComment, QStringLiteral("BatchCheck"), true);
    dialogs.sounds.clear();
    dialogs.answers = {confirmed};

    window->btnClearFields->click();
    // The question names the field and the number of loaded files, and says that only Commit
    // Changes writes.
    EXPECT_EQ(dialogs.questions,
              QStringList{"Empty Comment in 3 files? Commit Changes then removes them from the files."});
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    if (!confirmed) {
      EXPECT_TRUE(dialogs.sounds.isEmpty());
      EXPECT_EQ(cellText("b.flac", kComment), "A comment");
      EXPECT_EQ(window->windowTitle(), "Quillora") << "nothing is pending";
      for (const char* name : {"a.mp3", "b.flac", "c.ogg"})
        EXPECT_EQ(TagProperty(folder + '/' + name, "COMMENT"), "A comment") << name;
      window.reset();
      // The declined round ends here; the window was already reset.
      continue;
    }
    expectFeedbackEnded();
    // The cells are emptied before the commit, which then writes the empty value into the files.
    EXPECT_TRUE(cellText("c.ogg", kComment).isEmpty());

    window->btnCommit->click();
    EXPECT_EQ(dialogs.messages, QStringList{"Commit Changes: 3 files written."});
    for (const char* name : {"a.mp3", "b.flac", "c.ogg"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(TagProperty(folder + '/' + name, "COMMENT"), "");
      // Only COMMENT changes; the title stays in each file.
      EXPECT_FALSE(TagProperty(folder + '/' + name, "TITLE").isEmpty()) << "the other fields stay";
    }
    window.reset();
  }
}

// A start sound that cannot be played stops the command with an error; the
// busy ring, asked for before the sound, is not left behind once it ended.
TEST_F(FileNameCommandsTest, ACommandStoppedByItsStartSoundLeavesNoBusyRing) {
  // Plain text is written as the start sound so that it cannot be played.
  QFile sound(programFile(QStringLiteral("BeginProgress.wav")));
  ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
  sound.write("this is not a sound");
  sound.close();
  open();
  selectAndLoad(makeFolder(QStringLiteral("Songs"), {{"plain.mp3", kSongs[0]}}));
  // Errors from the load are dropped, so exactly one must come from the command.
  dialogs.errors.clear();
  window->btnSetTrackWithoutArtist->click();
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(sound.fileName())) << dialogs.errors[0].toStdString();
  // Pending events are handled once, so anything the ended command left queued has run before the
  // busy ring is checked.
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->PaintBox1->isVisible());
}

}  // namespace
}  // namespace quillora
