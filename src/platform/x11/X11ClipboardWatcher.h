#pragma once
#include <QAbstractNativeEventFilter>

// Counts the requests other applications make for the text of the clipboard that Qt owns
// for us, so that a paste can wait until the target has fetched its text before the
// clipboard changes again.
class X11ClipboardWatcher : public QAbstractNativeEventFilter
{
public:
    X11ClipboardWatcher(unsigned long clipboardAtom, unsigned long targetsAtom, unsigned long timestampAtom);
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    int requests() const { return m_requests; }

private:
    unsigned long m_clipboard;
    unsigned long m_targets;
    unsigned long m_timestamp;
    int m_requests = 0;
};
