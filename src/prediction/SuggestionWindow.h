#pragma once
#include "WordPrediction.h"

#include "settings/BoundsKeepingWindow.h"

#include <QColor>
#include <QFont>
#include <QList>

// The quick entry window: the numbered word suggestions in two columns, the number character
// and the word, each in its own font and colours. Its caption is the word at the caret. Keys
// pressed while it is active drive the keyboard like keys pressed in the keyboard window.
class SuggestionWindow : public BoundsKeepingWindow
{
public:
    explicit SuggestionWindow(SettingsStore &settings, QWidget *parent = nullptr);

    // Place, size, visibility, fonts and colours from the settings.
    void applySettings();
    void showSuggestions(const QList<WordPrediction::Suggestion> &suggestions);
    void showCurrentWord(const QString &word);

    const QList<WordPrediction::Suggestion> &suggestions() const { return m_suggestions; }
    // Height of a row: the height of a line of the word font.
    int rowHeight() const { return m_rowHeight; }
    static constexpr int NumberColumnWidth = 32;
    int wordColumnWidth() const { return width() - NumberColumnWidth - 4; }
    const QFont &wordFont() const { return m_wordFont; }
    const QFont &numberFont() const { return m_numberFont; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_wordFont;
    QFont m_numberFont;
    QColor m_wordColour, m_wordBackground;
    QColor m_numberColour, m_numberBackground;
    int m_rowHeight = 0;
    QList<WordPrediction::Suggestion> m_suggestions;
};
