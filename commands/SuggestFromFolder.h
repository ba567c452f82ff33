// "Suggest From Folder": reads artist, year and album out of the name of the
// folder holding the listed files and offers them as batch values of the
// album (31, 57), artist (33, 60, 64) and year (82) fields.
#pragma once

#include "commands/FolderName.h"

#include <QStringList>

#include <optional>

namespace quillora {

class Host;
struct Workspace;

// The split of the name of the first, in case-insensitive order, of the
// folders holding the files the grid lists; nothing when none is listed.
std::optional<FolderNameParts> FolderSuggestion(const Workspace& ws, const Host& host);

// Offers the parts as batch values of the field map rows the fields panel
// shows: album (31, 57), artist (33, 60, 63, 64) and year (82), each ticked
// for batch. Album (31), artist (63) and year (82) are offered and shown
// even when they were not shown; the others only when shown. An empty text
// or a year the name does not hold is offered to no field. Returns the names
// of the fields that got a value.
QStringList OfferFolderSuggestions(Workspace& ws, const FolderNameParts& parts);

// The click handler's work. With several folders listed, the first in
// case-insensitive order gives the suggestion; with none it says
// "No directories". The status bar names the fields that got a value.
void btnSuggestClick(Workspace& ws, Host& host, int senderTag);

}  // namespace quillora
