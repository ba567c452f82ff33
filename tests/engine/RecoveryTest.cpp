// A rollback journal left by a save that was cut short, found when the
// folder is next read: its file is put back to the old bytes wherever the
// save may have got to, a file another program replaced or rewrote since is
// left alone, and the journal is removed.
#include "EngineTestSupport.h"
#include "JournalSupport.h"
#include "ProcessLimits.h"

#include "engine/EngineApi.h"
#include "engine/FolderJournals.h"
#include "engine/Journal.h"
#include "engine/SafeSave.h"

#include <taglib/tag.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace quillora::test {
namespace {

using engine::Patch;

// Where the save had got to, or what another program did meanwhile: makes
// the file so from its old and new bytes and returns what recovery must
// leave in it.
using Leave = std::function<std::string(const std::string& path, const std::string& old, const std::string& now)>;

struct Case {
  const char* name;
  bool journalComplete;  // false: cut short before it was flushed
  Leave leave;
};

const Case kCases[] = {
    {"JournalCutShortBeforeItsFlush", false,
     [](const std::string&, const std::string& old, const std::string&) { return old; }},
    {"NoRangeWrittenYet", true, [](const std::string&, const std::string& old, const std::string&) { return old; }},
    {"MidwayThroughTheRanges", true,
     [](const std::string& path, const std::string& old, const std::string&) {
       asWritten(path, TwoRanges(path).halfWritten());
       return old;
     }},
    {"AfterTheRangesBeforeTheRemoval", true,
     [](const std::string& path, const std::string& old, const std::string& now) {
       asWritten(path, now);
       return old;
     }},
    {"FileReplacedByAnotherProgram", true,
     [](const std::string& path, const std::string&, const std::string& now) {
       writeBytes(path + ".new", now);
       EXPECT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
       return now;
     }},
    {"FileRewrittenByAnotherProgram", true,
     [](const std::string& path, const std::string&, const std::string& now) {
       // The first range as the save would leave it, the second not.
       std::string other = now;
       other.replace(125, 5, "OTHER");
       return asWritten(path, other);
     }},
    {"FileGrownByAnotherProgram", true,
     [](const std::string& path, const std::string&, const std::string& now) {
       writeBytes(path, now + "appended");
       return now + "appended";
     }},
};

pid_t goneProcess() {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  return gone;
}

// A name of a journal left by a process that is gone.
std::string goneJournal() {
  return std::string(engine::kJournalMarker) + std::to_string(goneProcess()) + "-a1B2c3";
}

// Another process, running until end() or until this object goes: a writer
// of a journal, or a process that got the id of a dead one. With a file
// given, it holds that file's lock, as a writer does while it uses it.
class OtherProcess {
 public:
  explicit OtherProcess(const std::string& lockedFile = {}) {
    int told[2];
    if (pipe(told) != 0) return;
    id_ = fork();
    if (id_ == 0) {
      bool ok = true;
      if (!lockedFile.empty()) {
        const int fd = ::open(lockedFile.c_str(), O_RDWR | O_CLOEXEC);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        ok = fd >= 0 && fcntl(fd, F_OFD_SETLK, &lock) == 0;
      }
      if (write(told[1], ok ? "y" : "n", 1) != 1) _exit(1);
      pause();
      _exit(0);
    }
    char answer = 0;
    ready_ = id_ > 0 && read(told[0], &answer, 1) == 1 && answer == 'y';
    ::close(told[0]);
    ::close(told[1]);
  }
  ~OtherProcess() { end(); }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;

  // Runs, holding the lock it was asked to.
  bool ready() const { return ready_; }
  pid_t id() const { return id_; }
  // A name of a journal this process left.
  std::string journal() const { return std::string(engine::kJournalMarker) + std::to_string(id_) + "-a1B2c3"; }
  void end() {
    if (id_ <= 0) return;
    kill(id_, SIGKILL);
    waitpid(id_, nullptr, 0);
    id_ = -1;
  }

 private:
  pid_t id_ = -1;
  bool ready_ = false;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class Recovery : public ::testing::TestWithParam<Case> {};

TEST_P(Recovery, TheFileIsPutBackOrLeftAloneAndTheJournalRemoved) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  const TwoRanges save(path);
  TagLib::ByteVector journal = engine::journalFor({save.journaled("song.mp3")});
  if (!GetParam().journalComplete) journal.resize(journal.size() - 7);
  writeBytes(dir.file(goneJournal()), textOf(journal));

  const std::string expected = GetParam().leave(path, save.old, save.now);
  analyze(path);  // the first read in the folder

  EXPECT_EQ(readBytes(path), expected);
  EXPECT_EQ(listing(dir.path()), "song.mp3\n");
}

INSTANTIATE_TEST_SUITE_P(Engine, Recovery, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Journals as a commit leaves them, and as earlier versions of this program
// wrote them. The first kind takes its whole file, its checksum in the last
// four bytes; the second gives its length, as it is written over a longer,
// cleared one: the page made for it ahead, or an earlier journal of the same
// folder (its magic zeroed). Built here from the journal of the save
// (`journal`) and a longer, earlier one (`earlier`).
using JournalFile = std::function<std::string(const std::string& journal, const std::string& earlier)>;

struct KindCase {
  const char* name;
  JournalFile journalFile;
  bool allWritten;  // the file holds all its new bytes; else half of them
  bool putBack;     // recovery puts the old bytes back; else the file is left as it is
};

const std::string kMagic = "QUILLORA JOURNAL 2\n";

std::string firstKind(const std::string& journal) {
  // The same body without the length after the magic.
  TagLib::ByteVector bytes = bytesOf("QUILLORA JOURNAL 1\n" + journal.substr(kMagic.size() + 4));
  bytes.resize(bytes.size() - 4);
  bytes.append(TagLib::ByteVector::fromUInt(bytes.checksum(), false));
  return textOf(bytes);
}

std::string cleared(std::string journal) {
  return journal.replace(0, kMagic.size(), std::string(kMagic.size(), '\0'));
}

// `top` written over the start of `below`.
std::string over(const std::string& below, const std::string& top) {
  return top + below.substr(std::min(top.size(), below.size()));
}

const KindCase kKinds[] = {
    {"OfTheFirstKind", [](const std::string& journal, const std::string&) { return firstKind(journal); }, false,
     true},
    {"WrittenOverALongerClearedOne",
     [](const std::string& journal, const std::string& earlier) { return over(cleared(earlier), journal); }, false,
     true},
    {"ClearedOnceItsFileHeldTheNewBytes",
     [](const std::string& journal, const std::string& earlier) {
       return cleared(over(cleared(earlier), journal));
     },
     true, false},
    // A journal torn in its write was never flushed, so its file was never
    // touched: the file is half written here only to show that nothing of
    // such a journal is taken, whatever the old journal's tail holds.
    {"TornBeforeItsChecksumOverALongerClearedOne",
     [](const std::string& journal, const std::string& earlier) {
       return over(cleared(earlier), journal.substr(0, journal.size() - 4));
     },
     false, false},
    {"TornMidwayOverALongerClearedOne",
     [](const std::string& journal, const std::string& earlier) {
       return over(cleared(earlier), journal.substr(0, journal.size() / 2));
     },
     false, false},
};

void PrintTo(const KindCase& c, std::ostream* out) {
  *out << c.name;
}

class RecoveredJournal : public ::testing::TestWithParam<KindCase> {};

TEST_P(RecoveredJournal, PutsTheFileBackOnlyWhenWholeAndNotClearedAndIsRemoved) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  const TwoRanges save(path);
  const std::string journal = textOf(engine::journalFor({save.journaled("song.mp3")}));
  ASSERT_EQ(journal.substr(0, kMagic.size()), kMagic);
  // The earlier group rewrote most of the tag.
  const std::vector<Patch> most{{10, bytesOf(save.old.substr(10, 300)), bytesOf(std::string(300, 'E'))}};
  const std::string earlier = textOf(engine::journalFor({{"song.mp3", save.original, most}}));
  ASSERT_GT(earlier.size(), journal.size());
  writeBytes(dir.file(goneJournal()), GetParam().journalFile(journal, earlier));
  const std::string written = asWritten(path, GetParam().allWritten ? save.now : save.halfWritten());

  analyze(path);  // the first read in the folder

  EXPECT_EQ(readBytes(path), GetParam().putBack ? save.old : written);
  EXPECT_EQ(listing(dir.path()), "song.mp3\n");
}

INSTANTIATE_TEST_SUITE_P(Engine, RecoveredJournal, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Recovery, AJournalOfARunningProcessIsLeftAlone) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  const std::string old = readBytes(path);
  const std::vector<Patch> patches{{100, bytesOf(old.substr(100, 4)), bytesOf("NEW!")}};
  const TagLib::ByteVector journal = engine::journalFor({{"song.mp3", statOf(path), patches}});
  const std::string name = std::string(engine::kJournalMarker) + "1-a1B2c3";  // pid 1 always runs
  writeBytes(dir.file(name), std::string(journal.data(), journal.size()));
  std::string now = old;
  asWritten(path, now.replace(100, 4, "NEW!"));

  ASSERT_TRUE(analyze(path));
  EXPECT_EQ(readBytes(path), now);
  EXPECT_EQ(listing(dir.path()), name + "\nsong.mp3\n");
}

// The process that left a journal is gone, and its id has since been given
// to another process, which holds no lock on the journal: after a restart
// (ids are given anew, and the journal was written before the system
// started), or in a sandbox whose ids mean other processes here, or when ids
// came round again (the process under the id started after the journal was
// last written). The journal is recovered: left alone, it would stay while
// the file is read, shown and saved half-written.
TEST(Recovery, AJournalWhoseIdWentToAnotherProcessIsRecovered) {
  const struct {
    const char* when;
    time_t lastWritten;
  } cases[] = {
      {"before the system started", 1'000'000'000},  // 2001
      {"before the process under its id started", time(nullptr) - 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    OtherProcess now;
    ASSERT_TRUE(now.ready());
    TempDir dir;
    const std::string path = dir.copy("v24.mp3", "song.mp3");
    const TwoRanges save(path);
    const std::string name = now.journal();
    writeBytes(dir.file(name), textOf(engine::journalFor({save.journaled("song.mp3")})));
    const struct timespec written[2] = {{c.lastWritten, 0}, {c.lastWritten, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.file(name).c_str(), written, 0), 0);
    asWritten(path, save.halfWritten());

    analyze(path);
    now.end();
    EXPECT_TRUE(readBytes(path) == save.old) << "the file was read half-written";
    EXPECT_EQ(listing(dir.path()), "song.mp3\n");
  }
}

// Another process of this program saves in the folder while this one has
// it open (the command line beside the window), and is killed halfway
// through its patches after this process first read the folder. Its
// journal is recovered before this process reads the file again: a save
// built on the half-written bytes would make them the file's for good.
TEST(Recovery, AJournalLeftAfterTheFolderWasFirstReadIsRecoveredBeforeTheFileIsReadAgain) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  ASSERT_TRUE(analyze(path));  // the first read in the folder

  const TwoRanges save(path);
  writeBytes(dir.file(goneJournal()), textOf(engine::journalFor({save.journaled("song.mp3")})));
  asWritten(path, save.halfWritten());

  analyze(path);
  EXPECT_TRUE(readBytes(path) == save.old) << "the file was read half-written";
  EXPECT_EQ(listing(dir.path()), "song.mp3\n");
}

// A journal whose writer still runs is left alone, whether the writer is
// known by the id in the journal's name or, where its id means nothing here
// (a process in a sandbox with its own ids, or on another machine sharing
// the folder), by the journal's lock. Once that process is gone, the next
// read recovers the journal, though the folder's names have not changed
// since it was last read: what was left alone then is no longer anyone's.
TEST(Recovery, AJournalIsLeftAloneWhileItsWriterRunsAndRecoveredOnceItIsGone) {
  for (const bool byLock : {false, true}) {
    SCOPED_TRACE(byLock ? "the writer known by the journal's lock" : "the writer known by its id");
    TempDir dir;
    const std::string path = dir.copy("v24.mp3", "song.mp3");
    const TwoRanges save(path);
    std::optional<OtherProcess> writer;
    if (!byLock) writer.emplace();
    const std::string name = byLock ? goneJournal() : writer->journal();
    writeBytes(dir.file(name), textOf(engine::journalFor({save.journaled("song.mp3")})));
    asWritten(path, save.halfWritten());
    if (byLock) writer.emplace(dir.file(name));
    ASSERT_TRUE(writer->ready());

    analyze(path);  // the first read in the folder, while the writer works
    EXPECT_TRUE(readBytes(path) == save.halfWritten()) << "a journal in use was recovered";
    EXPECT_EQ(listing(dir.path()), name + "\nsong.mp3\n");
    writer->end();

    analyze(path);
    EXPECT_TRUE(readBytes(path) == save.old) << "the file was read half-written";
    EXPECT_EQ(listing(dir.path()), "song.mp3\n");
  }
}

// A folder on a server (NFS, SMB) gets the times of its files from the
// server's clock, which may run behind this machine's: a journal that a
// running process of this program has just written there can bear a time
// before that process started. Reading the folder meanwhile must leave it
// alone: taking it for a leftover puts back the save under way, whose writer
// then writes the rest of its ranges over the file, which is left neither
// old nor new, and named by no journal.
TEST(Recovery, AJournalOfARunningProcessIsLeftAloneWhereTheFoldersClockIsBehind) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  const TwoRanges save(path);
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // The other process's save: its journal, its first range, and once told
    // to go on, its second range and the journal cleared.
    engine::FolderJournals journals;
    bool ok = journals.write(dir.path(), engine::journalFor({save.journaled("song.mp3")}));
    const int file = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    const auto patch = [&](const Patch& range) {
      return pwrite(file, range.after.data(), range.after.size(), range.offset) == ssize_t(range.after.size());
    };
    ok = file >= 0 && patch(save.patches[0]) && ok;
    char byte = 0;
    ok = write(ready[1], "r", 1) == 1 && ok;
    ok = read(go[0], &byte, 1) == 1 && ok;
    ok = patch(save.patches[1]) && fdatasync(file) == 0 && ok;
    ok = journals.clear(dir.path()) && ok;
    journals.removeAll();
    _exit(ok ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  const std::string names = listing(dir.path());
  const auto at = names.find(engine::kJournalMarker);
  ASSERT_NE(at, std::string::npos) << names;
  const std::string journal = names.substr(at, names.find('\n', at) - at);
  // The server's clock ten seconds behind this machine's.
  const struct timespec behind[2] = {{time(nullptr) - 10, 0}, {time(nullptr) - 10, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, dir.file(journal).c_str(), behind, 0), 0);

  analyze(path);  // the first read in the folder, while the other process saves
  const bool journalKept = listing(dir.path()) == journal + "\nsong.mp3\n";
  ASSERT_EQ(write(go[1], "g", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  for (const int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);

  EXPECT_TRUE(journalKept) << "the journal of a running process was taken for a leftover";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process's save failed";
  EXPECT_TRUE(readBytes(path) == save.now) << (readBytes(path) == save.old ? "the file is old" : "the file is torn");
  EXPECT_EQ(listing(dir.path()), "song.mp3\n");
}

// A journal of two files left by a process that is gone, of which only the
// first can be put back when the folder is first read (the second's range
// lies past what this process may write then): the first file gets its old
// bytes and the journal stays for the second. The user then makes the
// first file's interrupted change again and the save is reported done; the
// journal, recovered by the next process, must not put that save back.
TEST(Recovery, AFileSavedAfterItsJournalWasKeptForAnotherFileIsNotPutBackByIt) {
  TempDir dir, elsewhere;
  const std::string first = dir.copy("v24.mp3", "first.mp3");
  const std::string second = dir.copy("v24.mp3", "second.mp3");
  const std::string copy = elsewhere.copy("v24.mp3", "first.mp3");
  tagWithAlbumA(first, false);
  tagWithAlbumA(copy, false);
  tagWithAlbumA(second, true);

  // The first file's interrupted save: the bytes the engine's own save of
  // the album gives, written in place.
  ASSERT_EQ(saveFrame(copy, "TALB", "Album B"), -1) << lastError();
  const std::string old = readBytes(first), now = readBytes(copy);
  ASSERT_EQ(old.size(), now.size()) << "saved in place";
  size_t from = 0, to = old.size();
  while (from < to && old[from] == now[from]) ++from;
  while (to > from && old[to - 1] == now[to - 1]) --to;
  ASSERT_LT(from, to);
  const engine::JournaledFile firstEntry{
      "first.mp3", statOf(first), {{int64_t(from), bytesOf(old.substr(from, to - from)), bytesOf(now.substr(from, to - from))}}};
  // The second file's: a range past 2000 bytes.
  const std::string secondOld = readBytes(second);
  ASSERT_GT(secondOld.size(), 2600u);
  const engine::JournaledFile secondEntry{
      "second.mp3", statOf(second), {{2500, bytesOf(secondOld.substr(2500, 8)), bytesOf("NEWBYTES")}}};
  const std::string journal = goneJournal();
  writeBytes(dir.file(journal), textOf(engine::journalFor({firstEntry, secondEntry})));
  asWritten(first, now);
  std::string secondNow = secondOld;
  asWritten(second, secondNow.replace(2500, 8, "NEWBYTES"));

  {
    const TightFileSizeLimit limit;
    analyze(first);  // the first read in the folder
  }
  ASSERT_TRUE(readBytes(first) == old) << "the first file was not put back";
  ASSERT_EQ(listing(dir.path()), journal + "\nfirst.mp3\nsecond.mp3\n");

  ASSERT_EQ(saveFrame(first, "TALB", "Album B"), -1) << lastError();
  ASSERT_EQ(tagOf(first, &TagLib::Tag::album), "Album B");

  // The next process finds the journal.
  recover(dir.path(), journal);
  EXPECT_EQ(tagOf(first, &TagLib::Tag::album), "Album B") << "a save reported done was put back";
}

// A journal names the files of its own folder. One that names a file
// elsewhere, by a path through the parent folder or from the root, is none
// this program wrote (anyone who may write in a shared folder can leave
// one): reading the folder must not write that file.
TEST(Recovery, AJournalNamingAFileOutsideItsFolderWritesNothingThere) {
  // The name the journal gives the file, from the shared folder and the
  // victim's folder.
  const std::function<std::string(const TempDir&)> names[] = {
      [](const TempDir& home) { return home.file("private.mp3"); },
      [](const TempDir& home) {
        return "../" + home.path().substr(home.path().find_last_of('/') + 1) + "/private.mp3";
      },
  };
  for (const auto& nameOf : names) {
    TempDir shared, home;
    const std::string song = shared.copy("v24.mp3", "song.mp3");
    const std::string victim = home.copy("v24.mp3", "private.mp3");
    const std::string kept = readBytes(victim);
    std::string planted = kept;
    planted.replace(100, 7, "PLANTED");
    const std::vector<Patch> patches{{100, bytesOf(planted.substr(100, 7)), bytesOf(kept.substr(100, 7))}};
    const std::string name = nameOf(home);
    SCOPED_TRACE(name);
    writeBytes(shared.file(goneJournal()), textOf(engine::journalFor({{name, statOf(victim), patches}})));

    analyze(song);  // the first read in the shared folder
    EXPECT_TRUE(readBytes(victim) == kept) << "a file outside the folder was written";
  }
}

// A file read through a symbolic link in another folder: the journal lies
// beside the file itself, and is recovered before the file is read.
TEST(Recovery, AFileReadThroughALinkFromAnotherFolderIsRecoveredFirst) {
  TempDir files, links;
  const std::string path = files.copy("v24.mp3", "song.mp3");
  const std::string link = links.file("link.mp3");
  ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
  const TwoRanges save(path);
  writeBytes(files.file(goneJournal()), textOf(engine::journalFor({save.journaled("song.mp3")})));
  asWritten(path, save.halfWritten());

  analyze(link);  // the first read of the file
  EXPECT_TRUE(readBytes(path) == save.old) << "the file was read half-written";
  EXPECT_EQ(listing(files.path()), "song.mp3\n");
}

// A journal another user left in a shared folder is that user's to recover:
// this process neither writes the files it names nor removes it.
TEST(Recovery, AnotherUsersJournalIsLeftAlone) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  const TwoRanges save(path);
  const std::string name = goneJournal();
  writeBytes(dir.file(name), textOf(engine::journalFor({save.journaled("song.mp3")})));
  if (chown(dir.file(name).c_str(), 65534, 65534) != 0) GTEST_SKIP() << "this process cannot give a file away";
  asWritten(path, save.halfWritten());

  analyze(path);
  EXPECT_TRUE(readBytes(path) == save.halfWritten());
  EXPECT_EQ(listing(dir.path()), name + "\nsong.mp3\n");
}

// Another user's named pipe under a journal's name holds no journal: reading
// the folder neither waits for a writer to it nor removes it.
TEST(Recovery, ANamedPipeWithAJournalsNameIsLeftAlone) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  const std::string old = readBytes(path);
  const std::string name = goneJournal();
  ASSERT_EQ(mkfifo(dir.file(name).c_str(), 0666), 0);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(60);  // a read that waits forever ends, and the test fails, instead
    _exit(analyze(path) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(readBytes(path), old);
  EXPECT_EQ(listing(dir.path()), name + "\nsong.mp3\n");
}

// A process of this program is killed halfway through its patches in a
// folder of an album's worth of files, after this process first read the
// folder. Its journal is recovered before the file is read again, however
// many other files the folder holds: a save built on the half-written bytes
// would make them the file's for good.
TEST(Recovery, AJournalLeftInAFolderOfManyFilesIsRecoveredBeforeTheFileIsReadAgain) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  for (int track = 1; track <= 30; ++track) writeBytes(dir.file("track" + std::to_string(track) + ".txt"), "x");
  ASSERT_TRUE(analyze(path));  // the first read in the folder

  const TwoRanges save(path);
  const std::string journal = goneJournal();
  writeBytes(dir.file(journal), textOf(engine::journalFor({save.journaled("song.mp3")})));
  asWritten(path, save.halfWritten());

  analyze(path);
  EXPECT_TRUE(readBytes(path) == save.old) << "the file was read half-written";
  EXPECT_EQ(listing(dir.path()).find(journal), std::string::npos) << "the journal is still there";
}

// A process whose id means nothing here (in a sandbox, or on another machine
// sharing the folder) is filling a working copy, which it holds locked. This
// process reads the folder with few descriptors left: a lock it cannot look
// at is no sign that the copy is nobody's, and the copy stays.
TEST(Recovery, ALockedWorkingCopyIsLeftAloneWhereItsLockCannotBeLookedAt) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3", "song.mp3");
  const std::string name = std::string(".song.mp3") + engine::kTempMarker + std::to_string(goneProcess()) + "-a1B2c3";
  writeBytes(dir.file(name), readBytes(path));
  OtherProcess writer(dir.file(name));
  ASSERT_TRUE(writer.ready()) << "the copy could not be locked";

  {
    const DescriptorsLeft one(1);  // enough to read the folder's names
    analyze(path);                 // the first read in the folder
  }
  EXPECT_EQ(listing(dir.path()), name + "\nsong.mp3\n") << "a working copy in use was removed";
}

}  // namespace
}  // namespace quillora::test
