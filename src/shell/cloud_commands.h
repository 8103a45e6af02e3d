#pragma once
// The cloud file commands: Save (405), Open (406), New (407) and Save As (625).

#include <QString>
#include <string>

class CommandRouter;
struct CommandContext;

// The Save command: Save As while the cloud made by New has not been saved
// (its name is still that of the cloud open before), else SaveCloud.
bool SaveCommandCloud(CommandContext& context);
// Writes the cloud and the text box to the current cloud file name. A failed
// write shows an exclamation box naming the file and leaves the old file as
// it was.
bool SaveCloud(CommandContext& context);
// Save as the question before a changed cloud is replaced asks for it;
// whether the cloud is now saved.
bool SaveCloudChanges(CommandContext& context);
// Before a changed cloud is replaced (Open, a dropped or recent cloud, New):
// asks "Save changes to NAME?" with Save, Discard and Cancel. Returns true when
// the replacement may go on (saved, discarded, or nothing to save).
bool ConfirmUnsavedChanges(CommandContext& context);
// A cloud written to `name`: the recent clouds and the history's saved mark
// follow.
void CloudSavedAs(CommandContext& context, const std::string& name);
// Lets the user pick a cloud file, makes it the current one and shows it as
// stored, with everything derived from its settings rebuilt. A file that
// cannot be read, or that is too short to hold a cloud, shows an exclamation
// box naming it and changes nothing.
void OpenCloud(CommandContext& context);
// Opens `path` as Open does once a file is chosen (a dropped cloud, a recent
// cloud, the command line); whether it was opened.
bool OpenCloudFile(CommandContext& context, const QString& path);
// After "Are you sure?": the text "Tagwisp" made into a new cloud with the
// default settings. The current cloud file name stays, but Save asks for a
// name until the new cloud has been saved once.
void NewCloud(CommandContext& context);
// Lets the user pick a name, makes it the current cloud file name and saves.
bool SaveCloudAs(CommandContext& context);

// The recent cloud `index` (0: the newest), opened as Open does after the
// question about unsaved changes; a file that is gone is said so and dropped
// from the list.
void OpenRecentCloud(CommandContext& context, int index);
// The "Recent Clouds" submenu as it opens: one item a file, newest first.
void FillRecentCloudsMenu(const CommandContext& context, class QMenu* menu);

// Registers the four commands and the recent clouds with `router`.
void RegisterCloudFileCommands(CommandRouter& router, CommandContext& context);
