// A tag engine with every export of the engine's interface, for the tests.
#include "tests/tags/FakeEngine.h"

#include "engine/EngineApi.h"

#include <QHash>

#include <cstring>

namespace {

// Every call in the order made, written as name and arguments, such as "AUDIOGetItemKeyW(0)";
// tests compare this log with the calls they expect.
QStringList calls;
// Answers keyed either by a whole call text or by a bare export name; answer looks up the whole
// call first.
QHash<QString, QString> results;
// Counts texts handed out by give and not yet passed to the free export; a test that sees zero
// knows every returned text was released.
int liveTexts = 0;

// A null pointer is logged as <null>, so a null argument stays distinguishable from an empty text,
// which logs as nothing.
QString arg(const char16_t* text) { return text ? QString::fromUtf16(text) : QStringLiteral("<null>"); }
QString arg(int32_t number) { return QString::number(number); }

// Logs the call, then answers: an exact entry such as "AUDIOCheckItemW(BAD,x)" wins, then the name
// alone such as "AUDIOAnalyzeFileW", and otherwise the per-kind default passed as unset.
template <typename... Args>
QString answer(const char* name, const QString& unset, Args... args) {
  const QStringList list{arg(args)...};
  const QString call = QString::fromLatin1(name) + QLatin1Char('(') + list.join(QLatin1Char(',')) + QLatin1Char(')');
  calls << call;
  return results.value(call, results.value(QString::fromLatin1(name), unset));
}

// The copy includes the terminating zero; the caller must hand it to the free export, which
// deletes it and lowers the count again.
char16_t* give(const QString& text) {
  auto* copy = new char16_t[size_t(text.size()) + 1];
  std::memcpy(copy, text.utf16(), sizeof(char16_t) * (size_t(text.size()) + 1));
  ++liveTexts;
  return copy;
}

}  // namespace

namespace fake_engine {

// Called from each fixture's SetUp, so answers and logged calls never carry over from one test to
// the next.
void Reset() {
  calls.clear();
  results.clear();
}

void SetResult(const QString& call, const QString& value) { results.insert(call, value); }
QStringList Calls() { return calls; }
int LiveTexts() { return liveTexts; }

}  // namespace fake_engine

// One definition per signature kind; the export list generates them all.
#define FAKE_Analyze(name) \
  int32_t name(const char16_t* file) { return answer(#name, "-1", file).toInt(); }
// The one export that frees: it undoes give, deleting the array and lowering liveTexts.
#define FAKE_FreeText(name) \
  void name(char16_t* text) {   \
    delete[] text;              \
    --liveTexts;                \
  }
// Unset getters answer an empty text, counts and numbers 0, and analyse and save -1.
#define FAKE_FrameGet(name) \
  char16_t* name(int32_t frameId) { return give(answer(#name, "", frameId)); }
#define FAKE_FrameSet(name) \
  void name(int32_t frameId, const char16_t* text) { answer(#name, "", frameId, text); }
#define FAKE_IndexGet(name) \
  char16_t* name(int32_t index) { return give(answer(#name, "", index)); }
#define FAKE_IndexInt(name) \
  int32_t name(int32_t index) { return answer(#name, "0", index).toInt(); }
#define FAKE_KeyCheck(name) \
  char16_t* name(const char16_t* key, const char16_t* text) { return give(answer(#name, "", key, text)); }
#define FAKE_Begin(name) \
  void name() { answer(#name, ""); }
#define FAKE_KeyGet(name) \
  char16_t* name(const char16_t* key) { return give(answer(#name, "", key)); }
#define FAKE_KeySet(name) \
  void name(const char16_t* key, const char16_t* text) { answer(#name, "", key, text); }
#define FAKE_TextGet(name) \
  char16_t* name() { return give(answer(#name, "")); }
#define FAKE_TextSet(name) \
  void name(const char16_t* text) { answer(#name, "", text); }
#define FAKE_IntGet(name) \
  int32_t name() { return answer(#name, "0").toInt(); }
#define FAKE_FloatGet(name) \
  float name() { return answer(#name, "0").toFloat(); }
#define FAKE_IndexInt(name) \
  int32_t name(int32_t index) { return answer(#name, "0", index).toInt(); }
// The buffer is neither read nor written; only the index and size are logged and answered.
#define FAKE_PictureData(name) \
  int32_t name(int32_t index, uint8_t*, int32_t size) { return answer(#name, "0", index, size).toInt(); }
#define FAKE_PictureAdd(name)                                                                        \
  int32_t name(int32_t type, const char16_t* mime, const char16_t* description, const uint8_t*, int32_t size) { \
    return answer(#name, "0", type, mime, description, size).toInt();                                \
  }
#define FAKE_Save(name) \
  int16_t name() { return int16_t(answer(#name, "-1").toInt()); }

// Pastes the kind onto FAKE_, so an export-list entry (TextGet, X) becomes FAKE_TextGet(X).
#define FAKE_EXPORT(kind, name) FAKE_##kind(name)
extern "C" {
// C linkage keeps the plain export names as the symbols, without C++ name decoration.
QUILLORA_ENGINE_EXPORTS(FAKE_EXPORT)
}
