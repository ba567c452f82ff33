// The overlay a save computes its result in, driven by random writes,
// inserts, removals and truncations as TagLib makes them, against TagLib's
// own stream over the same bytes in memory: both must hold the same bytes
// after every step, and every run the overlay says is the original's must be.
#include "EngineTestSupport.h"

#include "engine/Overlay.h"

#include <gtest/gtest.h>

#include <taglib/tbytevectorstream.h>

#include <fcntl.h>
#include <unistd.h>

#include <random>

namespace quillora::test {
namespace {

using engine::Overlay;
using engine::OverlayStream;

TagLib::ByteVector randomBytes(std::mt19937& random, unsigned size) {
  TagLib::ByteVector bytes(size, '\0');
  // Each byte is the low eight bits of one draw; a size of 0 gives an empty vector.
  for (unsigned i = 0; i < size; ++i) bytes[i] = static_cast<char>(random() & 0xFF);
  return bytes;
}

TagLib::ByteVector whole(TagLib::IOStream& stream) {
  // Earlier writes and reads leave the position anywhere, so the stream is rewound before its
  // whole length is read.
  stream.seek(0);
  return stream.readBlock(static_cast<unsigned long>(stream.length()));
}

TEST(Overlay, HoldsWhatTagLibsOwnStreamHoldsAfterEveryEdit) {
  TempDir dir;
  // A fixed seed makes every run replay the same edits, so a failing step can be found again.
  std::mt19937 random(20261212);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Between 5000 and 9999 bytes per round.
    const TagLib::ByteVector original = randomBytes(random, 5000 + random() % 5000);
    const std::string path = dir.file("original " + std::to_string(round));
    writeBytes(path, std::string(original.data(), original.size()));
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    Overlay overlay(path, fd, original.size());
    OverlayStream stream(overlay, false);
    TagLib::ByteVectorStream expected(original);

    for (int step = 0; step < 60; ++step) {
      const auto length = static_cast<unsigned long>(expected.length());
      // `at` runs from 0 to the length inclusive, so edits right at the end, which only append,
      // are covered too.
      const unsigned long at = random() % (length + 1);
      // Between 0 and 699 bytes, so empty writes and inserts are also tried.
      const TagLib::ByteVector data = randomBytes(random, random() % 700);
      switch (random() % 4) {
        case 0:
          for (TagLib::IOStream* s : {static_cast<TagLib::IOStream*>(&stream), static_cast<TagLib::IOStream*>(&expected)}) {
            s->seek(static_cast<long>(at));
            s->writeBlock(data);
          }
          break;
        case 1: {
          // At most the bytes from `at` to the end, so the replaced part never reaches past the
          // end of the data.
          const unsigned long replace = random() % (length - at + 1);
          stream.insert(data, at, replace);
          expected.insert(data, at, replace);
          break;
        }
        case 2: {
          const unsigned long removed = random() % (length - at + 1);
          stream.removeBlock(at, removed);
          expected.removeBlock(at, removed);
          break;
        }
        default:
          // Since `at` is never past the length, truncate only ever shortens or keeps the data.
          stream.truncate(static_cast<long>(at));
          expected.truncate(static_cast<long>(at));
      }
      ASSERT_EQ(stream.length(), expected.length()) << "step " << step;
      ASSERT_EQ(whole(stream), whole(expected)) << "step " << step;
    }
    // Once the edits of a round are done, every run the overlay maps to the original at `source`
    // must hold exactly those original bytes.
    for (const Overlay::Run& run : overlay.runs())
      if (run.source >= 0) {
        EXPECT_EQ(overlay.read(run.offset, run.length),
                  original.mid(static_cast<unsigned>(run.source), static_cast<unsigned>(run.length)));
        EXPECT_TRUE(overlay.fromOriginal(run.offset, run.source, run.length));
        // The same run one byte further along in the original must be refused.
        EXPECT_FALSE(overlay.fromOriginal(run.offset, run.source + 1, run.length));
      }
  }
}

TEST(Overlay, ItsNameReadsTheResultAndIsForgottenWithIt) {
  TempDir dir;
  const std::string path = dir.file("song.mp3");
  writeBytes(path, "0123456789");
  std::string name;
  {
    Overlay overlay(path, ::open(path.c_str(), O_RDONLY), 10);
    // Bytes 2 to 4 ("234") give way to six bytes, so the result is 13 bytes: "01abcdef56789".
    overlay.replace(2, 3, TagLib::ByteVector("abcdef"));
    name = overlay.name();
    EXPECT_EQ(Overlay::named(name), &overlay);
    // A read of 100 bytes from 0 stops at the end and gives all 13.
    EXPECT_EQ(overlay.read(0, 100), TagLib::ByteVector("01abcdef56789"));
    // Result offset 8 is the '5' at original offset 5, and the five bytes "56789" follow
    // unchanged; bytes 1 and 2 of the result are "1a", and the 'a' is not from the original.
    EXPECT_TRUE(overlay.fromOriginal(8, 5, 5));
    EXPECT_FALSE(overlay.fromOriginal(1, 1, 2));
  }
  // Once the overlay is destroyed its name finds nothing, the file's own path was never a name,
  // and the file on disk never held the result.
  EXPECT_EQ(Overlay::named(name), nullptr);
  EXPECT_EQ(Overlay::named(path), nullptr);
  EXPECT_EQ(readBytes(path), "0123456789");
}

}  // namespace
}  // namespace quillora::test
