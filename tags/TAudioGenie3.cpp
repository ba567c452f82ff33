/*
 * Loads the tag engine's shared library with dlopen, resolves each export by name into a table of
 * function pointers, and wraps calls so they take and return QString. Strings passed in are UTF-16
 * views of the caller's QString. Strings the engine returns are copied, then handed back to its
 * AUDIOFreeStringW. The library stays loaded until the destructor closes it.
 */
#include "tags/TAudioGenie3.h"

#include "fields/Error.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <dlfcn.h>

namespace quillora {

namespace {

// The pointer is the QString's own buffer, valid only while that string lives; each use here
// passes it straight into a call.
const char16_t* wide(const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

QString systemMessage() {
  // dlerror also clears the pending error, so a second call returns null.
  const char* text = dlerror();
  return text ? QString::fromLocal8Bit(text) : QString();
}

// The loader leaves errno unspecified: where it sets none, the code is
// ENOENT, the library or export that could not be found.
int errorCode() { return errno ? errno : ENOENT; }

// Opens the library and returns its handle, or throws the load error with the
// system's code and text of the last attempt.
void* openLibrary(const QString& library) {
  QStringList attempts{library};
  // A bare library name is tried again next to the executable; a name containing a slash is tried
  // only as given.
  if (!library.contains(QLatin1Char('/')) && QCoreApplication::instance())
    attempts << QCoreApplication::applicationDirPath() + QLatin1Char('/') + library;
  int code = 0;
  QString message;
  for (const QString& path : attempts) {
    const QByteArray encoded = QFile::encodeName(path);
    errno = 0;
    // RTLD_NOW resolves the library's own symbols at load, so an unresolved dependency fails here
    // rather than at a first call.
    void* handle = dlopen(encoded.constData(), RTLD_NOW | RTLD_LOCAL);
    code = errorCode();
    if (handle) return handle;
    message = systemMessage();
  }
  // The code and text reported are those of the last attempt.
  throw Error(QStringLiteral("%1 could not be loaded. Error-Code: %2. Error-Message: %3")
                  .arg(library, QString::number(code), message));
}

// Resolves one export, or throws the lookup error.
template <typename Fn>
void resolve(void* handle, Fn*& target, const char* name) {
  // Clears any stale loader error so the message reported belongs to this lookup.
  dlerror();
  errno = 0;
  target = reinterpret_cast<Fn*>(dlsym(handle, name));
  if (target) return;
  const int code = errorCode();
  throw Error(QStringLiteral("GetProcAddress for %1 failed. Error-Code: %2. Error-Message: %3")
                  .arg(QString::fromLatin1(name), QString::number(code), systemMessage()));
}

}  // namespace

TAudioGenie3::TAudioGenie3(const QString& library) {
  FAudioGenie3DLLHandle = openLibrary(library);
  try {
// Each export in the list is resolved into the exports_ member of the same name, using that name
// as the symbol.
#define QUILLORA_RESOLVE_EXPORT(kind, name) resolve(FAudioGenie3DLLHandle, exports_.name, #name);
    QUILLORA_ENGINE_EXPORTS(QUILLORA_RESOLVE_EXPORT)
#undef QUILLORA_RESOLVE_EXPORT
  } catch (...) {
    // A constructor that throws runs no destructor, so the handle is closed here before the error
    // is passed on.
    dlclose(FAudioGenie3DLLHandle);
    throw;
  }
}

TAudioGenie3::~TAudioGenie3() {
  if (FAudioGenie3DLLHandle) dlclose(FAudioGenie3DLLHandle);
}

QString TAudioGenie3::take(char16_t* text) const {
  // A null result becomes an empty string without calling the free export.
  if (!text) return QString();
  QString copy = QString::fromUtf16(text);
  exports_.AUDIOFreeStringW(text);
  return copy;
}

int32_t TAudioGenie3::analyzeFile(const QString& fileName) const {
  return exports_.AUDIOAnalyzeFileW(wide(fileName));
}

QString TAudioGenie3::lastError() const { return take(exports_.AUDIOGetLastErrorW()); }

QString TAudioGenie3::get(TextGetter getter) const { return take((exports_.*getter)()); }

QString TAudioGenie3::get(FrameGetter getter, int32_t frameId) const {
  return take((exports_.*getter)(frameId));
}

QString TAudioGenie3::get(KeyGetter getter, const QString& key) const {
  return take((exports_.*getter)(wide(key)));
}

int32_t TAudioGenie3::get(IntGetter getter) const { return (exports_.*getter)(); }

float TAudioGenie3::get(RatioGetter getter) const { return (exports_.*getter)(); }

void TAudioGenie3::set(TextSetter setter, const QString& text) const { (exports_.*setter)(wide(text)); }

void TAudioGenie3::set(FrameSetter setter, int32_t frameId, const QString& text) const {
  (exports_.*setter)(frameId, wide(text));
}

void TAudioGenie3::set(KeySetter setter, const QString& key, const QString& text) const {
  (exports_.*setter)(wide(key), wide(text));
}

// The engine signals a successful save by returning -1; any other value counts as a failure.
bool TAudioGenie3::save(SaveExport saver) const { return (exports_.*saver)() == -1; }

void TAudioGenie3::eraseOnSave() const { exports_.AUDIOEraseOnSaveW(); }

void TAudioGenie3::beginBatch() const { exports_.AUDIOBatchBeginW(); }

QHash<QString, QString> TAudioGenie3::endBatch() const {
  const int32_t failed = exports_.AUDIOBatchEndW();
  QHash<QString, QString> reasons;
  for (int32_t index = 0; index < failed; ++index)
    reasons.insert(take(exports_.AUDIOBatchFailedFileW(index)), take(exports_.AUDIOBatchFailedReasonW(index)));
  return reasons;
}

}  // namespace quillora
