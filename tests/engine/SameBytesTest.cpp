// The comparison of the audio a save must not change: two lists of ranges
// read as one run of bytes each, split however the lists split them; bytes
// a save's overlay keeps from its original count as the same unread, and
// every other byte is compared.
#include "EngineTestSupport.h"

#include "engine/FileBytes.h"
#include "engine/Overlay.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <random>

namespace quillora::test {
namespace {

using engine::Ranges;
using engine::sameBytes;

constexpr size_t kSize = 200000;  // more than three blocks compared at once

std::string randomBytes(unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(kSize, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

TEST(SameBytes, ComparesEveryByteOfTheRangesHoweverTheyAreSplit) {
  TempDir dir;
  const std::string bytes = randomBytes(7);
  const std::string a = dir.file("a"), b = dir.file("b");
  writeBytes(a, bytes);
  const struct {
    const char* name;
    size_t changedAt;  // in b; kSize for none
    Ranges inA, inB;
    bool same;
  } cases[] = {
      {"whole, split otherwise", kSize, {{0, kSize}}, {{0, 70000}, {70000, 30}, {70030, kSize - 70030}}, true},
      {"a byte changed far in", 150000, {{0, kSize}}, {{0, 100000}, {100000, kSize - 100000}}, false},
      {"a byte changed in a short range", 5, {{0, 10}, {20, 100}}, {{0, 10}, {20, 100}}, false},
      {"a byte changed outside the ranges", 15, {{0, 10}, {20, kSize - 20}}, {{0, 10}, {20, kSize - 20}}, true},
      {"a short range, then a long one", 199999, {{0, 34}, {8000, kSize - 8000}}, {{0, 34}, {8000, kSize - 8000}},
       false},
      {"other lengths", kSize, {{0, 100}}, {{0, 101}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string other = bytes;
    if (c.changedAt < kSize) other[c.changedAt] = static_cast<char>(other[c.changedAt] ^ 0x40);
    writeBytes(b, other);
    EXPECT_EQ(sameBytes(a, c.inA, b, c.inB), c.same);
  }
}

// An overlay over its original: the bytes it keeps are the same without
// being read; bytes written into it are compared like any other.
TEST(SameBytes, AnOverlayKeepsItsOriginalsBytesAndNoOthers) {
  TempDir dir;
  const std::string path = dir.file("original");
  writeBytes(path, randomBytes(11));
  const Ranges audio{{100, kSize - 100}};
  for (const int64_t writtenAt : {10, 150000}) {
    SCOPED_TRACE(writtenAt);
    engine::Overlay result(path, ::open(path.c_str(), O_RDONLY | O_CLOEXEC), kSize);
    result.write(writtenAt, TagLib::ByteVector("new bytes"));
    EXPECT_EQ(sameBytes(path, audio, result.name(), audio), writtenAt < 100);
    EXPECT_EQ(sameBytes(result.name(), audio, path, audio), writtenAt < 100);
  }
}

}  // namespace
}  // namespace quillora::test
