/*
 * Paints the numbered suggestions as a two-column grid from state that other calls leave behind.
 * applySettings must run before the first useful paint, as it supplies the fonts, the colours and
 * the row height, which starts at 0. showSuggestions then replaces the stored list and asks for a
 * repaint, and paintEvent only reads what both have stored.
 */
#include "SuggestionWindow.h"

#include "core/ColorText.h"
#include "settings/SettingsStore.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QFont fontFromSettings(SettingsStore &settings, int nameLine, int sizeLine)
{
    QFont font(settings.GetParamStr(nameLine));
    int size = 0;
    // Text that does not parse, zero and negative sizes all fall back to 20 points, because QFont
    // takes only sizes above 0.
    if (!SettingsStore::parseDecimal(settings.GetParamStr(sizeLine), &size) || size <= 0)
        size = 20;
    font.setPointSize(size);
    return font;
}

// Light grey lines between the cells, as a grid draws them.
const QColor GridLineColour(0xC0, 0xC0, 0xC0);

} // namespace

SuggestionWindow::SuggestionWindow(SettingsStore &settings, QWidget *parent)
    : BoundsKeepingWindow(
        settings,
        {Setting::SuggestionLeft, Setting::SuggestionTop, Setting::SuggestionWidth, Setting::SuggestionHeight}, parent)
{
    setWindowTitle(QString());
    // Shown at rebuilds without taking the focus: switch keys belong to the keyboard window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt no longer clears the background first, so paintEvent has to fill the whole window itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(200, 500);
}

void SuggestionWindow::applySettings()
{
    applyBounds();
    setVisible(m_settings.GetParamInt(Setting::SuggestionVisible) == 1);
    m_wordFont = fontFromSettings(m_settings, Setting::SuggestionFont, Setting::SuggestionFontSize);
    m_numberFont = fontFromSettings(m_settings, Setting::NumberFont, Setting::NumberFontSize);
    m_wordColour = ColorText::fromText(m_settings.GetParamStr(Setting::SuggestionTextColor));
    m_wordBackground = ColorText::fromText(m_settings.GetParamStr(Setting::SuggestionBackground));
    m_numberColour = ColorText::fromText(m_settings.GetParamStr(Setting::NumberTextColor));
    m_numberBackground = ColorText::fromText(m_settings.GetParamStr(Setting::NumberBackground));
    // Taken from the word font alone, yet used for both columns.
    m_rowHeight = QFontMetrics(m_wordFont).size(Qt::TextSingleLine, QStringLiteral("yF|gq")).height();
    update();
}

void SuggestionWindow::showSuggestions(const QList<WordPrediction::Suggestion> &suggestions)
{
    if (suggestions == m_suggestions)
        return;
    m_suggestions = suggestions;
    update();
}

void SuggestionWindow::showCurrentWord(const QString &word)
{
    if (windowTitle() != word)
        setWindowTitle(word);
}

void SuggestionWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The word background is also the colour of the window around the rows.
    painter.fillRect(rect(), m_wordBackground.isValid() ? m_wordBackground : palette().color(QPalette::Window));
    // An invalid background leaves the window fill showing, and an invalid text colour leaves the
    // text out. The grid lines come last so that the cell's own fill cannot cover them.
    const auto drawCell = [&](const QRect &cell, const QString &text, const QFont &font, const QColor &colour,
                              const QColor &background) {
        if (background.isValid())
            painter.fillRect(cell, background);
        if (colour.isValid()) {
            painter.setFont(font);
            painter.setPen(colour);
            painter.drawText(cell.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        }
        painter.setPen(GridLineColour);
        painter.drawLine(cell.topRight(), cell.bottomRight());
        painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    };
    for (int row = 0; row < m_suggestions.size(); ++row) {
        const int top = row * m_rowHeight;
        // A row cut by the lower edge is still drawn: with rows of 30 in a height of 500, row 16
        // starts at 480 and is painted, row 17 at 510 ends the loop.
        if (top >= height())
            break;
        const WordPrediction::Suggestion &suggestion = m_suggestions[row];
        drawCell(QRect(0, top, NumberColumnWidth, m_rowHeight), suggestion.number, m_numberFont, m_numberColour,
                 m_numberBackground);
        // At a width of 200 the word cell is 164 wide and leaves 4 pixels of window background at
        // the right. Below a width of 36 the result would be negative, hence the clamp to 0.
        drawCell(QRect(NumberColumnWidth, top, qMax(wordColumnWidth(), 0), m_rowHeight), suggestion.word, m_wordFont,
                 m_wordColour, m_wordBackground);
    }
}
