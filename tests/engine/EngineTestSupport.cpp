/*
 * Implements the engine test helpers: temporary folders filled with fixture copies, conversion
 * between UTF-8 and the UTF-16 text of the engine's C interface, wrappers for analysing and
 * saving, and ways to look at files without the engine. The engine keeps the analysed file between
 * calls: `analyze` or `saveFrame` must run before the setters and saves act on a file. Texts
 * returned by the engine are owned by the caller and go back through `take`, which copies and
 * frees each one. `audioOf` picks, by file extension, how to extract the part of a file that a tag
 * save must leave unchanged.
 */
#include "EngineTestSupport.h"

#include "engine/FileNameBytes.h"

#include <taglib/mpegfile.h>
#include <taglib/tstring.h>

#include <dirent.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

namespace quillora::test {

std::string fixturePath(const std::string& name) {
  // `QUILLORA_TEST_DATA` is the fixture folder given at build time.
  return std::string(QUILLORA_TEST_DATA) + "/" + name;
}

TempDir::TempDir() {
  // `mkdtemp` replaces the six X's in place, so the string must be writable and is then the
  // folder's path.
  std::string pattern = std::filesystem::temp_directory_path().string() + "/quillora-engine-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner permissions are added back first so `remove_all` can enter folders a test made
  // read-only; errors are ignored so the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::copy(const std::string& fixture, const std::string& as) const {
  // With `as` empty the copy keeps the fixture's own name.
  const std::string target = file(as.empty() ? fixture : as);
  writeBytes(target, readBytes(fixturePath(fixture)));
  return target;
}

std::u16string u16(const std::string& utf8) {
  const TagLib::ByteVector bytes = TagLib::String(utf8, TagLib::String::UTF8).data(TagLib::String::UTF16LE);
  std::u16string out;
  // Pairs of UTF-16LE bytes become code units, low byte first: "é" gives E9 00 and so 0x00E9; an
  // odd trailing byte is dropped.
  for (unsigned int i = 0; i + 1 < bytes.size(); i += 2)
    out.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                        static_cast<unsigned char>(bytes[i + 1]) << 8));
  return out;
}

std::string take(char16_t* text) {
  // "<null>" lets a test tell a null result from an empty text.
  if (!text) return "<null>";
  TagLib::ByteVector bytes;
  // Reads up to the terminating 0 unit and splits each unit back into two little-endian bytes for
  // TagLib.
  for (const char16_t* c = text; *c; ++c) {
    bytes.append(static_cast<char>(*c & 0xFF));
    bytes.append(static_cast<char>(*c >> 8));
  }
  // The engine's text is freed here, so the pointer must not be used or freed again by the caller.
  AUDIOFreeStringW(text);
  return TagLib::String(bytes, TagLib::String::UTF16LE).to8Bit(true);
}

int32_t frameId(const std::string& fourBytes) {
  uint32_t id = 0;
  // Packs big-endian through `unsigned char`, so bytes above 0x7F are not sign-extended: "TIT2"
  // gives 0x54495432.
  for (unsigned char c : fourBytes) id = id << 8 | c;
  return static_cast<int32_t>(id);
}

bool analyze(const std::string& path) {
  // The engine returns 1 for a file it could analyse.
  return AUDIOAnalyzeFileW(u16(path).c_str()) == 1;
}

int16_t saveFrame(const std::string& path, const char* frame, const std::string& text) {
  // `fileNameText` passes the name's exact bytes instead of decoding them as UTF-8 the way `u16`
  // does; a failed analysis returns 1.
  if (AUDIOAnalyzeFileW(fileNameText(path).c_str()) != 1) return 1;
  ID3V2SetTextFrameW(frameId(frame), u16(text).c_str());
  return ID3V2SaveChangesW();
}

std::string lastError() {
  return take(AUDIOGetLastErrorW());
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct stat statOf(const std::string& path) {
  struct stat info {};
  // The result of `stat` is ignored; on failure the zero-initialised struct is returned.
  stat(path.c_str(), &info);
  return info;
}

bool sameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::string tagOf(const std::string& path, TagLib::String (TagLib::Tag::*field)() const) {
  TagLib::MPEG::File file(path.c_str());
  // Opens the file as MPEG whatever its extension, so only MP3 paths give meaningful fields.
  return (file.tag()->*field)().to8Bit(true);
}

std::string decodedAudio(const std::string& path) {
  // ffmpeg writes the first audio streams as raw 16-bit little-endian PCM to stdout; the path is
  // wrapped in single quotes for the shell.
  const std::string command = "ffmpeg -v quiet -nostdin -i '" + path + "' -map 0:a -f s16le - 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string pcm;
  std::array<char, 4096> buffer{};
  for (size_t got; (got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) pcm.append(buffer.data(), got);
  // A nonzero exit gives an empty result, so partial output is never compared.
  return pclose(pipe) == 0 ? pcm : std::string();
}

// The audio a save must not change: for files whose tags are blocks around
// the audio, the bytes between them; for containers, the decoded PCM.
std::string audioOf(const std::string& path) {
  const std::string bytes = readBytes(path);
  const auto byte = [&](size_t at) { return static_cast<size_t>(static_cast<unsigned char>(bytes.at(at))); };
  // An APE file's audio is everything before the first "APETAGEX"; without one, `find` gives npos
  // and the whole file is returned.
  if (path.ends_with(".ape")) return bytes.substr(0, bytes.find("APETAGEX"));
  if (path.ends_with(".mp3")) {
    if (!bytes.starts_with("ID3")) return bytes;
    // The ID3v2 size is four 7-bit bytes after a 10-byte header: 00 00 02 01 gives 2<<7|1 = 257,
    // so the audio starts at byte 267.
    return bytes.substr(10 + (byte(6) << 21 | byte(7) << 14 | byte(8) << 7 | byte(9)));
  }
  if (path.ends_with(".flac")) {
    size_t at = 4;  // after "fLaC": metadata blocks, the last one flagged
    // Each metadata block has a 4-byte header whose top bit marks the last block and whose next 3
    // bytes give the length: 80 00 00 22 is a last block of 34 bytes, so the audio starts at
    // 4+4+34 = 42.
    for (bool last = false; !last; at += 4 + (byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3)))
      last = byte(at) & 0x80;
    return bytes.substr(at);
  }
  // Container formats are compared as decoded PCM, since a save may rewrite bytes around the
  // audio.
  return decodedAudio(path);
}

std::string listing(const std::string& folder) {
  // A set sorts the names, so the listing does not depend on directory order; each name ends with
  // a newline.
  std::set<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir))
      if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.insert(entry->d_name);
    closedir(dir);
  }
  std::string out;
  for (const auto& name : names) out += name + "\n";
  return out;
}

}  // namespace quillora::test
