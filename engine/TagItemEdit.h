// A format seen through its tag items: the keys the user edits, and the
// other items of the file that such an edit must leave as they are. A save
// of tag item changes through it runs the same checked save as any other.
#pragma once

#include "engine/Format.h"

namespace quillora::engine {

class TagItemEdit final : public Format {
 public:
  explicit TagItemEdit(const Format& base) : base_(base) {}

  const char* name() const override { return base_.name(); }
  Opened open(const std::string& path, Access access) const override { return base_.open(path, access); }
  Items items(TagLib::File& file) const override;
  void apply(TagLib::File& file, const TagLib::String& key, const TagLib::String& text) const override {
    base_.setTagItem(file, key, text);
  }
  void clear(TagLib::File& file) const override { base_.clear(file); }
  Items cleared(const Items& before) const override { return base_.cleared(before); }
  bool save(TagLib::File& file, const Changes& changes) const override { return base_.save(file, changes); }
  void finish(const std::string& path, const Changes& changes) const override { base_.finish(path, changes); }
  std::optional<Ranges> audio(const std::string& path) const override { return base_.audio(path); }
  void check(const std::string& original, const std::string& saved, const Changes& changes,
             bool clear) const override {
    base_.check(original, saved, changes, clear);
  }
  Prefix copyPrefix(const std::string& path) const override { return base_.copyPrefix(path); }
  TagItems tagItems(TagLib::File& file) const override { return base_.tagItems(file); }
  TagLib::String itemKey(const TagLib::String& key, const TagLib::String& text) const override {
    return base_.itemKey(key, text);
  }
  void setTagItem(TagLib::File& file, const TagLib::String& key, const TagLib::String& text) const override {
    base_.setTagItem(file, key, text);
  }
  bool sameKey(const TagLib::String& a, const TagLib::String& b) const override { return base_.sameKey(a, b); }
  Items otherItems(TagLib::File& file) const override { return base_.otherItems(file); }

 private:
  const Format& base_;
};

}  // namespace quillora::engine
