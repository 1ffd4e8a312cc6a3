#pragma once
// Records the default sink's monitor of the test sound server around an action.
#include <QElapsedTimer>
#include <QProcess>
#include <QVector>

#include <cstdlib>
#include <cstring>

namespace audio {

constexpr int kRate = 8000;

inline bool soundServerRunning()
{
    return QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("info")}) == 0;
}

// Records the default sink's monitor around action; returns mono 16-bit samples from the
// moment the action started.
template<typename Action> inline QVector<qint16> record(Action action, int millisecondsAfter)
{
    QProcess recorder;
    recorder.start(QStringLiteral("parec"),
                   {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--raw"),
                    QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                    QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--latency-msec=10")});
    // Wait until the recording stream delivers data, so the cue cannot fall before it.
    QByteArray bytes;
    for (int i = 0; i < 100 && bytes.size() < kRate / 5; ++i) {
        recorder.waitForReadyRead(100);
        bytes += recorder.readAllStandardOutput();
    }
    const qsizetype mark = bytes.size() - (bytes.size() % 2);
    action();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < millisecondsAfter) {
        recorder.waitForReadyRead(50);
        bytes += recorder.readAllStandardOutput();
    }
    recorder.terminate();
    recorder.waitForFinished();
    bytes += recorder.readAllStandardOutput();
    QVector<qint16> samples((bytes.size() - mark) / 2);
    memcpy(samples.data(), bytes.constData() + mark, size_t(samples.size()) * 2);
    return samples;
}

// Like record, but stops early once something was heard and then quietMs passed in silence
// (speech pauses between words for far less).
template<typename Action>
inline QVector<qint16> recordUntilQuiet(Action action, int maxMilliseconds, int quietMs = 1200)
{
    QProcess recorder;
    recorder.start(QStringLiteral("parec"),
                   {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--raw"),
                    QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                    QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--latency-msec=10")});
    QByteArray bytes;
    for (int i = 0; i < 100 && bytes.size() < kRate / 5; ++i) {
        recorder.waitForReadyRead(100);
        bytes += recorder.readAllStandardOutput();
    }
    const qsizetype mark = bytes.size() - (bytes.size() % 2);
    action();
    QElapsedTimer clock;
    clock.start();
    qsizetype lastLoud = -1;
    qsizetype scanned = mark;
    while (clock.elapsed() < maxMilliseconds) {
        recorder.waitForReadyRead(50);
        bytes += recorder.readAllStandardOutput();
        for (; scanned + 1 < bytes.size(); scanned += 2) {
            const qint16 s = qint16(quint8(bytes[scanned]) | (quint8(bytes[scanned + 1]) << 8));
            if (std::abs(int(s)) > 1000)
                lastLoud = scanned;
        }
        if (lastLoud >= 0 && (scanned - lastLoud) / 2 > qsizetype(kRate) * quietMs / 1000)
            break;
    }
    recorder.terminate();
    recorder.waitForFinished();
    QVector<qint16> samples((bytes.size() - mark) / 2);
    memcpy(samples.data(), bytes.constData() + mark, size_t(samples.size()) * 2);
    return samples;
}

inline int loudSamples(const QVector<qint16> &samples)
{
    int count = 0;
    for (qint16 s : samples)
        if (std::abs(int(s)) > 1000)
            ++count;
    return count;
}

// Index of the first clearly audible sample, or the size when there is none.
inline int onsetIndex(const QVector<qint16> &samples)
{
    int i = 0;
    while (i < samples.size() && std::abs(int(samples[i])) <= 1000)
        ++i;
    return i;
}

// Milliseconds from the first to the last clearly audible sample (0 when silent): how long an
// utterance sounded, pauses between its words included.
inline int audibleSpanMs(const QVector<qint16> &samples)
{
    const int first = onsetIndex(samples);
    int last = int(samples.size()) - 1;
    while (last > first && std::abs(int(samples[last])) <= 1000)
        --last;
    return first >= samples.size() ? 0 : (last - first + 1) * 1000 / kRate;
}

// Milliseconds of the recording after which nothing is audible any more.
inline int lastSoundMs(const QVector<qint16> &samples)
{
    int last = int(samples.size()) - 1;
    while (last >= 0 && std::abs(int(samples[last])) <= 1000)
        --last;
    return (last + 1) * 1000 / kRate;
}

} // namespace audio
