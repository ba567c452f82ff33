/*
 * Keeps the one file the user works on. analyze parses it once, keeps its items and the parse, and
 * drops every pending edit. get, items and pictures show the file's items with the pending edits
 * laid over them. save, clear and saveTagItems pass the edits to prepareSave, and the result
 * either waits in the open batch or is written at once. Before the session reads or saves a file,
 * any copy of it waiting in the batch replaces it first. Pictures, FLAC facts and tag items are
 * read on first use and cached until the next reload or save.
 */
#include "engine/Session.h"

#include "engine/AnalysisStream.h"
#include "engine/FolderSweep.h"
#include "engine/LeftJournals.h"
#include "engine/SafeSave.h"
#include "engine/TagItemEdit.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace quillora::engine {

// One session per process, made on first use.
Session& Session::instance() {
  static Session session;
  return session;
}

bool Session::analyze(const std::string& path) {
  // A waiting copy would replace the file after this analysis and make it stale, so the copy is
  // put in place first.
  if (batch_.waitsFor(path)) batch_.complete();
  // What a process cut short in the folder is undone before its files are
  // read; once more where another process may have been cut short there
  // since, unless this one has saves under way.
  sweepFolderOf(path, !batch_.isOpen());
  path_ = path;
  format_ = formatOfFile(path);
  pending_.clear();
  pendingPictures_.reset();
  eraseOnSave_ = false;
  itemChanges_.clear();
  itemRefused_.clear();
  reload();
  // For an invalid file the reason says whether it could not be opened at all, or was opened but
  // not parsed.
  lastError_ = valid_ ? std::string() : format_ ? invalidReason(*format_) : "Not a supported audio file";
  return valid_;
}

void Session::reload() {
  valid_ = false;
  analysed_ = {};
  items_.clear();
  pictures_.reset();
  flacFacts_.reset();
  tagItems_.reset();
  if (!format_) return;
  Opened opened = format_->open(path_, Access::Analysis);
  if (!opened.file) return;
  items_ = format_->items(*opened.file);
  valid_ = true;
  // The parse is kept for the next save, which edits it instead of parsing anew when the file has
  // not changed since.
  closeAnalysedFile(opened);
  analysed_ = std::move(opened);
}

std::string Session::invalidReason(const Format& format) const {
  // The open only chooses the reason: a failed open gives its errno reason, a successful one the
  // format's.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errnoReason(errno);
  ::close(fd);
  return notValidReason(format);
}

const std::optional<FlacFacts>& Session::flacFacts() {
  // An optional of an optional: a file that is not FLAC, or has no facts, is also read only once.
  if (!flacFacts_) flacFacts_ = is(flacFormat()) ? readFlacFacts(path_) : std::nullopt;
  return *flacFacts_;
}

TagLib::String Session::get(const Format& format, const TagLib::String& key) const {
  if (!is(format)) return {};
  // A pending change wins over the file's text, even an empty one that removes the item.
  if (const auto change = pending_.find(key); change != pending_.end()) return change->second;
  const auto item = items_.find(key);
  return item == items_.end() ? TagLib::String() : item->second;
}

Items Session::items(const Format& format) const {
  return is(format) ? withChanges(items_, pending_) : Items{};
}

void Session::set(const Format& format, const TagLib::String& key, const TagLib::String& text) {
  if (!is(format)) return;
  // The text is kept as the format would store it, so save compares it with items_ in the same
  // form.
  pending_[key] = format.stored(key, text);
}

const Pictures& Session::heldPictures() const {
  if (!pictures_) {
    // Emplaced before the read: a file that cannot be opened is cached as holding no pictures and
    // is not read again.
    pictures_.emplace();
    if (valid_)
      if (Opened opened = format_->open(path_, Access::Read); opened.file) pictures_ = format_->pictures(*opened.file);
  }
  return *pictures_;
}

const Pictures& Session::pictures() const {
  static const Pictures none;
  if (pendingPictures_) return *pendingPictures_;
  return eraseOnSave_ ? none : heldPictures();
}

bool Session::setPictures(const Pictures& pictures) {
  if (!valid_ || !format_->holdsPictures()) return false;
  for (const Picture& picture : pictures)
    if (picture.type < 0 || picture.type > kLastPictureType || picture.data.isEmpty()) return false;
  if (format_->onePicturePerType())
    for (size_t i = 0; i < pictures.size(); ++i)
      for (size_t j = i + 1; j < pictures.size(); ++j)
        if (pictures[i].type == pictures[j].type) return false;
  // Pictures equal to what a save would leave anyway are no change. With an erase pending that is
  // none, else the held ones, and the pending set is dropped.
  if (pictures == (eraseOnSave_ ? Pictures{} : heldPictures()))
    pendingPictures_.reset();
  else
    pendingPictures_ = pictures;
  return true;
}

bool Session::save(const Format& format) {
  if (!is(format)) {
    lastError_ = invalidReason(format);
    return false;
  }
  // Without an erase, a change that gives an item its current text is none;
  // with one, every item set is written again after the tags are removed.
  Changes changes = pending_;
  if (!eraseOnSave_)
    std::erase_if(changes, [&](const auto& change) {
      const auto item = items_.find(change.first);
      return change.second == (item == items_.end() ? TagLib::String() : item->second);
    });
  // With nothing to write it returns at once, unless a journal left by a cut-short process names
  // the file; the save then replaces the file by a copy, so the journal cannot put bytes back.
  if (changes.empty() && !pendingPictures_ && !eraseOnSave_ && !namedByLeftJournal(path_)) {
    lastError_.clear();
    pending_.clear();
    return true;
  }
  return run(&format, changes, eraseOnSave_);
}

bool Session::clear() {
  if (!format_) {
    lastError_ = "Not a supported audio file";
    return false;
  }
  if (!valid_) {
    lastError_ = invalidReason(*format_);
    return false;
  }
  // Clearing drops the pending pictures; on success run also drops the pending items.
  pendingPictures_.reset();
  return run(format_, {}, true);
}

bool Session::run(const Format* format, const Changes& changes, bool clear) {
  try {
    // A second save of a file must start from its first one.
    if (batch_.waitsFor(path_)) batch_.complete();
    const Pictures* pictures = pendingPictures_ ? &*pendingPictures_ : nullptr;
    // The analysis's parse serves one save at most: the save edits it.
    SaveWork work = prepareSave(path_, *format, changes, clear, pictures, std::exchange(analysed_, {}));
    // Inside a batch the save waits with the others; outside one it is written before run returns.
    // No prepared save means the result equals the file.
    if (work.prepared && batch_.isOpen()) {
      batch_.add(path_, std::move(*work.prepared));
    } else if (work.prepared) {
      replaceNow(*work.prepared);
    }
    // The check read these items back from the save's result.
    items_ = std::move(work.items);
    tagItems_.reset();
    pictures_ = std::move(work.pictures);
  } catch (const std::exception& failure) {
    // The pending edits stay, so the save can be tried again; the analysis's parse is already
    // taken, so that save parses anew.
    lastError_ = failure.what();
    return false;
  }
  lastError_.clear();
  pending_.clear();
  pendingPictures_.reset();
  eraseOnSave_ = false;
  return true;
}

const TagItems& Session::tagItems() {
  if (!tagItems_) {
    tagItems_.emplace();
    // Read from the disk, so a waiting copy of this file replaces it first.
    if (batch_.waitsFor(path_)) batch_.complete();
    if (valid_)
      if (Opened opened = format_->open(path_, Access::Read); opened.file) *tagItems_ = format_->tagItems(*opened.file);
  }
  return *tagItems_;
}

TagLib::String Session::itemKey(const TagLib::String& key, const TagLib::String& text) {
  if (!format_) throw Failure("Not a supported audio file");
  if (!valid_) throw Failure(invalidReason(*format_));
  const TagLib::String named = format_->itemKey(key, text);
  // An existing item the format counts as the same key gives its own spelling, so the edit changes
  // that item instead of adding another.
  for (const TagItem& item : tagItems()) {
    if (!format_->sameKey(item.key, named)) continue;
    if (item.binary() && !text.isEmpty())
      throw Failure(item.key.to8Bit(true) + " holds " + item.kind + " and can only be removed");
    return item.key;
  }
  return named;
}

std::string Session::itemRefusal(const TagLib::String& key, const TagLib::String& text) {
  try {
    itemKey(key, text);
  } catch (const std::exception& refusal) {
    return refusal.what();
  }
  return {};
}

void Session::setTagItem(const TagLib::String& key, const TagLib::String& text) {
  try {
    const TagLib::String named = itemKey(key, text);
    const TagItems& items = tagItems();
    // The item's own text is no change.
    if (std::any_of(items.begin(), items.end(),
                    [&](const TagItem& item) { return item.key == named && !item.binary() && item.text == text; }))
      itemChanges_.erase(named);
    else
      itemChanges_[named] = text;
  } catch (const std::exception& refusal) {
    // Only the first refusal is kept; saveTagItems reports it and writes none of the changes.
    if (itemRefused_.empty()) itemRefused_ = refusal.what();
  }
}

bool Session::saveTagItems() {
  // Both are taken at once, so after a refused or failed save the next one starts empty.
  const std::string refused = std::exchange(itemRefused_, {});
  const Changes changes = std::exchange(itemChanges_, {});
  if (!refused.empty()) {
    lastError_ = refused;
    return false;
  }
  if (!format_ || !valid_) {
    lastError_ = format_ ? invalidReason(*format_) : "Not a supported audio file";
    return false;
  }
  lastError_.clear();
  if (changes.empty()) return true;
  try {
    if (batch_.waitsFor(path_)) batch_.complete();
    // The format is wrapped for raw tag items; this save is written at once, even while a batch is
    // open.
    SaveWork work = prepareSave(path_, TagItemEdit(*format_), changes, false);
    if (work.prepared) replaceNow(*work.prepared);
  } catch (const std::exception& failure) {
    lastError_ = failure.what();
    return false;
  }
  // The saved file is parsed anew, so the items and every cached view are read from what was
  // written.
  reload();
  return true;
}

}  // namespace quillora::engine
