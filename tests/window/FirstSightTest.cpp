// What a user sees first: the window's size and its place, the split
// between the track grid and the fields panel, both kept in the settings
// file; the fields panel's names; the status bar.
#include "WindowFixture.h"

#include "tests/dialogs/TestFiles.h"
#include "app/WindowPlacement.h"
#include "tracks/FieldMapModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>

namespace quillora {
namespace {

class FirstSightTest : public WindowFixture {
 protected:
  int fieldsPanelWidth() const { return window->Splitter1->sizes().value(1); }
  QRect available() const { return window->screen()->availableGeometry(); }
};

int PanelColumn(const char* fieldName) {
  const auto& columns = FieldMapModel::panelColumns();
  for (int c = 0; c < columns.size(); ++c)
    if (columns[c].fieldName == QLatin1String(fieldName)) return c;
  return -1;
}

TEST_F(FirstSightTest, TheFirstStartOpensAtAComfortableSizeWithinTheScreen) {
  open();
  const QSize expected = QSize(1200, 760).boundedTo(available().size()).expandedTo(window->minimumSize());
  EXPECT_EQ(window->size(), expected);
  EXPECT_GT(fieldsPanelWidth(), 0);
  EXPECT_GT(window->cxGridMP3->width(), fieldsPanelWidth()) << "the grid has the larger part";
}

TEST_F(FirstSightTest, GeometryMaximizedStateAndSplitSurviveARestart) {
  open();
  const QRect placed(available().topLeft() + QPoint(20, 30), QSize(1000, 700));
  window->setGeometry(placed);
  QCoreApplication::processEvents();
  window->Splitter1->setSizes({placed.width() - 333, 333});
  const int panel = fieldsPanelWidth();
  ASSERT_GT(panel, 200);
  closeAndDestroy();

  open();
  EXPECT_EQ(window->geometry(), placed);
  EXPECT_FALSE(window->isMaximized());
  EXPECT_EQ(fieldsPanelWidth(), panel);

  window->showMaximized();
  QCoreApplication::processEvents();
  closeAndDestroy();
  open();
  EXPECT_TRUE(window->isMaximized());
  EXPECT_EQ(fieldsPanelWidth(), panel) << "the grid takes what the window gains";
  window->showNormal();
  QCoreApplication::processEvents();
  EXPECT_EQ(window->geometry().size(), placed.size()) << "back to the size it had before it was maximized";
}

TEST(WindowPlacementTest, TheFirstSizeAndARememberedGeometryAreKeptWithinTheScreen) {
  EXPECT_EQ(FirstWindowSize(QRect(0, 0, 1920, 1080)), QSize(1200, 760));
  EXPECT_EQ(FirstWindowSize(QRect(0, 30, 1024, 570)), QSize(1024, 570));
  const QRect screen(0, 30, 1024, 570);
  EXPECT_EQ(WithinScreen(QRect(10, 40, 800, 500), screen), QRect(10, 40, 800, 500)) << "already within";
  EXPECT_EQ(WithinScreen(QRect(900, -50, 800, 500), screen), QRect(224, 30, 800, 500)) << "moved";
  EXPECT_EQ(WithinScreen(QRect(-5000, 9000, 3000, 2000), screen), screen) << "shrunk and moved";
}

TEST_F(FirstSightTest, ARememberedGeometryLargerThanTheScreenIsMadeToFit) {
  testing::WriteBytes(programFile("Ormu.dat.ini"),
                      "[WINDOW]\r\nLEFT=-5000\r\nTOP=90000\r\nWIDTH=20000\r\nHEIGHT=15000\r\n");
  open();
  EXPECT_TRUE(available().contains(window->geometry())) << "on the screen";
  EXPECT_TRUE(available().contains(window->frameGeometry())) << "with its frame";
}

// A file written before the window's section existed: every key loads as
// before, and the file keeps its lines; the section is added at its end.
TEST_F(FirstSightTest, ASettingsFileFromBeforeLoadsUnchanged) {
  const QByteArray old =
      "[DEFAULTS]\r\nTRACKSPATH=/music/old\r\nGENRETYPES=Rock,Jazz\r\n"
      "[CONFIG]\r\nEXCEPTIONS=Various\r\nDATABASE=a,b\r\n"
      "[CHECKED]\r\nPICTURES=0\r\nPICTURESFLAG=1\r\n"
      "[WIDTHS]\r\nFILENAME=230\r\n[MINE]\r\nKEEP=1\r\n";
  testing::WriteBytes(programFile("Ormu.dat.ini"), old);
  open();
  EXPECT_EQ(window->Edit1->text(), "/music/old");
  EXPECT_FALSE(window->cbPictures->isChecked());
  EXPECT_TRUE(window->cbAppendPictures->isChecked());
  EXPECT_EQ(window->cxGridMP3->columnWidth(0), 230);
  closeAndDestroy();

  const QByteArray written = testing::ReadBytes(programFile("Ormu.dat.ini"));
  EXPECT_TRUE(written.startsWith(old)) << written.toStdString();
  EXPECT_TRUE(written.mid(old.size()).startsWith("[WINDOW]\r\nLEFT=")) << written.toStdString();
}

TEST_F(FirstSightTest, TheFieldsPanelShowsWholeNamesAndTheFormatsAsUsersKnowThem) {
  open();
  selectAndLoad(makeFolder(QStringLiteral("Mixed"), {{"v23.mp3", "a.mp3"},
                                                     {"tagged.m4a", "b.m4a"},
                                                     {"tagged.ogg", "c.ogg"},
                                                     {"tagged.flac", "d.flac"},
                                                     {"tagged.wma", "e.wma"}}));
  ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  const QAbstractItemModel* panel = window->cxGrid2->model();
  const int name = PanelColumn("FieldName"), type = PanelColumn("MediaTypeName");
  const QHeaderView* header = window->cxGrid2->horizontalHeader();
  EXPECT_EQ(header->sectionResizeMode(name), QHeaderView::ResizeToContents) << "not a fixed width";

  struct Expected {
    const char* file;
    const char* stored;
    const char* shown;
  };
  const Expected files[] = {{"a.mp3", "MPEG", "MP3"},
                            {"b.m4a", "MP4M4A", "MP4/M4A"},
                            {"c.ogg", "OGGVORBIS", "Ogg Vorbis"},
                            {"d.flac", "Flac", "FLAC"},
                            {"e.wma", "WMA", "WMA"}};
  for (const Expected& file : files) {
    SCOPED_TRACE(file.file);
    focus(QString::fromLatin1(file.file));
    ASSERT_GT(panel->rowCount(), 0);
    for (int r = 0; r < panel->rowCount(); ++r) {
      const QModelIndex cell = panel->index(r, name);
      const QString stored = cell.data(Qt::EditRole).toString();
      EXPECT_EQ(cell.data().toString(), stored.trimmed());
      EXPECT_EQ(panel->index(r, type).data().toString(), file.shown);
      EXPECT_EQ(panel->index(r, type).data(Qt::EditRole).toString(), file.stored) << "the table keeps its name";
      EXPECT_GE(window->cxGrid2->columnWidth(name), static_cast<QAbstractItemView*>(window->cxGrid2)->sizeHintForColumn(name))
          << "every name whole: " << stored.toStdString();
    }
  }
}

TEST_F(FirstSightTest, TheStatusBarCountsFilesAndChangesAndNamesTheFocusedFile) {
  open();
  EXPECT_TRUE(window->StatusPanel[2]->text().isEmpty()) << "nothing listed yet";
  const QString folder =
      makeFolder(QStringLiteral("Album"), {{"v23.mp3", "a.mp3"}, {"plain.mp3", "b.mp3"}, {"tagged.flac", "c.flac"}});
  selectAndLoad(folder);
  EXPECT_EQ(window->StatusPanel[2]->text(), "3 files");
  EXPECT_EQ(window->StatusPanel[1]->text(), folder + "/a.mp3") << "the first file has the focus";

  ASSERT_TRUE(window->trackProxy()->setData(cell("b.mp3", kAlbum), "Another"));
  EXPECT_EQ(window->StatusPanel[2]->text(), "3 files, 1 changed");
  focus(QStringLiteral("c.flac"));
  EXPECT_EQ(window->StatusPanel[1]->text(), folder + "/c.flac");
}

}  // namespace
}  // namespace quillora
