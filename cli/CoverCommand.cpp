/*
 * Runs the cover command: it checks the image (unless --auto is given), loads the folder, builds a
 * picture assignment for the rows and embeds it through EmbedPictures. Refused images and failed
 * saves are printed on standard error and set the exit code to 1.
 */
#include "cli/CommandLine.h"
#include "cli/FolderCommands.h"
#include "cli/FolderSession.h"
#include "commands/EmbedPictures.h"

#include <optional>

namespace quillora::cli {

namespace {

const QString kHelp = QStringLiteral(
    "cover: embedding a cover image in a folder's files\n"
    "\n"
    "  quillora-cli cover [-r] [--append] IMAGE FOLDER\n"
    "      Loads the folder and gives every listed file the JPEG or PNG image as its front\n"
    "      cover, byte for byte, as \"Load Pictures\" and \"Commit Changes\" do. Without\n"
    "      --append the image replaces the file's front covers; with it, it is added beside\n"
    "      the file's pictures. An image that is empty, larger than 16 MB or not a JPEG or\n"
    "      PNG image is refused (exit code 1) and no file is changed.\n"
    "\n"
    "  quillora-cli cover [-r] [--append] --auto FOLDER\n"
    "      As \"Auto Load Pictures\": each file is given the cover image of its own folder\n"
    "      (cover, folder, front, albumart, in that order, .jpg, .jpeg or .png; or the\n"
    "      folder's only such image). Files whose folder has none are left alone.\n"
    "\n"
    "      Both print how many files were given the picture; a file that could not be\n"
    "      written or cannot hold a picture is named on standard error (exit code 1).\n");

int run(const QStringList& args) {
  const CommandLine line =
      ParseCommandLine(args, {QStringLiteral("-r"), QStringLiteral("--append"), QStringLiteral("--auto")});
  const bool automatic = line.has("--auto");
  // With --auto only FOLDER is needed; otherwise IMAGE comes first, and FOLDER is always read as
  // the last operand.
  RequireOperands(line, automatic ? 1 : 2, "cover [-r] [--append] [--auto | IMAGE] FOLDER");
  const bool append = line.has("--append");
  // The image is checked before the folder is loaded: a refused image changes nothing.
  const std::optional<CoverImage> image =
      automatic ? std::nullopt : std::optional<CoverImage>(ReadCoverImage(line.operands[0]));
  FolderSession session(line.operands.last(), line.has("-r"));
  const MemTable& tracks = session.ws.tracks.JvMemoryData1;
  const PictureAssignment assignment =
      image ? AssignImage(tracks, *image, append) : AssignFolderCovers(session.host.folder(), tracks, append);
  const EmbedReport report = EmbedPictures(session.ws, session.host.folder(), assignment);

  // Starts from the scan's exit code, so a scan that could not read everything still gives 1 when
  // every save succeeds.
  int exitCode = session.scanExitCode();
  // Images refused during assignment and pictures refused during embedding are printed together,
  // and each one sets the exit code to 1.
  for (const QString& message : assignment.refusedImages + report.refused) {
    WriteError(message);
    exitCode = 1;
  }
  if (report.saves.hasFailures()) {
    WriteError(report.saves.failureList(QStringLiteral("written")));
    exitCode = 1;
  }
  // The count line is printed in every case, after any error messages.
  WriteOut(QStringLiteral("%1 given a picture, %2 held it already.\n")
               .arg(FileCount(report.saves.written()), FileCount(report.alreadyHeld))
               .toUtf8());
  return exitCode;
}

}  // namespace

CommandGroup CoverCommand() { return {QStringLiteral("cover"), kHelp, run}; }

}  // namespace quillora::cli
