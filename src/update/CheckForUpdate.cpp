/*
 * Runs one update check that blocks its caller: it waits for the reduced reply, turns it into a
 * notice and shows that in a modal box, or returns silently when there is nothing to say.
 */
#include "CheckForUpdate.h"

#include "UpdateReply.h"

#include <QGuiApplication>
#include <QMessageBox>

void CheckForUpdate::run(QWidget *parent, const QString &url, int deadlineMs)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString reply = UpdateFetch::startAndWait(url, deadlineMs);
    // Override cursors stack, so this must match the set above, and it comes before the box opens.
    QGuiApplication::restoreOverrideCursor();

    const UpdateReply::Notice notice = UpdateReply::noticeFor(reply);
    if (notice.kind == UpdateReply::Notice::None)
        return;
    QMessageBox box(notice.kind == UpdateReply::Notice::Error ? QMessageBox::Critical : QMessageBox::Information,
                    notice.caption, notice.text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText); // a reply is text, never markup to lay out
    box.exec();
}
