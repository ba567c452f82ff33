/*
 * Shared helpers for the window tests. The constructor makes a temporary work folder the current
 * directory, and the destructor destroys the window before restoring the old directory. open
 * builds a TestWindow whose program folder is a second temporary folder and whose dialogs answer
 * from the fixture's AnsweredDialogs. selectAndLoad sets the chooser's answer and then clicks
 * Button1. Grid helpers find a row by the text in column 0 of the proxy and a column through the
 * workspace's track columns. Panel helpers find a column by name in FieldMapModel::panelColumns
 * and a row by its FieldID.
 */
#include "WindowFixture.h"

#include "tracks/FieldMapModel.h"
#include "tracks/TrackList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QPushButton>

#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

namespace quillora {

// programDir_ and workDir_ are declared before previousDirectory_, so both temporary folders exist
// by the time the body uses workDir_.
WindowFixture::WindowFixture() : previousDirectory_(QDir::currentPath()) {
  // The field files go to the current directory, never the program's folder.
  QDir::setCurrent(workDir_.path());
}

WindowFixture::~WindowFixture() {
  // Destroying the window before the directory is restored keeps any file it writes on the way out
  // in the work folder, which the temporary folder removes after this body.
  window.reset();
  QDir::setCurrent(previousDirectory_);
}

void WindowFixture::open(const QString& engineLibrary) {
  WindowPaths paths{programDir_.path(), engineLibrary, {programDir_.path()}};
  window = std::make_unique<TestWindow>(paths, dialogs);
  window->show();
  // Lets the events posted by showing the window run before a test looks at it.
  QCoreApplication::processEvents();
}

void WindowFixture::closeAndDestroy() {
  // close goes through the window's close event, as the close box does; reset then destroys it.
  window->close();
  window.reset();
}

QString WindowFixture::makeFolder(const QString& name, FolderFiles files) {
  const QString folder = workDir_.filePath(name);
  // mkpath also returns true when the folder already exists, so calling makeFolder twice with one
  // name still passes.
  EXPECT_TRUE(QDir().mkpath(folder));
  for (const auto& [fixture, target] : files) {
    const QString copy = folder + QLatin1Char('/') + QLatin1String(target);
    EXPECT_TRUE(QFile::copy(QStringLiteral(QUILLORA_TEST_DATA "/") + QLatin1String(fixture), copy));
    // QFile::copy keeps the fixture's permissions, which may be read-only; owner read and write
    // let the window change the copies.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
  }
  return folder;
}

void WindowFixture::selectAndLoad(const QString& folder) {
  dialogs.directory = folder;
  window->Button1->click();
}

// Scans the proxy's rows in displayed order; when no row matches, it records a failure and returns
// -1, which makes any index built from it invalid.
int WindowFixture::gridRow(const QString& fileName) const {
  const QAbstractItemModel* grid = window->trackProxy();
  for (int r = 0; r < grid->rowCount(); ++r)
    if (grid->index(r, 0).data().toString() == fileName) return r;
  ADD_FAILURE() << "the grid lists no " << fileName.toStdString();
  return -1;
}

int WindowFixture::gridColumn(int fieldId) const {
  return window->workspace().tracks.FindTrackColumn(TrackFieldName(fieldId));
}

QModelIndex WindowFixture::cell(const QString& fileName, int fieldId) const {
  const int column = gridColumn(fieldId);
  if (column < 0) return {};
  // An invalid index gives an invalid QVariant, so cellText returns the empty text for a missing
  // column or file.
  return window->trackProxy()->index(gridRow(fileName), column);
}

QString WindowFixture::cellText(const QString& fileName, int fieldId) const {
  return cell(fileName, fieldId).data().toString();
}

bool WindowFixture::isBold(const QModelIndex& index) const {
  // A cell with no font role gives a default QFont, which counts as not bold.
  return index.data(Qt::FontRole).value<QFont>().bold();
}

void WindowFixture::focus(const QString& fileName) {
  window->cxGridMP3->setCurrentIndex(window->trackProxy()->index(gridRow(fileName), 0));
}

namespace {
// The position in panelColumns is the model column, since FieldMapModel takes its column count and
// order from that list.
int panelColumn(const QString& fieldName) {
  const auto& columns = FieldMapModel::panelColumns();
  for (int c = 0; c < columns.size(); ++c)
    if (columns[c].fieldName == fieldName) return c;
  ADD_FAILURE() << "the fields panel has no column " << fieldName.toStdString();
  return -1;
}
}  // namespace

QVariant WindowFixture::panelValue(int row, const QString& fieldName) const {
  const QAbstractItemModel* panel = window->cxGrid2->model();
  return panel->index(row, panelColumn(fieldName)).data(Qt::EditRole);
}

void WindowFixture::tick(int fieldId, bool checked) { tickBox(fieldId, QStringLiteral("ViewCheck"), checked); }

// box searches again on every call, because setData and the events that follow can reset the panel
// model and move the field to another row.
void WindowFixture::tickBox(int fieldId, const QString& column, bool checked) {
  QAbstractItemModel* panel = window->cxGrid2->model();
  const auto box = [&]() -> QModelIndex {
    for (int r = 0; r < panel->rowCount(); ++r)
      if (panelValue(r, QStringLiteral("FieldID")).toInt() == fieldId)
        return panel->index(r, panelColumn(column));
    return {};
  };
  ASSERT_TRUE(box().isValid()) << "the fields panel shows no field " << fieldId;
  ASSERT_TRUE(panel->flags(box()) & Qt::ItemIsUserCheckable) << "field " << fieldId;
  // CheckStateRole with Qt::Checked or Qt::Unchecked is the only role FieldMapModel::setData
  // accepts for a check box column.
  panel->setData(box(), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
  QCoreApplication::processEvents();
  ASSERT_TRUE(box().isValid()) << "the fields panel still shows field " << fieldId;
  EXPECT_EQ(box().data(Qt::CheckStateRole).toInt(), checked ? Qt::Checked : Qt::Unchecked);
}

// Several values of one key are joined with " / " and converted to UTF-8; a file TagLib cannot
// open, or a missing key, gives the empty text.
QString TagProperty(const QString& file, const char* key) {
  TagLib::FileRef ref(QFile::encodeName(file).constData());
  if (ref.isNull() || !ref.file()) return {};
  const TagLib::PropertyMap properties = ref.file()->properties();
  const auto found = properties.find(key);
  if (found == properties.end()) return {};
  return QString::fromStdString(found->second.toString(" / ").to8Bit(true));
}

bool HasNoTagProperties(const QString& file) {
  TagLib::FileRef ref(QFile::encodeName(file).constData());
  // A file TagLib cannot open also counts as having no tag properties.
  return ref.isNull() || !ref.file() || ref.file()->properties().isEmpty();
}

}  // namespace quillora
