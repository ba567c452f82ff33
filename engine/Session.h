// The engine's one current file: its format, the items of its tags as read
// when it was analysed, the changes the setters made since, and the reason the
// last save failed.
#pragma once

#include "engine/FlacFacts.h"
#include "engine/Format.h"
#include "engine/SaveBatch.h"

#include <optional>
#include <string>

namespace quillora::engine {

class Session {
 public:
  static Session& instance();

  // Makes the file current and drops pending changes; true when the file is
  // of the format its extension names, else lastError() says why not.
  bool analyze(const std::string& path);
  const std::string& path() const { return path_; }
  bool is(const Format& format) const { return valid_ && format_ == &format; }

  // The item's text (the pending one when set); empty for another format.
  TagLib::String get(const Format& format, const TagLib::String& key) const;
  // Every item with the pending changes applied; empty for another format.
  Items items(const Format& format) const;
  // Records a change as the text the item will read back as (Format::stored);
  // the item's current text itself is no change.
  void set(const Format& format, const TagLib::String& key, const TagLib::String& text);
  // The pictures of the current file's tags, the pending ones when set;
  // none for a file that is not valid, or whose next save erases its tags.
  const Pictures& pictures() const;
  // Records new pictures for the file, written by the next save of its
  // format; false (and nothing recorded) when the file cannot hold them.
  bool setPictures(const Pictures& pictures);
  // Writes the pending changes through the safe save; true on success.
  bool save(const Format& format);
  // Removes every tag of the current file through the safe save.
  bool clear();
  // The next save of the current file removes its tags first and then
  // writes every change made since the analysis, in one safe save.
  void eraseOnSave() { eraseOnSave_ = true; }
  const std::string& lastError() const { return lastError_; }
  // The batch that saves join while it is open.
  SaveBatch& batch() { return batch_; }
  // The STREAMINFO facts of the current FLAC file, read at the first call
  // after it was analysed; empty for another format.
  const std::optional<FlacFacts>& flacFacts();

  // The items of the current file's tag as the user edits them (Format::
  // tagItems), read at the first call after the file was analysed or saved;
  // empty when the file gives no tags of its format.
  const TagItems& tagItems();
  // Why the current file cannot hold the text under the key; empty when it can.
  std::string itemRefusal(const TagLib::String& key, const TagLib::String& text);
  // Records a change of a tag item (an empty text removes it); a refused one
  // makes the next saveTagItems() fail without writing.
  void setTagItem(const TagLib::String& key, const TagLib::String& text);
  // Writes the recorded tag item changes into the file at once, in one
  // checked save, also while a batch is open; true on success.
  bool saveTagItems();

 private:
  bool run(const Format* format, const Changes& changes, bool clear);
  void reload();
  // Why the current file gave no tags of the format: it cannot be opened
  // (gone, not readable), or it is not a file of that format.
  std::string invalidReason(const Format& format) const;
  // The key of the current file's item the user's key names; throws Failure
  // when the item cannot hold the text.
  TagLib::String itemKey(const TagLib::String& key, const TagLib::String& text);

  std::string path_;
  const Format* format_ = nullptr;
  bool valid_ = false;
  // The file as the analysis parsed it, until a save edits it.
  Opened analysed_;
  Items items_;
  Changes pending_;
  // The pictures the file holds, read at the first call after it was
  // analysed: a folder scan analyses every file and asks for none.
  const Pictures& heldPictures() const;

  mutable std::optional<Pictures> pictures_;
  std::optional<Pictures> pendingPictures_;
  bool eraseOnSave_ = false;
  std::optional<std::optional<FlacFacts>> flacFacts_;
  std::string lastError_;
  SaveBatch batch_;
  std::optional<TagItems> tagItems_;
  Changes itemChanges_;
  std::string itemRefused_;
};

}  // namespace quillora::engine
