#include "app/TForm1.h"

#include "app/BusyIndicator.h"
#include "app/EventPacing.h"
#include "app/Feedback.h"
#include "app/FeedbackSounds.h"
#include "app/FieldsPanelTexts.h"
#include "app/PictureColumnProxy.h"
#include "app/TrackGridProxy.h"
#include "app/TrackGridWidths.h"
#include "app/WholeTexts.h"
#include "app/WindowPlacement.h"
#include "commands/BatchUpdate.h"
#include "commands/ClearFields.h"
#include "commands/Commit.h"
#include "commands/CommitClear.h"
#include "commands/NameToIDTag.h"
#include "commands/ReloadTrackRow.h"
#include "commands/TrackFiles.h"
#include "commands/LoadPictures.h"
#include "commands/SuggestFromFolder.h"
#include "commands/SuggestFromTag.h"
#include "dialogs/About.h"
#include "dialogs/EditID.h"
#include "dialogs/SelectDirectory.h"
#include "fields/Error.h"
#include "fields/FieldFiles.h"
#include "tags/TMetaTag.h"
#include "tracks/FieldMapModel.h"
#include "tracks/FocusedTrack.h"
#include "tracks/FolderScan.h"
#include "tracks/TrackPaths.h"
#include "tracks/TrackTableModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace quillora {

namespace {
int tagOf(const QObject* sender) { return sender ? sender->property("Tag").toInt() : 0; }
}  // namespace

TForm1::TForm1(const WindowPaths& paths, std::unique_ptr<SoundPlayer> player, QWidget* parent)
    : QMainWindow(parent), paths_(paths) {
  buildControls();
  player_ = player ? std::move(player) : std::make_unique<SoundEffectPlayer>();
  feedback_ = std::make_unique<Feedback>(*PaintBox1, *player_, paths_.soundFolders);
  FormCreate();
  bindModels();
  followFocusedTrack();
  About = new TAbout(tagLibVersion(), this);
  qApp->installEventFilter(this);
}

TForm1::~TForm1() {
  qApp->removeEventFilter(this);
  FormDestroy();
  releaseModels();
}

// The models read the workspace, a member that is gone before QWidget and
// QObject destroy the views and the models; a view that repaints or
// measures itself on the way out would read freed tables. So the views let
// go of their models and the models go first.
void TForm1::releaseModels() {
  QAbstractItemModel* panel = cxGrid2->model();
  cxGridMP3->setModel(nullptr);
  cxGrid2->setModel(nullptr);
  delete trackProxy_;
  delete pictureColumn_;
  delete panel;
  delete trackModel_;
  delete fieldMapModel_;
  trackProxy_ = nullptr;
  pictureColumn_ = nullptr;
  trackModel_ = nullptr;
  fieldMapModel_ = nullptr;
}

// The tag object and the field files. A failing step is reported and the
// others still run, so the window opens with as much as could be had; the
// commands then say what is missing.
void TForm1::FormCreate() {
  try {
    ws_.CreateTagObject(paths_.engineLibrary);
  } catch (const Error& e) {
    creationErrors_ << e.message();
  }
  const FieldFilesLoad fieldFiles = LoadFieldFiles(ws_.fields);
  creationErrors_ << fieldFiles.errors;
  rejectedFieldFiles_ = fieldFiles.rejectedFiles;
}

QString TForm1::tagLibVersion() const {
  if (!ws_.JvID3v21) return {};
  return ws_.JvID3v21->Texts().engine().get(&EngineExports::AUDIOGetTagLibVersionW);
}

// A field file rejected at start is kept: the tables hold only what the
// program fell back to.
void TForm1::FormDestroy() {
  // The window is being destroyed: no virtual call and no parent here.
  const QStringList messages = SaveFieldFiles(ws_.fields, rejectedFieldFiles_);
  if (!messages.isEmpty()) QMessageBox::warning(nullptr, QStringLiteral("Quillora"), messages.join(QLatin1Char('\n')));
}

void TForm1::FormShow() {
  settings_ = ReadSettings(SettingsFileName(paths_.configFolder));
  Edit1->setText(settings_.tracksPath);
  cbPictures->setChecked(settings_.pictures);
  cbAppendPictures->setChecked(settings_.picturesFlag);
  widths_->setFileNameWidth(settings_.fileNameWidth, !FileNameFits(settings_));
  widths_->fit();
  RestoreWindowPlacement(*this, *Splitter1, settings_.window);
}

void TForm1::FormClose() {
  settings_.tracksPath = Edit1->text();
  settings_.pictures = cbPictures->isChecked();
  settings_.picturesFlag = cbAppendPictures->isChecked();
  settings_.fileNameWidth = ws_.tracks.cxGridMP3.at(0).width;
  settings_.window = CurrentWindowPlacement(*this, *Splitter1);
  settings_.window.fileNameFits = !widths_->fileNameIsUsers();
  try {
    WriteSettings(SettingsFileName(paths_.configFolder), settings_);
  } catch (const Error& e) {
    showError(e.message());
  }
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
  if (!creationErrors_.isEmpty())
    QMetaObject::invokeMethod(
        this, [this] { showError(creationErrors_.join(QLatin1Char('\n'))); }, Qt::QueuedConnection);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (running_ || !mayDiscardPendingChanges()) {
    if (running_) stopRequested_ = true;
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Escape stops a running command, but still closes a dialog the command
  // opened (Edit ID, a question).
  if (running_ && event->type() == QEvent::KeyPress && !QApplication::activeModalWidget() &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    stopRequested_ = true;
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::bindModels() {
  trackModel_ = new TrackTableModel(ws_.tracks, this);
  pictureColumn_ = new PictureColumnProxy(ws_.pictures, this);
  pictureColumn_->setSourceModel(trackModel_);
  trackProxy_ = new TrackGridProxy(this);
  trackProxy_->setSourceModel(pictureColumn_);
  cxGridMP3->setModel(trackProxy_);
  cxGridMP3->sortByColumn(-1, Qt::AscendingOrder);
  widths_ = new TrackGridWidths(*cxGridMP3, ws_.tracks.cxGridMP3, this);
  // The buttons of the commands, the folder and the fields panel wait while
  // a command handles input; Escape and closing the window still stop it.
  pacing_ = std::make_unique<EventPacing>(
      std::vector<QWidget*>{cxGridMP3, cxGrid2},
      std::vector<QWidget*>{Button1, btnRefresh, CheckBox1, pnlMP3buttons, cxGrid2, btnEnhanced});
  // The file name is cut in the middle: its end tells the files apart.
  ShowWholeTexts(cxGridMP3, {0});
  fieldMapModel_ = new FieldMapModel(ws_, this);
  auto* panel = new FieldsPanelTexts(this);
  panel->setSourceModel(fieldMapModel_);
  cxGrid2->setModel(panel);
  ShowWholeTexts(cxGrid2);
  // The check boxes, the field names and the media type take what they
  // need; the two values share the rest of the panel's width.
  const auto& panelColumns = FieldMapModel::panelColumns();
  for (int c = 0; c < panelColumns.size(); ++c) {
    cxGrid2->setColumnHidden(c, !panelColumns[c].shown);
    const bool value = panelColumns[c].fieldName.endsWith(QLatin1String("Value"));
    cxGrid2->horizontalHeader()->setSectionResizeMode(
        c, value ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  }
  // Ticking a field that has no column yet leaves the field map filtered to
  // that one field; the panel is given its media type's rows back.
  connect(fieldMapModel_, &QAbstractItemModel::dataChanged, this,
          [this] { if (!running_) followFocusedTrack(); }, Qt::QueuedConnection);
  connect(fieldMapModel_, &FieldMapModel::failed, this,
          [this](const QString& message) { showError(message); });
  connect(trackModel_, &TrackTableModel::editRefused, this,
          [this](const QString& message) { showError(message); }, Qt::QueuedConnection);

  // A column the user asks for fits its values at once; a command's
  // columns fit once it has filled them.
  // The picture column lies beyond the column list: it is shown anew after.
  connect(&ws_.tracks.cxGridMP3, &TrackColumns::columnInserted, this, [this] {
    if (running_)
      widths_->apply();
    else
      widths_->fit();
    showPictureColumn();
  });
  // A column shown again fits too: its values may have changed while hidden.
  connect(&ws_.tracks.cxGridMP3, &TrackColumns::columnChanged, this, [this](int position) {
    const bool shownAgain = ws_.tracks.cxGridMP3.at(position).visible && cxGridMP3->isColumnHidden(position);
    if (shownAgain && !running_)
      widths_->fit();
    else
      widths_->apply();
  });
  connect(trackModel_, &QAbstractItemModel::modelReset, this, [this] {
    widths_->apply();
    showPictureColumn();
    showChanges();
    showFocusedFile();
  });
  // A running command changes many cells; the title follows once it ends.
  connect(trackModel_, &QAbstractItemModel::dataChanged, this, [this] {
    if (running_) return;
    showChanges();
  });
  connect(cxGridMP3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            showFocusedFile();
            if (!current.isValid()) return;
            const QModelIndex name = trackProxy_->index(current.row(), 0);
            cxGridMP3FocusedRecordChanged(ws_, name.data().toString());
          });
  connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(btnRefresh, &QPushButton::clicked, this, &TForm1::btnRefreshClick);
  connect(btnSuggest, &QToolButton::clicked, this, &TForm1::btnSuggestClick);
  connect(btnEditID, &QToolButton::clicked, this, &TForm1::btnEditIDClick);
  connect(btnBatch, &QToolButton::clicked, this, &TForm1::btnBatchClick);
  connect(btnClearFields, &QToolButton::clicked, this, &TForm1::btnClearFieldsClick);
  connect(btnSetTrackNTitle, &QToolButton::clicked, this, &TForm1::btnSetTrackNTitleClick);
  connect(btnAutoLoadPictures, &QToolButton::clicked, this, &TForm1::btnAutoLoadPicturesClick);
  connect(btnCommit, &QToolButton::clicked, this, &TForm1::btnCommitClick);
  connect(btnSetAlbumBatch, &QToolButton::clicked, this, &TForm1::btnSetAlbumBatchClick);
  connect(btnCommitClear, &QPushButton::clicked, this, &TForm1::btnCommitClearClick);
  connect(btnSetTrackWithoutArtist, &QPushButton::clicked, this, &TForm1::btnSetTrackWithoutArtistClick);
  bindPictures();
}

void TForm1::showChanges() {
  const int files = trackModel_->rowCount();
  int changed = 0;
  for (int row = 0; row < files; ++row) changed += ws_.tracks.isRowPending(row) ? 1 : 0;
  const bool pending = changed > 0 || !ws_.pictures.isEmpty();
  const QString title = pending ? QStringLiteral("Quillora*") : QStringLiteral("Quillora");
  if (windowTitle() != title) setWindowTitle(title);
  QString text;
  if (files > 0) text = files == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(files);
  if (changed > 0) text += QStringLiteral(", %1 changed").arg(changed);
  StatusPanel[2]->setText(text);
}

void TForm1::showFocusedFile() {
  const QModelIndex current = cxGridMP3->currentIndex();
  StatusPanel[1]->setText(
      current.isValid() ? FullFileName(Edit1->text(), trackProxy_->index(current.row(), 0).data().toString())
                        : QString());
}

bool TForm1::mayDiscardPendingChanges() {
  if (!ws_.tracks.hasPendingChanges() && ws_.pictures.isEmpty()) return true;
  return confirm(QStringLiteral("Some changes have not been committed. Discard them?"),
                 QStringLiteral("Quillora"));
}

template <typename Work>
void TForm1::runCommand(Work&& work) {
  if (running_) return;
  running_ = true;
  stopRequested_ = false;
  pacing_->start();
  std::optional<QString> failure;
  try {
    work();
  } catch (const Error& e) {
    failure = e.message();
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  // A command stopped by an error on its way never ended its feedback.
  PaintBox1->hideNow();
  // The grid shows where the command ended before its error is shown.
  pacing_->release();
  if (failure) showError(*failure);
  pacing_->end();
  running_ = false;
  widths_->fit();
  showChanges();
  if (!cxGridMP3->currentIndex().isValid()) focusFirstTrack();
  followFocusedTrack();
  showFocusedPicture();
}

// The fields panel shows the rows of the focused file's media type, none
// when no file is focused. Commands and new columns leave the field map
// filtered to a single field; the panel gets the whole media type back, so
// the rows that the next command works on are the rows the user sees.
void TForm1::followFocusedTrack() {
  const QModelIndex current = cxGridMP3->currentIndex();
  FieldModel& fields = ws_.fields;
  const int mediaType =
      current.isValid() ? fields.MediaTypeOfFile(trackProxy_->index(current.row(), 0).data().toString()) : -1;
  const MemTable& map = fields.mdFieldsInternal;
  int rowsOfType = 0;
  for (int row = 0; row < map.rowCount(); ++row)
    rowsOfType += map.value(row, fields.fm().MediaTypeID).toInt() == mediaType ? 1 : 0;
  bool shown = map.isFiltered() && map.visibleCount() == rowsOfType;
  for (int position = 0; shown && position < map.visibleCount(); ++position)
    shown = map.value(map.visibleRow(position), fields.fm().MediaTypeID).toInt() == mediaType;
  if (!shown) fields.FilterFieldMap(-1, mediaType, -1);
}

// After a load the first file has the focus, so the fields panel shows its
// media type's rows.
void TForm1::focusFirstTrack() {
  if (trackProxy_->rowCount() > 0) cxGridMP3->setCurrentIndex(trackProxy_->index(0, 0));
}

void TForm1::Button1Click() {
  if (!mayDiscardPendingChanges()) return;
  const std::optional<QString> chosen = chooseDirectory(Edit1->text());
  if (!chosen) return;
  ws_.pictures.clear();
  runCommand([&] { FolderScan(ws_, *this).Button1Click(*chosen); });
  refreshPictureColumn();
}

void TForm1::btnRefreshClick() {
  if (!mayDiscardPendingChanges()) return;
  ws_.pictures.clear();
  runCommand([&] { FolderScan(ws_, *this).btnRefreshClick(); });
  refreshPictureColumn();
}

void TForm1::btnSuggestClick() { runCommand([&] { quillora::btnSuggestClick(ws_, *this, tagOf(btnSuggest)); }); }

// Every item of the focused file; its row is read again once OK wrote it.
void TForm1::btnEditIDClick() {
  const QModelIndex current = cxGridMP3->currentIndex();
  if (!current.isValid()) return;
  const int row = trackProxy_->mapToSource(current).row();
  runCommand([&] {
    TEditIDForm form(ws_.tagObject().Texts().engine(), TrackFileName(folder(), ws_.tracks.JvMemoryData1, row), this);
    if (form.exec() == QDialog::Accepted && form.Written()) ReloadTrackRow(ws_, folder(), row);
  });
  refreshPictureColumn();  // Edit ID may have removed pictures
}
void TForm1::btnBatchClick() { runCommand([&] { quillora::btnBatchClick(ws_, *this, tagOf(btnBatch)); }); }
void TForm1::btnSetAlbumBatchClick() { runCommand([&] { quillora::btnSetAlbumBatchClick(ws_, *this); }); }

void TForm1::btnEnhancedClick() {
  const std::optional<QString> image = chooseImage();
  if (!image) return;
  runCommand([&] {
    givePictures(AssignImage(ws_.tracks.JvMemoryData1, ReadCoverImage(*image), cbAppendPictures->isChecked()));
  });
}

void TForm1::btnAutoLoadPicturesClick() {
  runCommand([&] { givePictures(AssignFolderCovers(folder(), ws_.tracks.JvMemoryData1, cbAppendPictures->isChecked())); });
}

void TForm1::btnCommitClick() {
  runCommand([&] { quillora::btnCommitClick(ws_, *this, tagOf(btnCommit), cbEraseTag->isChecked()); });
  refreshPictureColumn();
}

void TForm1::btnCommitClearClick() {
  runCommand([&] { quillora::btnCommitClearClick(ws_, *this, tagOf(btnCommitClear)); });
  refreshPictureColumn();
}

void TForm1::btnClearFieldsClick() {
  runCommand([&] { quillora::btnClearFieldsClick(ws_, *this, tagOf(btnClearFields)); });
}

void TForm1::btnSetTrackNTitleClick() {
  runCommand([&] { btnNameToIDTagClick(ws_, *this, tagOf(btnSetTrackNTitle), true); });
}

void TForm1::btnSetTrackWithoutArtistClick() {
  runCommand([&] { btnNameToIDTagClick(ws_, *this, tagOf(btnSetTrackWithoutArtist), false); });
}

// The "About" tab acts as a button: back to "Meta Tags", then the About window.
void TForm1::PageControl1Change(int index) {
  if (index != PageControl1->indexOf(TabSheet1)) return;
  PageControl1->setCurrentWidget(MP3s);
  About->exec();
}

// Host

QString TForm1::folder() const { return Edit1->text(); }
void TForm1::setFolder(const QString& folder) { Edit1->setText(folder); }
bool TForm1::includeSubdirectories() const { return CheckBox1->isChecked(); }
void TForm1::setStatusText(const QString& text) { pacing_->showText(StatusPanel[0], text); }
void TForm1::processEvents() { pacing_->step(); }

std::vector<int> TForm1::displayedRows() const {
  std::vector<int> rows;
  rows.reserve(size_t(trackProxy_->rowCount()));
  for (int r = 0; r < trackProxy_->rowCount(); ++r)
    rows.push_back(trackProxy_->mapToSource(trackProxy_->index(r, 0)).row());
  return rows;
}

void TForm1::StartFeedback(int tag) { feedback_->StartFeedback(tag); }
void TForm1::EndFeedback(int tag) { feedback_->EndFeedback(tag); }
void TForm1::StepBusyIndicator() { feedback_->StepBusyIndicator(); }

// A command may ask or tell the user on its way; the grids behind the
// dialog show where it stands.
void TForm1::showMessage(const QString& text, const QString& caption) {
  pacing_->release();
  QMessageBox::information(this, caption, text);
}

bool TForm1::confirm(const QString& text, const QString& caption) {
  pacing_->release();
  return QMessageBox::question(this, caption, text) == QMessageBox::Yes;
}

void TForm1::showError(const QString& text) {
  pacing_->release();
  QMessageBox::critical(this, QStringLiteral("Quillora"), text);
}

std::optional<QString> TForm1::chooseImage() {
  pacing_->release();
  const QString image = QFileDialog::getOpenFileName(this, QStringLiteral("Load Pictures"), folder(),
                                                     QStringLiteral("Images (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)"));
  if (image.isEmpty()) return std::nullopt;
  return image;
}

std::optional<QString> TForm1::chooseDirectory(const QString& start) {
  TDialogSelectDirectoryForm chooser(
      paths_.configFolder,
      [this](QWidget*, const QString& message) { showError(message); }, this);
  chooser.setDirectory(start);
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  return chooser.Directory();
}

}  // namespace quillora
