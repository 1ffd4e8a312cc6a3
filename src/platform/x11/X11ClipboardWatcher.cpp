/*
 * Looks at each native event passed to the filter and counts requests for the clipboard's
 * contents, without consuming any event; the count only grows, so a caller has to compare two
 * readings.
 */
#include "X11ClipboardWatcher.h"

#include <QByteArray>

#include <xcb/xcb.h>

X11ClipboardWatcher::X11ClipboardWatcher(unsigned long clipboardAtom, unsigned long targetsAtom,
                                         unsigned long timestampAtom)
    : m_clipboard(clipboardAtom)
    , m_targets(targetsAtom)
    , m_timestamp(timestampAtom)
{}

bool X11ClipboardWatcher::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<xcb_generic_event_t *>(message);
    // The top bit marks an event sent by another client and is masked off: 0x9e & 0x7f = 0x1e
    // (30), still a selection request.
    if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
        return false;
    const auto *request = static_cast<xcb_selection_request_event_t *>(message);
    // Asking which formats we offer is not yet fetching the text.
    if (request->selection == m_clipboard && request->target != m_targets && request->target != m_timestamp)
        ++m_requests;
    return false; // Qt answers the request itself
}
