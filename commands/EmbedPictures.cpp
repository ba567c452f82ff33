/*
 * Writes every change of a picture assignment straight into its file, in the assignment's key
 * order, each through its own save, and sorts each result into the report.
 */
#include "commands/EmbedPictures.h"
#include "tracks/TrackPaths.h"

#include "tags/TMetaTag.h"
#include "tags/TagWriter.h"
#include "tracks/Workspace.h"

namespace quillora {

EmbedReport EmbedPictures(Workspace& ws, const QString& folder, const PictureAssignment& assignment) {
  const TAudioGenie3& engine = ws.tagObject().Texts().engine();
  EmbedReport report;
  for (auto change = assignment.changes.cbegin(); change != assignment.changes.cend(); ++change) {
    PictureOutcome outcome;
    const SaveResult saved =
        SavePictureChange(engine, ws.fields, FullFileName(folder, change.key()), change.value(), outcome);
    // Only a Changed outcome is added as a save; an already-held picture is counted, and any other
    // outcome becomes a refusal with its reason.
    if (outcome == PictureOutcome::AlreadyHeld)
      ++report.alreadyHeld;
    else if (outcome != PictureOutcome::Changed)
      report.refused.append(change.key() + QStringLiteral(": ") + PictureRefusedReason(outcome));
    else
      report.saves.add(change.key(), saved);
  }
  return report;
}

}  // namespace quillora
