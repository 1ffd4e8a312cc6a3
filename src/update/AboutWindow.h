#pragma once
#include <QDialog>
#include <QPointer>

class QLabel;
class QPlainTextEdit;
class UpdateFetch;

// The About window: what Clavimo is, its version, licence, the data it ships with their
// attribution, its keys, and what the update service said. Every showing rebuilds the text
// and asks the service again in the background; the answer completes the text when it comes.
class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);
    ~AboutWindow() override;

    // The address asked at each showing (empty: no request, the answer of a failed one).
    void setRequestUrl(const QString &url) { m_requestUrl = url; }
    void setDeadline(int milliseconds) { m_deadlineMs = milliseconds; }

    // The base text with the "UPDATES:" paragraph, and a new request for its outcome; an
    // earlier request still running is dropped.
    void buildText();

    QString text() const;
    QString versionText() const;
    bool hasWebAddress() const { return m_webAddress != nullptr; }

    static QString baseText();

signals:
    void textCompleted(); // the outcome of the latest request is in the text

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setUpdatesParagraph(const QString &outcome);

    QLabel *m_version = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QLabel *m_webAddress = nullptr;
    QString m_requestUrl;
    int m_deadlineMs;
    QPointer<UpdateFetch> m_pending;
};
