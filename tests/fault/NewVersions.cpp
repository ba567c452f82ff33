/*
 * Builds reference results for the fault tests. MixedFixtures names the fixtures, and two
 * assignment sets are made from phrases of equal byte length. NewVersions runs `set` on a scratch
 * copy of each fixture and keeps what the tool wrote. Passing `from` chains the sets, so the
 * fitting versions are made from the grown ones. AudioDigest compares audio without the tool's
 * engine.
 */
#include "NewVersions.h"

#include "CliRun.h"
#include "FaultFolder.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace quillora {

const QList<const char*>& MixedFixtures() {
  static const QList<const char*> fixtures{"v23.mp3",    "v24.mp3",    "tagged.flac", "tagged.ogg",
                                           "tagged.m4a", "tagged.wma", "tagged.wav",  "tagged.ape"};
  return fixtures;
}

namespace {

QList<QByteArray> assignmentsOf(const QByteArray& phrase) {
  // The phrase is 23 UTF-8 bytes, so 24 repeats give 552 bytes and the cut keeps 480, ending in
  // "Fern" or "Weit". Since "Ferne" and "Weite" are the same length, both sets give values of
  // equal byte length.
  const QByteArray words = phrase.repeated(24).left(480);
  return {"Title=" + words, "Album=" + words, "Comment=" + words};
}

}  // namespace

QList<QByteArray> GrowingAssignments() {
  return assignmentsOf("Grüße aus der Ferne, ");
}

QList<QByteArray> FittingAssignments() {
  return assignmentsOf("Grüße aus der Weite, ");
}

NewVersions::NewVersions(const QList<QByteArray>& assignments, const NewVersions* from) {
  const FaultFolder folder;
  for (const char* fixture : MixedFixtures()) {
    folder.add(fixture, fixture);
    if (from) WriteBytes(folder.file(fixture), from->of(fixture));
  }
  const CliRun run = RunCli(QList<QByteArray>{"set", folder.path()} + assignments, folder.root());
  // A failed run is reported, but the versions are recorded anyway.
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  for (const char* fixture : MixedFixtures()) versions_.insert(fixture, ReadBytes(folder.file(fixture)));
}

QByteArray AudioDigest(const QByteArray& path) {
  if (path.endsWith(".ape")) {
    const QByteArray bytes = ReadBytes(path);
    return bytes.left(bytes.indexOf("APETAGEX"));
  }
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"),
                                          QString::fromUtf8(path), QStringLiteral("-map"), QStringLiteral("0:a"),
                                          QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"),
                                          QStringLiteral("md5"), QStringLiteral("-")});
  // A timeout of -1 waits as long as ffmpeg takes.
  ffmpeg.waitForFinished(-1);
  const QByteArray digest = ffmpeg.readAllStandardOutput().trimmed();
  // ffmpeg's md5 output format prints "MD5=" and the hash; any other output means ffmpeg failed,
  // and its error text is shown.
  EXPECT_TRUE(digest.startsWith("MD5=")) << path.toStdString() << ": " << ffmpeg.readAllStandardError().toStdString();
  return digest;
}

}  // namespace quillora
