// A save that cannot be done safely fails with a reason and leaves the
// original byte for byte; one that can replaces the file as a whole, keeping
// links, permission bits and the folder free of working copies.
#include "EngineTestSupport.h"
#include "Families.h"

#include <gtest/gtest.h>

#include <taglib/tag.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

namespace quillora::test {
namespace {

// The user and group id the child in saveAsNobody drops to, so the save runs without root's power
// to write past permission bits.
constexpr uid_t kNobody = 65534;

// A fixed seed gives the same bytes on every run, so a failing case repeats exactly; each byte is
// the low eight bits of one 32-bit draw.
std::string randomBytes(size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator());
  return bytes;
}

// Runs the save as the user nobody in a child process: the result and reason.
std::pair<int16_t, std::string> saveAsNobody(int16_t (*save)()) {
  // The pipe carries the child's "<result> <reason>" text back to the parent, since the child's
  // memory is its own after fork.
  int channel[2];
  if (pipe(channel) != 0) return {1, "no pipe"};
  // The child inherits the engine state the parent set up (the analysed file and its pending
  // change), so save() in the child saves that same change.
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    // This report stands if the privileges cannot be dropped; it parses as result 1, which the
    // test's expectation of 0 then flags.
    std::string report = "1 could not become nobody";
    // The group is changed first because once setresuid has given up root, setresgid would no
    // longer be permitted.
    if (setresgid(kNobody, kNobody, kNobody) == 0 && setresuid(kNobody, kNobody, kNobody) == 0) {
      const int16_t result = save();
      report = std::to_string(result) + " " + lastError();
    }
    (void)!write(channel[1], report.data(), report.size());
    // _exit leaves without unwinding or running exit handlers, so the child's copies of the test's
    // objects, the TempDir among them, do not clean up the folder the parent still inspects.
    _exit(0);
  }
  // The parent must close its write end, or read would never see end of file after the child
  // exits.
  close(channel[1]);
  std::string report;
  char buffer[256];
  // The report may arrive in pieces; reading goes on until read returns 0 at end of file or -1 on
  // error.
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, got);
  close(channel[0]);
  waitpid(child, nullptr, 0);
  // Only the first space splits, so a reason with spaces stays whole: "0 Permission denied" gives
  // 0 and "Permission denied".
  const auto space = report.find(' ');
  return {static_cast<int16_t>(std::stoi(report.substr(0, space))), report.substr(space + 1)};
}

// An empty fixture makes the test write random bytes under the name in as; afterAnalyse, when set,
// alters the file after the engine has read it and before the save.
struct RefusedCase {
  std::string name, family, fixture, as;
  std::function<void(const TempDir& dir, const std::string& path)> afterAnalyse;
  std::string reason;
  bool asNobody = false;
};

// Lets googletest print a case by its name rather than as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) {
  *out << c.name;
}

const std::vector<RefusedCase> kRefusedCases{
    {"OwnerHasNoWriteBit", "MPEG", "v24.mp3", "",
     [](const TempDir&, const std::string& path) { chmod(path.c_str(), 0444); }, "Permission denied"},
    {"UserMayNotWriteThoughTheFolderAllowsRenaming", "MPEG", "v24.mp3", "",
     [](const TempDir& dir, const std::string& path) {
       // The folder is writable by everyone, so a rename into it would be allowed, while the file
       // itself is not writable by nobody; the save must refuse rather than replace the file
       // through the folder.
       chmod(dir.path().c_str(), 0777);
       chmod(path.c_str(), 0644);
     },
     "Permission denied", true},
    {"RemovedAfterAnalysing", "FLAC", "tagged.flac", "",
     [](const TempDir&, const std::string& path) { unlink(path.c_str()); }, "The file no longer exists"},
    {"GarbageAfterAnalysing", "MPEG", "v23.mp3", "",
     [](const TempDir&, const std::string& path) { writeBytes(path, randomBytes(4000, 7)); }, "Not a valid MPEG file"},
    {"MpegVideo", "MPEG", "video.mpg", "", nullptr, "Not a valid MPEG file"},
    {"RandomBytesNamedMp3", "MPEG", "", "noise.mp3", nullptr, "Not a valid MPEG file"},
    {"Mp3BytesNamedFlac", "FLAC", "v24.mp3", "song.flac", nullptr, "Not a valid FLAC file"},
    {"FlacBytesNamedWav", "WAV", "tagged.flac", "song.wav", nullptr, "Not a valid WAV file"},
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, TheSaveFailsWithAReasonAndTheFileStaysAsItWas) {
  const RefusedCase& c = GetParam();
  // Switching to another user needs root, so this case is skipped otherwise.
  if (c.asNobody && geteuid() != 0) GTEST_SKIP() << "only root can become another user";
  const Family& f = family(c.family);
  TempDir dir;
  std::string path;
  if (c.fixture.empty()) {
    path = dir.file(c.as);
    writeBytes(path, randomBytes(3000, 11));
  } else {
    path = dir.copy(c.fixture, c.as);
  }
  analyze(path);
  // A pending change on the family's first key gives the save something to write.
  f.set(f.keys.front(), u16("Не записано"));
  if (c.afterAnalyse) c.afterAnalyse(dir, path);
  // The snapshots are taken after afterAnalyse, so the file is compared against what it was when
  // the save began, and the listing shows any working copy left behind.
  const std::string bytes = readBytes(path);
  const std::string files = listing(dir.path());

  std::pair<int16_t, std::string> outcome;
  if (c.asNobody) {
    outcome = saveAsNobody(f.save);
  } else {
    outcome.first = f.save();
    outcome.second = lastError();
  }
  const auto& [result, reason] = outcome;
  // A result of 0 means the save failed; the successful saves elsewhere in this file return -1.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(reason, c.reason);
  EXPECT_EQ(readBytes(path), bytes);
  EXPECT_EQ(listing(dir.path()), files) << "a working copy was left behind";
}

INSTANTIATE_TEST_SUITE_P(Engine, Refused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return info.param.name; });

TEST(SafeSave, ASymbolicLinkStaysALinkAndItsTargetIsReplaced) {
  TempDir dir;
  const std::string target = dir.copy("v24.mp3", "real.mp3");
  const std::string link = dir.file("link.mp3");
  // The link's target is relative and resolves within the link's folder, so it names real.mp3.
  ASSERT_EQ(symlink("real.mp3", link.c_str()), 0);
  ASSERT_EQ(saveFrame(link, "TIT2", "Через ссылку"), -1) << lastError();

  struct stat info {};
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(tagOf(target, &TagLib::Tag::title), "Через ссылку");
  // The exact listing shows that the link was not replaced by a regular file and that no working
  // copy remains.
  EXPECT_EQ(listing(dir.path()), "link.mp3\nreal.mp3\n");
}

TEST(SafeSave, TheReplacedFileKeepsItsPermissionBits) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(saveFrame(path, "TIT2", "Permissions"), -1) << lastError();
  // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file type
  // bits.
  EXPECT_EQ(statOf(path).st_mode & 07777, 0640U);
  EXPECT_EQ(tagOf(path, &TagLib::Tag::title), "Permissions");
  EXPECT_EQ(listing(dir.path()), "v24.mp3\n");
}

TEST(SafeSave, WorkingCopiesOfProcessesThatAreGoneAreRemovedAtTheNextSave) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3");
  // The child exits at once and is reaped, giving a pid whose process has finished.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  // The pid is embedded in a working copy's name; the save removes copies whose pid has no running
  // process.
  const std::string stale = ".old.mp3.quillora-tmp-" + std::to_string(gone) + "-a1B2c3";
  const std::string running = ".old.mp3.quillora-tmp-1-a1B2c3";  // pid 1 always runs
  writeBytes(dir.file(stale), "left by a killed save");
  writeBytes(dir.file(running), "in use by another program");

  ASSERT_EQ(saveFrame(path, "TIT2", "Cleaned"), -1) << lastError();
  // The stale copy is gone, the running process's copy is kept, and the save left none of its own
  // behind.
  EXPECT_EQ(listing(dir.path()), running + "\nv24.mp3\n");
}

TEST(SafeSave, AValueTheFormatCannotHoldFailsTheSave) {
  TempDir dir;
  const std::string path = dir.copy("tagged.m4a");
  const std::string bytes = readBytes(path);
  ASSERT_TRUE(analyze(path));
  // trkn holds a pair of numbers, so this text cannot be stored.
  MP4SetTextFrameW(frameId("trkn"), u16("five of twelve").c_str());
  EXPECT_EQ(MP4SaveChangesW(), 0);
  // The reason names the value that was refused.
  EXPECT_NE(lastError().find("five of twelve"), std::string::npos) << lastError();
  EXPECT_EQ(readBytes(path), bytes);
}

// Zero bytes between the tag and the first frame (room some taggers leave)
// are passed over to find the audio, however many pages they take, and the
// save keeps them as they were.
TEST(SafeSave, ZeroBytesBetweenTheTagAndTheAudioStayAsTheyWere) {
  // The zero runs go from a single byte up to many thousands, across several reads of the file.
  for (const size_t zeros : {size_t(1), size_t(3000), size_t(9000)}) {
    SCOPED_TRACE(zeros);
    TempDir dir;
    const std::string path = dir.copy("v24.mp3");
    std::string bytes = readBytes(path);
    // The audio is the file's tail, so inserting at size minus audio size places the zeros
    // directly between the tag and the first frame.
    bytes.insert(bytes.size() - audioOf(path).size(), std::string(zeros, '\0'));
    writeBytes(path, bytes);
    // Taken again after the insertion, the audio must exclude the zeros for the final comparison
    // to hold.
    const std::string audio = audioOf(path);

    ASSERT_TRUE(analyze(path)) << lastError();
    ID3V2SetTextFrameW(frameId("TALB"), u16("Zeros").c_str());
    ASSERT_EQ(ID3V2SaveChangesW(), -1) << lastError();
    EXPECT_EQ(tagOf(path, &TagLib::Tag::album), "Zeros");
    EXPECT_EQ(audioOf(path), audio);
  }
}

TEST(SafeSave, TheLastErrorIsEmptyAfterASuccess) {
  TempDir dir;
  const std::string path = dir.copy("v24.mp3");
  // Analysing a missing file fails; the save that follows has no file and fails too, leaving an
  // error in place that the later success must clear.
  ASSERT_TRUE(analyze(dir.file("missing.mp3")) == false);
  EXPECT_EQ(ID3V2SaveChangesW(), 0);
  EXPECT_FALSE(lastError().empty());
  ASSERT_TRUE(analyze(path));
  ID3V2SetTextFrameW(frameId("TALB"), u16("Album").c_str());
  EXPECT_EQ(ID3V2SaveChangesW(), -1);
  EXPECT_EQ(lastError(), "");
}

}  // namespace
}  // namespace quillora::test
