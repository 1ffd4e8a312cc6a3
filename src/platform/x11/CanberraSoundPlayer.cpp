#include "CanberraSoundPlayer.h"

#include <QFileInfo>

#include <canberra.h>

CanberraSoundPlayer::CanberraSoundPlayer()
{
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        return;
    }
    ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Clavimo", CA_PROP_APPLICATION_ID,
                            "org.clavimo.Clavimo", nullptr);
    // Opening now keeps the first cue from waiting for the server connection.
    ca_context_open(m_context);
}

CanberraSoundPlayer::~CanberraSoundPlayer()
{
    if (m_context)
        ca_context_destroy(m_context);
}

bool CanberraSoundPlayer::play(Purpose purpose, const QString &fileName)
{
    if (!m_context || fileName.trimmed().isEmpty() || !QFileInfo(fileName).isFile())
        return false;
    const uint32_t id = uint32_t(purpose) + 1;
    ca_context_cancel(m_context, id);
    const QByteArray path = QFileInfo(fileName).absoluteFilePath().toUtf8();
    return ca_context_play(m_context, id, CA_PROP_MEDIA_FILENAME, path.constData(), CA_PROP_CANBERRA_CACHE_CONTROL,
                           "volatile", nullptr) == CA_SUCCESS;
}

void CanberraSoundPlayer::stop(Purpose purpose)
{
    if (m_context)
        ca_context_cancel(m_context, uint32_t(purpose) + 1);
}
