// The main window's pictures: "Pictures" shows the focused file's picture
// and the grid's picture column; "Load Pictures" and "Auto Load Pictures"
// give files a picture, which the next commit writes.
#include "app/PictureColumnProxy.h"
#include "app/PictureThumbnail.h"
#include "app/TForm1.h"
#include "commands/FilePictures.h"
#include "commands/LoadPictures.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace quillora {

namespace {
constexpr int kPictureColumnWidth = 36;
}

void TForm1::bindPictures() {
  connect(btnEnhanced, &QPushButton::clicked, this, &TForm1::btnEnhancedClick);
  connect(cbPictures, &QCheckBox::toggled, this, [this] {
    refreshPictureColumn();
    showFocusedPicture();
  });
  connect(cxGridMP3->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!running_) showFocusedPicture();
  });
}

void TForm1::givePictures(const PictureAssignment& assignment) {
  ws_.pictures.give(assignment.changes);
  pictureColumn_->pendingChanged();
  setStatusText(AssignedText(assignment));
  if (!assignment.refusedImages.isEmpty()) showError(assignment.refusedImages.join(QLatin1Char('\n')));
}

void TForm1::showFocusedPicture() {
  imgPicture->setVisible(cbPictures->isChecked());
  const QModelIndex current = cxGridMP3->currentIndex();
  if (!cbPictures->isChecked() || !current.isValid() || !ws_.JvID3v21) return imgPicture->showNone();
  const QString relativeName = trackProxy_->index(current.row(), 0).data().toString();
  const ShownPicture picture = PictureToShow(ws_, folder(), relativeName);
  if (picture.data.isEmpty()) return imgPicture->showNone();
  imgPicture->showPicture(picture.data, picture.pending);
}

// The counts are forgotten after a load and after a commit, and a file is
// counted only while "Pictures" is ticked, when its row is shown.
void TForm1::refreshPictureColumn() {
  const bool wanted = cbPictures->isChecked() && ws_.JvID3v21;
  // Not while a command runs: the engine's one current file is the command's.
  pictureColumn_->setCounter(wanted ? PictureColumnProxy::Counter([this](const QString& name) {
    return running_ ? -1 : PictureCount(ws_, folder(), name);
  }) : PictureColumnProxy::Counter());
  showPictureColumn();
}

void TForm1::showPictureColumn() {
  const int column = pictureColumn_->pictureColumn();
  cxGridMP3->setColumnHidden(column, !cbPictures->isChecked());
  // Narrow, but never narrower than its caption.
  cxGridMP3->setColumnWidth(column, std::max(kPictureColumnWidth, cxGridMP3->horizontalHeader()->sectionSizeHint(column)));
}

}  // namespace quillora
