#include "commands/Commit.h"

#include "commands/FileReport.h"
#include "commands/SavedTogether.h"
#include "commands/TrackFiles.h"
#include "fields/Error.h"
#include "tags/TMetaTag.h"
#include "tracks/CellText.h"
#include "tracks/FileIdentity.h"
#include "tracks/Host.h"
#include "tracks/Workspace.h"

#include <QHash>
#include <QStringList>


namespace quillora {

namespace {

// What one row gives its file: the fields to write (their texts are in the
// tag object's value list) and the track table columns they come from.
struct RowWrite {
  QSet<int> fields;
  QList<int> columns;
};

QString captionOf(const TrackList& tracks, int column) {
  const int position = tracks.FindTrackColumn(tracks.JvMemoryData1.column(column).name);
  return position < 0 ? tracks.JvMemoryData1.column(column).name : tracks.cxGridMP3.at(position).caption.trimmed();
}

// Fills the value list from the row's cells that go into the file: the
// changed ones, or with eraseTagFirst every one. A cell whose file cannot
// hold its field is passed over; when it was changed it is reported.
RowWrite collectRow(Workspace& ws, TMetaTagTexts& texts, int row, bool eraseTagFirst, CommitReport& report) {
  const TrackList& tracks = ws.tracks;
  const MemTable& table = tracks.JvMemoryData1;
  texts.Clear();
  RowWrite write;
  for (int column = 0; column < table.columnCount(); ++column) {
    const int fieldId = tracks.fieldIdOfColumn(column);
    if (fieldId < 0) continue;
    const bool pending = tracks.isCellPending(row, column);
    if (!pending && !eraseTagFirst) continue;
    if (const QString why = tracks.whyCannotHold(row, column); !why.isEmpty()) {
      if (pending) report.leftPending.append({RelativeName(table, row), captionOf(tracks, column), why});
      continue;
    }
    const QVariant value = table.value(row, column);
    if (!value.isNull()) texts.SetFieldValue(fieldId, CellText(table.column(column), value));
    write.fields.insert(fieldId);
    write.columns.append(column);
  }
  return write;
}

const SaveResult kNothingToWrite{SaveResult::Status::NoWriter, QString()};

QString countOf(int count, const QString& one, const QString& many) {
  return count == 1 ? one : many.arg(count);
}

}  // namespace

QString CommitReport::message() const {
  QString text = QStringLiteral("%1 written.").arg(FileCount(written));
  if (unchanged > 0)
    text += QLatin1Char(' ') + countOf(unchanged, QStringLiteral("1 file already held its values."),
                                       QStringLiteral("%1 files already held their values."));
  if (!notWritten.isEmpty()) {
    QStringList lines;
    for (const FileNotWritten& file : notWritten) lines << file.relativeName + QStringLiteral(": ") + file.reason;
    text += QStringLiteral("\n\n%1 could not be written:\n").arg(FileCount(int(notWritten.size()))) +
            lines.join(QLatin1Char('\n'));
  }
  if (!leftPending.isEmpty()) {
    QStringList lines;
    for (const CellLeftPending& cell : leftPending)
      lines << QStringLiteral("%1, %2: %3").arg(cell.relativeName, cell.field, cell.reason);
    text += QLatin1String("\n\n") +
            countOf(int(leftPending.size()), QStringLiteral("1 changed cell stays pending:\n"),
                    QStringLiteral("%1 changed cells stay pending:\n")) +
            lines.join(QLatin1Char('\n'));
  }
  return text;
}

CommitReport CommitRows(Workspace& ws, Host& host, const std::vector<int>& rows, bool eraseTagFirst) {
  CommitReport report;
  const MemTable& tracks = ws.tracks.JvMemoryData1;
  if (rows.empty()) return report;
  ActionsDisabled disabled(ws.DisableActions);
  TMetaTag& tag = ws.tagObject();
  QHash<int, QList<int>> written;  // by row: the columns its save wrote
  const QVector<FileSave> saves =
      SaveRowsTogether(tag.Texts().engine(), host, tracks, rows, [&](int row, const QString& fileName) {
        if (!eraseTagFirst && !ws.tracks.isRowPending(row)) return kNothingToWrite;
        const RowWrite write = collectRow(ws, tag.Texts(), row, eraseTagFirst, report);
        if (write.fields.isEmpty() && !eraseTagFirst) return kNothingToWrite;
        if (ws.tracks.fileChangedOnDisk(row, fileName))
          return SaveResult{SaveResult::Status::Failed,
                            QStringLiteral("The file was replaced or changed since the folder was loaded; "
                                           "refresh to see its tags")};
        written.insert(row, write.columns);
        tag.setFileNAme(fileName);
        try {
          ControlsFrozen frozen(ws.fields.mdFieldsInternal);
          return tag.Commit(write.fields, eraseTagFirst);
        } catch (const Error& error) {
          // A malformed field map row fails this file only; the others go on.
          return SaveResult{SaveResult::Status::Failed, error.message()};
        }
      });
  for (const FileSave& save : saves) {
    const QString name = RelativeName(tracks, save.row);
    if (save.result.failed()) {
      report.notWritten.append({name, save.result.error});
      continue;
    }
    if (!save.result.written()) continue;
    // A save that found nothing to change leaves the file as it was.
    if (ws.tracks.fileChangedOnDisk(save.row, save.fileName))
      ++report.written;
    else
      ++report.unchanged;
    ws.tracks.rememberCellsAsWritten(save.row, written.value(save.row));
    ws.tracks.rememberFile(save.row, IdentityOfFile(save.fileName));
  }
  return report;
}

void btnCommitClick(Workspace& ws, Host& host, int senderTag, bool eraseTagFirst) {
  const int count = ws.tracks.JvMemoryData1.rowCount();
  if (count > 0) ws.tagObject();  // a missing engine is said before anything starts
  host.StartFeedback(senderTag);
  const CommitReport report = CommitRows(ws, host, TableOrder(ws.tracks.JvMemoryData1), eraseTagFirst);
  host.EndFeedback(senderTag);
  if (count > 0) host.showMessage(report.message(), QStringLiteral("Commit Changes"));
}

}  // namespace quillora
