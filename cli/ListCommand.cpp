/*
 * Implements the list command. A FolderSession loads and scans the folder. The TSV path prints the
 * grid's visible columns through a TrackTableModel, while --json prints the track table's data
 * columns as an array. Both read the TrackList the session filled, and the exit code comes from
 * the scan, so a partly unreadable folder still prints and then exits 1.
 */
#include "cli/CommandLine.h"
#include "cli/FolderCommands.h"
#include "cli/FolderSession.h"
#include "fields/TableTsv.h"
#include "tracks/TrackTableModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillora::cli {

namespace {

const QString kHelp = QStringLiteral(
    "list: the track grid of a folder\n"
    "\n"
    "  quillora-cli list [-r] [--json] FOLDER\n"
    "      Loads the folder as \"Refresh\" does (-r: with its subfolders, as \"Include\n"
    "      Subdirectories\") and prints the track grid as TSV: a header of the column\n"
    "      captions, then one line per file with its relative name and its values, escaped as\n"
    "      fieldmap dump escapes them. --json prints an array of objects instead, one per file\n"
    "      in the track table's order, keyed \"FileName\" and \"Field\" followed by the field\n"
    "      identifier.\n"
    "      A file that cannot be read is listed with empty cells and named on standard\n"
    "      error with the reason; the exit code is then 1.\n");

// The grid's shown columns and cells, as the window's model gives them.
QByteArray gridAsTsv(TrackList& tracks) {
  // The model is built over the tracks, so captions and cell data come out as the window's model
  // gives them rather than as raw table values.
  const TrackTableModel model(tracks);
  QVector<int> shown;
  TsvTable tsv;
  for (int column = 0; column < model.columnCount(); ++column) {
    // cxGridMP3 is indexed by model column, so a column hidden in the grid is left out of the
    // header and every row. `shown` keeps the kept column indices, in order, for the row loop.
    if (!tracks.cxGridMP3.at(column).visible) continue;
    shown << column;
    // Each caption becomes a TSV column typed String, whatever the field's own type.
    tsv.columns.append({model.headerData(column, Qt::Horizontal).toString(), FieldType::String});
  }
  for (int row = 0; row < model.rowCount(); ++row) {
    QVector<QVariant> cells;
    for (int column : shown) cells << model.index(row, column).data();
    tsv.rows.push_back(cells);
  }
  return FormatTsv(tsv);
}

// JSON skips the model: keys are the table's own column names over dataColumns. Values go through
// QJsonValue::fromVariant, so numbers and booleans stay typed. An empty table gives an empty
// array.
QByteArray tableAsJson(const MemTable& tracks) {
  QJsonArray rows;
  for (int row = 0; row < tracks.rowCount(); ++row) {
    QJsonObject object;
    for (int column : tracks.dataColumns())
      object.insert(tracks.column(column).name, QJsonValue::fromVariant(tracks.value(row, column)));
    rows.append(object);
  }
  return QJsonDocument(rows).toJson();
}

int run(const QStringList& args) {
  const CommandLine line = ParseCommandLine(args, {QStringLiteral("-r"), QStringLiteral("--json")});
  RequireOperands(line, 1, "list [-r] [--json] FOLDER");
  FolderSession session(line.operands[0], line.has("-r"));
  TrackList& tracks = session.ws.tracks;
  // --json reads JvMemoryData1 directly, while the TSV path needs the whole TrackList for its
  // visibility flags.
  WriteOut(line.has("--json") ? tableAsJson(tracks.JvMemoryData1) : gridAsTsv(tracks));
  // Output is already written here, so a partial scan still prints what was read and only the exit
  // code says 1.
  return session.scanExitCode();
}

}  // namespace

CommandGroup ListCommand() { return {QStringLiteral("list"), kHelp, run}; }

}  // namespace quillora::cli
