#pragma once
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class HttpGet;
class QTimer;

// One GET of the update service with its own HTTP client and a hard deadline, reduced to the
// answer of UpdateReply::reduce. Runs in the background on the event loop; an empty address
// makes no connection and answers like a failed one. The HTTP client is the network plugin
// (HttpGetPlugin), loaded by the first fetch; without it every fetch fails.
class UpdateFetch : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDeadlineMs = 5000;
    // A version reply is a few bytes; a longer body is no answer of the service and is
    // refused as an error as soon as it is known to be longer, before it is read.
    static constexpr qint64 kMaxReplyBytes = 4096;
    using Done = std::function<void(const QString &reply)>;

    // Starts the request; done is called once, from the event loop, unless the fetch is
    // cancelled first. The fetch deletes itself after done.
    static UpdateFetch *start(const QString &url, Done done, int deadlineMs = kDeadlineMs);

    // Waits for the answer in a local event loop that takes no user input, at most the
    // deadline (and not past the application's quit).
    static QString startAndWait(const QString &url, int deadlineMs = kDeadlineMs);

    // Drops the request without calling done; the fetch deletes itself.
    void cancel();

private:
    UpdateFetch(Done done, int deadlineMs);
    ~UpdateFetch() override;
    void begin(const QString &url);
    void finish(const QString &reply);

    Done m_done;
    std::unique_ptr<HttpGet> m_request;
    QTimer *m_deadline = nullptr;
    bool m_finished = false;
};
