/*
 * Runs the Suggest From IDTag button. It walks the displayed rows in grid order and stops at the
 * first row whose album column, as mapped for its media type, holds text. That album becomes the
 * batch value of a field map row, ticked for batch. The same row's year and artist cells are
 * filled from its folder name through setCell, which skips anything the file cannot hold.
 */
#include "commands/SuggestFromTag.h"

#include "commands/FolderName.h"
#include "commands/MappedField.h"
#include "commands/TrackFiles.h"
#include "tracks/Host.h"
#include "tracks/Workspace.h"

namespace quillora {

namespace {

constexpr int kAlbum = 31;
constexpr int kArtist = 33;
constexpr int kAlbumArtist = 64;
constexpr int kYear = 82;

// An empty text, a year the folder name does not hold and a cell whose file
// cannot hold its field are left as they are, so a real year is never
// replaced by "0000".
void setCell(TrackList& tracks, int row, int field, const QString& value) {
  // A field of -1 has no column for this row and is passed over, as the album check in
  // btnSetAlbumBatchClick does.
  if (field == -1 || value.trimmed().isEmpty() || value == QLatin1String("0000")) return;
  if (!tracks.whyCannotHold(row, field).isEmpty()) return;
  tracks.JvMemoryData1.setValue(row, field, value);
}

}  // namespace

void btnSetAlbumBatchClick(Workspace& ws, Host& host) {
  MemTable& tracks = ws.tracks.JvMemoryData1;
  ControlsFrozen frozen(tracks);
  const QString folder = host.folder();
  for (int row : host.displayedRows()) {
    const int mediaType = ws.fields.MediaTypeOfFile(RelativeName(tracks, row));
    const int year = TrackFieldOf(ws, kYear, mediaType);
    const int albumArtist = TrackFieldOf(ws, kAlbumArtist, mediaType);
    const int artist = TrackFieldOf(ws, kArtist, mediaType);
    const int album = TrackFieldOf(ws, kAlbum, mediaType);
    // Rows with no album column or a blank album are skipped; the first row that gives a
    // suggestion ends the loop through the return below.
    if (album == -1) continue;
    const QString albumText = tracks.value(row, album).toString();
    if (albumText.trimmed().isEmpty()) continue;

    const FolderNameParts parts = SplitFolderName(LastFolderName(TrackFileName(folder, tracks, row)));
    // The batch value goes to the first row the field map currently shows.
    const int albumRow = ws.fields.mdFieldsInternal.visibleRow(0);
    ws.fields.OfferBatchValue(albumRow, albumText);
    ws.fields.mdFieldsInternal.setValue(albumRow, ws.fields.fm().BatchCheck, true);
    setCell(ws.tracks, row, year, parts.year);
    setCell(ws.tracks, row, albumArtist, parts.artist);
    setCell(ws.tracks, row, artist, parts.artist);
    host.setStatusText(QStringLiteral("Suggested the album \"%1\" of %2; Batch Update applies it")
                           .arg(albumText, RelativeName(tracks, row)));
    return;
  }
  host.setStatusText(QStringLiteral("No listed file has an album to suggest"));
}

}  // namespace quillora
