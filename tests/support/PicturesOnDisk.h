// The pictures an audio file holds, read with TagLib itself, for the tests
// that check what a save left on disk.
#pragma once

#include <string>
#include <vector>

namespace quillora::test {

struct PictureOnDisk {
  int type = -1;  // 3: front cover
  std::string mime, description, data;
};

// In the order the file holds them: ID3v2 APIC, FLAC picture blocks, Ogg
// pictures, MP4 covr (which keeps no type: front covers), WMA WM/Picture,
// APE "Cover Art (Front)". The format is taken from the name's extension.
std::vector<PictureOnDisk> PicturesOnDisk(const std::string& path);

}  // namespace quillora::test
