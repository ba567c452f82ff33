// The four measurements, each against its baseline in the same run, adding
// their rows to the result table.
#pragma once

#include "bench/BenchLibrary.h"
#include "bench/ResultTable.h"

#include <QString>
#include <QStringList>

#include <utility>

#include <memory>
#include <vector>

namespace quillora::bench {

class BenchWindow;

struct Sizes {
  std::vector<int> scanFolders;  // files per scanned folder, smallest first
  int unchangedCommit = 0;       // files of the commit with nothing changed
  int changedCommit = 0;         // small files of the commit with a change
  int largeFiles = 0;            // ~5 MB files of the commit with a change
  qint64 largeBytes = 0;         // size of each large file
  int memoryFiles = 0;           // files listed for the memory measurement
  int hugeFiles = 0;             // ~40 MB FLAC files of the commit with a change
  qint64 hugeBytes = 0;          // size of each of them
};

// One field changed in every file of a folder: the commit's time against
// TagLib saving the same change in place, without and with a flush of each
// file, and what the commit wrote.
struct ChangeCost {
  double commit = 0, inPlace = 0, inPlaceFlushed = 0;  // seconds
  double bytesPerFile = -1;  // written by the commit; < 0 where unknown
  double tagRegion = 0;      // bytes of a file's tags, room included, on average
};

Sizes FullSizes();
Sizes QuickSizes();
// Every folder of `files` files (the large commit: a tenth of them).
Sizes SizesOf(int files);

class Measurements {
 public:
  // root is an empty temporary folder and the working directory.
  Measurements(const QString& root, const QString& fixtures, Sizes sizes, ResultTable& table);
  ~Measurements();

  void scan();
  void commitUnchanged();
  void commitChangedSmall();
  void commitChangedLarge();
  void commitChangedHuge();
  void memory();

 private:
  // The window's scan throughput on a folder of `files` files, measured by scan().
  double scanRate(int files) const;
  // Types the changed album into every row of the folder and commits it
  // through the window, then saves the same change with bare TagLib into
  // two copies of the folder made before.
  ChangeCost changeEveryFile(const QString& folder, int count);
  // The rows of a ChangeCost: against TagLib without and with a flush, and
  // the bytes written per file against the room of its tags.
  void addChangeRows(const QString& what, const ChangeCost& cost, int count);

  QString root_;
  Sizes sizes_;
  ResultTable& table_;
  BenchLibrary library_;
  QStringList smallBases_;
  std::unique_ptr<BenchWindow> window_;
  std::vector<std::pair<int, double>> scanRates_;  // files, files per second
};

}  // namespace quillora::bench
