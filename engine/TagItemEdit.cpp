/*
 * Joins a file's tag item texts with the items that such edits leave untouched.
 */
#include "engine/TagItemEdit.h"

namespace quillora::engine {

Items TagItemEdit::items(TagLib::File& file) const {
  Items all = itemTexts(base_.tagItems(file));
  all.merge(base_.otherItems(file));
  return all;
}

}  // namespace quillora::engine
