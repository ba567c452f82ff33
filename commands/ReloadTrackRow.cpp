/*
 * Reloads one track row from its file through the workspace's shared tag object, while the user's
 * uncommitted cells are kept. The tag is pointed at the row's file and activated, and the field
 * columns take its values. The row is then recorded as read along with the file's identity, and
 * the saved pending values are written back last.
 */
#include "commands/ReloadTrackRow.h"

#include "commands/TrackFiles.h"
#include "tags/TMetaTag.h"
#include "tracks/ActionsDisabled.h"
#include "tracks/FileIdentity.h"
#include "tracks/Workspace.h"

#include <QScopeGuard>

#include <utility>
#include <vector>

namespace quillora {

void ReloadTrackRow(Workspace& ws, const QString& folder, int row) {
  TrackList& tracks = ws.tracks;
  MemTable& table = tracks.JvMemoryData1;
  TMetaTag& tag = ws.tagObject();
  const ActionsDisabled quiet(ws.DisableActions);
  tag.setFileNAme(TrackFileName(folder, table, row));
  // The guard switches the tag off however the function is left, including when the reader throws.
  const auto inactive = qScopeGuard([&] { tag.setActive(false); });
  tag.setActive(true);

  std::vector<std::pair<int, QVariant>> pending;
  for (int column = 0; column < table.columnCount(); ++column)
    if (tracks.isCellPending(row, column)) pending.emplace_back(column, table.value(row, column));
  for (int column = 0; column < table.columnCount(); ++column) {
    const QString name = table.column(column).name;
    bool isField = false;
    const int fieldId = name.startsWith(QLatin1String("Field")) ? name.mid(5).toInt(&isField) : 0;
    if (isField && name == TrackFieldName(fieldId))
      table.setValue(row, column, tag.Texts().GetFieldValue(fieldId));
  }
  tracks.rememberAsRead(row);
  tracks.rememberFile(row, IdentityOfFile(tag.FileNAme()));
  for (const auto& [column, value] : pending) table.setValue(row, column, value);
}

}  // namespace quillora
