/*
 * Implements pictures in two modes chosen by --extract. The list mode scans a folder through a
 * FolderSession and asks the tag object's engine, file by file, for its embedded pictures,
 * printing one TSV line each. The extract mode scans no folder: it creates a bare Workspace's tag
 * object and copies one picture's bytes to a file. Both modes call analyzeFile on the engine
 * before reading pictures() or pictureData().
 */
#include "cli/CommandLine.h"
#include "cli/FolderCommands.h"
#include "cli/FolderSession.h"
#include "commands/TrackFiles.h"
#include "fields/MemTable.h"
#include "tags/PictureChange.h"
#include "tags/TMetaTag.h"

#include <QFile>

namespace quillora::cli {

namespace {

const QString kHelp = QStringLiteral(
    "pictures: the pictures embedded in a folder's files\n"
    "\n"
    "  quillora-cli pictures [-r] FOLDER\n"
    "      Loads the folder and prints one TSV line per embedded picture of each listed\n"
    "      file: its relative name, the picture type (number and name), the MIME type, the\n"
    "      size in bytes and in pixels (WIDTHxHEIGHT, empty when the image does not tell).\n"
    "      A file without pictures gives one line with its name only.\n"
    "\n"
    "  quillora-cli pictures --extract FILE OUT\n"
    "      Writes the front cover of FILE (or its first picture when it has no front cover)\n"
    "      to OUT, byte for byte as it is embedded. A file without pictures is an error\n"
    "      (exit code 1).\n");

// The name the picture type table gives a type.
QString typeName(const MemTable& types, int type) {
  // Both column indices are looked up by name once, then every row is searched. A type with no row
  // gives an empty name, so the line still shows the number.
  const int id = types.columnIndex(QStringLiteral("ID"));
  const int name = types.columnIndex(QStringLiteral("FieldName"));
  for (int row = 0; row < types.rowCount(); ++row)
    if (types.value(row, id).toInt() == type) return types.value(row, name).toString();
  return QString();
}

QString pictureLine(const QString& file, const PictureFacts& picture, const MemTable& types) {
  // Pixels are printed only when both sizes are positive: 500 and 0 gives an empty cell, while 500
  // and 500 gives 500x500.
  const QString pixels = picture.width > 0 && picture.height > 0
                             ? QStringLiteral("%1x%2").arg(picture.width).arg(picture.height)
                             : QString();
  // The type cell joins the number and the table's name with a space, giving five tab-separated
  // cells per line.
  return QStringList{file, QStringLiteral("%1 %2").arg(picture.type).arg(typeName(types, picture.type)),
                     picture.mime, QString::number(picture.size), pixels}
      .join(QLatin1Char('\t'));
}

int list(const CommandLine& line) {
  RequireOperands(line, 1, "pictures [-r] FOLDER");
  FolderSession session(line.operands[0], line.has("-r"));
  const MemTable& tracks = session.ws.tracks.JvMemoryData1;
  const TAudioGenie3& engine = session.ws.tagObject().Texts().engine();
  QStringList lines;
  for (int row = 0; row < tracks.rowCount(); ++row) {
    // pictures() is read right after analyzeFile on this row's file, so the list reflects that
    // file.
    engine.analyzeFile(TrackFileName(session.host.folder(), tracks, row));
    const QList<PictureFacts> pictures = engine.pictures();
    // A file with no pictures still gets a line holding only its name, so every listed row appears
    // in the output.
    if (pictures.isEmpty()) lines << RelativeName(tracks, row);
    for (const PictureFacts& picture : pictures)
      lines << pictureLine(RelativeName(tracks, row), picture, session.ws.fields.mdPictureType);
  }
  // The lines are joined and given one final newline. With no listed files, the output is a lone
  // newline.
  WriteOut((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
  return session.scanExitCode();
}

int extract(const CommandLine& line) {
  RequireOperands(line, 2, "pictures --extract FILE OUT");
  const QString& file = line.operands[0];
  Workspace ws;
  // Only the tag object is created here; no folder is scanned, so FILE need not be inside any
  // loaded folder.
  ws.CreateTagObject();
  const TAudioGenie3& engine = ws.tagObject().Texts().engine();
  engine.analyzeFile(file);
  const QList<PictureFacts> pictures = engine.pictures();
  if (pictures.isEmpty()) throw Error(QStringLiteral("%1 holds no pictures").arg(file));
  int chosen = 0;
  // Walking backwards and overwriting leaves the lowest index whose type is kFrontCover. With
  // front covers at indices 2 and 4, index 2 is chosen; with none, chosen stays 0.
  for (int index = pictures.size() - 1; index >= 0; --index)
    if (pictures[index].type == kFrontCover) chosen = index;
  QFile out(line.operands[1]);
  const QByteArray data = engine.pictureData(chosen);
  // A failed open, a short write and a failed flush each throw with the output path and QFile's
  // error text.
  if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.flush())
    throw Error(QStringLiteral("%1: %2").arg(line.operands[1], out.errorString()));
  return 0;
}

int run(const QStringList& args) {
  const CommandLine line = ParseCommandLine(args, {QStringLiteral("-r"), QStringLiteral("--extract")});
  // --extract takes precedence over listing; -r is accepted either way but only list uses it.
  return line.has("--extract") ? extract(line) : list(line);
}

}  // namespace

CommandGroup PicturesCommand() { return {QStringLiteral("pictures"), kHelp, run}; }

}  // namespace quillora::cli
