#pragma once
// The cloud file commands: Save (405), Open (406), New (407) and Save As (625).

#include <QString>

class CommandRouter;
struct CommandContext;

// The Save command: Save As while the cloud made by New has not been saved
// (its name is still that of the cloud open before), else SaveCloud.
void SaveCommandCloud(CommandContext& context);
// Writes the cloud and the text box to the current cloud file name. A failed
// write shows an exclamation box naming the file and leaves the old file as
// it was.
void SaveCloud(CommandContext& context);
// Lets the user pick a cloud file, makes it the current one and shows it as
// stored, with everything derived from its settings rebuilt. A file that
// cannot be read, or that is too short to hold a cloud, shows an exclamation
// box naming it and changes nothing.
void OpenCloud(CommandContext& context);
// Open without the dialog: the cloud file `path`, with the same messages.
void OpenCloudFile(CommandContext& context, const QString& path);
// After "Are you sure?": the text "Tagwisp" made into a new cloud with the
// default settings. The current cloud file name stays, but Save asks for a
// name until the new cloud has been saved once.
void NewCloud(CommandContext& context);
// Lets the user pick a name, makes it the current cloud file name and saves.
void SaveCloudAs(CommandContext& context);

// Registers the four commands with `router`.
void RegisterCloudFileCommands(CommandRouter& router, CommandContext& context);
