/*
 * Reads and changes the named items of one file's tag through the engine, which works on a single
 * current file. Each entry point first analyses the file to make it current. It then reads each
 * item's key, text, kind and size by index, or asks the engine whether a change is allowed. Edits
 * are all checked, then all set, then saved once.
 */
#include "tags/FileItems.h"

#include "tags/TAudioGenie3.h"

namespace quillora {

namespace {

// Makes the file current; the reason when the engine cannot read its tag.
QString analyze(const TAudioGenie3& engine, const QString& fileName) {
  // A non-zero result from the engine means the file was analysed, so an empty string here means
  // success.
  if (engine.analyzeFile(fileName) != 0) return {};
  return QStringLiteral("not an audio file whose tags can be read");
}

QList<FileItem> currentItems(const TAudioGenie3& engine) {
  const EngineExports& e = engine.exports();
  QList<FileItem> items;
  const int32_t count = e.AUDIOGetItemCountW();
  for (int32_t i = 0; i < count; ++i)
    items.append({engine.get(&EngineExports::AUDIOGetItemKeyW, i), engine.get(&EngineExports::AUDIOGetItemTextW, i),
                  engine.get(&EngineExports::AUDIOGetItemKindW, i), engine.get(&EngineExports::AUDIOGetItemSizeW, i)});
  return items;
}

QString refusal(const TAudioGenie3& engine, const ItemChange& change) {
  const QString reason = engine.get(&EngineExports::AUDIOCheckItemW, change.key, change.text);
  // An allowed change yields an empty string; otherwise the reason is prefixed with the key, so
  // key TITLE and reason R give "TITLE: R".
  return reason.isEmpty() ? reason : QStringLiteral("%1: %2").arg(change.key, reason);
}

}  // namespace

FileItemsReport ReadFileItems(const TAudioGenie3& engine, const QString& fileName) {
  FileItemsReport report;
  report.error = analyze(engine, fileName);
  report.ok = report.error.isEmpty();
  if (report.ok) report.items = currentItems(engine);
  return report;
}

QString ItemRefusal(const TAudioGenie3& engine, const QString& fileName, const ItemChange& change) {
  const QString unreadable = analyze(engine, fileName);
  return unreadable.isEmpty() ? refusal(engine, change) : unreadable;
}

FileItemsReport EditFileItems(const TAudioGenie3& engine, const QString& fileName,
                              const QList<ItemChange>& changes) {
  FileItemsReport report = ReadFileItems(engine, fileName);
  if (!report.ok) return report;
  // Every change is checked before any is set, so a single refusal leaves the file as it was.
  for (const ItemChange& change : changes) {
    report.error = refusal(engine, change);
    if (!report.error.isEmpty()) {
      report.ok = false;
      return report;
    }
  }
  for (const ItemChange& change : changes) engine.set(&EngineExports::AUDIOSetItemW, change.key, change.text);
  report.ok = engine.save(&EngineExports::AUDIOSaveItemsW);
  // When the save fails, the items in the report stay those read before the changes.
  report.error = report.ok ? QString() : engine.lastError();
  if (report.ok) report.items = currentItems(engine);
  return report;
}

QString BinaryItemText(const FileItem& item) {
  // Kind data and size 20 give "<data, 20 bytes>".
  return QStringLiteral("<%1, %2 bytes>").arg(item.kind).arg(item.size);
}

}  // namespace quillora
