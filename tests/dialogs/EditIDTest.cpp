// "Edit ID" on a real file, offscreen: the table shows the file's items; OK
// writes the changed, added and removed items in one save; Cancel and a
// refused key write nothing.
#include "dialogs/EditID.h"
#include "tags/TAudioGenie3.h"
#include "tests/dialogs/TestFiles.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <taglib/flacfile.h>
#include <taglib/xiphcomment.h>

namespace quillora {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// Each test works on its own copy of `tagged.flac` in a temporary folder, so a save never touches
// the fixture and tests do not see each other's writes.
class EditID : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal assertion in `SetUp` stops the test before `file_` is used when the temporary folder
    // could not be made.
    ASSERT_TRUE(dir_.isValid());
    file_ = dir_.filePath(QStringLiteral("tagged.flac"));
    WriteBytes(file_, ReadBytes(QStringLiteral(QUILLORA_TEST_DATA "/tagged.flac")));
  }

  // The row of a key in the dialog's table; -1 when none.
  static int rowOf(const TEditIDForm& form, const QString& key) {
    // Column 0 holds the keys and column 1 the values; the first matching row wins, so a key that
    // appears twice gives its upper row.
    for (int row = 0; row < form.Items->rowCount(); ++row)
      if (form.Items->item(row, 0)->text() == key) return row;
    return -1;
  }

  // The file's comment fields as TagLib reads them.
  TagLib::Ogg::FieldListMap fields() const {
    // A fresh TagLib file opened on every call reads what is on disk now, independently of the
    // dialog and the engine.
    TagLib::FLAC::File flac(QFile::encodeName(file_).constData());
    return flac.xiphComment()->fieldListMap();
  }

  QString value(const QString& key) const {
    const auto map = fields();
    const auto found = map.find(TagLib::String(key.toStdString()));
    return found == map.end() ? QStringLiteral("<none>") : QString::fromStdString(found->second.toString("|").to8Bit(true));
  }

  // The engine is built from the path in `QUILLORA_ENGINE` and is shared by every dialog the test
  // makes.
  const TAudioGenie3 engine_{QStringLiteral(QUILLORA_ENGINE)};
  QTemporaryDir dir_;
  QString file_;
};

TEST_F(EditID, ShowsEveryItemOfTheFile) {
  // Constructing the form reads the file's items into the table; nothing needs to be shown.
  TEditIDForm form(engine_, file_);
  ASSERT_GE(rowOf(form, QStringLiteral("TITLE")), 0);
  EXPECT_EQ(form.Items->item(rowOf(form, QStringLiteral("TITLE")), 1)->text(), QStringLiteral("שיר"));
  EXPECT_GE(rowOf(form, QStringLiteral("DATE")), 0);
  EXPECT_TRUE(form.btnOK->isEnabled());
}

TEST_F(EditID, OkWritesChangedAddedAndRemovedItemsInOneSave) {
  TEditIDForm form(engine_, file_);
  form.Items->item(rowOf(form, QStringLiteral("TITLE")), 1)->setText(QStringLiteral("Neuer Titel"));
  // The current cell picks the row that Remove deletes.
  form.Items->setCurrentCell(rowOf(form, QStringLiteral("DATE")), 0);
  QTest::mouseClick(form.btnRemove, Qt::LeftButton);
  QTest::mouseClick(form.btnAdd, Qt::LeftButton);
  // Add appends its row at the end of the table, so the last row is the new item.
  const int added = form.Items->rowCount() - 1;
  form.Items->item(added, 0)->setText(QStringLiteral("MOOD"));
  form.Items->item(added, 1)->setText(QStringLiteral("calm"));

  // Nothing is written before OK; the edit, the removal and the addition all reach the file in
  // this one click.
  QTest::mouseClick(form.btnOK, Qt::LeftButton);

  EXPECT_TRUE(form.Written());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(value(QStringLiteral("TITLE")), QStringLiteral("Neuer Titel"));
  EXPECT_EQ(value(QStringLiteral("MOOD")), QStringLiteral("calm"));
  EXPECT_EQ(value(QStringLiteral("DATE")), QStringLiteral("<none>"));
  // An item the user left alone is written back unchanged.
  EXPECT_EQ(value(QStringLiteral("ARTIST")), QStringLiteral("להקה"));
}

TEST_F(EditID, CancelWritesNothing) {
  // The whole file is kept as bytes, so any write, even an identical one, would show.
  const QByteArray before = ReadBytes(file_);
  TEditIDForm form(engine_, file_);
  form.Items->item(rowOf(form, QStringLiteral("TITLE")), 1)->setText(QStringLiteral("Neuer Titel"));
  QTest::mouseClick(form.btnCancel, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(form.Written());
  EXPECT_EQ(ReadBytes(file_), before);
}

// The dialog stays open with the reason, and the other change is not
// written either.
TEST_F(EditID, ARefusedKeyIsShownAndNothingIsWritten) {
  const QByteArray before = ReadBytes(file_);
  TEditIDForm form(engine_, file_);
  // Shown so that `isVisible()` afterwards proves OK did not close the dialog.
  form.show();
  form.Items->item(rowOf(form, QStringLiteral("TITLE")), 1)->setText(QStringLiteral("Neuer Titel"));
  QTest::mouseClick(form.btnAdd, Qt::LeftButton);
  const int added = form.Items->rowCount() - 1;
  // A Vorbis comment field name cannot hold "=", so this key is refused, and with it the valid
  // title change.
  form.Items->item(added, 0)->setText(QStringLiteral("NO=KEY"));
  form.Items->item(added, 1)->setText(QStringLiteral("value"));

  QTest::mouseClick(form.btnOK, Qt::LeftButton);

  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.Written());
  // The message must name the refused key; its text is printed when the check fails.
  EXPECT_TRUE(form.Message->text().contains(QStringLiteral("NO=KEY"))) << form.Message->text().toStdString();
  EXPECT_EQ(ReadBytes(file_), before);
}

TEST_F(EditID, AFileWithoutReadableTagsOffersNoOk) {
  // Bytes that are no audio file replace the copy before the form reads it.
  WriteBytes(file_, QByteArray("not audio at all"));
  TEditIDForm form(engine_, file_);
  EXPECT_FALSE(form.btnOK->isEnabled());
  // With OK disabled, the message is the only explanation shown.
  EXPECT_FALSE(form.Message->text().isEmpty());
}

}  // namespace
}  // namespace quillora
