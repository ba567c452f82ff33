// Reading and changing a file's tag items through the engine's calls: the
// items come back in the engine's order; a refused change stops the edit
// before any change reaches the engine; the others go in one save.
#include "tags/FileItems.h"
#include "tags/TAudioGenie3.h"
#include "tests/tags/FakeEngine.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

// Each test starts with an engine that analyses any file and holds two items: a text item at index
// 0 and, at index 1, a picture item of 1234 bytes with no text set.
class FileItems : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_engine::Reset();
    // Given by bare name, so this answer holds for whatever path is analysed.
    fake_engine::SetResult(QStringLiteral("AUDIOAnalyzeFileW"), QStringLiteral("1"));
    fake_engine::SetResult(QStringLiteral("AUDIOGetItemCountW"), QStringLiteral("2"));
    fake_engine::SetResult(QStringLiteral("AUDIOGetItemKeyW(0)"), QStringLiteral("TXXX:MOOD"));
    fake_engine::SetResult(QStringLiteral("AUDIOGetItemTextW(0)"), QStringLiteral("calm"));
    fake_engine::SetResult(QStringLiteral("AUDIOGetItemKindW(0)"), QStringLiteral("text"));
    fake_engine::SetResult(QStringLiteral("AUDIOGetItemKeyW(1)"), QStringLiteral("APIC:cover"));
    fake_engine::SetResult(QStringLiteral("AUDIOGetItemKindW(1)"), QStringLiteral("picture"));
    fake_engine::SetResult(QStringLiteral("AUDIOGetItemSizeW(1)"), QStringLiteral("1234"));
  }

  // Built on the fake engine library's path, so every engine call lands in the fake's log.
  const TAudioGenie3 engine{QStringLiteral(QUILLORA_FAKE_ENGINE)};
};

// Items must come back in index order 0 then 1; the picture's text is replaced by its kind and
// size, and LiveTexts at zero shows every returned text was freed.
TEST_F(FileItems, ReadsEveryItemInTheEnginesOrder) {
  const FileItemsReport report = ReadFileItems(engine, QStringLiteral("/music/a.mp3"));
  ASSERT_TRUE(report.ok);
  ASSERT_EQ(report.items.size(), 2);
  EXPECT_EQ(report.items[0], (FileItem{QStringLiteral("TXXX:MOOD"), QStringLiteral("calm"), QStringLiteral("text"), 0}));
  EXPECT_TRUE(report.items[1].binary());
  EXPECT_EQ(BinaryItemText(report.items[1]), QStringLiteral("<picture, 1234 bytes>"));
  EXPECT_EQ(fake_engine::LiveTexts(), 0);
}

// Analyse answering 0 counts as a failed read: there must be a reason, and no items.
TEST_F(FileItems, AFileTheEngineCannotReadGivesAReasonAndNoItems) {
  fake_engine::SetResult(QStringLiteral("AUDIOAnalyzeFileW"), QStringLiteral("0"));
  const FileItemsReport report = ReadFileItems(engine, QStringLiteral("/music/a.mp3"));
  EXPECT_FALSE(report.ok);
  EXPECT_FALSE(report.error.isEmpty());
  EXPECT_TRUE(report.items.isEmpty());
}

// Only the check of "BAD" gives a reason; the error joins key and reason with ": ". Not even the
// valid change listed first may reach a set or a save, so every change is checked before any is
// applied.
TEST_F(FileItems, ARefusedChangeStopsTheEditBeforeAnyChangeIsMade) {
  fake_engine::SetResult(QStringLiteral("AUDIOCheckItemW(BAD,x)"), QStringLiteral("not a frame"));
  const FileItemsReport report = EditFileItems(
      engine, QStringLiteral("/music/a.mp3"),
      {{QStringLiteral("TXXX:MOOD"), QStringLiteral("sad")}, {QStringLiteral("BAD"), QStringLiteral("x")}});
  EXPECT_FALSE(report.ok);
  EXPECT_EQ(report.error, QStringLiteral("BAD: not a frame"));
  for (const QString& call : fake_engine::Calls()) {
    EXPECT_FALSE(call.startsWith(QLatin1String("AUDIOSetItemW"))) << call.toStdString();
    EXPECT_FALSE(call.startsWith(QLatin1String("AUDIOSaveItemsW"))) << call.toStdString();
  }
}

// The empty value must reach the engine as an empty text, logged "APIC:cover,", not as null; both
// changes share exactly one save call.
TEST_F(FileItems, ChangesGoInOneSaveAndAFailedSaveSaysWhy) {
  const QList<ItemChange> changes{{QStringLiteral("TXXX:MOOD"), QStringLiteral("sad")},
                                  {QStringLiteral("APIC:cover"), QString()}};
  EXPECT_TRUE(EditFileItems(engine, QStringLiteral("/music/a.mp3"), changes).ok);
  const QStringList calls = fake_engine::Calls();
  EXPECT_TRUE(calls.contains(QStringLiteral("AUDIOSetItemW(TXXX:MOOD,sad)")));
  EXPECT_TRUE(calls.contains(QStringLiteral("AUDIOSetItemW(APIC:cover,)")));
  EXPECT_EQ(calls.count(QStringLiteral("AUDIOSaveItemsW()")), 1);

  // Save answering 0 is a failure, and the engine's last-error text becomes the report's error
  // unchanged.
  fake_engine::SetResult(QStringLiteral("AUDIOSaveItemsW"), QStringLiteral("0"));
  fake_engine::SetResult(QStringLiteral("AUDIOGetLastErrorW"), QStringLiteral("Permission denied"));
  const FileItemsReport failed = EditFileItems(engine, QStringLiteral("/music/a.mp3"), changes);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.error, QStringLiteral("Permission denied"));
}

}  // namespace
}  // namespace quillora
