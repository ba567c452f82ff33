/*
 * Tests the folder chooser dialog end to end, offscreen. Each test gets two temporary folders:
 * `program_`, which holds the favourites file named by `FavouritesFileName`, and `folders_`, which
 * holds the folders `a`, `a/inner` and `b` to choose from. Every dialog reports file errors
 * through a callback that only appends the message to `errors_`, so tests can count and read them.
 * Tests set the directory before showing, as the folder scan does, and reach widgets by object
 * name, so renaming a widget breaks them.
 */
#include "dialogs/SelectDirectory.h"
#include "tests/dialogs/TestFiles.h"

#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace quillora {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// Each test gets fresh folders, so favourites written by one test never reach another.
class SelectDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // `mkpath` also creates the intermediate `a`, which several tests choose on its own.
    ASSERT_TRUE(QDir(folders_.path()).mkpath("a/inner"));
    ASSERT_TRUE(QDir(folders_.path()).mkpath("b"));
  }

  QString folder(const QString& relative) const { return folders_.filePath(relative); }
  QString favourites() const { return FavouritesFileName(program_.path()); }

  std::unique_ptr<TDialogSelectDirectoryForm> makeDialog() {
    // The lambda takes the place of a message box: it records the text and shows nothing. It
    // captures `this`, so a dialog must not outlive the fixture.
    return std::make_unique<TDialogSelectDirectoryForm>(
        program_.path(), [this](QWidget*, const QString& message) { errors_.append(message); });
  }

  // Created, given the folder and shown, as the folder scan does it.
  std::unique_ptr<TDialogSelectDirectoryForm> shown(const QString& directory) {
    // The directory is set before `show()`; the tests below on focus and scrolling depend on what
    // happens when the dialog first appears with a directory already set.
    auto dialog = makeDialog();
    dialog->setDirectory(directory);
    dialog->show();
    return dialog;
  }

  template <typename T>
  static T* child(QWidget& dialog, const char* name) {
    // `findChild` searches the whole widget tree by object name; a miss is a non-fatal failure
    // that names the widget.
    T* widget = dialog.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  static void click(QWidget& dialog, const char* button) {
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
  }

  QTemporaryDir program_;
  QTemporaryDir folders_;
  QStringList errors_;
};

TEST_F(SelectDirectoryTest, ShowingSelectsTheDirectoryAndFocusesTheTree) {
  auto dialog = shown(folder("a/inner"));
  EXPECT_EQ(dialog->windowTitle(), "Select Directory");
  EXPECT_EQ(child<QPushButton>(*dialog, "Button4")->text(), "+ Add Favieorit Dir");
  // The button width is checked in pixels, so a layout change that resizes it fails here.
  EXPECT_EQ(child<QPushButton>(*dialog, "Button4")->width(), 100);
  EXPECT_EQ(child<QPushButton>(*dialog, "Button3")->text(), "Original Directory");
  EXPECT_EQ(dialog->selectedPath(), folder("a/inner"));
  EXPECT_EQ(child<QLabel>(*dialog, "Panel1")->text(), folder("a/inner"));
  // After showing, the keyboard focus is in the tree, not in the path box.
  EXPECT_EQ(dialog->focusWidget(), child<QTreeView>(*dialog, "cxShellTreeView1"));
}

TEST_F(SelectDirectoryTest, FirstRunOkWritesAnEmptyFile) {
  auto dialog = shown(folder("b"));
  // No favourites file exists yet, so the list starts empty.
  EXPECT_EQ(child<QComboBox>(*dialog, "cbFavDirs")->count(), 0);
  click(*dialog, "Button1");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->Directory(), folder("b"));
  EXPECT_TRUE(QFileInfo::exists(favourites()));
  // OK writes the favourites file even when there is nothing to write, leaving it with zero bytes.
  EXPECT_EQ(ReadBytes(favourites()), QByteArray());
  EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(SelectDirectoryTest, AddingTheSameFolderTwiceGivesTwoLines) {
  auto dialog = shown(folder("a"));
  // Adding does not skip duplicates: each click appends the selected folder again.
  click(*dialog, "Button4");
  click(*dialog, "Button4");
  EXPECT_EQ(child<QComboBox>(*dialog, "cbFavDirs")->currentText(), folder("a"));
  click(*dialog, "Button1");
  // Each favourite is written as UTF-8 followed by CR LF.
  const QByteArray line = folder("a").toUtf8() + "\r\n";
  EXPECT_EQ(ReadBytes(favourites()), line + line);
}

TEST_F(SelectDirectoryTest, CancelKeepsTheFileAndForgetsWhatWasAdded) {
  // An existing file with a bare LF ending; Cancel must leave these exact bytes.
  WriteBytes(favourites(), folder("b").toUtf8() + "\n");
  auto dialog = shown(folder("a"));
  click(*dialog, "Button4");
  click(*dialog, "Button2");
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(ReadBytes(favourites()), folder("b").toUtf8() + "\n");
  // A second dialog rereads the file, so the favourite added before Cancel is absent; the list is
  // loaded but nothing is put in the edit text.
  auto next = makeDialog();
  const QComboBox* box = child<QComboBox>(*next, "cbFavDirs");
  ASSERT_EQ(box->count(), 1);
  EXPECT_EQ(box->itemText(0), folder("b"));
  EXPECT_EQ(box->currentText(), QString());
}

TEST_F(SelectDirectoryTest, PathsThatAreNoFolderLeaveTheSelection) {
  // The tree keeps what it had (the first folder once it has the focus).
  auto nowhere = shown(folder("missing"));
  // A missing folder leaves the tree's own selection, which lies outside `folders_`, and OK
  // returns that selection.
  const QString kept = nowhere->selectedPath();
  EXPECT_FALSE(kept.startsWith(folders_.path())) << kept.toStdString();
  click(*nowhere, "Button1");
  EXPECT_EQ(nowhere->Directory(), kept);

  // A regular file inside `a`, which must not be taken as a folder.
  WriteBytes(folder("a/file.txt"), "x");
  auto dialog = shown(folder("a"));
  QComboBox* box = child<QComboBox>(*dialog, "cbFavDirs");
  // Three texts that name no folder: a missing path, a file, and a relative name; none of them
  // moves the selection off `a`.
  for (const QString& text : {folder("missing"), folder("a/file.txt"), QStringLiteral("b")}) {
    SCOPED_TRACE(text.toStdString());
    box->setEditText(text);
    EXPECT_EQ(dialog->selectedPath(), folder("a"));
  }
  click(*dialog, "Button1");
  EXPECT_EQ(dialog->Directory(), folder("a"));
}

TEST_F(SelectDirectoryTest, AFavouritePickedFromTheListIsSelectedAndTheTreeHasTheFocus) {
  WriteBytes(favourites(), (folder("a") + "\r\n" + folder("b") + "\r\n").toUtf8());
  auto dialog = shown(folder("a"));
  // Focus changes are only tracked in the active window, so the offscreen dialog is made active
  // before focus is checked.
  QApplication::setActiveWindow(dialog.get());
  QComboBox* box = child<QComboBox>(*dialog, "cbFavDirs");
  QTreeView* tree = child<QTreeView>(*dialog, "cxShellTreeView1");
  box->setFocus();

  box->showPopup();
  // Row 1 is the second favourite, `b`; Return in the popup picks it.
  box->view()->setCurrentIndex(box->model()->index(1, 0));
  QTest::keyClick(box->view(), Qt::Key_Return);

  EXPECT_EQ(dialog->selectedPath(), folder("b"));
  EXPECT_EQ(dialog->focusWidget(), tree);
  // Picking a favourite only selects it; the dialog stays open until OK or Enter.
  EXPECT_TRUE(dialog->isVisible()) << "picking is no choice yet";
}

// The path box takes a typed or pasted path: the focus stays in it while
// the tree follows, and Enter chooses the folder.
TEST_F(SelectDirectoryTest, TypingAPathKeepsTheFocusInTheBoxAndEnterChoosesIt) {
  auto dialog = shown(folder("a"));
  QApplication::setActiveWindow(dialog.get());
  QComboBox* box = child<QComboBox>(*dialog, "cbFavDirs");
  box->setFocus();
  ASSERT_EQ(dialog->focusWidget(), box);

  // Typed one key at a time with a trailing slash: the box keeps the raw text and the focus, while
  // the selection is the folder without the slash.
  QTest::keyClicks(box, folder("b/"));
  EXPECT_EQ(dialog->focusWidget(), box);
  EXPECT_EQ(box->currentText(), folder("b/"));
  EXPECT_EQ(dialog->selectedPath(), folder("b"));

  // Return in the path box accepts the dialog with the typed folder.
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->Directory(), folder("b"));

  // Enter in the tree chooses as well.
  auto again = shown(folder("a/inner"));
  QApplication::setActiveWindow(again.get());
  QTest::keyClick(child<QTreeView>(*again, "cxShellTreeView1"), Qt::Key_Return);
  EXPECT_EQ(again->result(), QDialog::Accepted);
  EXPECT_EQ(again->Directory(), folder("a/inner"));
}

TEST_F(SelectDirectoryTest, WithNoFolderChosenItOpensAtTheHomeFolder) {
  // HOME is restored before the assertion, so a failure cannot leave it changed for later tests.
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", QFile::encodeName(folder("b")));
  // An empty directory makes the dialog open at HOME.
  auto dialog = shown(QString());
  const QString selected = dialog->selectedPath();
  qputenv("HOME", home);
  EXPECT_EQ(selected, folder("b"));
}

// Reopened on a folder among many, the chooser shows it once the tree has
// read the folders around it.
TEST_F(SelectDirectoryTest, TheSelectedFolderIsInView) {
  // 300 sibling folders named with three zero-padded digits (7 gives `d007`), so name order
  // matches number order.
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(QDir(folders_.path()).mkpath(QString("many/d%1").arg(i, 3, 10, QChar('0'))));
  for (const char* target : {"many/d250", "many/d010", "many/d299"}) {
    SCOPED_TRACE(target);
    auto dialog = shown(folder(target));
    QTreeView* tree = child<QTreeView>(*dialog, "cxShellTreeView1");
    const auto* model = qobject_cast<const QFileSystemModel*>(tree->model());
    ASSERT_NE(model, nullptr);
    const QModelIndex many = model->index(folder("many"));
    // The file system model reads folders in the background; this waits until all 300 rows of
    // `many` have arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(many) == 300; }));
    // A few more event rounds let the view scroll to the current row after the rows are inserted.
    for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();

    ASSERT_EQ(dialog->selectedPath(), folder(target));
    // The current row counts as in view when the centre of its rectangle lies inside the viewport.
    const QRect shown = tree->visualRect(tree->currentIndex());
    EXPECT_TRUE(tree->viewport()->rect().contains(shown.center()))
        << "row at y " << shown.y() << ", viewport height " << tree->viewport()->height();
  }
}

TEST_F(SelectDirectoryTest, WindowGrowsForALongPathAndNeverShrinks) {
  // Four nested names of 60 characters each give a path far wider than the dialog's starting
  // width.
  const QString deep = QString(60, 'c') + "/" + QString(60, 'd') + "/" + QString(60, 'e') +
                       "/" + QString(60, 'f');
  ASSERT_TRUE(QDir(folders_.path()).mkpath(deep));
  auto dialog = shown(folder("b"));
  // Starting size of the dialog, in pixels.
  EXPECT_EQ(dialog->width(), 364);
  EXPECT_EQ(dialog->height(), 419);

  child<QComboBox>(*dialog, "cbFavDirs")->setEditText(folder(deep));
  ASSERT_EQ(dialog->selectedPath(), folder(deep));
  // The expected outer width is the path's text advance in the dialog's font plus 10 pixels; it is
  // compared with the frame geometry, which includes the window frame.
  const int wide = dialog->fontMetrics().horizontalAdvance(folder(deep)) + 10;
  ASSERT_GT(wide, 364);
  EXPECT_EQ(dialog->frameGeometry().width(), wide);

  child<QComboBox>(*dialog, "cbFavDirs")->setEditText(folder("b"));
  ASSERT_EQ(dialog->selectedPath(), folder("b"));
  // Going back to a short path keeps the width the dialog grew to.
  EXPECT_EQ(dialog->frameGeometry().width(), wide);
}

TEST_F(SelectDirectoryTest, FileErrorsAreReportedAndTheChoiceStands) {
  // A folder in the favourites file's place makes both reading and writing the file fail.
  ASSERT_TRUE(QDir().mkdir(favourites()));
  auto dialog = shown(folder("a"));
  // The failed read is reported once, with the file's path in the message, and the list stays
  // empty.
  ASSERT_EQ(errors_.size(), 1);
  EXPECT_TRUE(errors_[0].contains(favourites())) << errors_[0].toStdString();
  EXPECT_EQ(child<QComboBox>(*dialog, "cbFavDirs")->count(), 0);

  click(*dialog, "Button1");
  // The failed write at OK is reported as a second error, and the choice is still accepted and
  // returned.
  EXPECT_EQ(errors_.size(), 2);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->Directory(), folder("a"));
}

}  // namespace
}  // namespace quillora
