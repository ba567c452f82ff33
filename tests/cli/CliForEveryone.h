// quillora-cli for a test that runs it as another account ("nobody"). The
// build folder may lie where only its owner can enter (a clone in /root), so
// the tool and the tag engine it loads are copied, once per test program,
// into a temporary folder that every account may enter and read.
#pragma once

#include <QByteArray>

// The copied tool's path; the copy is removed when the test program ends.
QByteArray CliForEveryone();
