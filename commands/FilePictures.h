// What the window shows of the files' pictures: the picture of one file
// (the one it was given, else its front cover or first picture) and how many
// pictures each listed file holds.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace quillora {

struct Workspace;

struct ShownPicture {
  QByteArray data;       // the image's bytes; empty when the file has no picture
  bool pending = false;  // given by "Load Pictures", not written yet
};

// The picture of the track table row's file (relative name in the folder).
ShownPicture PictureToShow(Workspace& ws, const QString& folder, const QString& relativeName);

// How many pictures the file (relative name in the folder) holds.
int PictureCount(Workspace& ws, const QString& folder, const QString& relativeName);

}  // namespace quillora
