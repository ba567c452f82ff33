/*
 * Checks the About dialog once shown: its title, its fixed size, the labels found by object name,
 * their order and their texts, and that each label lies within the dialog with at least the height
 * its text needs at its width. LibraryVersions is checked on its own for the case without a loaded
 * tag engine.
 */
#include "dialogs/About.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(AboutTest, ShowsTheVersionWhatTheProgramDoesAndTheLibraries) {
  // The string passed in is the TagLib version the dialog shows; the program's version comes from
  // ReadVersion.
  TAbout about(QStringLiteral("1.13.1"));
  // Shown so the layout runs and the labels' geometry is final before it is measured.
  about.show();
  EXPECT_EQ(TAbout::ReadVersion(), PROJECT_VERSION);
  EXPECT_EQ(about.windowTitle(), "Quillora");
  // Equal minimum and maximum sizes mean the dialog cannot be resized.
  EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "not resizable";
  const auto* label1 = about.findChild<QLabel*>("Label1");
  const auto* version = about.findChild<QLabel*>("Version");
  const auto* purpose = about.findChild<QLabel*>("Purpose");
  const auto* libraries = about.findChild<QLabel*>("Libraries");
  ASSERT_TRUE(label1 && version && purpose && libraries);
  EXPECT_EQ(label1->text(), "Version");
  EXPECT_EQ(version->text(), PROJECT_VERSION);
  EXPECT_LT(label1->y(), version->y());
  EXPECT_TRUE(purpose->text().contains("tags")) << purpose->text().toStdString();
  EXPECT_EQ(libraries->text(), QStringLiteral("Qt %1, TagLib 1.13.1").arg(qVersion()));
  // Each text has the room it needs in the desktop's font.
  for (const QLabel* label : {label1, version, purpose, libraries}) {
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_TRUE(about.rect().contains(label->geometry()));
  }
}

TEST(AboutTest, SaysSoWhenTheTagEngineIsNotLoaded) {
  // Without a TagLib version, TagLib is named with a "not loaded" note instead of a number.
  EXPECT_EQ(TAbout::LibraryVersions({}), QStringLiteral("Qt %1, TagLib (tag engine not loaded)").arg(qVersion()));
}

}  // namespace
}  // namespace quillora
