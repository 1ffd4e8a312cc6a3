/*
 * Wires the parts into a loop: the scheduler calls the engine, the engine reports a choice to
 * keyChosen(), and the executor carries it out. A command goes on through runCommand() to the
 * interpreter and the command host, which can call back into rebuild(). The parts share one model,
 * one output text and one settings object. rebuild() has to run first, since it starts the
 * scheduler and fills the model.
 */
#include "KeyboardSession.h"

#include "KeyKinds.h"

#include "actions/CommandInterpreter.h"
#include "settings/SettingsStore.h"

// Members are built in the order the class declares them, whatever the order here, so a part
// passed by reference to another belongs before it in the class.
KeyboardSession::KeyboardSession(SettingsStore &settings, const Clock &clock, const QString &programFolder)
    : m_settings(settings)
    , m_prediction(settings, m_output, programFolder)
    , m_scheduler(clock)
    , m_engine({*this, m_scheduler, *this, *this}, settings, clock, m_model)
    , m_executor(m_model, settings, m_output, [this](const QString &command) { runCommand(command); })
    , m_commandHost({settings, programFolder, m_output, m_prediction, m_executor,
                     [this](const QString &fileName) { rebuild(fileName); }, [this] { m_engine.startTargetPick(); },
                     [this](const QString &text) { writeLog(text); }})
    , m_rebuild({settings,
                 m_model,
                 m_executor,
                 m_prediction,
                 {[this] { m_engine.applySettings(); }, [this] { m_engine.applySwitchKeys(); },
                  [this] { m_engine.restoreMode(); }},
                 [this](const QString &text) { writeLog(text); }})
{
    m_executor.setSuggestions(&m_prediction);
    // The scheduler is built before the engine it drives, so its work is handed over only here.
    m_scheduler.setWork({[this] { m_engine.stepAcross(); }, [this] { m_engine.stepDown(); },
                         [this] { m_engine.onEngineTick(); }, [this] { return m_engine.stepsWithTimers(); },
                         [this] { return m_engine.needsTicks(); }});
}

KeyboardSession::~KeyboardSession() = default;

void KeyboardSession::rebuild(const QString &fileName)
{
    // The scheduler runs from the first rebuild on, as the program's timers do from its start.
    if (!m_started) {
        m_started = true;
        m_scheduler.start();
    }
    // Refreshed before the keys are loaded, because suggestionKeys() searches the new model with
    // this separator.
    m_commandHost.applyParamSeparator();
    m_rebuild.rebuild(fileName);
    // Headless runs are measured: they never start before the language model is there.
    m_prediction.waitForLanguageModel();
}

QStringList KeyboardSession::typedTexts(const QList<int> &keyIndexes)
{
    return SuggestionKeys::offeredTexts(m_executor, suggestionKeys(), keyIndexes, m_prediction.suggestedWords());
}

QList<SuggestionKeys::Key> KeyboardSession::suggestionKeys() const
{
    // Searched afresh at each call, so the result follows the model and separator of the latest
    // rebuild.
    return SuggestionKeys::find(m_model, m_commandHost.paramSeparator());
}

QList<double> KeyboardSession::keyPriors(const QList<int> &keyIndexes)
{
    return m_prediction.keyProbabilities(typedTexts(keyIndexes));
}

QList<double> KeyboardSession::keyProbabilities(const QList<int> &keyIndexes)
{
    // Weighs the same texts as keyPriors() but passes Unknown for the other keys, so the two lists
    // can differ.
    return m_prediction.keyProbabilities(typedTexts(keyIndexes), WordPrediction::OtherKeys::Unknown);
}

QList<KeyUseShares::Kind> KeyboardSession::keyKinds(const QList<int> &keyIndexes)
{
    return keyKindsOf(typedTexts(keyIndexes));
}

QRect KeyboardSession::keyboardWindowBounds() const
{
    return {QPoint(0, 0), m_model.Geometry.pictureSize(m_model.ColCount, m_model.RowCount)};
}

void KeyboardSession::writeLog(const QString &text)
{
    // The callback is looked up at each line, so it can be set or replaced after construction.
    if (log)
        log(text);
}

void KeyboardSession::keyChosen(int keyIndex)
{
    m_executor.SelectKey(keyIndex);
    // The output window offers new suggestions whenever its text changes; commands change it too.
    m_prediction.RefreshSuggestions();
    if (keyCarriedOut)
        keyCarriedOut(keyIndex);
}

void KeyboardSession::runCommand(const QString &command)
{
    // Each command gets its own interpreter; what must outlast it, such as the separator, is kept
    // in the command host.
    CommandInterpreter(m_commandHost).RunCommand(command);
}
