#pragma once
// A real HTTP server on 127.0.0.1 for tests of the update check: answers every request with a
// fixed status and body, or accepts and never answers. Records the request targets it saw.
#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

class LoopbackHttpServer : public QTcpServer
{
public:
    enum class Mode { Answer, Silent };
    // Announced: a Content-Length header; Unannounced: the body ends when the connection does.
    enum class Length { Announced, Unannounced };

    LoopbackHttpServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }

    void answer(int status, const QByteArray &body, Length length = Length::Announced)
    {
        mode = Mode::Answer;
        m_status = status;
        m_body = body;
        m_length = length;
    }
    void neverAnswer() { mode = Mode::Silent; }

    // http://127.0.0.1:<port>/update.php
    QString endpoint() const { return QStringLiteral("http://127.0.0.1:%1/update.php").arg(serverPort()); }

    Mode mode = Mode::Answer;
    int connections = 0;
    QStringList targets; // request targets, e.g. "/update.php?n=Clavimo&..."

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray &request = m_received[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        targets.append(QString::fromUtf8(request.left(request.indexOf("\r\n")).split(' ').value(1)));
        m_received.remove(socket);
        if (mode == Mode::Silent)
            return;
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(m_status) + " Status\r\n"
            + "Content-Type: text/plain\r\n"
            + (m_length == Length::Announced ? "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n" : "")
            + "Connection: close\r\n\r\n" + m_body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    int m_status = 200;
    QByteArray m_body;
    Length m_length = Length::Announced;
    QHash<QTcpSocket *, QByteArray> m_received;
};

// Unit tests run without an application object; the network needs one for its event loop.
inline void ensureCoreApplication()
{
    static int argc = 1;
    static char name[] = "clavimo_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// A port on 127.0.0.1 where nothing listens.
inline quint16 closedLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
