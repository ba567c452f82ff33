#include "engine/SafeSave.h"

#include "engine/AnalysisStream.h"
#include "engine/FileBytes.h"
#include "engine/FolderSweep.h"
#include "engine/InPlaceSave.h"
#include "engine/LeftJournals.h"
#include "engine/Overlay.h"
#include "engine/WorkingCopy.h"

#include <taglib/audioproperties.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <tuple>
#include <vector>

namespace quillora::engine {

namespace {

[[noreturn]] void failWithErrno(int error) {
  throw Failure(errnoReason(error));
}

// The file a save replaces: a symbolic link's target, so the link stays.
std::string resolved(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) failWithErrno(errno);
  std::string target(real);
  std::free(real);
  return target;
}

// Refuses a file the user may not write, even where the folder would allow
// replacing it. The owner's write bit counts for root too.
void checkWritable(const std::string& target, const struct stat& info) {
  if (!S_ISREG(info.st_mode)) throw Failure("Not a regular file");
  if (access(target.c_str(), W_OK) != 0) failWithErrno(errno);
  if (!(info.st_mode & S_IWUSR)) throw Failure(std::strerror(EACCES));
  struct statvfs volume {};
  if (statvfs(target.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY)) throw Failure(std::strerror(EROFS));
}

struct Sound {
  int length = 0, sampleRate = 0, channels = 0;
  bool operator==(const Sound&) const = default;
};

Sound soundOf(TagLib::File& file) {
  const TagLib::AudioProperties* p = file.audioProperties();
  return p ? Sound{p->lengthInMilliseconds(), p->sampleRate(), p->channels()} : Sound{};
}

// Pictures compare as a set: a format may store them in another order.
Pictures sorted(Pictures pictures) {
  std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
    return std::tie(a.type, a.mime, a.description) < std::tie(b.type, b.mime, b.description) ||
           (std::tie(a.type, a.mime, a.description) == std::tie(b.type, b.mime, b.description) && a.data < b.data);
  });
  return pictures;
}

// Puts the pictures into the opened file. Returns the items whose texts the
// pictures changed (the items describe the pictures), as changes.
Changes putPictures(const Format& format, TagLib::File& file, const Pictures& pictures) {
  const Items before = format.items(file);
  format.setPictures(file, pictures);
  const Items after = format.items(file);
  Changes changed;
  for (const auto& item : before)
    if (!after.count(item.first)) changed[item.first] = TagLib::String();
  for (const auto& [key, text] : after)
    if (const auto old = before.find(key); old == before.end() || old->second != text) changed[key] = text;
  std::vector<TagLib::ByteVector> wanted, held;
  for (const Picture& picture : pictures) wanted.push_back(picture.data);
  for (const Picture& picture : format.pictures(file)) held.push_back(picture.data);
  // A format may list them in its own order (APE by item key).
  std::sort(wanted.begin(), wanted.end());
  std::sort(held.begin(), held.end());
  if (wanted != held) throw Failure("The pictures could not be set");
  return changed;
}

// Applies the edit to the opened result and returns what the result's items
// must be; `changes` grows by the items the pictures changed,
// `expectedPictures` is what the result must hold.
Items edit(Opened& opened, const Format& format, Changes& changes, bool clear, const Pictures* pictures,
           Sound& sound, Pictures& expectedPictures) {
  if (!opened.file) throw Failure(notValidReason(format));
  sound = soundOf(*opened.file);
  const Items before = format.items(*opened.file);
  expectedPictures = format.pictures(*opened.file);
  if (clear) {
    format.clear(*opened.file);
    expectedPictures.clear();
  }
  for (const auto& [key, text] : changes) format.apply(*opened.file, key, text);
  if (pictures) {
    for (const auto& change : putPictures(format, *opened.file, *pictures)) changes.insert(change);
    expectedPictures = format.pictures(*opened.file);
  }
  if (!format.save(*opened.file, changes)) throw Failure("The tag could not be written");
  return withChanges(clear ? format.cleared(before) : before, changes);
}

// Returns where the audio lies in the save's result.
Ranges verify(const std::string& original, const Ranges& originalAudio, const std::string& copy, const Format& format,
              const Changes& changes, bool clear, const Items& expected, const Pictures& expectedPictures,
              const Sound& sound) {
  {
    Opened opened = format.open(copy, Access::Read);
    if (!opened.file) throw Failure("Verification failed: the written file cannot be read back");
    const Items actual = format.items(*opened.file);
    for (const auto& [key, text] : expected) {
      const auto found = actual.find(key);
      if (found == actual.end()) throw Failure("Verification failed: " + key.to8Bit(true) + " was lost");
      if (found->second != text) throw Failure("Verification failed: " + key.to8Bit(true) + " does not read back as written");
    }
    for (const auto& item : actual)
      if (!expected.count(item.first)) throw Failure("Verification failed: " + item.first.to8Bit(true) + " appeared");
    if (!(soundOf(*opened.file) == sound)) throw Failure("Verification failed: the audio properties changed");
    if (sorted(format.pictures(*opened.file)) != sorted(expectedPictures))
      throw Failure("Verification failed: the pictures do not read back as written");
  }
  const auto copyAudio = format.audio(copy);
  if (!copyAudio || !sameBytes(original, originalAudio, copy, *copyAudio))
    throw Failure("Verification failed: the audio data changed");
  format.check(original, copy, changes, clear);
  return *copyAudio;
}

// The result opened for the edit: the analysis's parse, turned to the result,
// where the file the result reads (`now`, open as the result's original) is
// the one it parsed and nothing has written to it since (a write moves the
// change time, which on the file systems that keep it no program can set
// back), and the result starts as the file's own bytes; else the result
// parsed anew.
Opened resultToEdit(Opened analysed, const struct stat& now, const Prefix& prefix, Overlay& result,
                    const Format& format) {
  auto* stream = dynamic_cast<AnalysisStream*>(analysed.stream.get());
  const struct stat* then = stream ? stream->opened() : nullptr;
  if (analysed.file && then && sameFile(*then, now) && then->st_ctim.tv_sec == now.st_ctim.tv_sec &&
      then->st_ctim.tv_nsec == now.st_ctim.tv_nsec && prefix.replaced == 0 && prefix.bytes.isEmpty() &&
      keepsChangeTimes(result.originalFd())) {
    stream->turnTo(result);
    return analysed;
  }
  analysed = {};
  return format.open(result.name(), Access::Write);
}

// The bytes where a result of the original's length differs from it; only
// the runs that are not the original's bytes at the same place are read.
// Unchanged bytes this close to the last change are written again with it:
// the disk writes whole pages, and a few longer writes cost less than many
// short ones (a grown frame moves the frames after it, and most of their
// bytes happen to stay).
constexpr unsigned int kJoinedGap = 4096;

std::vector<Patch> differences(const Overlay& result) {
  std::vector<Patch> patches;
  const FileBytes original(result.original());
  for (const Overlay::Run& run : result.runs()) {
    if (run.source == run.offset) continue;
    const TagLib::ByteVector now = result.read(run.offset, run.length);
    const TagLib::ByteVector was = original.read(run.offset, run.length);
    if (now.size() != run.length || was.size() != run.length) throw Failure("The file could not be read");
    // Compared through plain pointers: the vectors' own operators are calls
    // into TagLib, a cost per byte in a tag of many kilobytes.
    const char* const nowBytes = now.data();
    const char* const wasBytes = was.data();
    const unsigned int size = now.size();
    std::optional<unsigned int> lastEnd;  // of this run's last change
    for (unsigned int i = 0; i < size;) {
      i = static_cast<unsigned int>(std::mismatch(nowBytes + i, nowBytes + size, wasBytes + i).first - nowBytes);
      if (i == size) break;
      unsigned int end = i;
      while (end < size && nowBytes[end] != wasBytes[end]) ++end;
      if (lastEnd && i - *lastEnd <= kJoinedGap) {
        patches.back().before.append(was.mid(*lastEnd, end - *lastEnd));
        patches.back().after.append(now.mid(*lastEnd, end - *lastEnd));
      } else if (!patches.empty() && patches.back().offset + patches.back().after.size() == run.offset + i) {
        patches.back().before.append(was.mid(i, end - i));
        patches.back().after.append(now.mid(i, end - i));
      } else {
        patches.push_back({run.offset + i, was.mid(i, end - i), now.mid(i, end - i)});
      }
      lastEnd = end;
      i = end;
    }
  }
  return patches;
}

bool outside(const std::vector<Patch>& patches, const Ranges& audio) {
  for (const Patch& patch : patches)
    for (const Range& range : audio)
      if (patch.offset < range.offset + range.length && range.offset < patch.offset + patch.after.size()) return false;
  return true;
}

}  // namespace

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

std::string errnoReason(int error) {
  return error == ENOENT ? "The file no longer exists" : std::strerror(error);
}

SaveWork prepareSave(const std::string& path, const Format& format, const Changes& requested, bool clear,
                     const Pictures* pictures, Opened analysed) {
  const std::string target = resolved(path);
  // What a process cut short in the folder is undone before the file is read.
  sweepFolder(folderOf(target));
  struct stat info {};
  if (stat(target.c_str(), &info) != 0) failWithErrno(errno);
  checkWritable(target, info);
  const auto originalAudio = format.audio(target);
  if (!originalAudio) throw Failure(notValidReason(format));

  const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) failWithErrno(errno);
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !sameFile(opened, info)) {
    ::close(fd);
    throw Failure("The file changed while it was being saved");
  }
  Overlay result(target, fd, info.st_size);
  const Prefix prefix = format.copyPrefix(target);
  if (prefix.replaced > 0 || !prefix.bytes.isEmpty()) result.replace(0, prefix.replaced, prefix.bytes);
  Sound sound;
  SaveWork work;
  Changes changes = requested;
  {
    // Closed before the result is checked, and before the overlay it reads.
    Opened edited = resultToEdit(std::move(analysed), opened, prefix, result, format);
    work.items = edit(edited, format, changes, clear, pictures, sound, work.pictures);
  }
  format.finish(result.name(), changes);
  const Ranges resultAudio =
      verify(target, *originalAudio, result.name(), format, changes, clear, work.items, work.pictures, sound);
  // A file a journal left for the next process names is replaced by a copy,
  // even where the save changes no byte: the journal would put back a patch,
  // or the bytes the save found already there.
  const bool journaled = namedByLeftJournal(info);
  if (result.size() == info.st_size && !journaled) {
    std::vector<Patch> patches = differences(result);
    if (patches.empty()) return work;
    if (resultAudio == *originalAudio && outside(patches, *originalAudio)) {
      work.prepared = PreparedSave{target, info, std::move(patches), nullptr};
      return work;
    }
  }
  auto copy = std::make_unique<WorkingCopy>(target);
  copy->fill(result);
  work.prepared = PreparedSave{target, info, {}, std::move(copy)};
  return work;
}

void checkUnchanged(const PreparedSave& save) {
  struct stat now {};
  if (stat(save.target.c_str(), &now) != 0) failWithErrno(errno);
  if (!sameFile(save.original, now)) throw Failure("The file changed while it was being saved");
}

void replaceNow(PreparedSave& save) {
  if (!save.copy) {
    FolderJournals journal;
    const std::string reason = patchInPlace(folderOf(save.target), {&save}, journal).front();
    if (!reason.empty()) throw Failure(reason);
    return;
  }
  checkUnchanged(save);
  save.copy->replace(save.original);
}

}  // namespace quillora::engine
