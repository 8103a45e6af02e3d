#pragma once
// The session: the last state of the program, kept in the cloud file layout
// under the session file name and carried from one run to the next.

#include <QString>
#include <string>
#include <string_view>

#include "document/app_settings.h"
#include "document/cloud_document.h"

// Writes the session file (the session file name without surrounding blanks)
// after making sure the work folders exist. The new file replaces the old one
// only once it is complete. Returns false on any failure.
bool SaveSession(const CloudDocument& doc, const AppSettings& settings, std::string_view text);

// What restoring the session came to.
struct SessionRestore {
    bool restored = false;
    // A session file too short to hold a cloud (empty when there was none),
    // and the name it was renamed to, its name followed by ".bad" (empty when
    // it could not be renamed).
    QString tooShort;
    QString setAsideAs;
};

// When a session file exists and can be read, loads it over `doc` and `text`:
// restored. Otherwise the current cloud file name becomes the default cloud
// name and `doc` is reset to the defaults; `text` is left for the caller, who
// puts the hint text into the text box. A session file too short to hold a
// cloud is first renamed aside.
SessionRestore RestoreSession(CloudDocument& doc, AppSettings& settings, std::string& text);

// The main window's caption: "Tagwisp 1.01", followed by three blanks and the
// current cloud file name while the show-name flag is 1.
QString CaptionText(const AppSettings& settings);

// A file name as the settings hold it, without surrounding blanks, as a path.
QString TrimmedPath(std::string_view name);
