#pragma once
#include "UpdateFetch.h"

#include <QString>

class QWidget;

// The menu's Check for Update: asks the update service while the busy cursor shows (the only
// request that waits, at most its deadline), then tells the answer in a dialog: a failed
// connection, already the latest, or the version the service names; nothing for an empty one.
namespace CheckForUpdate {
void run(QWidget *parent, const QString &url, int deadlineMs = UpdateFetch::kDeadlineMs);
}
