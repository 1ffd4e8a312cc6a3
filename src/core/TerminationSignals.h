#pragma once
#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP, SIGINT and SIGQUIT (logout, shutdown, a closed terminal, Ctrl+C) into
// one Qt signal on the GUI thread, so that the program can close as if its window were closed.
// The handler only notes the arrival and writes a byte into a pipe; everything else happens
// in the event loop.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    bool isActive() const { return m_notifier != nullptr; }

    // A termination signal has arrived (from any thread, at any time). A wait that keeps the
    // event loop from running looks at it and gives up, so that the program closes at once.
    static bool arrived();

signals:
    // Emitted once, for the first signal; the session often sends SIGTERM and SIGHUP together.
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
    bool m_emitted = false;
};
