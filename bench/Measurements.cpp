/*
 * Runs each benchmark step and adds its rows to table_. Each step makes its folders with library_,
 * times the one shared window_ and a bare baseline on the same files, checks with require that
 * every file was handled, and records rate, baseline, ratio and pass limit. Because the window is
 * shared, each step first refreshes it onto its own folder. settle and flushFileSystem run before
 * a timed part, so drawing and disk writes left by earlier work are not charged to it. scan fills
 * scanRates_ for its growth row, and memory reuses the folder scan made for the same count.
 */
#include "bench/Measurements.h"

#include "bench/BareReplace.h"
#include "bench/BareTagLib.h"
#include "bench/BenchFields.h"
#include "bench/BenchWindow.h"
#include "bench/FileSnapshot.h"
#include "bench/PeakMemory.h"
#include "bench/TagRegion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <stdexcept>

namespace quillora::bench {

namespace {

// Each side of a comparison runs this often, the best run counting, so a
// moment of load from elsewhere on the machine does not decide the result.
constexpr int kRuns = 2;
// changeEveryFile types this album with A or B appended, the letter alternating from run to run.
const QString kChangedValue = QStringLiteral("Album changed by the benchmark");

void progress(const QString& text) {
  // Output is flushed at once, so progress shows while a long step runs.
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  std::fflush(stderr);
}

double timed(const std::function<void()>& work) {
  QElapsedTimer clock;
  clock.start();
  work();
  // nsecsElapsed gives nanoseconds, and dividing by 1e9 turns them into seconds.
  return double(clock.nsecsElapsed()) / 1e9;
}

// A scan is short: each side of a scan comparison runs this often, the two
// sides taking turns, so that a slow moment of the machine falls on both.
constexpr int kScanRuns = 5;
// Likewise for a change written into every file of a folder.
constexpr int kChangeRuns = 5;

// Runs work kRuns times, each after `before`, untimed; returns the shortest
// time in seconds.
double bestSeconds(const std::function<void()>& work, const std::function<void()>& before) {
  // Starting at the largest double means the first run always sets best.
  double best = std::numeric_limits<double>::max();
  for (int run = 0; run < kRuns; ++run) {
    before();
    best = std::min(best, timed(work));
  }
  return best;
}

// Uses English digit grouping; for example, 20000 gives "20,000 files".
QString files(int count) { return QLocale(QLocale::English).toString(count) + " files"; }

qint64 folderBytes(const QString& folder) {
  qint64 bytes = 0;
  for (const QString& file : FolderFiles(folder)) bytes += QFileInfo(file).size();
  return bytes;
}

// Writes every dirty page of the file system holding `path` to disk. Copies
// (the library's, cp's) and in-place saves leave their bytes to the system to
// write; a timed step that follows must not pay for them.
void flushFileSystem(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A path that cannot be opened as a directory is not flushed, and syncfs's own result is not
  // checked.
  if (fd < 0) return;
  syncfs(fd);
  ::close(fd);
}

void require(bool condition, const QString& what) {
  if (!condition) throw std::runtime_error(what.toStdString());
}

}  // namespace

// 5 << 20 and 40 << 20 are 5 MiB and 40 MiB.
Sizes FullSizes() { return {{1000, 5000, 20000}, 5000, 1000, 40, 5 << 20, 20000, 10, 40 << 20}; }
Sizes QuickSizes() { return {{200, 1000, 4000}, 1000, 200, 8, 5 << 20, 4000, 3, 40 << 20}; }
Sizes SizesOf(int files) {
  // One count is used for every step, with two of them cut to a tenth and a hundredth of it but
  // never below 1. For example, 50 files give 5 and 1.
  return {{files}, files, files, std::max(files / 10, 1), 5 << 20, files, std::max(files / 100, 1), 40 << 20};
}

Measurements::Measurements(const QString& root, const QString& fixtures, Sizes sizes, ResultTable& table)
    : root_(root), sizes_(std::move(sizes)), table_(table), library_(root) {
  // The small bases are made once here and shared by every step's folders; the window gets a
  // settings folder of its own.
  smallBases_ = library_.makeSmallBases(fixtures);
  QDir().mkpath(root_ + "/program");
  window_ = std::make_unique<BenchWindow>(root_ + "/program");
}

Measurements::~Measurements() = default;

double Measurements::scanRate(int count) const {
  for (const auto& [n, rate] : scanRates_)
    if (n == count) return rate;
  // Returns 0 for a count that scan never measured.
  return 0;
}

void Measurements::scan() {
  for (int count : sizes_.scanFolders) {
    const QString folder = library_.makeFolder(QStringLiteral("scan-%1").arg(count), smallBases_, count);
    progress(QStringLiteral("Scan of %1 ...").arg(files(count)));
    qint64 valueBytes = 0;
    int read = 0;
    double bare = std::numeric_limits<double>::max();
    double window = bare;
    for (int run = 0; run < kScanRuns; ++run) {
      // TagLib and the window take turns within each run, each keeping its best time. valueBytes
      // only grows, so the values read stay in use.
      bare = std::min(bare, timed([&] { read = ReadFolderWithTagLib(folder, valueBytes); }));
      require(read == count, QStringLiteral("TagLib read %1 of %2 files").arg(read).arg(count));
      // Drawing left by the previous run is finished before the window is timed.
      window_->settle();
      window = std::min(window, timed([&] { window_->refresh(folder); }));
    }
    // Checked after the loop, against the rows left by the last refresh.
    require(window_->rows() == count, QStringLiteral("Refresh listed %1 of %2 files").arg(window_->rows()).arg(count));
    const double rate = count / window;
    const double bareRate = count / bare;
    scanRates_.emplace_back(count, rate);
    // The window's rate over the bare rate passes at 0.80; for example, 800 files/s against 1000
    // files/s gives 0.80.
    table_.add({QStringLiteral("Scan (Refresh), %1, vs bare TagLib read").arg(files(count)), Rate(rate, "files/s"),
                Rate(bareRate, "files/s"), Ratio(rate / bareRate), ">= 0.80", rate / bareRate >= 0.8});
  }
  const int smallest = sizes_.scanFolders.front();
  const int largest = sizes_.scanFolders.back();
  // front and back are taken as the smallest and largest counts, so scanFolders is read as
  // ascending and must not be empty. The growth passes when the largest folder keeps at least 0.80
  // of the smallest one's rate.
  const double growth = scanRate(largest) / scanRate(smallest);
  table_.add({QStringLiteral("Scan files/s at %1 over at %2").arg(files(largest), files(smallest)),
              Rate(scanRate(largest), "files/s"), Rate(scanRate(smallest), "files/s"), Ratio(growth),
              ">= 0.80", growth >= 0.8});
}

void Measurements::commitUnchanged() {
  const int count = sizes_.unchangedCommit;
  const QString folder = library_.makeFolder(QStringLiteral("commit-unchanged"), smallBases_, count);
  progress(QStringLiteral("Commit with nothing changed, %1 ...").arg(files(count)));
  const auto settle = [&] { window_->settle(); };
  // Takes the best of kRuns refreshes, each after a settle.
  const double scan = bestSeconds([&] { window_->refresh(folder); }, settle);
  require(window_->rows() == count, QStringLiteral("Refresh listed %1 of %2 files").arg(window_->rows()).arg(count));
  const FileSnapshot before(folder);
  // Both commits run between the two snapshots, so modified counts files touched by either. The
  // row below passes only when it is 0.
  const double commit = bestSeconds([&] { window_->commit(); }, settle);
  const int modified = before.modifiedIn(FileSnapshot(folder));
  const double rate = count / commit;
  const double scanRate = count / scan;
  table_.add({QStringLiteral("Commit, nothing changed, %1, vs the scan").arg(files(count)), Rate(rate, "files/s"),
              Rate(scanRate, "files/s"), Ratio(rate / scanRate), ">= 0.90", rate / scanRate >= 0.9});
  table_.add({QStringLiteral("Files modified by that commit"), QString::number(modified), QStringLiteral("-"),
              QStringLiteral("-"), "0", modified == 0});
}

ChangeCost Measurements::changeEveryFile(const QString& folder, int count) {
  const QString name = QFileInfo(folder).fileName();
  // Copies for the TagLib baselines, one unflushed and one flushed, are taken before any commit,
  // so they start from the same tags as folder.
  const QString bareFolder = library_.copyFolder(folder, name + "-taglib");
  const QString flushedFolder = library_.copyFolder(folder, name + "-taglib-flushed");
  ChangeCost cost;
  // Adds each file's share, giving the mean tag room per file.
  for (const QString& file : FolderFiles(folder)) cost.tagRegion += double(TagRegionBytes(file)) / count;
  cost.commit = cost.inPlace = cost.inPlaceFlushed = std::numeric_limits<double>::max();

  // Each run gives the album another value of the same length; the sides
  // take turns, the best run of each counting.
  for (int run = 0; run < kChangeRuns; ++run) {
    const QString value = kChangedValue + QLatin1Char(run % 2 == 0 ? 'A' : 'B');
    // Each run reloads the folder, types the value into every row and saves, as a user would.
    window_->refresh(folder);
    require(window_->setEveryCell(kChangedCaption, value) == count, "the album could not be typed in");
    const FileSnapshot before(folder);
    window_->settle();
    // Writes still pending from the previous run or from the copies are forced out, so the commit
    // pays only for its own.
    flushFileSystem(folder);
    const qint64 writtenBefore = BytesWrittenSoFar();
    cost.commit = std::min(cost.commit, timed([&] { window_->commit(); }));
    const qint64 writtenAfter = BytesWrittenSoFar();
    // The bytes of the first change, from the album the files came with.
    if (run == 0 && writtenBefore >= 0 && writtenAfter >= 0)
      cost.bytesPerFile = double(writtenAfter - writtenBefore) / count;
    const int modified = before.modifiedIn(FileSnapshot(folder));
    require(modified == count, QStringLiteral("the commit wrote %1 of %2 files: %3")
                                   .arg(modified).arg(count).arg(window_->lastMessage()));
    for (const bool flush : {false, true}) {
      int saved = 0;
      // Forced out again, so the commit's pending writes do not fall on the baseline's timing.
      flushFileSystem(folder);
      const double seconds =
          timed([&] { saved = WriteFolderWithTagLib(flush ? flushedFolder : bareFolder, value, flush); });
      require(saved == count, QStringLiteral("TagLib saved %1 of %2 files").arg(saved).arg(count));
      double& best = flush ? cost.inPlaceFlushed : cost.inPlace;
      best = std::min(best, seconds);
    }
  }
  return cost;
}

void Measurements::addChangeRows(const QString& what, const ChangeCost& cost, int count) {
  const double rate = count / cost.commit;
  // Time ratios equal rate ratios. A commit of 2 s against 1 s in place gives 0.50, which is
  // exactly the limit.
  const double bare = cost.inPlace / cost.commit, flushed = cost.inPlaceFlushed / cost.commit;
  table_.add({QStringLiteral("Commit, album changed, %1, vs TagLib in place").arg(what), Rate(rate, "files/s"),
              Rate(count / cost.inPlace, "files/s"), Ratio(bare), ">= 0.50", bare >= 0.5});
  table_.add({QStringLiteral("Commit, album changed, %1, vs TagLib in place + flush").arg(what),
              Rate(rate, "files/s"), Rate(count / cost.inPlaceFlushed, "files/s"), Ratio(flushed), ">= 0.80",
              flushed >= 0.8});
  const bool known = cost.bytesPerFile >= 0;
  // With no tag room the ratio is 0 and passes; an unknown byte count shows "-" and passes too.
  const double perRegion = known && cost.tagRegion > 0 ? cost.bytesPerFile / cost.tagRegion : 0;
  table_.add({QStringLiteral("Bytes written per file by that commit, vs its tag's room"),
              known ? QStringLiteral("%1 B").arg(cost.bytesPerFile, 0, 'f', 0) : QStringLiteral("-"),
              QStringLiteral("%1 B").arg(cost.tagRegion, 0, 'f', 0), known ? Ratio(perRegion) : QStringLiteral("-"),
              "<= 4.00", !known || perRegion <= 4.0});
}

void Measurements::commitChangedSmall() {
  const int count = sizes_.changedCommit;
  const QString folder = library_.makeFolder(QStringLiteral("commit-small"), smallBases_, count);
  // Copied before changeEveryFile, so it still holds the files as they were made.
  const QString bareFolder = library_.copyFolder(folder, QStringLiteral("commit-small-bare"));
  progress(QStringLiteral("Commit with one field changed, %1 ...").arg(files(count)));
  const ChangeCost cost = changeEveryFile(folder, count);
  addChangeRows(files(count) + " small", cost, count);
  const double rate = count / cost.commit;
  // What a save that never edits in place costs before any tag work.
  int replaced = 0;
  flushFileSystem(bareFolder);
  // Timed alone, after a flush. Its row has no limit and always passes.
  const double floor = timed([&] { replaced = ReplaceFolderWithCopies(bareFolder); });
  require(replaced == count, QStringLiteral("%1 of %2 files were replaced by copies").arg(replaced).arg(count));
  const double floorRate = count / floor;
  table_.add({QStringLiteral("Commit, album changed, %1 small, vs new copy + flush + rename").arg(files(count)),
              Rate(rate, "files/s"), Rate(floorRate, "files/s"), Ratio(rate / floorRate), "-", true});
}

void Measurements::commitChangedLarge() {
  const int count = sizes_.largeFiles;
  progress(QStringLiteral("Making the large files ..."));
  const QStringList bases = library_.makeLargeBases(sizes_.largeBytes);
  const QString folder = library_.makeFolder(QStringLiteral("commit-large"), bases, count);
  const qint64 bytes = folderBytes(folder);
  // Megabytes here are MiB: bytes divided by 1 << 20.
  const double megabytes = double(bytes) / double(1 << 20);
  const QString what = QStringLiteral("%1 of %2 MB").arg(files(count)).arg(megabytes / count, 0, 'f', 1);
  progress(QStringLiteral("Commit with one field changed, %1 ...").arg(what));

  const auto copyFolder = [&](const QString& target) {
    // QProcess::execute returns cp's exit code; any code other than 0 throws.
    require(QProcess::execute(QStringLiteral("cp"), {"-r", folder, target}) == 0, "cp failed");
  };
  flushFileSystem(root_);
  const double copy = timed([&] { copyFolder(root_ + "/commit-large-cp"); });
  flushFileSystem(root_);
  // The flush is inside the timing here, so this baseline includes writing the copy to disk.
  const double flushedCopy = timed([&] {
    copyFolder(root_ + "/commit-large-cp-flushed");
    flushFileSystem(root_);
  });
  const ChangeCost cost = changeEveryFile(folder, count);
  addChangeRows(what, cost, count);
  // Rates are in MB/s over the whole folder, and cost.commit is the best commit that
  // changeEveryFile timed.
  const double rate = megabytes / cost.commit;
  const double copyRate = megabytes / copy;
  table_.add({QStringLiteral("Commit, album changed, %1, vs cp").arg(what), Rate(rate, "MB/s"),
              Rate(copyRate, "MB/s"), Ratio(rate / copyRate), ">= 0.70", rate / copyRate >= 0.7});
  const double flushedRate = megabytes / flushedCopy;
  table_.add({QStringLiteral("Commit, album changed, %1, vs cp + flush").arg(what), Rate(rate, "MB/s"),
              Rate(flushedRate, "MB/s"), Ratio(rate / flushedRate), "-", true});
}

void Measurements::commitChangedHuge() {
  const int count = sizes_.hugeFiles;
  progress(QStringLiteral("Making the FLAC files of %1 MB ...").arg(sizes_.hugeBytes >> 20));
  // Only the FLAC kind is made, so every copy is of one base.
  const QStringList bases = library_.makeLargeBases(sizes_.hugeBytes, QStringLiteral("flac"));
  const QString folder = library_.makeFolder(QStringLiteral("commit-huge"), bases, count);
  const QString what =
      QStringLiteral("%1 FLAC of %2 MB").arg(files(count)).arg(double(folderBytes(folder)) / count / (1 << 20), 0, 'f', 1);
  progress(QStringLiteral("Commit with one field changed, %1 ...").arg(what));
  addChangeRows(what, changeEveryFile(folder, count), count);
}

void Measurements::memory() {
  const int count = sizes_.memoryFiles;
  const QString scanned = root_ + QStringLiteral("/scan-%1").arg(count);
  const QString folder = QFileInfo::exists(scanned)
                             ? scanned
                             : library_.makeFolder(QStringLiteral("memory-%1").arg(count), smallBases_, count);
  const QString warm = library_.makeFolder(QStringLiteral("memory-warm"), smallBases_, 8);
  // A settings folder of its own, apart from the one this process's window uses.
  QDir().mkpath(root_ + "/program-memory");
  progress(QStringLiteral("Peak memory after listing %1 ...").arg(files(count)));
  const MemoryResult result = MeasureMemoryInChild(warm, folder, root_ + "/program-memory");
  require(result.ok && result.rows == count, "the memory measurement failed");
  const double grown = double(result.peakBytes - result.baselineBytes);
  const double textPerRow = double(result.valueTextBytes) / count;
  // Growth per row, minus the text the rows hold. For example, 100 MiB over 20,000 rows is about
  // 5243 B per row; with 3000 B of text that leaves 2243 B/row, over the 2048 B limit.
  const double perRow = grown / count - textPerRow;
  table_.add({QStringLiteral("Peak RSS per track row beyond its text, %1").arg(files(count)),
              QStringLiteral("%1 B/row").arg(perRow, 0, 'f', 0),
              QStringLiteral("peak +%1 MB, text %2 B/row").arg(grown / double(1 << 20), 0, 'f', 1).arg(textPerRow, 0, 'f', 0),
              QStringLiteral("-"), "<= 2048 B", perRow <= 2048});
}

}  // namespace quillora::bench
