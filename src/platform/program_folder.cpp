#include "platform/program_folder.h"

#include <QCoreApplication>

#include "platform/text_codec.h"

QString ProgramFolderPath() {
    QString folder = qEnvironmentVariable("TAGWISP_HOME");
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith('/')) folder += '/';
    return folder;
}

std::string ProgramFolder() {
    return ToUtf8(ProgramFolderPath());
}
