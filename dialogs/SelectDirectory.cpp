/*
 * Runs a folder picker dialog with a path line, an editable favourites box, a folder-only
 * file-system tree and a row of buttons. FormCreate reads the favourites from a file, and OK
 * writes them back in the encoding they were read in. Errors from either step go to the injected
 * reporter. Selecting by path, from FormShow or from typing in the favourites box, records the
 * folder in shownSelection_. That folder is scrolled back into view as the model loads rows, until
 * the user clicks, scrolls, turns the wheel or types in the tree.
 */
#include "dialogs/SelectDirectory.h"

#include "fields/Error.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

namespace quillora {
namespace {

// The default reporter: a modal critical message box titled with the application name.
void ShowErrorBox(QWidget* parent, const QString& message) {
  QMessageBox::critical(parent, QCoreApplication::applicationName(), message);
}

QPushButton* MakeButton(const QString& objectName, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(objectName);
  // Without autoDefault a button does not become the default when focused, so Enter keeps going to
  // OK.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TDialogSelectDirectoryForm::TDialogSelectDirectoryForm(QWidget* parent)
    : TDialogSelectDirectoryForm(QCoreApplication::applicationDirPath(), ShowErrorBox, parent) {}

TDialogSelectDirectoryForm::TDialogSelectDirectoryForm(const QString& favouritesFolder,
                                                       ErrorReporter reportError, QWidget* parent)
    : QDialog(parent),
      favouritesFileName_(FavouritesFileName(favouritesFolder)),
      reportError_(std::move(reportError)) {
  setObjectName(QStringLiteral("DialogSelectDirectoryForm"));
  setWindowTitle(QStringLiteral("Select Directory"));
  buildLayout();
  resize(364, 419);
  FormCreate();
}

void TDialogSelectDirectoryForm::buildLayout() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  pathLine_ = new QLabel(this);
  pathLine_->setObjectName(QStringLiteral("Panel1"));
  pathLine_->setMinimumHeight(17);
  // The window widens itself for a long path; the line must not force it.
  pathLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  pathLine_->setContentsMargins(4, 0, 4, 0);
  layout->addWidget(pathLine_);

  auto* favouritesRow = new QHBoxLayout;
  favouritesRow->setSpacing(0);
  auto* folderPicture = new QLabel(this);
  folderPicture->setObjectName(QStringLiteral("Image1"));
  folderPicture->setFixedSize(21, 21);
  folderPicture->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(16, 16));
  folderPicture->setAlignment(Qt::AlignCenter);
  cbFavDirs_ = new QComboBox(this);
  cbFavDirs_->setObjectName(QStringLiteral("cbFavDirs"));
  cbFavDirs_->setEditable(true);
  cbFavDirs_->setInsertPolicy(QComboBox::NoInsert);
  auto* addButton = MakeButton(QStringLiteral("Button4"), QStringLiteral("+ Add Favieorit Dir"), this);
  addButton->setFixedWidth(100);
  favouritesRow->addWidget(folderPicture);
  favouritesRow->addWidget(cbFavDirs_, 1);
  favouritesRow->addWidget(addButton);
  layout->addLayout(favouritesRow);

  folders_ = new QFileSystemModel(this);
  // Only folders and drives are listed, without the . and .. entries.
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  folders_->setRootPath(QStringLiteral("/"));
  cxShellTreeView1_ = new QTreeView(this);
  cxShellTreeView1_->setObjectName(QStringLiteral("cxShellTreeView1"));
  cxShellTreeView1_->setModel(folders_);
  cxShellTreeView1_->setIndentation(19);
  cxShellTreeView1_->setHeaderHidden(true);
  // Column 0 holds the name; the size, type and date columns are hidden.
  for (int column = 1; column < folders_->columnCount(); ++column) {
    cxShellTreeView1_->hideColumn(column);
  }
  layout->addWidget(cxShellTreeView1_, 1);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->setContentsMargins(16, 5, 16, 5);
  buttonRow->setSpacing(6);
  auto* okButton = MakeButton(QStringLiteral("Button1"), QStringLiteral("&OK"), this);
  // Enter chooses the selected folder, in the tree and in the path box.
  okButton->setDefault(true);
  auto* cancelButton = MakeButton(QStringLiteral("Button2"), QStringLiteral("&Cancel"), this);
  auto* originalButton = MakeButton(QStringLiteral("Button3"), QStringLiteral("Original Directory"), this);
  for (QPushButton* button : {okButton, cancelButton, originalButton}) {
    button->setMinimumSize(100, 25);
    buttonRow->addWidget(button);
  }
  buttonRow->addStretch(1);
  layout->addLayout(buttonRow);

  connect(cxShellTreeView1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TDialogSelectDirectoryForm::cxShellTreeView1Change);
  connect(cbFavDirs_, &QComboBox::editTextChanged, this, &TDialogSelectDirectoryForm::cbFavDirsChange);
  // A favourite picked from the list hands the focus to the tree; typing
  // leaves it in the box.
  connect(cbFavDirs_, &QComboBox::activated, this, [this] { cxShellTreeView1_->setFocus(); });
  // The file system model reads each folder after the tree asked for it,
  // and the rows that come in move the selected folder.
  for (const auto rowsMoved : {&QFileSystemModel::rowsInserted, &QFileSystemModel::rowsRemoved})
    connect(folders_, rowsMoved, this, &TDialogSelectDirectoryForm::keepSelectionInView);
  connect(folders_, &QFileSystemModel::layoutChanged, this, &TDialogSelectDirectoryForm::keepSelectionInView);
  // Using the scroll bar also ends the tracking, as the event filter does for clicks, the wheel
  // and keys.
  connect(cxShellTreeView1_->verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this] { shownSelection_ = QPersistentModelIndex(); });
  // Mouse presses arrive at the viewport and key presses at the view itself, so both need the
  // filter.
  cxShellTreeView1_->viewport()->installEventFilter(this);
  cxShellTreeView1_->installEventFilter(this);
  connect(addButton, &QPushButton::clicked, this, &TDialogSelectDirectoryForm::Button4Click);
  connect(okButton, &QPushButton::clicked, this, &TDialogSelectDirectoryForm::Button1Click);
  connect(cancelButton, &QPushButton::clicked, this, &TDialogSelectDirectoryForm::Button2Click);
}

void TDialogSelectDirectoryForm::FormCreate() {
  try {
    const FavouritesList favourites = ReadFavouritesFile(favouritesFileName_);
    favouritesEncoding_ = favourites.encoding;
    const QSignalBlocker quiet(cbFavDirs_);
    cbFavDirs_->addItems(favourites.items);
    // Index -1 leaves the box empty instead of picking the first favourite; the blocker keeps
    // these changes from reaching cbFavDirsChange.
    cbFavDirs_->setCurrentIndex(-1);
  } catch (const Error& error) {
    reportError_(this, error.message());
  }
}

void TDialogSelectDirectoryForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system rather than a show() call, and only the
  // latter selects a folder.
  if (!event->spontaneous()) FormShow();
}

// With no folder to show (none chosen yet, or one that is gone), the tree
// opens at the home folder.
void TDialogSelectDirectoryForm::FormShow() {
  if (!selectPath(directory_)) selectPath(QDir::homePath());
  cxShellTreeView1_->setFocus();
}

QString TDialogSelectDirectoryForm::selectedPath() const {
  const QModelIndex current = cxShellTreeView1_->currentIndex();
  return current.isValid() ? folders_->filePath(current) : QString();
}

bool TDialogSelectDirectoryForm::selectPath(const QString& path) {
  // Relative paths and non-folders are refused; an empty directory_ fails here too, so FormShow
  // falls back to the home folder.
  if (!QDir::isAbsolutePath(path) || !QFileInfo(path).isDir()) return false;
  const QModelIndex index = folders_->index(QDir::cleanPath(path));
  if (!index.isValid()) return false;
  cxShellTreeView1_->setCurrentIndex(index);
  // Remembering the index lets keepSelectionInView scroll back to it while the model loads rows
  // around it in the background.
  shownSelection_ = index;
  keepSelectionInView();
  return true;
}

// Until the user works in the tree, the folder the dialog selected stays in
// view while the rows around it come in.
void TDialogSelectDirectoryForm::keepSelectionInView() {
  // Scrolls only while the tracked folder is still the current one; a different current index
  // means the user has moved.
  if (shownSelection_.isValid() && shownSelection_ == cxShellTreeView1_->currentIndex())
    cxShellTreeView1_->scrollTo(shownSelection_);
}

bool TDialogSelectDirectoryForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
      shownSelection_ = QPersistentModelIndex();
      break;
    default:
      break;
  }
  // The event is never consumed, because the filter only watches.
  return QDialog::eventFilter(watched, event);
}

void TDialogSelectDirectoryForm::cxShellTreeView1Change() {
  const QString path = selectedPath();
  pathLine_->setText(path);
  // The window widens just enough for the path plus 10 pixels and never shrinks back: a 500-pixel
  // path in a 400-pixel frame grows it by 110.
  const int needed = fontMetrics().horizontalAdvance(path) + 10;
  const int outerWidth = frameGeometry().width();
  if (needed > outerWidth) resize(width() + needed - outerWidth, height());
}

// Text that does not name an existing absolute folder leaves the tree as it is.
void TDialogSelectDirectoryForm::cbFavDirsChange(const QString& text) { selectPath(text); }

void TDialogSelectDirectoryForm::Button4Click() {
  const QString path = selectedPath();
  // A folder already listed is added again as another entry.
  cbFavDirs_->addItem(path);
  cbFavDirs_->setEditText(path);
}

void TDialogSelectDirectoryForm::Button1Click() {
  directory_ = selectedPath();
  // Writing back with the encoding read in FormCreate keeps the file's encoding unchanged.
  FavouritesList favourites{{}, favouritesEncoding_};
  for (int i = 0; i < cbFavDirs_->count(); ++i) favourites.items.append(cbFavDirs_->itemText(i));
  try {
    WriteFavouritesFile(favouritesFileName_, favourites);
  } catch (const Error& error) {
    // A failed save is reported but does not stop the dialog from accepting with the chosen
    // folder.
    reportError_(this, error.message());
  }
  accept();
}

void TDialogSelectDirectoryForm::Button2Click() { reject(); }

}  // namespace quillora
