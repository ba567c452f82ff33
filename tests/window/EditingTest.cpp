// Editing through the window: suggest, batch and commit on real files, the
// pending marks, the question before pending changes are lost, and clearing
// the tags.
#include "WindowFixture.h"
#include "dialogs/EditID.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace quillora {
namespace {

class EditingTest : public WindowFixture {
 protected:
  // Clicks "Edit ID"; `answer` works the dialog once it shows, as a user would.
  bool editId(const std::function<void(TEditIDForm&)>& answer) {
    bool shown = false;
    // mouseClick does not return until the modal dialog closes, so the zero-delay timer fires
    // inside the dialog's own event loop. If no TEditIDForm is the active modal widget then,
    // answer is never called and editId returns false.
    QTimer::singleShot(0, [&] {
      if (auto* form = qobject_cast<TEditIDForm*>(QApplication::activeModalWidget())) {
        shown = true;
        answer(*form);
      }
    });
    QTest::mouseClick(window->btnEditID, Qt::LeftButton);
    return shown;
  }

  // Sets column 1 in every row whose column 0 equals the key. A key that is not present changes
  // nothing.
  static void setValue(TEditIDForm& form, const QString& key, const QString& value) {
    for (int row = 0; row < form.Items->rowCount(); ++row)
      if (form.Items->item(row, 0)->text() == key) form.Items->item(row, 1)->setText(value);
  }
};

TEST_F(EditingTest, EditIdWritesTheFocusedFileAndItsRowShowsTheNewValue) {
  open();
  // Each pair copies a test data file, first name, into the new folder under the second name.
  const QString folder = makeFolder(QStringLiteral("Album"), {{"v23.mp3", "01.mp3"}, {"tagged.flac", "02.flac"}});
  selectAndLoad(folder);
  // Edit ID works on the focused row. This FLAC file uses the key TITLE, while the MP3 test uses
  // TIT2.
  focus(QStringLiteral("02.flac"));

  EXPECT_TRUE(editId([&](TEditIDForm& form) {
    setValue(form, QStringLiteral("TITLE"), QStringLiteral("Edited Title"));
    QTest::mouseClick(form.btnAdd, Qt::LeftButton);
    // btnAdd appends a row, so the new key and value go into the last row.
    const int added = form.Items->rowCount() - 1;
    form.Items->item(added, 0)->setText(QStringLiteral("MOOD"));
    form.Items->item(added, 1)->setText(QStringLiteral("calm"));
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
  }));

  // TagProperty reads the file back, checking that the write reached the disk and not just the
  // grid.
  EXPECT_EQ(TagProperty(folder + "/02.flac", "TITLE"), "Edited Title");
  EXPECT_EQ(TagProperty(folder + "/02.flac", "MOOD"), "calm");
  EXPECT_EQ(cellText(QStringLiteral("02.flac"), kTitle), "Edited Title");
  // The other file keeps the title it has in the test data.
  EXPECT_EQ(cellText(QStringLiteral("01.mp3"), kTitle), "Привет мир");
  EXPECT_FALSE(window->windowTitle().contains(QLatin1Char('*'))) << "nothing is pending";
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EditingTest, EditIdCancelledWritesNothing) {
  open();
  const QString folder = makeFolder(QStringLiteral("Album"), {{"v23.mp3", "01.mp3"}});
  selectAndLoad(folder);
  focus(QStringLiteral("01.mp3"));
  // The file's bytes are kept so that a cancel can be checked to write nothing at all.
  QFile file(folder + "/01.mp3");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();

  EXPECT_TRUE(editId([&](TEditIDForm& form) {
    setValue(form, QStringLiteral("TIT2"), QStringLiteral("Edited Title"));
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
  }));

  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
  EXPECT_EQ(cellText(QStringLiteral("01.mp3"), kTitle), "Привет мир");
}

// A column hidden while Edit ID gives it a longer value is not fitted then;
// shown again, it fits the value (as far as a column grows).
TEST_F(EditingTest, AColumnShownAgainFitsWhatEditIdWroteWhileItWasHidden) {
  open();
  const QString folder = makeFolder(QStringLiteral("Album"), {{"v23.mp3", "01.mp3"}, {"tagged.flac", "02.flac"}});
  selectAndLoad(folder);
  focus(QStringLiteral("02.flac"));
  QTableView* grid = window->cxGridMP3;
  const int title = gridColumn(kTitle);
  ASSERT_GE(title, 0);
  ASSERT_FALSE(grid->isColumnHidden(title));
  tick(kTitle, false);
  ASSERT_TRUE(grid->isColumnHidden(title));

  EXPECT_TRUE(editId([&](TEditIDForm& form) {
    setValue(form, QStringLiteral("TITLE"), QStringLiteral("An Edited Title, Longer Than Before"));
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
  }));
  ASSERT_EQ(cellText(QStringLiteral("02.flac"), kTitle), "An Edited Title, Longer Than Before");
  tick(kTitle, true);
  ASSERT_FALSE(grid->isColumnHidden(title));
  // The call goes through QAbstractItemView, where sizeHintForColumn is public; it still
  // dispatches to the table view's version.
  const int values = static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(title);
  // The width must reach the smaller of the values' width and a third of the viewport. For
  // example, values 500 px wide in a 900 px viewport need only 300 px.
  EXPECT_GE(grid->columnWidth(title), std::min(values, grid->viewport()->width() / 3));
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EditingTest, SuggestBatchAndCommitPutTheFolderNameIntoTheFiles) {
  open();
  // The folder name holds artist, year and album separated by " - ", and the checks below expect
  // each part in its own tag.
  const QString folder = makeFolder(QStringLiteral("Some Band - 1999 - First Album"),
                                    {{"v23.mp3", "01 Intro.mp3"},
                                     {"plain.mp3", "02 Song.mp3"},
                                     {"tagged.flac", "03 Song.flac"}});
  selectAndLoad(folder);
  ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  focus(QStringLiteral("01 Intro.mp3"));
  // Album, album artist and year are ticked on the focused first file, so Suggest and Batch work
  // on these fields.
  for (int field : {kAlbum, kAlbumArtist, kYear}) tick(field);

  window->btnSuggest->click();
  window->btnBatch->click();
  ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  EXPECT_EQ(cellText("02 Song.mp3", kAlbum), "First Album");
  // The trailing star in the title marks pending changes.
  EXPECT_EQ(window->windowTitle(), "Quillora*");
  EXPECT_TRUE(isBold(cell("02 Song.mp3", kAlbum))) << "a pending cell is bold";
  EXPECT_TRUE(isBold(cell("02 Song.mp3", kYear)));
  // Column 0, the file name, is not pending, so it is not bold.
  EXPECT_FALSE(isBold(window->trackProxy()->index(gridRow("02 Song.mp3"), 0)));

  window->btnCommit->click();
  EXPECT_EQ(dialogs.messages, QStringList{"Commit Changes: 3 files written."});
  EXPECT_EQ(window->windowTitle(), "Quillora");
  EXPECT_FALSE(isBold(cell("02 Song.mp3", kAlbum)));

  for (const char* name : {"01 Intro.mp3", "02 Song.mp3"}) {
    SCOPED_TRACE(name);
    const QString file = folder + '/' + name;
    EXPECT_EQ(TagProperty(file, "ALBUM"), "First Album");
    EXPECT_EQ(TagProperty(file, "ALBUMARTIST"), "Some Band");
    EXPECT_EQ(TagProperty(file, "DATE"), "1999");
  }
  // The title was not ticked, so it keeps the value from the test data.
  EXPECT_EQ(TagProperty(folder + "/01 Intro.mp3", "TITLE"), "Привет мир");
  EXPECT_EQ(TagProperty(folder + "/03 Song.flac", "ALBUM"), "First Album");
  EXPECT_EQ(TagProperty(folder + "/03 Song.flac", "DATE"), "1999");
}

TEST_F(EditingTest, ClosingWithPendingChangesAsksFirst) {
  // Runs once keeping the window and once discarding the edit. The dialog recorder and the window
  // are reset each round.
  for (bool discard : {false, true}) {
    SCOPED_TRACE(discard);
    dialogs = {};
    open();
    selectAndLoad(makeFolder(discard ? QStringLiteral("Discarded") : QStringLiteral("Kept"), {{"v23.mp3", "a.mp3"}}));
    // The edit goes through the proxy, as a user's edit would, and makes the cell pending.
    ASSERT_TRUE(window->trackProxy()->setData(cell("a.mp3", kAlbum), "Another"));
    EXPECT_EQ(window->windowTitle(), "Quillora*");

    // The answer to the single question decides the outcome: false keeps the window and the edit,
    // and true closes the window.
    dialogs.answers = {discard};
    window->close();
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(window->isVisible(), !discard);
    if (!discard) {
      EXPECT_EQ(cellText("a.mp3", kAlbum), "Another") << "the edit is kept";
      // The second close is answered true, so the window closes.
      dialogs.answers = {true};
      window->close();
    }
    EXPECT_FALSE(window->isVisible());
    // Deleting the window lets the next round's open() start afresh.
    window.reset();
  }
}

TEST_F(EditingTest, CommitClearRemovesTheTagsOnlyWhenConfirmed) {
  for (bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed);
    dialogs = {};
    open();
    const QString folder = makeFolder(confirmed ? QStringLiteral("Yes") : QStringLiteral("No"),
                                      {{"v23.mp3", "a.mp3"}, {"tagged.flac", "b.flac"}});
    selectAndLoad(folder);
    QFile before(folder + "/a.mp3");
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // The bytes are kept so a declined clear can be checked to leave the file unchanged.
    const QByteArray bytes = before.readAll();

    dialogs.answers = {confirmed};
    window->btnCommitClear->click();
    // The count of 2 is the two loaded files.
    EXPECT_EQ(dialogs.questions, QStringList{"Remove every tag from 2 files?"});
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    ASSERT_EQ(window->trackProxy()->rowCount(), 2);
    if (confirmed) {
      for (const char* name : {"a.mp3", "b.flac"}) {
        EXPECT_TRUE(HasNoTagProperties(folder + '/' + name)) << name;
        // After clearing, the files are read again, so the title cell is empty.
        EXPECT_TRUE(cellText(name, kTitle).isEmpty()) << name << " is read again";
      }
    } else {
      QFile after(folder + "/a.mp3");
      ASSERT_TRUE(after.open(QIODevice::ReadOnly));
      EXPECT_EQ(after.readAll(), bytes);
      EXPECT_EQ(cellText("a.mp3", kTitle), "Привет мир");
      // A declined clear plays no sound and shows no message.
      EXPECT_TRUE(dialogs.sounds.isEmpty() && dialogs.messages.isEmpty());
    }
    window.reset();
  }
}

}  // namespace
}  // namespace quillora
