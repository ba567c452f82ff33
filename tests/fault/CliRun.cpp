/*
 * Runs quillora-cli in a forked child for the fault tests. RunCli sends the child's standard
 * output and error to two files in the work folder, waits for it, reads both files back into a
 * CliRun and deletes them. StartCli starts the tool with its output discarded and returns at once,
 * so the caller must kill or wait for the pid. BecomeNobody is meant to be passed as the `prepare`
 * step; HandToNobody must first give the files to that account so it can write them.
 */
#include "CliRun.h"

#include "CliForEveryone.h"
#include "FaultFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace quillora {

namespace {

// The child's side: output to the given files (or nowhere), then the tool.
// The tool is the copy that every account may run, since `prepare` may give
// up root's rights.
[[noreturn]] void execCli(const QByteArray& tool, const QList<QByteArray>& args, const QByteArray& workDir,
                          const QByteArray& out, const QByteArray& err, const std::function<bool()>& prepare) {
  // An empty name sends the stream to /dev/null; O_TRUNC drops whatever an earlier run left in the
  // file.
  const int outFd = open(out.isEmpty() ? "/dev/null" : out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int errFd = open(err.isEmpty() ? "/dev/null" : err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Any failure here ends the child with 127, which the parent reads as the exit code; _exit skips
  // the at-exit work the forked child shares with the test process.
  if (outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0 || chdir(workDir.constData()) != 0)
    _exit(127);
  // Runs after the files are opened and the folder is entered, so the dropped rights still write
  // through the open descriptors.
  if (prepare && !prepare()) _exit(127);
  std::vector<char*> argv{const_cast<char*>(tool.constData())};
  for (const QByteArray& arg : args) argv.push_back(const_cast<char*>(arg.constData()));
  argv.push_back(nullptr);
  execv(tool.constData(), argv.data());
  _exit(127);
}

}  // namespace

CliRun RunCli(const QList<QByteArray>& args, const QByteArray& workDir, const std::function<bool()>& prepare) {
  const QByteArray out = workDir + "/.cli-out", err = workDir + "/.cli-err";
  const QByteArray tool = CliForEveryone();
  const pid_t child = fork();
  if (child == 0) execCli(tool, args, workDir, out, err, prepare);
  CliRun run;
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) {
    ADD_FAILURE() << "cannot run quillora-cli";
    return run;
  }
  // A child killed by a signal leaves exitCode at its default.
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = ReadBytes(out);
  run.err = ReadBytes(err);
  unlink(out.constData());
  unlink(err.constData());
  return run;
}

pid_t StartCli(const QList<QByteArray>& args, const QByteArray& workDir) {
  const QByteArray tool = CliForEveryone();
  const pid_t child = fork();
  if (child == 0) execCli(tool, args, workDir, {}, {}, {});
  return child;
}

bool BecomeNobody() {
  const passwd* nobody = getpwnam("nobody");
  // Groups are set before the user id, since once root's user id is gone they can no longer be
  // changed; the final geteuid check ensures root was really left.
  return nobody && setgroups(0, nullptr) == 0 && setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) == 0 &&
         setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) == 0 && geteuid() != 0;
}

void HandToNobody(const QList<QByteArray>& paths) {
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr) << "no account nobody";
  for (const QByteArray& path : paths)
    if (lchown(path.constData(), nobody->pw_uid, nobody->pw_gid) != 0)
      ADD_FAILURE() << "cannot hand over " << path.toStdString();
}

}  // namespace quillora
