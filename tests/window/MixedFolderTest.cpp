// A folder of every format, driven through the window: what the grid shows
// is what the files hold after a commit, read with TagLib directly, and a
// cell whose file cannot hold its field cannot be edited.
#include "WindowFixture.h"

#include "tracks/FieldMapModel.h"
#include "tracks/TrackTableModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>

namespace quillora {
namespace {

// Every file can hold a title and an album except the TTA file.
const char* const kWritable[] = {"01.mp3", "02.flac", "03.m4a", "04.ogg", "05.wma", "06.wav"};

// Fixture that loads one folder holding seven formats, with helpers to read a file's bytes and to
// type into the fields panel.
class MixedFolderTest : public WindowFixture {
 protected:
  // The check uses EXPECT rather than ASSERT because gtest's ASSERT macros need a void function,
  // and this one returns the folder.
  QString load() {
    open();
    const QString folder = makeFolder(QStringLiteral("Mixed"), {{"plain.mp3", "01.mp3"},
                                                                {"tagged.flac", "02.flac"},
                                                                {"tagged.m4a", "03.m4a"},
                                                                {"tagged.ogg", "04.ogg"},
                                                                {"tagged.wma", "05.wma"},
                                                                {"tagged.wav", "06.wav"},
                                                                {"plain.tta", "07.tta"}});
    selectAndLoad(folder);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    return folder;
  }

  QByteArray bytes(const QString& file) const {
    QFile f(file);
    // Returns the file's whole contents, or empty bytes when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Types into a panel row's column, as the user does.
  void setPanel(int fieldId, const QString& column, const QVariant& value, int role = Qt::EditRole) {
    // Finds the row whose FieldID equals fieldId, then the first column whose caption equals
    // column or whose ObjectNameRole ends with it. It sets the value there and returns at the
    // first match; if nothing matches, the test fails.
    QAbstractItemModel* panel = window->cxGrid2->model();
    for (int r = 0; r < panel->rowCount(); ++r) {
      if (panelValue(r, QStringLiteral("FieldID")).toInt() != fieldId) continue;
      for (int c = 0; c < panel->columnCount(); ++c)
        if (panel->headerData(c, Qt::Horizontal).toString() == column ||
            panel->headerData(c, Qt::Horizontal, FieldMapModel::ObjectNameRole).toString().endsWith(column)) {
          // This ASSERT returns only from the helper. The failure it records still fails the test.
          ASSERT_TRUE(panel->setData(panel->index(r, c), value, role)) << column.toStdString();
          QCoreApplication::processEvents();
          return;
        }
    }
    ADD_FAILURE() << "no panel cell " << fieldId << " " << column.toStdString();
  }
};

TEST_F(MixedFolderTest, TypedTitlesEndUpInEveryFileThatCanHoldThem) {
  const QString folder = load();
  focus(QStringLiteral("07.tta"));
  focus(QStringLiteral("01.mp3"));
  tick(kTitle);
  ASSERT_GE(gridColumn(kTitle), 0);

  const QModelIndex tta = cell(QStringLiteral("07.tta"), kTitle);
  // The TTA title cell is not editable, and the proxy refuses to set it.
  EXPECT_FALSE(tta.flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(tta.data(Qt::ToolTipRole).toString().startsWith("TTA files cannot be tagged"))
      << tta.data(Qt::ToolTipRole).toString().toStdString();
  EXPECT_FALSE(window->trackProxy()->setData(tta, "Never"));

  QStringList changed;
  for (const char* name : kWritable) {
    const QModelIndex index = cell(QString::fromLatin1(name), kTitle);
    ASSERT_TRUE(index.flags() & Qt::ItemIsEditable) << name;
    ASSERT_TRUE(window->trackProxy()->setData(index, QStringLiteral("Title of %1").arg(name))) << name;
  }
  // The TTA file's bytes are kept so that the test can show the commit leaves it untouched.
  const QByteArray ttaBefore = bytes(folder + "/07.tta");

  window->btnCommit->click();

  ASSERT_FALSE(dialogs.messages.isEmpty());
  // Only the six files that can hold a title are written.
  EXPECT_EQ(dialogs.messages.last(), "Commit Changes: 6 files written.");
  for (const char* name : kWritable)
    EXPECT_EQ(TagProperty(folder + '/' + name, "TITLE"), QStringLiteral("Title of %1").arg(name)) << name;
  EXPECT_EQ(bytes(folder + "/07.tta"), ttaBefore);
  // The title carries no asterisk, so nothing stays pending.
  EXPECT_EQ(window->windowTitle(), "Quillora") << "nothing stays pending";
}

TEST_F(MixedFolderTest, ABatchValueTypedInThePanelReachesEveryFileThatCanHoldIt) {
  const QString folder = load();
  focus(QStringLiteral("01.mp3"));  // an untagged MP3: no album column yet
  // The batch tick is set through CheckStateRole, then the value through EditRole.
  setPanel(kAlbum, QStringLiteral("BatchCheck"), Qt::Checked, Qt::CheckStateRole);
  setPanel(kAlbum, QStringLiteral("BatchValue"), QStringLiteral("Mixed Album"));

  window->btnBatch->click();
  ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  // Of the seven files, the TTA one cannot take an album; the status bar reports that one cell.
  EXPECT_TRUE(window->StatusPanel[0]->text().contains("1 cell could not be filled: TTA files"))
      << window->StatusPanel[0]->text().toStdString();
  window->btnCommit->click();

  EXPECT_EQ(dialogs.messages.last(), "Commit Changes: 6 files written.");
  for (const char* name : kWritable) EXPECT_EQ(TagProperty(folder + '/' + name, "ALBUM"), "Mixed Album") << name;
}

// Hiding a field after editing it keeps the edit: it is written, never
// dropped while the grid calls it committed.
TEST_F(MixedFolderTest, AnEditInAFieldHiddenBeforeTheCommitIsWritten) {
  const QString folder = load();
  focus(QStringLiteral("02.flac"));
  tick(kAlbum);
  ASSERT_TRUE(window->trackProxy()->setData(cell(QStringLiteral("05.wma"), kAlbum), "Hidden Album"));
  // tick(kAlbum, false) hides the album column while its edit is still pending.
  tick(kAlbum, false);
  window->btnCommit->click();
  // The hidden field's edit is written to the file all the same.
  EXPECT_EQ(TagProperty(folder + "/05.wma", "ALBUM"), "Hidden Album");
  EXPECT_EQ(window->windowTitle(), "Quillora");
}

}  // namespace
}  // namespace quillora
