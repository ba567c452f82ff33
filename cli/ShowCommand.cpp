/*
 * Implements show. The file is first checked to exist, then read by ReadFileItems through a fresh
 * TAudioGenie3 engine, and its items are printed as TSV or JSON. No folder or workspace is loaded.
 */
#include "cli/CommandLine.h"
#include "cli/ItemCommands.h"
#include "fields/TableTsv.h"
#include "tags/FileItems.h"
#include "tags/TAudioGenie3.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillora::cli {

namespace {

const QString kHelp = QStringLiteral(
    "show: every item of one file's tag\n"
    "\n"
    "  quillora-cli show [--json] FILE\n"
    "      Prints every item of the file's tag with its key as the format names it (an\n"
    "      ID3v2 frame \"TIT2\", \"TXXX:description\", \"COMM:description:eng\"; a Vorbis\n"
    "      comment name; an MP4 atom such as \"©nam\" or \"----:com.apple.iTunes:MOOD\"; a\n"
    "      WMA attribute; an APE key; a RIFF INFO id) as TSV: a header line \"Key Value\n"
    "      Kind Size\", then one line per item, escaped as fieldmap dump escapes them.\n"
    "      Binary items (pictures, private frames) show their kind and size, not their\n"
    "      bytes. --json prints an array of objects with \"key\", \"value\", \"kind\" and\n"
    "      \"size\" instead.\n");

QByteArray asTsv(const QList<FileItem>& items) {
  TsvTable tsv;
  // Only Size is typed Integer; Key, Value and Kind are given no type.
  tsv.columns = {{QStringLiteral("Key")}, {QStringLiteral("Value")}, {QStringLiteral("Kind")},
                 {QStringLiteral("Size"), FieldType::Integer}};
  // Size is filled only for binary items; text items get a null QVariant in that cell.
  for (const FileItem& item : items)
    tsv.rows.push_back({item.key, item.text, item.kind, item.binary() ? QVariant(item.size) : QVariant()});
  return FormatTsv(tsv);
}

QByteArray asJson(const QList<FileItem>& items) {
  // Unlike the TSV, the JSON gives a size for every item, binary or not.
  QJsonArray array;
  for (const FileItem& item : items)
    array.append(QJsonObject{{QStringLiteral("key"), item.key},
                             {QStringLiteral("value"), item.text},
                             {QStringLiteral("kind"), item.kind},
                             {QStringLiteral("size"), item.size}});
  return QJsonDocument(array).toJson();
}

int run(const QStringList& args) {
  const CommandLine line = ParseCommandLine(args, {QStringLiteral("--json")});
  RequireOperands(line, 1, "show [--json] FILE");
  const QString file = line.operands[0];
  // A missing file is a usage error raised before any engine is made.
  RequireFile(file);
  const TAudioGenie3 engine;
  const FileItemsReport report = ReadFileItems(engine, file);
  // A failed read puts the file and reason on standard error and exits 1 without writing anything
  // to standard output.
  if (!report.ok) {
    WriteError(QStringLiteral("%1: %2").arg(file, report.error));
    return 1;
  }
  WriteOut(line.has("--json") ? asJson(report.items) : asTsv(report.items));
  return 0;
}

}  // namespace

CommandGroup ShowCommand() { return {QStringLiteral("show"), kHelp, run}; }

}  // namespace quillora::cli
