// Every item of one file's tag, as its format names it, read and changed
// through the engine: what "Edit ID" and quillora-cli's show and edit work on.
#pragma once

#include <QList>
#include <QString>

namespace quillora {

class TAudioGenie3;

struct FileItem {
  QString key;
  QString text;   // empty for binary data
  QString kind;   // "text", "picture" or "data"
  qint64 size = 0;  // bytes of binary data
  bool binary() const { return kind != QLatin1String("text"); }
  bool operator==(const FileItem&) const = default;
};

// The item of `key` takes `text`; an empty text removes it.
struct ItemChange {
  QString key;
  QString text;
};

struct FileItemsReport {
  bool ok = false;
  QString error;  // why not: the file cannot be read, a key is refused, the save failed
  QList<FileItem> items;  // the file's items (after the changes, when they were written)
};

// The items of the file's tag.
FileItemsReport ReadFileItems(const TAudioGenie3& engine, const QString& fileName);

// Writes the changes into the file in one save and reads its items again.
// A change the file cannot hold is refused before anything is written.
FileItemsReport EditFileItems(const TAudioGenie3& engine, const QString& fileName,
                              const QList<ItemChange>& changes);

// Why the file cannot hold the change; empty when it can.
QString ItemRefusal(const TAudioGenie3& engine, const QString& fileName, const ItemChange& change);

// A binary item as the user reads it: "<picture, 1234 bytes>".
QString BinaryItemText(const FileItem& item);

}  // namespace quillora
