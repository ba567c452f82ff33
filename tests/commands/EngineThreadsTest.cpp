// The engine's helper threads end with the engine: a workspace unloads the
// engine when it goes, and no thread may run on in code that is gone.
#include "AudioFolder.h"
#include "tags/TAudioGenie3.h"

#include <QFile>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace quillora {
namespace {

int threadsOfThisProcess() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("Threads:")) return line.mid(8).trimmed().toInt();
  return -1;
}

const char* const kNames[] = {"1.mp3", "2.mp3", "3.mp3"};

// Saves the album of the three files in one batch: the files' flushes and
// their folder's journal run on the engine's helper threads, more than the
// `before` the engine was loaded.
void saveAlbums(const AudioFolder& folder, const QString& album, int before) {
  const TAudioGenie3 engine;
  const int32_t talb = ('T' << 24) | ('A' << 16) | ('L' << 8) | 'B';
  engine.beginBatch();
  for (const char* name : kNames) {
    ASSERT_NE(engine.analyzeFile(folder.file(QString::fromLatin1(name))), 0) << engine.lastError().toStdString();
    engine.set(&EngineExports::ID3V2SetTextFrameW, talb, album);
    ASSERT_TRUE(engine.save(&EngineExports::ID3V2SaveChangesW)) << engine.lastError().toStdString();
  }
  EXPECT_TRUE(engine.endBatch().isEmpty());
  EXPECT_GT(threadsOfThisProcess(), before) << "no job ran aside";
}

TEST(EngineThreads, EndWhenTheEngineIsUnloaded) {
  AudioFolder folder;
  for (const char* name : kNames) folder.add(QStringLiteral("v24.mp3"), QString::fromLatin1(name));
  const int before = threadsOfThisProcess();
  ASSERT_GT(before, 0);
  for (const QString& album : {QStringLiteral("First"), QStringLiteral("Second")}) {
    saveAlbums(folder, album, before);
    EXPECT_EQ(dlopen(QUILLORA_ENGINE_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the engine stayed loaded";
    EXPECT_EQ(threadsOfThisProcess(), before);
    for (const char* name : kNames) EXPECT_EQ(folder.property(QString::fromLatin1(name), "ALBUM"), album);
  }
}

}  // namespace
}  // namespace quillora
