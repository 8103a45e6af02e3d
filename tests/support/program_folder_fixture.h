/*
 * Points TAGWISP_HOME at a fresh temporary folder while the object lives, then puts the earlier
 * value back.
 */
#pragma once
// Gives a test its own program folder through TAGWISP_HOME.

#include <QTemporaryDir>
#include <string>

#include "platform/program_folder.h"

class ScopedProgramFolder {
public:
    ScopedProgramFolder() {
        previous_ = qgetenv("TAGWISP_HOME");
        qputenv("TAGWISP_HOME", dir_.path().toLocal8Bit());
    }
    ~ScopedProgramFolder() {
        // A variable that was set but empty ends up unset too.
        if (previous_.isEmpty())
            qunsetenv("TAGWISP_HOME");
        else
            qputenv("TAGWISP_HOME", previous_);
    }
    QString Path() const { return dir_.path() + "/"; }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};
