#pragma once
// The folder movies are recorded into before "Save a copy as…" takes them, and what a
// killed run leaves there. A movie in it is ours until the user keeps it in place (by
// saving the copy onto the recording itself); the next start removes the others.
#include <QString>

namespace spiral {

// Per user and on disk (not the RAM-backed runtime folder): movies are large.
QString defaultRecordingsFolder();

// The user chose the recording itself as the copy: no later sweep may remove it.
void keepRecording(const QString& moviePath);

// Removes the recordings in `folder` that a run which ended without cleaning up left
// behind: only files named like ours ("Spiralmonger-<UUID>.mov") and not kept.
// Returns how many went.
int removeLeftoverRecordings(const QString& folder);

}  // namespace spiral
