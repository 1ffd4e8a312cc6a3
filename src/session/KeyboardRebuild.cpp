/*
 * Fills the keyboard model in separate steps, so that a caller can put its own work between them
 * or run them all with rebuild(). KeyboardReady is false from begin() to markReady(). The three
 * selection callbacks are called untested and must be set, while screens may be empty.
 */
#include "KeyboardRebuild.h"

#include "actions/KeyExecutor.h"
#include "keyboard/KeyboardBuilder.h"
#include "keyboard/KeyboardModel.h"
#include "prediction/WordPrediction.h"

KeyboardRebuild::KeyboardRebuild(Parts parts)
    : m_parts(std::move(parts))
{}

void KeyboardRebuild::begin()
{
    m_parts.executor.setQuickPickPending(false);
    m_parts.model.CurCol = 0;
    m_parts.model.CurRow = 0;
    m_parts.model.KeyboardReady = false;
}

void KeyboardRebuild::loadKeyboard(const QString &fileName)
{
    KeyboardBuilder::loadKeys(m_parts.model, KeyboardBuilder::sourcesFromSettings(m_parts.settings, fileName),
                              m_parts.log);
    // Runs after the key file is loaded and before the grid is read.
    m_parts.selection.applySettings();
    KeyboardBuilder::readGrid(m_parts.model, m_parts.settings, m_parts.log,
                              m_parts.screens ? m_parts.screens() : QSize());
}

void KeyboardRebuild::markReady()
{
    m_parts.model.KeyboardReady = true;
}

void KeyboardRebuild::loadVocabularies()
{
    m_parts.prediction.loadVocabularies();
}

void KeyboardRebuild::finish()
{
    m_parts.selection.applySwitchKeys();
    m_parts.selection.restoreMode();
}

// The cells are assigned once the grid is known and before the model is declared ready.
void KeyboardRebuild::rebuild(const QString &fileName)
{
    begin();
    loadKeyboard(fileName);
    // The program's keyboard window lays the keys on the cells as it builds its pictures.
    KeyboardBuilder::assignCells(m_parts.model);
    markReady();
    loadVocabularies();
    finish();
}
