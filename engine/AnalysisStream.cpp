#include "engine/AnalysisStream.h"

namespace quillora::engine {

AnalysisStream::AnalysisStream(const std::string& path) {
  auto reading = std::make_unique<ReadStream>(path);
  if (const struct stat* info = reading->opened()) info_ = *info, opened_ = true;
  reading_ = reading.get();
  stream_ = std::move(reading);
}

void AnalysisStream::closeFile() {
  if (reading_) reading_->close();
}

void AnalysisStream::turnTo(Overlay& overlay) {
  const long position = stream_->tell();
  reading_ = nullptr;
  stream_ = std::make_unique<OverlayStream>(overlay, false);
  stream_->seek(position);
  opened_ = false;
}

void closeAnalysedFile(Opened& opened) {
  if (auto* stream = dynamic_cast<AnalysisStream*>(opened.stream.get())) stream->closeFile();
}

}  // namespace quillora::engine
