// Start-up and shut-down of the main window, the About tab and the buttons
// that do nothing.
#include "WindowFixture.h"

#include "app/BusyIndicator.h"
#include "tracks/FieldMapModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace quillora {
namespace {

// Adds nothing to WindowFixture, so each test gets its own window, temporary program and work
// folders, and recorded dialogs.
class StartAndCloseTest : public WindowFixture {};

// Splits on LF or CRLF so the line endings do not matter, and drops empty lines; a file that
// cannot be opened gives an empty list, so a missing settings file fails the comparison below
// instead of crashing.
QStringList SettingsLines(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")),
                                                  Qt::SkipEmptyParts);
}

// Hidden columns still count in the model's columnCount, so each column is checked with
// isColumnHidden and only the shown ones are counted.
int VisibleColumns(const QTableView* view) {
  int visible = 0;
  for (int c = 0; c < view->model()->columnCount(); ++c) visible += view->isColumnHidden(c) ? 0 : 1;
  return visible;
}

// A first start with no settings and no field files: the defaults are checked, Ctrl+Q closes, and
// afterwards the field files are in the current directory and the settings file is in the program
// folder.
TEST_F(StartAndCloseTest, FirstStartInAnEmptyDirectoryThenCtrlQ) {
  open();
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  EXPECT_EQ(window->windowTitle(), "Quillora");
  EXPECT_EQ(window->PageControl1->currentWidget(), window->MP3s);
  EXPECT_EQ(window->trackProxy()->rowCount(), 0);
  EXPECT_EQ(VisibleColumns(window->cxGridMP3), 2) << "the file name, and the picture column of \"Pictures\"";
  EXPECT_EQ(window->trackProxy()->headerData(0, Qt::Horizontal).toString(), "FileName");
  EXPECT_EQ(window->trackProxy()->headerData(1, Qt::Horizontal).toString(), "Pic");
  // Kept so it can be compared with the FILENAME entry written at exit.
  const int fileNameWidth = window->cxGridMP3->columnWidth(0);
  EXPECT_GE(fileNameWidth, window->cxGridMP3->horizontalHeader()->sectionSizeHint(0)) << "the caption whole";
  EXPECT_EQ(window->cxGrid2->model()->rowCount(), 0) << "the fields panel is empty";
  EXPECT_TRUE(window->Edit1->text().isEmpty());
  EXPECT_TRUE(window->cbPictures->isChecked());
  EXPECT_TRUE(window->cbAppendPictures->isChecked());
  EXPECT_FALSE(window->cbEraseTag->isChecked());
  EXPECT_FALSE(window->CheckBox1->isChecked());
  EXPECT_FALSE(window->PaintBox1->isVisible());

  // The key click reaches the shortcut only through an active window, so the test stops here if
  // the platform never activates it.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window->isVisible()) << "Ctrl+Q closes the window";
  // The window is destroyed before its files are looked for.
  window.reset();

  // workFile is the current directory set by the fixture and programFile is the program folder, so
  // each field file must be found in the first and not in the second.
  for (const char* name : {"FieldsInternal.dat", "FieldsInternal.dtt"}) {
    EXPECT_TRUE(QFileInfo::exists(workFile(name))) << name << " in the current directory";
    EXPECT_FALSE(QFileInfo::exists(programFile(name))) << name << " not beside the program";
  }
  const QStringList expected = {
      "[DEFAULTS]",
      "TRACKSPATH=",
      "GENRETYPES=Classic Pop",
      "[CONFIG]",
      "EXCEPTIONS=Various,Various Artist,Various Artists,אמנים שונים,אומנים שונים",
      "DATABASE=",
      "[CHECKED]",
      "PICTURES=1",
      "PICTURESFLAG=1",
      "[WIDTHS]",
      "FILENAME=" + QString::number(fileNameWidth),
  };
  // Only the leading lines are compared exactly; after them only the [WINDOW] header is checked,
  // because the window's place depends on the display.
  const QStringList written = SettingsLines(programFile("Ormu.dat.ini"));
  EXPECT_EQ(written.mid(0, expected.size()), expected);
  EXPECT_EQ(written.value(expected.size()), "[WINDOW]") << "the window's place follows, in a section of its own";
}

// Runs three times so that returning to Meta Tags is shown to happen on every click, not only the
// first.
TEST_F(StartAndCloseTest, TheAboutTabShowsTheAboutWindowAndReturnsToMetaTagsEveryTime) {
  open();
  QTabBar* tabs = window->PageControl1->tabBar();
  ASSERT_EQ(tabs->tabText(1), "About");
  for (int time = 1; time <= 3; ++time) {
    SCOPED_TRACE(time);
    QString shown;
    // If the click opens the About window modally, this zero timer fires inside its event loop,
    // records its object name and closes it so the click returns; if no modal widget comes up,
    // shown stays empty and the check below fails.
    QTimer::singleShot(0, [&] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        shown = modal->objectName();
        modal->close();
      }
    });
    // Clicks the middle of tab 1's rectangle as a user would, instead of setting the current index
    // directly.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(shown, "About");
    EXPECT_EQ(window->PageControl1->currentWidget(), window->MP3s);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "Meta Tags");
  }
}

// Without a listed file "Edit ID" has no file to show, and a cancelled
// "Load Pictures" gives no file a picture.
TEST_F(StartAndCloseTest, EditIdWithoutAFileAndACancelledLoadPicturesDoNothing) {
  open();
  for (QAbstractButton* button : {static_cast<QAbstractButton*>(window->btnEditID),
                                  static_cast<QAbstractButton*>(window->btnEnhanced)}) {
    SCOPED_TRACE(button->objectName().toStdString());
    // No folder is loaded, so each click must leave no sound, error or message, keep the busy
    // indicator hidden, the first status panel empty and the title unchanged.
    button->click();
    EXPECT_TRUE(dialogs.sounds.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(window->PaintBox1->isVisible());
    EXPECT_TRUE(window->StatusPanel[0]->text().isEmpty());
    EXPECT_EQ(window->windowTitle(), "Quillora");
  }
}

TEST_F(StartAndCloseTest, AFieldFileRejectedAtStartIsKeptAtExitAndTheUserIsToldSo) {
  // The bytes only need to be rejected by the window at start; the same bytes are compared after
  // exit to show the file was left alone.
  const QByteArray handEdited = "ID\tFieldID\tFieldMediaIDValue\n1\t31\t$54414C42\n";
  for (const QString& rejected : {QStringLiteral("FieldsInternal.dat"), QStringLiteral("FieldsInternal.dtt")}) {
    SCOPED_TRACE(rejected.toStdString());
    const QString other = rejected.endsWith("dat") ? "FieldsInternal.dtt" : "FieldsInternal.dat";
    // The other file is absent at start, so finding it after exit shows that it was written at
    // exit.
    QFile::remove(workFile(other));
    {
      QFile file(workFile(rejected));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(handEdited);
    }
    // Cleared so that the errors of the previous pass do not count toward the single expected
    // error.
    dialogs.errors.clear();
    open();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(rejected)) << dialogs.errors[0].toStdString();

    // The exit's message box, read and closed as it comes up.
    QString exitMessage;
    // A repeating zero-interval timer, unlike a single shot, keeps polling until the message box
    // comes up during closing; it stops when it goes out of scope at the end of the pass.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        exitMessage = box->text();
        box->close();
      }
    });
    closer.start(0);
    // Closing runs the exit save that shows the message box; the timer reads and closes it from
    // inside the box's event loop.
    closeAndDestroy();

    QFile file(workFile(rejected));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), handEdited) << "the rejected file is as the user left it";
    EXPECT_EQ(exitMessage, rejected + " was not saved: it could not be loaded at start, so it is kept as it is.");
    EXPECT_TRUE(QFileInfo::exists(workFile(other))) << "the other file is saved";
  }
}

// The indicator shown without a step (as a command shows it at its start)
// lies where clicks on the fields panel still land.
TEST_F(StartAndCloseTest, TheBusyIndicatorNeverCoversAControl) {
  open();
  // One loaded file gives the fields panel rows, so their check boxes can be found on screen.
  selectAndLoad(makeFolder(QStringLiteral("Album"), {{"v23.mp3", "01.mp3"}}));
  ASSERT_GT(window->cxGrid2->model()->rowCount(), 0);
  // The ViewCheck and BatchCheck columns are found by name in the panel's column list rather than
  // by fixed positions.
  QList<int> checkColumns;
  const auto& panelColumns = FieldMapModel::panelColumns();
  for (int c = 0; c < panelColumns.size(); ++c)
    if (panelColumns[c].fieldName == "ViewCheck" || panelColumns[c].fieldName == "BatchCheck") checkColumns << c;
  ASSERT_EQ(checkColumns.size(), 2);

  for (QAbstractButton* button : {static_cast<QAbstractButton*>(window->btnSetTrackNTitle),
                                  static_cast<QAbstractButton*>(window->btnSetTrackWithoutArtist)}) {
    for (const int taller : {0, 200}) {
      SCOPED_TRACE(button->objectName().toStdString() + (taller ? " in a taller window" : ""));
      // The growth adds up over passes: with a start height h, the four passes run at h, h+200,
      // h+200 and h+400.
      window->resize(window->width(), window->height() + taller);
      QCoreApplication::processEvents();
      // The button's Tag property is what StartFeedback and EndFeedback receive here, and the same
      // value ends the feedback at the end of the pass.
      const int tag = button->property("Tag").toInt();
      window->StartFeedback(tag);
      QCoreApplication::processEvents();
      ASSERT_TRUE(window->PaintBox1->isVisible());
      // Both the indicator and each control are mapped into window coordinates, so intersects
      // compares rectangles in the same system.
      const QRect ring(window->PaintBox1->mapTo(window.get(), QPoint()), window->PaintBox1->size());
      for (QWidget* control : {static_cast<QWidget*>(window->cxGrid2), static_cast<QWidget*>(window->cbPictures),
                               static_cast<QWidget*>(window->btnEnhanced),
                               static_cast<QWidget*>(window->cbAppendPictures)}) {
        const QRect area(control->mapTo(window.get(), QPoint()), control->size());
        EXPECT_FALSE(ring.intersects(area)) << control->objectName().toStdString();
      }
      // childAt returns the topmost widget at the point, so if the indicator lay over the middle
      // of a check cell in row 0, PaintBox1 would come back instead of the viewport.
      for (const int column : checkColumns) {
        const QRect box = window->cxGrid2->visualRect(window->cxGrid2->model()->index(0, column));
        const QPoint middle = window->cxGrid2->viewport()->mapTo(window.get(), box.center());
        EXPECT_EQ(window->childAt(middle), window->cxGrid2->viewport()) << "column " << column;
      }
      // Ending the feedback here makes the next pass's isVisible check depend on its own
      // StartFeedback.
      window->EndFeedback(tag);
    }
  }
}

TEST_F(StartAndCloseTest, AnEngineThatCannotBeLoadedIsReportedAndTheWindowStillOpens) {
  // A library name that cannot be loaded: one error naming it is expected, and the window must
  // still show.
  open(QStringLiteral("libNoSuchTagEngine.so"));
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains("libNoSuchTagEngine.so")) << dialogs.errors[0].toStdString();
  EXPECT_TRUE(window->isVisible());

  const QString folder = makeFolder(QStringLiteral("Album"), {{"v23.mp3", "01.mp3"}});
  // Only errors raised by the load below are compared.
  dialogs.errors.clear();
  selectAndLoad(folder);
  EXPECT_EQ(dialogs.errors, QStringList{"The tag engine is not loaded"});
  // An enabled Button1 shows that the failed load did not leave the window disabled.
  EXPECT_TRUE(window->Button1->isEnabled()) << "the window is usable again";

  closeAndDestroy();
  // Both the field file and the settings file are still written at exit without a tag engine.
  EXPECT_TRUE(QFileInfo::exists(workFile("FieldsInternal.dat")));
  EXPECT_TRUE(QFileInfo::exists(programFile("Ormu.dat.ini")));
}

}  // namespace
}  // namespace quillora
