/*
 * Turns direct writing on for `User` and off otherwise, so a `Program` file fails to open where no
 * temporary file can be made.
 */
#include "platform/file_write.h"

#include "platform/trace.h"

void ApplyWriteRule(QSaveFile& file, FileOwner owner) {
    TRACE_ENTRY();
    file.setDirectWriteFallback(owner == FileOwner::User);
}
