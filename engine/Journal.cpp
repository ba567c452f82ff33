#include "engine/Journal.h"

#include "engine/LeftJournals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace quillora::engine {

namespace {

// The journal is read only on the machine that wrote it: numbers are in the
// machine's own byte order. A journal of the second kind gives its length
// after the magic, so that it can be written over a longer one; one of the
// first kind takes the whole file.
const char kMagic[] = "QUILLORA JOURNAL 2\n";
const char kWholeFileMagic[] = "QUILLORA JOURNAL 1\n";
constexpr unsigned kMagicSize = sizeof(kMagic) - 1;
static_assert(sizeof kWholeFileMagic == sizeof kMagic);

template <class T>
void put(TagLib::ByteVector& out, T value) {
  out.append(TagLib::ByteVector(reinterpret_cast<const char*>(&value), sizeof value));
}

void putBytes(TagLib::ByteVector& out, const TagLib::ByteVector& bytes) {
  put<uint32_t>(out, bytes.size());
  out.append(bytes);
}

class Reader {
 public:
  explicit Reader(const TagLib::ByteVector& bytes) : bytes_(bytes) {}
  template <class T>
  bool get(T& value) {
    if (bytes_.size() - at_ < sizeof value) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  bool getBytes(TagLib::ByteVector& out) {
    uint32_t size = 0;
    if (!get(size) || bytes_.size() - at_ < size) return false;
    out = bytes_.mid(at_, size);
    at_ += size;
    return true;
  }
  void skip(unsigned size) { at_ += size; }

 private:
  const TagLib::ByteVector& bytes_;
  unsigned at_ = 0;
};

struct Entry {
  std::string name;
  uint64_t device = 0, inode = 0;
  int64_t size = 0;
  std::vector<Patch> patches;
};

// The part of the journal the checksum covers, which follows it; none where
// the journal is not complete.
std::optional<unsigned> bodySize(const TagLib::ByteVector& bytes) {
  if (bytes.size() < kMagicSize + 8) return std::nullopt;
  if (bytes.startsWith(kWholeFileMagic)) return bytes.size() - 4;
  if (!bytes.startsWith(kMagic)) return std::nullopt;
  uint32_t body = 0;
  std::memcpy(&body, bytes.data() + kMagicSize, sizeof body);
  if (body < kMagicSize + 4 || body > bytes.size() - 4) return std::nullopt;
  return body;
}

// A journal names the files of its own folder by their names there.
bool inItsFolder(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::optional<std::vector<Entry>> parse(const TagLib::ByteVector& bytes) {
  const std::optional<unsigned> body = bodySize(bytes);
  if (!body || bytes.mid(0, *body).checksum() != bytes.toUInt(*body, false)) return std::nullopt;
  const TagLib::ByteVector content = bytes.mid(0, *body);
  Reader in(content);
  in.skip(kMagicSize);
  if (bytes.startsWith(kMagic)) in.skip(4);
  uint32_t count = 0;
  if (!in.get(count)) return std::nullopt;
  std::vector<Entry> entries;
  for (uint32_t i = 0; i < count; ++i) {
    Entry e;
    TagLib::ByteVector name;
    int64_t seconds = 0, nanoseconds = 0;
    uint32_t patches = 0;
    if (!in.getBytes(name) || !in.get(e.device) || !in.get(e.inode) || !in.get(e.size) || !in.get(seconds) ||
        !in.get(nanoseconds) || !in.get(patches))
      return std::nullopt;
    e.name.assign(name.data(), name.size());
    if (!inItsFolder(e.name)) return std::nullopt;  // none this program wrote
    for (uint32_t p = 0; p < patches; ++p) {
      Patch patch;
      if (!in.get(patch.offset) || !in.getBytes(patch.before) || !in.getBytes(patch.after) ||
          patch.before.size() != patch.after.size() || patch.offset < 0)
        return std::nullopt;
      e.patches.push_back(std::move(patch));
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

// Nothing where the journal could not be read.
std::optional<TagLib::ByteVector> readWhole(int fd) {
  TagLib::ByteVector bytes;
  char block[1 << 16];
  for (ssize_t got; (got = ::read(fd, block, sizeof block)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    bytes.append(TagLib::ByteVector(block, static_cast<unsigned>(got)));
  }
  return bytes;
}

// Each byte of the range is its old or its new value: what a save cut short
// leaves, and nothing another program wrote.
bool oursOrOld(int fd, const Patch& patch, bool& changed) {
  TagLib::ByteVector now(patch.before.size(), '\0');
  if (pread(fd, now.data(), now.size(), patch.offset) != static_cast<ssize_t>(now.size())) return false;
  for (unsigned i = 0; i < now.size(); ++i) {
    if (now[i] != patch.before[i] && now[i] != patch.after[i]) return false;
    changed = changed || now[i] != patch.before[i];
  }
  return true;
}

// False when the file is ours to put back and could not be.
bool putBack(int folder, const Entry& entry) {
  struct stat info {};
  if (fstatat(folder, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
      info.st_dev != entry.device || info.st_ino != entry.inode || info.st_size != entry.size)
    return true;  // replaced or gone: not ours any more
  const int fd = openat(folder, entry.name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fstat(fd, &info) == 0;
  if (ok && info.st_dev == entry.device && info.st_ino == entry.inode) {
    bool changed = false;
    bool ours = true;
    for (const Patch& patch : entry.patches) ours = ours && oursOrOld(fd, patch, changed);
    if (ours && changed) {
      for (const Patch& patch : entry.patches) ok = ok && writeAt(fd, patch.before, patch.offset);
      ok = ok && fsync(fd) == 0;
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool writeAt(int fd, const TagLib::ByteVector& bytes, int64_t offset) {
  for (unsigned done = 0; done < bytes.size();) {
    const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<unsigned>(n);
  }
  return true;
}

TagLib::ByteVector journalFor(const std::vector<JournaledFile>& files) {
  TagLib::ByteVector out(kMagic, kMagicSize);
  put<uint32_t>(out, 0);  // the length, known at the end
  put<uint32_t>(out, static_cast<uint32_t>(files.size()));
  for (const JournaledFile& file : files) {
    putBytes(out, TagLib::ByteVector(file.name.data(), static_cast<unsigned>(file.name.size())));
    put<uint64_t>(out, file.original.st_dev);
    put<uint64_t>(out, file.original.st_ino);
    put<int64_t>(out, file.original.st_size);
    put<int64_t>(out, file.original.st_mtim.tv_sec);
    put<int64_t>(out, file.original.st_mtim.tv_nsec);
    put<uint32_t>(out, static_cast<uint32_t>(file.patches.size()));
    for (const Patch& patch : file.patches) {
      put<int64_t>(out, patch.offset);
      putBytes(out, patch.before);
      putBytes(out, patch.after);
    }
  }
  const uint32_t body = out.size();
  std::memcpy(out.data() + kMagicSize, &body, sizeof body);
  out.append(TagLib::ByteVector::fromUInt(out.checksum(), false));
  return out;
}

bool clearJournal(int fd) { return writeAt(fd, TagLib::ByteVector(kMagicSize, '\0'), 0); }

void rollBack(int folder, const std::string& name) {
  const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  // Another user's file under a journal's name is none this process may act
  // on: anyone who may write in a shared folder could leave one there.
  const bool ours = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
  const std::optional<TagLib::ByteVector> bytes = ours ? readWhole(fd) : std::nullopt;
  ::close(fd);
  if (!bytes) return;  // a journal that could not be read is tried again by the next process
  const auto entries = parse(*bytes);
  bool done = true;
  if (entries)
    for (const Entry& entry : *entries) done = putBack(folder, entry) && done;
  if (!done) {
    // Tried again by the next process, which finds all its files as they
    // were: this one saves them by a copy the journal no longer names.
    for (const Entry& entry : *entries) {
      struct stat file {};
      if (fstatat(folder, entry.name.c_str(), &file, 0) == 0 && file.st_dev == entry.device &&
          file.st_ino == entry.inode)
        rememberLeftJournalFor(file);
    }
    return;
  }
  unlinkat(folder, name.c_str(), 0);
  fsync(folder);
}

}  // namespace quillora::engine
