// quillora-cli killed with SIGKILL at a random moment of a commit, many times
// over, in two kinds: a commit that grows every file's tag past its room (so
// each file is replaced by a copy), and one whose values fit the room (so
// each file is patched in place under a journal). Right after each kill the
// audio of every file is intact: each file is its old bytes, its new
// version, or (patched in place) a mix of the two in the tag only. The next
// run of the tool on the folder puts back what a cut-short patch left, so
// every file is then wholly old or wholly new, the scan lists no working copy
// or journal, and none is left in the folder.
//
// ./test.sh runs a few trials; a long series by hand:
//   QUILLORA_KILL_TRIALS=300 test_fault --gtest_filter='*Kill*'
// QUILLORA_KILL_SEED repeats a series whose seed a failure printed.
#include "CliRun.h"
#include "FaultFolder.h"
#include "NewVersions.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <thread>

#include <sys/wait.h>

namespace quillora {

namespace {

constexpr int kCopiesOfEachFixture = 13;  // 8 formats: 104 files

int fromEnvironment(const char* name, int fallback) {
  const QByteArray value = qgetenv(name);
  return value.isEmpty() ? fallback : value.toInt();
}

struct Kind {
  const char* name;
  bool inPlace;
};

void PrintTo(const Kind& kind, std::ostream* out) {
  *out << kind.name;
}

class KillTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    for (int copy = 0; copy < kCopiesOfEachFixture; ++copy)
      for (const char* fixture : MixedFixtures()) {
        const QByteArray name = QByteArray::number(copy) + ' ' + fixture;
        folder_.add(fixture, name);
        names_ << name;
        fixtureOf_.insert(name, fixture);
      }
    restoreOldFiles();
  }

  bool inPlace() const { return GetParam().inPlace; }
  QByteArray oldOf(const char* fixture) const { return inPlace() ? grown_.of(fixture) : FixtureBytes(fixture); }
  QByteArray newOf(const char* fixture) const { return inPlace() ? fitting_.of(fixture) : grown_.of(fixture); }

  QList<QByteArray> setArguments() const {
    return QList<QByteArray>{"set", folder_.path()} + (inPlace() ? FittingAssignments() : GrowingAssignments());
  }

  // Counts each file in its state; fails on a file that is none of them. A
  // mix is each byte the old version's or the new one's, which a patch in
  // place cut short leaves: the two differ in the tag only.
  void checkEveryFile(int& oldFiles, int& newFiles, int& mixedFiles, bool mixAllowed) const {
    oldFiles = newFiles = mixedFiles = 0;
    for (const QByteArray& name : names_) {
      const QByteArray bytes = ReadBytes(folder_.file(name));
      const char* fixture = fixtureOf_.value(name);
      const QByteArray was = oldOf(fixture), now = newOf(fixture);
      if (bytes == was)
        ++oldFiles;
      else if (bytes == now)
        ++newFiles;
      else if (mixAllowed && inPlace() && mixOf(bytes, was, now))
        ++mixedFiles;
      else
        ADD_FAILURE() << name.toStdString() << " is neither its old bytes nor the new version";
    }
  }

  static bool mixOf(const QByteArray& bytes, const QByteArray& was, const QByteArray& now) {
    if (bytes.size() != was.size() || was.size() != now.size()) return false;
    for (qsizetype i = 0; i < bytes.size(); ++i)
      if (bytes[i] != was[i] && bytes[i] != now[i]) return false;
    return true;
  }

  // The files the scan lists, as `quillora-cli list --json` prints them.
  QList<QByteArray> listed() const {
    const CliRun run = RunCli({"list", "--json", folder_.path()}, folder_.root());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<QByteArray> names;
    for (const QJsonValue& row : QJsonDocument::fromJson(run.out).array())
      names << row.toObject().value(QStringLiteral("FileName")).toString().toUtf8();
    std::sort(names.begin(), names.end());
    return names;
  }

  int leftBehind() const {
    int count = 0;
    for (const QByteArray& name : folder_.tree()) count += name.contains(".quillora-");
    return count;
  }

  void restoreOldFiles() const {
    for (const QByteArray& name : names_) {
      const QByteArray old = oldOf(fixtureOf_.value(name));
      if (ReadBytes(folder_.file(name)) != old) WriteBytes(folder_.file(name), old);
    }
  }

  FaultFolder folder_;
  QList<QByteArray> names_;
  QMap<QByteArray, const char*> fixtureOf_;
  NewVersions grown_{GrowingAssignments()};
  NewVersions fitting_{FittingAssignments(), &grown_};
};

TEST_P(KillTest, NewVersionsChangeTheTagAndKeepTheAudio) {
  const FaultFolder scratch;
  for (const char* fixture : MixedFixtures()) {
    SCOPED_TRACE(fixture);
    const QByteArray before = oldOf(fixture), after = newOf(fixture);
    if (inPlace())
      ASSERT_EQ(after.size(), before.size()) << "the change does not fit the tag";
    else
      ASSERT_GT(after.size(), before.size() + 400) << "the tag did not grow";
    ASSERT_NE(after, before);
    const QByteArray oldName = QByteArray("old ") + fixture, newName = QByteArray("new ") + fixture;
    WriteBytes(scratch.file(oldName), before);
    WriteBytes(scratch.file(newName), after);
    EXPECT_EQ(AudioDigest(scratch.file(newName)), AudioDigest(scratch.file(oldName)));
  }
}

TEST_P(KillTest, EveryFileIsWhollyOldOrWhollyNewOnceTheFolderIsReadAgain) {
  const int trials = fromEnvironment("QUILLORA_KILL_TRIALS", 6);
  const auto seed = unsigned(fromEnvironment("QUILLORA_KILL_SEED", int(std::random_device{}() & 0x7FFFFFFF)));
  SCOPED_TRACE("QUILLORA_KILL_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);

  // One undisturbed run gives the range the kills fall in.
  QElapsedTimer timer;
  timer.start();
  ASSERT_EQ(RunCli(setArguments(), folder_.root()).exitCode, 0);
  const qint64 runNanoseconds = timer.nsecsElapsed();
  restoreOldFiles();

  const QList<QByteArray> expectedList = [&] {
    QList<QByteArray> sorted = names_;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }();
  std::uniform_int_distribution<qint64> delay(0, runNanoseconds * 11 / 10);
  int midCommit = 0, midPatch = 0, left = 0;
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const pid_t cli = StartCli(setArguments(), folder_.root());
    ASSERT_GT(cli, 0);
    std::this_thread::sleep_for(std::chrono::nanoseconds(delay(random)));
    kill(cli, SIGKILL);
    waitpid(cli, nullptr, 0);

    int oldFiles = 0, newFiles = 0, mixedFiles = 0;
    checkEveryFile(oldFiles, newFiles, mixedFiles, true);
    midCommit += oldFiles > 0 && newFiles > 0;
    midPatch += mixedFiles > 0;
    left += leftBehind() > 0;

    // The next run reads the folder: it lists the audio files only, and
    // first puts back what the killed run left.
    EXPECT_EQ(listed(), expectedList);
    checkEveryFile(oldFiles, newFiles, mixedFiles, false);
    EXPECT_EQ(folder_.tree(), expectedList) << "a working copy or journal is left";
    if (HasFailure()) return;
    restoreOldFiles();
  }
  std::printf("%d kills: %d in the middle of the commit, %d in the middle of a file's patch, %d left a working "
              "copy or journal\n",
              trials, midCommit, midPatch, left);

  ASSERT_EQ(RunCli(setArguments(), folder_.root()).exitCode, 0);
  int oldFiles = 0, newFiles = 0, mixedFiles = 0;
  checkEveryFile(oldFiles, newFiles, mixedFiles, false);
  EXPECT_EQ(newFiles, int(names_.size()));
  EXPECT_EQ(folder_.tree(), expectedList);
}

INSTANTIATE_TEST_SUITE_P(Commit, KillTest,
                         ::testing::Values(Kind{"GrowingTags", false}, Kind{"FittingTags", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace quillora
