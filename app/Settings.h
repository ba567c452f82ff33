// The user's settings file Ormu.dat.ini beside the program: the current
// folder, three comma lists, the two picture check boxes and the width of the
// track grid's FileName column; in a section of its own, where the window
// was and how it was split. The main window maps AppSettings onto its
// controls.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillora {

// Section WINDOW. Each key is read only when it holds a sound value and
// written only when it has one, so a file from before the section existed
// reads and writes back as it was.
struct WindowPlacement {
  std::optional<QRect> geometry;        // LEFT, TOP, WIDTH, HEIGHT: the normal (not maximized) geometry
  std::optional<bool> maximized;        // MAXIMIZED
  std::optional<int> fieldsPanelWidth;  // FIELDSPANEL: the fields panel's width beside the track grid
  // FILENAMEFITS: the program fits the FileName column to the names it
  // lists; cleared once the user sets the column's width.
  std::optional<bool> fileNameFits;

  bool operator==(const WindowPlacement&) const = default;
};

struct AppSettings {
  QString tracksPath;
  QStringList exceptions;
  QStringList databaseDirs;
  QStringList genreTypes;
  bool pictures = true;
  bool picturesFlag = true;
  int fileNameWidth = 50;
  WindowPlacement window;
};

// Whether the program fits the FileName column: as the file says, or, in a
// file without that key, while the width is still the first start's 50.
bool FileNameFits(const AppSettings& settings);

// folder + "/Ormu.dat.ini"; the folder is the executable's unless given.
QString SettingsFileName();
QString SettingsFileName(const QString& folder);

// A missing file, section or key gives that setting's default; a key present
// with an empty value reads as empty.
AppSettings ReadSettings(const QString& fileName);

// Writes every key, keeping whatever else the file holds. Throws
// Error("Unable to write to <file>") when the file cannot be written, and
// also when it exists but cannot be read, so that it is never overwritten
// with only the keys known here.
void WriteSettings(const QString& fileName, const AppSettings& settings);

// Comma lists: entries joined by commas without spaces, quoting or escaping.
void SplitCommaList(const QString& text, QStringList& list);
QString JoinCommaList(const QStringList& list);

}  // namespace quillora
