// What a user sees first: the window's size and its place, the split
// between the track grid and the fields panel, both kept in the settings
// file; the fields panel's names; the status bar.
#include "WindowFixture.h"

#include "tests/dialogs/TestFiles.h"
#include "app/WholeTexts.h"
#include "app/WindowPlacement.h"
#include "tracks/FieldMapModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/taglib.h>

namespace quillora {
namespace {

// Fixture for the window tests, adding two measures: the fields panel's width, read as the
// splitter's second pane, and the part of the screen the window may use.
class FirstSightTest : public WindowFixture {
 protected:
  // sizes().value(1) yields 0 when the splitter has fewer than two panes, so the width checks
  // below fail instead of reading past the list.
  int fieldsPanelWidth() const { return window->Splitter1->sizes().value(1); }
  QRect available() const { return window->screen()->availableGeometry(); }
};

// Looks up a fields panel column by its field name with a linear scan of
// FieldMapModel::panelColumns(). It returns -1 when no column has that name, and panel->index(r,
// -1) then gives invalid indexes whose data is empty.
int PanelColumn(const char* fieldName) {
  const auto& columns = FieldMapModel::panelColumns();
  for (int c = 0; c < columns.size(); ++c)
    if (columns[c].fieldName == QLatin1String(fieldName)) return c;
  return -1;
}

TEST_F(FirstSightTest, TheFirstStartOpensAtAComfortableSizeWithinTheScreen) {
  open();
  // The expected size is 1200×760, clipped to the available size and then raised to the window's
  // minimum size, so the minimum wins over the screen. For example, on an available area of
  // 1024×570 it becomes 1024×570, unless the minimum size is larger.
  const QSize expected = QSize(1200, 760).boundedTo(available().size()).expandedTo(window->minimumSize());
  EXPECT_EQ(window->size(), expected);
  EXPECT_GT(fieldsPanelWidth(), 0);
  // The grid and the panel share the splitter's width, and the grid must get more of it.
  EXPECT_GT(window->cxGridMP3->width(), fieldsPanelWidth()) << "the grid has the larger part";
}

TEST_F(FirstSightTest, GeometryMaximizedStateAndSplitSurviveARestart) {
  open();
  const QRect placed(available().topLeft() + QPoint(20, 30), QSize(1000, 700));
  window->setGeometry(placed);
  // Lets the window apply the new geometry before the splitter is sized against it.
  QCoreApplication::processEvents();
  // The panel asks for 333 pixels and the grid for the rest. The splitter may adjust the request,
  // so the width is read back into panel rather than compared with 333.
  window->Splitter1->setSizes({placed.width() - 333, 333});
  const int panel = fieldsPanelWidth();
  ASSERT_GT(panel, 200);
  // Closing is what writes the geometry and the split to the settings file that the next open()
  // reads.
  closeAndDestroy();

  open();
  EXPECT_EQ(window->geometry(), placed);
  EXPECT_FALSE(window->isMaximized());
  EXPECT_EQ(fieldsPanelWidth(), panel);

  window->showMaximized();
  QCoreApplication::processEvents();
  // The maximized state must also reach the settings file, so the window is closed again while it
  // is maximized.
  closeAndDestroy();
  open();
  EXPECT_TRUE(window->isMaximized());
  // When the maximized window reopens, the panel keeps its remembered width and the grid takes all
  // the extra width.
  EXPECT_EQ(fieldsPanelWidth(), panel) << "the grid takes what the window gains";
  window->showNormal();
  QCoreApplication::processEvents();
  // Leaving the maximized state must restore the size from before the maximize, so that normal
  // geometry is stored apart from the maximized one.
  EXPECT_EQ(window->geometry().size(), placed.size()) << "back to the size it had before it was maximized";
}

// The placement functions are tested alone, without a window. The screen here spans x 0 to 1024
// and y 30 to 600.
TEST(WindowPlacementTest, TheFirstSizeAndARememberedGeometryAreKeptWithinTheScreen) {
  EXPECT_EQ(FirstWindowSize(QRect(0, 0, 1920, 1080)), QSize(1200, 760));
  // 1200×760 bounded by 1024×570 gives 1024×570 in both dimensions.
  EXPECT_EQ(FirstWindowSize(QRect(0, 30, 1024, 570)), QSize(1024, 570));
  const QRect screen(0, 30, 1024, 570);
  EXPECT_EQ(WithinScreen(QRect(10, 40, 800, 500), screen), QRect(10, 40, 800, 500)) << "already within";
  // At x 900 the rect's right edge would be 1700, so x becomes 1024 − 800 = 224; y −50 lies above
  // the top, so it becomes 30. The size is kept because it fits.
  EXPECT_EQ(WithinScreen(QRect(900, -50, 800, 500), screen), QRect(224, 30, 800, 500)) << "moved";
  // 3000×2000 is larger than the screen in both directions, so the rect shrinks to 1024×570 and
  // takes the screen's own position.
  EXPECT_EQ(WithinScreen(QRect(-5000, 9000, 3000, 2000), screen), screen) << "shrunk and moved";
}

TEST_F(FirstSightTest, ARememberedGeometryLargerThanTheScreenIsMadeToFit) {
  // The settings file holds a window section with a place far off the screen and a size larger
  // than any screen, written with CRLF line endings like the other files here.
  testing::WriteBytes(programFile("Ormu.dat.ini"),
                      "[WINDOW]\r\nLEFT=-5000\r\nTOP=90000\r\nWIDTH=20000\r\nHEIGHT=15000\r\n");
  open();
  // availableGeometry leaves out areas such as task bars.
  EXPECT_TRUE(available().contains(window->geometry())) << "on the screen";
  // frameGeometry includes the window's decorations, so the frame must fit as well, not only the
  // client area.
  EXPECT_TRUE(available().contains(window->frameGeometry())) << "with its frame";
}

// A file written before the window's section existed: every key loads as
// before, and the file keeps its lines; the section is added at its end.
TEST_F(FirstSightTest, ASettingsFileFromBeforeLoadsUnchanged) {
  // Keys from sections the window reads, plus a [MINE] section it does not read, which must still
  // survive a save.
  const QByteArray old =
      "[DEFAULTS]\r\nTRACKSPATH=/music/old\r\nGENRETYPES=Rock,Jazz\r\n"
      "[CONFIG]\r\nEXCEPTIONS=Various\r\nDATABASE=a,b\r\n"
      "[CHECKED]\r\nPICTURES=0\r\nPICTURESFLAG=1\r\n"
      "[WIDTHS]\r\nFILENAME=230\r\n[MINE]\r\nKEEP=1\r\n";
  testing::WriteBytes(programFile("Ormu.dat.ini"), old);
  open();
  // Each check ties one old key to its widget: TRACKSPATH to Edit1, PICTURES and PICTURESFLAG to
  // the two checkboxes, and WIDTHS/FILENAME to the width of grid column 0.
  EXPECT_EQ(window->Edit1->text(), "/music/old");
  EXPECT_FALSE(window->cbPictures->isChecked());
  EXPECT_TRUE(window->cbAppendPictures->isChecked());
  EXPECT_EQ(window->cxGridMP3->columnWidth(0), 230);
  closeAndDestroy();

  const QByteArray written = testing::ReadBytes(programFile("Ormu.dat.ini"));
  // startsWith(old) shows that every old byte is kept in place and that the save only appended.
  EXPECT_TRUE(written.startsWith(old)) << written.toStdString();
  // The window's section starts right after the old bytes, with LEFT as its first key.
  EXPECT_TRUE(written.mid(old.size()).startsWith("[WINDOW]\r\nLEFT=")) << written.toStdString();
}

TEST_F(FirstSightTest, TheFieldsPanelShowsWholeNamesAndTheFormatsAsUsersKnowThem) {
  open();
  // Each pair names a test file and the name it takes in the folder. There is one file per format,
  // so each media type name below is met.
  selectAndLoad(makeFolder(QStringLiteral("Mixed"), {{"v23.mp3", "a.mp3"},
                                                     {"tagged.m4a", "b.m4a"},
                                                     {"tagged.ogg", "c.ogg"},
                                                     {"tagged.flac", "d.flac"},
                                                     {"tagged.wma", "e.wma"}}));
  // Any error the window reported while loading fails the test here, with the error's text.
  ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  const QAbstractItemModel* panel = window->cxGrid2->model();
  // name and type are looked up once and used for every focused file's rows.
  const int name = PanelColumn("FieldName"), type = PanelColumn("MediaTypeName");
  const QHeaderView* header = window->cxGrid2->horizontalHeader();
  // The name column sizes to its contents, so no field name is cut by a fixed width.
  EXPECT_EQ(header->sectionResizeMode(name), QHeaderView::ResizeToContents) << "not a fixed width";

  struct Expected {
    const char* file;
    const char* stored;
    const char* shown;
  };
  // stored is the media type name the panel's model keeps (EditRole); shown is the display text
  // users read (DisplayRole). For example, MP4M4A is shown as MP4/M4A.
  const Expected files[] = {{"a.mp3", "MPEG", "MP3"},
                            {"b.m4a", "MP4M4A", "MP4/M4A"},
                            {"c.ogg", "OGGVORBIS", "Ogg Vorbis"},
                            {"d.flac", "Flac", "FLAC"},
                            {"e.wma", "WMA", "WMA"}};
  for (const Expected& file : files) {
    SCOPED_TRACE(file.file);
    // Moving the focus to another file fills the panel with that file's fields.
    focus(QString::fromLatin1(file.file));
    ASSERT_GT(panel->rowCount(), 0);
    for (int r = 0; r < panel->rowCount(); ++r) {
      const QModelIndex cell = panel->index(r, name);
      const QString stored = cell.data(Qt::EditRole).toString();
      // A stored field name may end in blanks; the display role shows it trimmed.
      EXPECT_EQ(cell.data().toString(), stored.trimmed());
      EXPECT_EQ(panel->index(r, type).data().toString(), file.shown);
      EXPECT_EQ(panel->index(r, type).data(Qt::EditRole).toString(), file.stored) << "the table keeps its name";
      // sizeHintForColumn is protected in QTableView but public in QAbstractItemView. The cast
      // makes the call legal, and the virtual call still reaches QTableView's override.
      EXPECT_GE(window->cxGrid2->columnWidth(name), static_cast<QAbstractItemView*>(window->cxGrid2)->sizeHintForColumn(name))
          << "every name whole: " << stored.toStdString();
    }
  }
}

TEST_F(FirstSightTest, TheAboutWindowNamesTheTagLibTheEngineRunsWith) {
  open();
  // Finds the label by its object name among the window's children. If none is found the result is
  // null, which the ASSERT catches.
  const auto* libraries = window->findChild<QLabel*>("Libraries");
  ASSERT_TRUE(libraries);
  // The expected text joins the Qt version reported at run time with TagLib's version from its
  // header macros.
  EXPECT_EQ(libraries->text(), QStringLiteral("Qt %1, TagLib %2.%3.%4")
                                   .arg(QString::fromLatin1(qVersion()))
                                   .arg(TAGLIB_MAJOR_VERSION)
                                   .arg(TAGLIB_MINOR_VERSION)
                                   .arg(TAGLIB_PATCH_VERSION));
}

TEST_F(FirstSightTest, TheStatusBarCountsFilesAndChangesAndNamesTheFocusedFile) {
  open();
  // StatusPanel[2] holds the file count, and StatusPanel[1] holds the focused file's full path.
  EXPECT_TRUE(window->StatusPanel[2]->text().isEmpty()) << "nothing listed yet";
  const QString folder =
      makeFolder(QStringLiteral("Album"), {{"v23.mp3", "a.mp3"}, {"plain.mp3", "b.mp3"}, {"tagged.flac", "c.flac"}});
  selectAndLoad(folder);
  EXPECT_EQ(window->StatusPanel[2]->text(), "3 files");
  EXPECT_EQ(window->StatusPanel[1]->text(), folder + "/a.mp3") << "the first file has the focus";

  // Editing b.mp3's album through the proxy marks one file as changed, and the count panel reports
  // it next to the file count.
  ASSERT_TRUE(window->trackProxy()->setData(cell("b.mp3", kAlbum), "Another"));
  EXPECT_EQ(window->StatusPanel[2]->text(), "3 files, 1 changed");
  focus(QStringLiteral("c.flac"));
  EXPECT_EQ(window->StatusPanel[1]->text(), folder + "/c.flac");
}

// The track grid's widths: what the program makes fits, what the user sets stays.
class ColumnWidthTest : public FirstSightTest {
 protected:
  // An album on two discs, loaded with Include Subdirectories.
  void loadMixedAlbum() {
    // The folders are made once per test object; album_ stays empty until then.
    if (album_.isEmpty()) makeMixedAlbum();
    // CheckBox1 is Include Subdirectories, so the two disc folders below album_ are listed.
    window->CheckBox1->setChecked(true);
    selectAndLoad(album_);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    // Two discs of three files each give six rows.
    ASSERT_EQ(window->trackProxy()->rowCount(), 6);
  }
  void makeMixedAlbum() {
    // The album folder holds no files itself, only the two disc folders made below it.
    album_ = makeFolder(QStringLiteral("Some Band - 1999 - First Album"), {});
    makeFolder(QStringLiteral("Some Band - 1999 - First Album/Disc 1"),
               {{"v23.mp3", "01 Intro.mp3"}, {"tagged.flac", "02 Song.flac"}, {"tagged.m4a", "03 Song.m4a"}});
    makeFolder(QStringLiteral("Some Band - 1999 - First Album/Disc 2"),
               {{"tagged.ogg", "01 Song.ogg"}, {"tagged.wma", "02 Song.wma"}, {"v24.mp3", "03 Song.mp3"}});
  }
  QTableView* grid() const { return window->cxGridMP3; }
  QString album_;
  QHeaderView* header() const { return grid()->horizontalHeader(); }
  // A column's own delegate if one is set, else the view's. qobject_cast yields null when that
  // delegate is not a WholeTextDelegate.
  WholeTextDelegate* delegate(int column) const {
    QAbstractItemDelegate* own = grid()->itemDelegateForColumn(column);
    return qobject_cast<WholeTextDelegate*>(own ? own : grid()->itemDelegate());
  }
  // Builds the option the view paints a cell with: the palette and font from the viewport, and the
  // rect from the cell's visual rect. isCut thus measures the text against the width the cell
  // really has.
  QStyleOptionViewItem cellOption(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    option.initFrom(grid()->viewport());
    option.rect = grid()->visualRect(index);
    option.widget = grid();
    return option;
  }
  bool isCut(const QModelIndex& index) const { return delegate(index.column())->isCut(cellOption(index), index); }
  int shownColumns() const {
    int shown = 0;
    // Counts the grid's columns that are not hidden.
    for (int c = 0; c < grid()->model()->columnCount(); ++c) shown += grid()->isColumnHidden(c) ? 0 : 1;
    return shown;
  }
  // The tooltip the grid shows over a cell, or over a header section.
  QString cellToolTip(const QModelIndex& index) const {
    // A ToolTip help event is sent at the cell's centre to the viewport, the widget that handles
    // tooltips. An empty result means no tooltip appeared.
    const QPoint at = grid()->visualRect(index).center();
    QHelpEvent event(QEvent::ToolTip, at, grid()->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid()->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  QString headerToolTip(int column) const {
    // The point is the middle of the header section, found from its viewport position plus half
    // its size.
    const QPoint at(header()->sectionViewportPosition(column) + header()->sectionSize(column) / 2,
                    header()->height() / 2);
    QHelpEvent event(QEvent::ToolTip, at, header()->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(header()->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
};

TEST_F(ColumnWidthTest, EveryProgramMadeColumnShowsItsCaptionAndValuesWhole) {
  open();
  loadMixedAlbum();
  ASSERT_GE(shownColumns(), 4);
  // Program-sized columns are capped at a third of the viewport width, unless the caption alone
  // needs more.
  const int limit = grid()->viewport()->width() / 3;
  for (int c = 0; c < grid()->model()->columnCount(); ++c) {
    if (grid()->isColumnHidden(c)) continue;
    const QString caption = grid()->model()->headerData(c, Qt::Horizontal).toString();
    SCOPED_TRACE(caption.toStdString());
    EXPECT_EQ(caption, caption.trimmed()) << "captions without trailing blanks";
    EXPECT_GE(grid()->columnWidth(c), header()->sectionSizeHint(c)) << "the caption whole";
    EXPECT_LE(grid()->columnWidth(c), std::max(limit, header()->sectionSizeHint(c)));
    // A column at the cap may cut its values, so only narrower columns have each cell checked.
    if (grid()->columnWidth(c) >= limit) continue;  // at the limit a value may be cut
    for (int r = 0; r < grid()->model()->rowCount(); ++r) {
      const QModelIndex index = grid()->model()->index(r, c);
      EXPECT_FALSE(isCut(index)) << "row " << r << ": " << index.data().toString().toStdString();
    }
  }
  // Column 0 holds file names and elides in the middle, so a name keeps its extension.
  EXPECT_EQ(delegate(0)->elideMode(), Qt::ElideMiddle) << "a file name keeps its end";

  // The composer field, 33, starts with no grid column; tick() makes it shown.
  const int composer = 33;
  ASSERT_EQ(gridColumn(composer), -1);
  tick(composer);
  ASSERT_GE(gridColumn(composer), 0);
  EXPECT_GE(grid()->columnWidth(gridColumn(composer)), header()->sectionSizeHint(gridColumn(composer)))
      << "a column the user asks for shows its caption whole";
  // Other columns, such as column 1, elide at the right.
  EXPECT_EQ(delegate(1)->elideMode(), Qt::ElideRight);
}

// After a command the columns fit their values again: a value typed in
// before it, or one read anew from a file. A column whose cells a commit
// only turned from bold to plain keeps its width.
TEST_F(ColumnWidthTest, ACommandFitsAgainTheColumnsWhoseValuesChanged) {
  open();
  loadMixedAlbum();
  const int album = gridColumn(kAlbum), title = gridColumn(kTitle);
  ASSERT_GE(album, 0);
  ASSERT_GE(title, 0);
  const QModelIndex typed = cell(QStringLiteral("Disc 1/01 Intro.mp3"), kAlbum);
  // Adding a suffix makes the value longer than the column, because typing does not widen it.
  ASSERT_TRUE(window->trackProxy()->setData(typed, typed.data().toString() + QStringLiteral(" (Deluxe Edition)")));
  ASSERT_TRUE(isCut(typed)) << "typing fits nothing";
  // The command fits every column whose values changed since the last fit, the typed album
  // included.
  window->btnSetTrackWithoutArtist->click();  // changes the tracks and titles, not the albums
  ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  ASSERT_TRUE(isBold(typed));
  EXPECT_FALSE(isCut(typed));
  // The commit only turns bold cells plain, so the album's width must stay as it is.
  const int albumWidth = grid()->columnWidth(album);
  window->btnCommit->click();
  ASSERT_FALSE(isBold(typed)) << "committed";
  EXPECT_EQ(grid()->columnWidth(album), albumWidth);

  const QString name = QStringLiteral("Disc 2/03 Song.mp3");
  const int titleWidth = grid()->columnWidth(title);
  {
    // Writes a longer title with TagLib, outside the window. The scope closes the file before
    // Refresh reads it again.
    TagLib::MPEG::File mp3(QFile::encodeName(album_ + '/' + name).constData());
    mp3.ID3v2Tag(true)->setTitle("A longer title than before");
    ASSERT_TRUE(mp3.save());
  }
  // Refresh reads the new title from the file and fits the title column to it.
  window->btnRefresh->click();
  EXPECT_FALSE(isCut(cell(name, kTitle)));
  EXPECT_GT(grid()->columnWidth(title), titleWidth);
}

// A file given a picture shows its name in bold, the picture being pending:
// the names are measured again, bold.
TEST_F(ColumnWidthTest, FilesGivenAPictureShowTheirBoldNamesWhole) {
  open();
  loadMixedAlbum();
  // Maps a file name relative to the album folder to its index in column 0.
  const auto fileName = [&](const QString& name) { return window->trackProxy()->index(gridRow(name), 0); };
  const QStringList names{"Disc 1/01 Intro.mp3", "Disc 1/02 Song.flac", "Disc 1/03 Song.m4a",
                          "Disc 2/01 Song.ogg",  "Disc 2/02 Song.wma",  "Disc 2/03 Song.mp3"};
  QImage cover(8, 8, QImage::Format_RGB32);
  cover.fill(Qt::red);
  // An 8×8 red JPEG is saved in each disc folder as cover.jpg, for Auto Load Pictures to find.
  for (const char* disc : {"/Disc 1/cover.jpg", "/Disc 2/cover.jpg"}) ASSERT_TRUE(cover.save(album_ + disc, "JPEG"));
  window->btnAutoLoadPictures->click();
  ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  for (const QString& name : names) {
    // A pending picture shows the name in bold, and the wider bold text must still fit.
    ASSERT_TRUE(isBold(fileName(name))) << name.toStdString();
    EXPECT_FALSE(isCut(fileName(name))) << name.toStdString();
  }
}

TEST_F(ColumnWidthTest, ACutCellOrCaptionShowsItsWholeTextAsATooltip) {
  open();
  loadMixedAlbum();
  const int album = gridColumn(kAlbum);
  ASSERT_GE(album, 0);
  const QModelIndex cut = window->trackProxy()->index(gridRow("Disc 1/01 Intro.mp3"), album);
  const QString whole = cut.data().toString();
  ASSERT_FALSE(whole.isEmpty());
  // The album column was fitted on load, so its text is whole and no tooltip shows.
  EXPECT_FALSE(isCut(cut));
  EXPECT_EQ(cellToolTip(cut), QString()) << "a text shown whole needs no tooltip";

  // 24 pixels cuts the album text, so the cell's tooltip must give the whole value.
  header()->resizeSection(album, 24);  // as the user drags the border
  ASSERT_TRUE(isCut(cut));
  EXPECT_EQ(cellToolTip(cut), whole);
  // The header's tooltip gives the column's caption.
  EXPECT_EQ(headerToolTip(album), "Album");

  const QModelIndex name = window->trackProxy()->index(gridRow("Disc 1/01 Intro.mp3"), 0);
  header()->resizeSection(0, 40);
  // The tooltip gives the whole relative name, folder included.
  EXPECT_EQ(cellToolTip(name), "Disc 1/01 Intro.mp3");
}

// The tooltip saying why a cell cannot be edited stays, whether or not the
// cell's text is cut.
TEST_F(ColumnWidthTest, ACellThatCannotBeEditedKeepsItsReasonAsTooltip) {
  open();
  // plain.tta gives a row whose fields cannot be edited; its ToolTipRole holds the reason.
  selectAndLoad(makeFolder(QStringLiteral("Album"), {{"v23.mp3", "01.mp3"}, {"plain.tta", "02.tta"}}));
  ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  const QModelIndex tta = cell(QStringLiteral("02.tta"), kTitle);
  const QString why = tta.data(Qt::ToolTipRole).toString();
  ASSERT_FALSE(why.isEmpty());
  // The TTA title is not cut, so the tooltip is the model's reason alone.
  EXPECT_EQ(cellToolTip(tta), why);

  const QModelIndex title = cell(QStringLiteral("01.mp3"), kTitle);
  header()->resizeSection(title.column(), 24);
  // An editable cell has no ToolTipRole text, so a cut cell's tooltip is just its value.
  EXPECT_EQ(cellToolTip(title), title.data().toString()) << "a cell that can be edited has no reason";
}

TEST(WholeTextDelegateTest, ACutTextComesFirstThenTheModelsTooltip) {
  QStandardItemModel model(1, 1);
  model.setData(model.index(0, 0), QStringLiteral("A rather long album title"));
  model.setData(model.index(0, 0), QStringLiteral("Why not"), Qt::ToolTipRole);
  QTableView view;
  view.setModel(&model);
  // ShowWholeTexts puts a WholeTextDelegate on the view, as the qobject_cast below then checks.
  ShowWholeTexts(&view);
  // The view is shown so that visualRect returns real geometry.
  view.show();
  const auto* delegate = qobject_cast<WholeTextDelegate*>(view.itemDelegate());
  ASSERT_TRUE(delegate);
  QStyleOptionViewItem option;
  option.initFrom(view.viewport());
  option.widget = &view;
  const QModelIndex index = model.index(0, 0);
  view.setColumnWidth(0, 400);
  option.rect = view.visualRect(index);
  // At 400 pixels the text fits, so only the model's tooltip is returned.
  EXPECT_EQ(delegate->toolTip(option, index), "Why not");
  view.setColumnWidth(0, 30);
  option.rect = view.visualRect(index);
  // At 30 pixels the text is cut. The tooltip gives the whole text first, then a blank line, then
  // the model's tooltip.
  EXPECT_EQ(delegate->toolTip(option, index), "A rather long album title\n\nWhy not");
}

TEST_F(ColumnWidthTest, TheFieldsPanelShowsCutTextsAsTooltipsToo) {
  open();
  loadMixedAlbum();
  QTableView* panel = window->cxGrid2;
  const int name = PanelColumn("FieldName");
  ASSERT_GT(panel->model()->rowCount(), 0);
  const QModelIndex field = panel->model()->index(0, name);
  // The name column resizes to its contents, so it is made Interactive first, or setColumnWidth
  // would not hold.
  panel->horizontalHeader()->setSectionResizeMode(name, QHeaderView::Interactive);
  panel->setColumnWidth(name, 20);
  const QPoint at = panel->visualRect(field).center();
  QHelpEvent event(QEvent::ToolTip, at, panel->viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(panel->viewport(), &event);
  ASSERT_TRUE(QToolTip::isVisible());
  // The whole field name shows as the tooltip of the panel cell.
  EXPECT_EQ(QToolTip::text(), field.data().toString());
}

TEST_F(ColumnWidthTest, WidthsTheUserSetsAreKeptAndADoubleClickOnABorderStillFits) {
  open();
  loadMixedAlbum();
  const int album = gridColumn(kAlbum), title = gridColumn(kTitle);
  // Both widths are set through the header, as a user dragging the border would set them.
  header()->resizeSection(album, 61);
  header()->resizeSection(0, 143);
  window->btnRefresh->click();
  ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  // A reload keeps both widths the user set.
  EXPECT_EQ(grid()->columnWidth(gridColumn(kAlbum)), 61) << "kept through a reload";
  EXPECT_EQ(grid()->columnWidth(0), 143);

  // A double click on the right border of Title's header section.
  header()->resizeSection(title, 20);
  // The point lies one pixel inside the right edge of Title's section, where the header treats a
  // click as on the border.
  const QPoint border(header()->sectionViewportPosition(title) + header()->sectionSize(title) - 1,
                      header()->height() / 2);
  // A double click on the border fits the column to its caption and its values.
  QTest::mouseDClick(header()->viewport(), Qt::LeftButton, {}, border);
  EXPECT_GE(grid()->columnWidth(title), header()->sectionSizeHint(title));
  EXPECT_FALSE(isCut(window->trackProxy()->index(gridRow("Disc 1/01 Intro.mp3"), title)));

  closeAndDestroy();
  const QByteArray settings = testing::ReadBytes(programFile("Ormu.dat.ini"));
  EXPECT_TRUE(settings.contains("FILENAME=143\r\n")) << settings.toStdString();
  // FILENAMEFITS=0 records that the width of column 0 was set by the user and must not be fitted
  // again.
  EXPECT_TRUE(settings.contains("FILENAMEFITS=0\r\n")) << settings.toStdString();
  open();
  // The width is restored as soon as the window opens, before anything is loaded.
  EXPECT_EQ(grid()->columnWidth(0), 143) << "the FileName column's width is the user's";
  loadMixedAlbum();
  // Loading does not fit a column whose width the user set.
  EXPECT_EQ(grid()->columnWidth(0), 143);
}

}  // namespace
}  // namespace quillora
