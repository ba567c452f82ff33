#include "engine/AnalysisStream.h"

namespace quillora::engine {

AnalysisStream::AnalysisStream(const std::string& path) {
  auto reading = std::make_unique<ReadStream>(path);
  opened_ = reading->opened();
  stream_ = std::move(reading);
}

void AnalysisStream::turnTo(Overlay& overlay) {
  const long position = stream_->tell();
  stream_ = std::make_unique<OverlayStream>(overlay, false);
  stream_->seek(position);
  opened_ = nullptr;
}

}  // namespace quillora::engine
