#pragma once
#include "actions/SpeechService.h"

#include <QStringList>

// Records every request as "Sync [text] volume rate" or "Async [text] volume rate".
class RecordingSpeech : public SpeechService
{
public:
    QStringList calls;

    bool SpeakAsync(const QString &text, int volume, int rate) override
    {
        calls << QStringLiteral("Async [%1] %2 %3").arg(text).arg(volume).arg(rate);
        return true;
    }
    bool SpeakSync(const QString &text, int volume, int rate) override
    {
        calls << QStringLiteral("Sync [%1] %2 %3").arg(text).arg(volume).arg(rate);
        return true;
    }
};
