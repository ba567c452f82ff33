// Bytes of a file that an in-place save rewrites.
#pragma once

#include <taglib/tbytevector.h>

#include <cstdint>

namespace quillora::engine {

// `before` as the file holds them, `after` as the save leaves them.
struct Patch {
  int64_t offset = 0;
  TagLib::ByteVector before, after;
};

}  // namespace quillora::engine
