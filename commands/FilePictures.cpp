/*
 * Answers the window's picture queries through the workspace's tag engine, analysing the file on
 * each call; a pending picture is shown in place of what the file holds.
 */
#include "commands/FilePictures.h"
#include "tracks/TrackPaths.h"

#include "commands/TrackFiles.h"
#include "tags/TMetaTag.h"
#include "tracks/Workspace.h"

namespace quillora {

namespace {

const TAudioGenie3& engineOf(Workspace& ws) { return ws.tagObject().Texts().engine(); }

}  // namespace

ShownPicture PictureToShow(Workspace& ws, const QString& folder, const QString& relativeName) {
  const TAudioGenie3& engine = engineOf(ws);
  // A pending picture is returned without analysing the file.
  if (const PictureChange* given = ws.pictures.find(relativeName)) return {given->data, true};
  engine.analyzeFile(FullFileName(folder, relativeName));
  const QList<PictureFacts> pictures = engine.pictures();
  if (pictures.isEmpty()) return {};
  int chosen = 0;
  // Scanning backwards leaves chosen at the lowest front-cover index; with no front cover it stays
  // 0, the first picture.
  for (int index = pictures.size() - 1; index >= 0; --index)
    if (pictures[index].type == kFrontCover) chosen = index;
  return {engine.pictureData(chosen), false};
}

int PictureCount(Workspace& ws, const QString& folder, const QString& relativeName) {
  const TAudioGenie3& engine = engineOf(ws);
  // Counts only what the file holds on disk; a pending picture is not included.
  engine.analyzeFile(FullFileName(folder, relativeName));
  return int(engine.pictures().size());
}

}  // namespace quillora
