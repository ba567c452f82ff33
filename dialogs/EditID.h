// "Edit ID": every item of one file's tag in a table of key and value. Items
// can be changed, added and removed; OK writes them all in one save, Cancel
// writes nothing. A change the file cannot hold is shown in the dialog and
// nothing is written.
#pragma once

#include "tags/FileItems.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

namespace quillora {

class TAudioGenie3;

class TEditIDForm : public QDialog {
  Q_OBJECT

 public:
  // Reads the file's items; when they cannot be read, the dialog says why and
  // offers no OK.
  TEditIDForm(const TAudioGenie3& engine, const QString& fileName, QWidget* parent = nullptr);

  // The changes the table holds against the items as read: changed and new
  // items with their text, removed items with an empty one.
  QList<ItemChange> Changes() const;
  // True once OK has written the file.
  bool Written() const { return written_; }

  QTableWidget* Items = nullptr;  // key, value
  QPushButton* btnAdd = nullptr;
  QPushButton* btnRemove = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QLabel* Message = nullptr;

 public slots:
  void btnAddClick();
  void btnRemoveClick();
  // Writes the changes; the dialog closes only when the file holds them.
  void accept() override;

 private:
  void showItems(const QList<FileItem>& items);

  const TAudioGenie3& engine_;
  QString fileName_;
  QList<FileItem> read_;
  bool written_ = false;
};

}  // namespace quillora
