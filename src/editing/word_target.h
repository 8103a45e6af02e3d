#pragma once
// Which desktop address a word target opens. A cloud file from someone else can
// carry any target, so a target never starts a program.

#include <QString>
#include <QUrl>
#include <optional>

// An existing file or folder opens as a local file; a text with an http, https,
// ftp, mailto or file scheme opens as that address; a file address only when
// its host is empty or "localhost", checked by its path. Anything else, and any
// target that names a program, a launcher or a script, gives no address.
std::optional<QUrl> TargetAddress(const QString& target);

// Whether opening the local file `path` with its default handler could start a
// program: an executable file, a ".desktop" launcher, or a file whose type is a
// program or script.
bool IsLauncherFile(const QString& path);
