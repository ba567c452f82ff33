/*
 * Starts the built tool as a child process and waits for it without a time limit. It returns the
 * exit code and both captured streams in a CliResult.
 */
#include "RunCli.h"

#include "CliForEveryone.h"

#include <QFile>
#include <QProcess>

CliResult RunCli(const QStringList& args, const QString& workingDirectory, const QStringList& asUser) {
  QProcess process;
  if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
  // With asUser, its first entry is the program that is run, and the tool's shared copy goes after
  // the rest of asUser.
  if (asUser.isEmpty())
    process.start(QStringLiteral(QUILLORA_CLI), args);
  else
    process.start(asUser.first(), asUser.mid(1) + QStringList{QFile::decodeName(CliForEveryone())} + args);
  process.waitForFinished(-1);
  // A crash or a killed process gives -1 instead of an exit code.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput(), process.readAllStandardError()};
}
