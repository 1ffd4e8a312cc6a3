/*
 * Builds the ordered list of getters and setters through which a window's captions are read and
 * replaced. captionSlots takes the title, then the stored captions, then walks the menu bar depth
 * first, so a submenu's entries directly follow the entry that opens it. Position alone ties a
 * caption to its line: adding or moving a menu entry shifts the lines of those after it.
 */
#include "WindowCaptions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {
// A separator draws no text; the line it takes is kept with it all the same.
const char *const kSeparatorCaption = "separatorCaption";

void appendMenuEntries(const QList<QAction *> &actions, CaptionSlots &elements)
{
    for (QAction *action : actions) {
        // Skipping the entry leaves out its whole submenu too.
        if (action->property(WindowCaptions::kOutsideLanguageTables).toBool())
            continue;
        // The pointer turns null when the action is deleted, so a slot that outlives it reads as
        // empty text, or "-" for a separator, and ignores writes.
        QPointer<QAction> entry(action);
        if (action->isSeparator()) {
            elements.push_back({[entry] {
                                    const QVariant kept = entry ? entry->property(kSeparatorCaption) : QVariant();
                                    return kept.isValid() ? kept.toString() : QStringLiteral("-");
                                },
                                [entry](const QString &text) {
                                    if (entry)
                                        entry->setProperty(kSeparatorCaption, text);
                                }});
            continue;
        }
        elements.push_back({[entry] { return entry ? entry->text() : QString(); },
                            [entry](const QString &text) {
                                if (entry)
                                    entry->setText(text);
                            }});
        if (QMenu *submenu = action->menu<QMenu *>())
            appendMenuEntries(submenu->actions(), elements);
    }
}
} // namespace

WindowCaptions::WindowCaptions(QWidget &window, QMenuBar *menuBar, QStringList unshownCaptions)
    : m_window(&window)
    , m_menuBar(menuBar)
    , m_unshown(std::move(unshownCaptions))
{}

CaptionSlots WindowCaptions::captionSlots()
{
    CaptionSlots elements;
    QPointer<QWidget> window = m_window;
    elements.push_back({[window] { return window ? window->windowTitle() : QString(); },
                        [window](const QString &text) {
                            if (window)
                                window->setWindowTitle(text);
                        }});
    // These slots capture this and an index, so unlike the others they must not be called after
    // the WindowCaptions object is gone.
    for (qsizetype i = 0; i < m_unshown.size(); ++i)
        elements.push_back(
            {[this, i] { return m_unshown[i]; }, [this, i](const QString &text) { m_unshown[i] = text; }});
    if (m_menuBar)
        appendMenuEntries(m_menuBar->actions(), elements);
    return elements;
}
