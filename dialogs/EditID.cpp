/*
 * Builds and runs the Edit ID dialog. It reads one file's items through the engine into read_ and
 * shows them in a two-column table where rows can be added and removed. On OK it works out a
 * change list against read_ and writes it in one EditFileItems call. Each row read from the file
 * carries its index into read_ in a data role, which is how Changes matches rows back to items
 * after other rows are removed.
 */
#include "dialogs/EditID.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quillora {

namespace {

enum Column { KeyColumn, ValueColumn };

// The item a row was read as; none for an added row.
constexpr int kReadIndexRole = Qt::UserRole;

// Table items are editable by default, so clearing the flag is what makes a cell read-only.
QTableWidgetItem* cell(const QString& text, bool editable) {
  auto* item = new QTableWidgetItem(text);
  if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

}  // namespace

TEditIDForm::TEditIDForm(const TAudioGenie3& engine, const QString& fileName, QWidget* parent)
    : QDialog(parent), engine_(engine), fileName_(fileName) {
  setObjectName(QStringLiteral("EditIDForm"));
  setWindowTitle(QStringLiteral("Edit ID - %1").arg(fileName));
  resize(640, 420);

  Items = new QTableWidget(0, 2, this);
  Items->setObjectName(QStringLiteral("Items"));
  Items->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value")});
  Items->horizontalHeader()->setStretchLastSection(true);
  Items->verticalHeader()->hide();
  Items->setSelectionBehavior(QAbstractItemView::SelectRows);
  Items->setColumnWidth(KeyColumn, 220);

  btnAdd = new QPushButton(QStringLiteral("Add"), this);
  btnAdd->setObjectName(QStringLiteral("btnAdd"));
  btnRemove = new QPushButton(QStringLiteral("Remove"), this);
  btnRemove->setObjectName(QStringLiteral("btnRemove"));
  Message = new QLabel(this);
  Message->setObjectName(QStringLiteral("Message"));
  Message->setWordWrap(true);
  Message->setStyleSheet(QStringLiteral("color: #b00000"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  btnOK = buttons->button(QDialogButtonBox::Ok);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnCancel = buttons->button(QDialogButtonBox::Cancel);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));

  auto* itemButtons = new QHBoxLayout;
  itemButtons->addWidget(btnAdd);
  itemButtons->addWidget(btnRemove);
  itemButtons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Items);
  layout->addLayout(itemButtons);
  layout->addWidget(Message);
  layout->addWidget(buttons);

  connect(btnAdd, &QPushButton::clicked, this, &TEditIDForm::btnAddClick);
  connect(btnRemove, &QPushButton::clicked, this, &TEditIDForm::btnRemoveClick);
  connect(buttons, &QDialogButtonBox::accepted, this, &TEditIDForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TEditIDForm::reject);

  const FileItemsReport report = ReadFileItems(engine_, fileName_);
  // A failed read turns off OK and Add, so nothing can be written; the message shows the reader's
  // error.
  if (!report.ok) {
    Message->setText(report.error);
    btnOK->setEnabled(false);
    btnAdd->setEnabled(false);
  }
  showItems(report.items);
}

// Keys of items read stay as they are; binary data can only be removed.
void TEditIDForm::showItems(const QList<FileItem>& items) {
  read_ = items;
  Items->setRowCount(0);
  for (int i = 0; i < items.size(); ++i) {
    const FileItem& item = items[i];
    const int row = Items->rowCount();
    Items->insertRow(row);
    QTableWidgetItem* key = cell(item.key, false);
    // The index lets Changes find the original item even after rows above this one are removed.
    key->setData(kReadIndexRole, i);
    Items->setItem(row, KeyColumn, key);
    // Binary values show BinaryItemText and are read-only, so they yield a change only when their
    // row is removed.
    Items->setItem(row, ValueColumn, cell(item.binary() ? BinaryItemText(item) : item.text, !item.binary()));
  }
}

void TEditIDForm::btnAddClick() {
  const int row = Items->rowCount();
  Items->insertRow(row);
  Items->setItem(row, KeyColumn, cell(QString(), true));
  Items->setItem(row, ValueColumn, cell(QString(), true));
  Items->setCurrentCell(row, KeyColumn);
  Items->editItem(Items->item(row, KeyColumn));
}

void TEditIDForm::btnRemoveClick() {
  const int row = Items->currentRow();
  if (row >= 0) Items->removeRow(row);
}

QList<ItemChange> TEditIDForm::Changes() const {
  QList<ItemChange> changes;
  // kept marks the read items that still have a row; any left false were removed from the table.
  QList<bool> kept(read_.size(), false);
  for (int row = 0; row < Items->rowCount(); ++row) {
    const QTableWidgetItem* key = Items->item(row, KeyColumn);
    const QString text = Items->item(row, ValueColumn)->text();
    const QVariant readIndex = key->data(kReadIndexRole);
    if (!readIndex.isValid()) {
      // A new row with both key and value empty is ignored. One with a value but a blank or
      // all-space key gives an empty key after trimming, and accept rejects that.
      if (!key->text().isEmpty() || !text.isEmpty()) changes.append({key->text().trimmed(), text});
      continue;
    }
    const FileItem& item = read_[readIndex.toInt()];
    kept[readIndex.toInt()] = true;
    if (!item.binary() && text != item.text) changes.append({item.key, text});
  }
  for (int i = 0; i < read_.size(); ++i)
    if (!kept[i]) changes.append({read_[i].key, QString()});
  return changes;
}

void TEditIDForm::accept() {
  const QList<ItemChange> changes = Changes();
  for (const ItemChange& change : changes)
    if (change.key.isEmpty()) {
      Message->setText(QStringLiteral("An added item needs a key."));
      return;
    }
  // With no changes the file is left alone and written_ stays false, but the dialog still closes
  // as accepted.
  if (!changes.isEmpty()) {
    const FileItemsReport report = EditFileItems(engine_, fileName_, changes);
    // A failed write keeps the dialog open with the error, so the user can adjust the table and
    // press OK again.
    if (!report.ok) {
      Message->setText(report.error);
      return;
    }
    written_ = true;
  }
  QDialog::accept();
}

}  // namespace quillora
