#include "EspeakOutput.h"

#include "EspeakLibrary.h"

#include "platform/SpeechScales.h"

#include <QDataStream>
#include <QFile>

#include <chrono>
#include <vector>

namespace {

// One synthesiser per process, shared by every output made; one synthesis at a time.
std::mutex engineMutex;
int engineSampleRate = 0; // 0: not set up yet; -1: no voice data
QString engineLanguage = QStringLiteral("-");

// eSpeak NG, once open() has found it: the engine is only set up with the library.
const EspeakLibrary &espeak()
{
    return *EspeakLibrary::get();
}

struct Synthesis {
    std::vector<short> samples;
    const std::atomic_bool *cancelled = nullptr;
};

int collectSamples(short *wave, int count, espeak_EVENT *events)
{
    auto *synthesis = static_cast<Synthesis *>(events ? events->user_data : nullptr);
    if (!synthesis)
        return 0;
    if (*synthesis->cancelled)
        return 1; // stop synthesising
    if (wave && count > 0)
        synthesis->samples.insert(synthesis->samples.end(), wave, wave + count);
    return 0;
}

bool writeWave(const QString &path, const std::vector<short> &samples, int sampleRate)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const quint32 dataBytes = quint32(samples.size() * sizeof(short));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(sampleRate) << quint32(sampleRate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (short sample : samples)
        out << qint16(sample);
    return out.status() == QDataStream::Ok && file.flush();
}

} // namespace

EspeakOutput::EspeakOutput(SoundPlayer &sound)
    : m_sound(sound)
{}

// The synthesiser stays for the rest of the process: espeak_ng_Terminate of eSpeak NG 1.51
// can wait forever for its internal thread, and it would have to be set up again by the next
// output anyway.
EspeakOutput::~EspeakOutput() = default;

bool EspeakOutput::open()
{
    if (m_folder)
        return true;
    {
        std::lock_guard lock(engineMutex);
        if (engineSampleRate == 0 && !EspeakLibrary::get())
            engineSampleRate = -1; // logged once; no embedded voice
        if (engineSampleRate == 0) {
            espeak().espeak_ng_InitializePath(nullptr); // ESPEAK_DATA_PATH or the installed data
            const bool ready = espeak().espeak_ng_Initialize(nullptr) == ENS_OK
                && espeak().espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) == ENS_OK;
            engineSampleRate = ready ? espeak().espeak_ng_GetSampleRate() : -1;
            if (ready) {
                espeak().espeak_SetSynthCallback(collectSamples);
                if (!applyVoice({}))
                    engineSampleRate = -1;
            }
        }
        if (engineSampleRate <= 0)
            return false;
    }
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        return false;
    m_folder = std::move(folder);
    return true;
}

void EspeakOutput::close()
{
    m_sound.stop(SoundPlayer::Purpose::Speech);
}

// With the engine's mutex held.
bool EspeakOutput::applyVoice(const Voice &voice)
{
    if (voice.language != engineLanguage) {
        const QByteArray language = (voice.language.isEmpty() ? QStringLiteral("en") : voice.language).toLatin1();
        espeak_VOICE wanted = {};
        wanted.languages = language.constData();
        if (espeak().espeak_ng_SetVoiceByProperties(&wanted) != ENS_OK
            && espeak().espeak_ng_SetVoiceByName("en") != ENS_OK)
            return false;
        engineLanguage = voice.language;
    }
    espeak().espeak_ng_SetParameter(
        espeakVOLUME, voice.volume ? SpeechScale::espeakVolume(*voice.volume) : SpeechScale::kEspeakNormalVolume, 0);
    espeak().espeak_ng_SetParameter(
        espeakRATE, voice.rate ? SpeechScale::espeakRate(*voice.rate) : SpeechScale::kEspeakNormalRate, 0);
    return true;
}

SpeechOutput::Result EspeakOutput::speak(const QString &text, const Voice &voice, const std::atomic_bool &cancelled)
{
    if (!m_folder)
        return Result::Failed;
    if (cancelled)
        return Result::Interrupted;
    m_sound.stop(SoundPlayer::Purpose::Speech);

    Synthesis synthesis;
    synthesis.cancelled = &cancelled;
    espeak_ng_STATUS status = ENS_OK;
    int sampleRate = 0;
    {
        std::lock_guard lock(engineMutex);
        if (!applyVoice(voice))
            return Result::Failed;
        const QByteArray utf8 = text.toUtf8();
        status = espeak().espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                               espeakCHARS_UTF8, nullptr, &synthesis);
        sampleRate = engineSampleRate;
    }
    if (cancelled)
        return Result::Interrupted;
    if (status != ENS_OK)
        return Result::Failed;
    if (synthesis.samples.empty())
        return Result::Ended; // nothing to say (only blanks or punctuation)

    const QString path = m_folder->filePath(QStringLiteral("speech-%1.wav").arg(++m_fileNumber));
    if (!writeWave(path, synthesis.samples, sampleRate) || !m_sound.play(SoundPlayer::Purpose::Speech, path)) {
        QFile::remove(path);
        return Result::Failed;
    }
    // The player gives no end notice: the length is known to the sample, plus the sound
    // server's latency.
    const int lengthMs = int(qint64(synthesis.samples.size()) * 1000 / sampleRate) + 300;
    const bool interrupted = waitCancelled(cancelled, lengthMs);
    if (interrupted)
        m_sound.stop(SoundPlayer::Purpose::Speech);
    QFile::remove(path);
    return interrupted ? Result::Interrupted : Result::Ended;
}

bool EspeakOutput::waitCancelled(const std::atomic_bool &cancelled, int milliseconds)
{
    std::unique_lock lock(m_mutex);
    return m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return bool(cancelled); });
}

void EspeakOutput::interrupt()
{
    std::lock_guard lock(m_mutex);
    m_wake.notify_all();
}
