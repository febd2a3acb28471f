#pragma once
// The one-time consent that stands where a system microphone permission would:
// the first request shows a prompt, the answer is remembered in the settings,
// and later requests answer at once without asking again.
#include <functional>

#include <QObject>
#include <QString>

class QSettings;

namespace spiral {

class AlertPresenter;

enum class ConsentAnswer {
    granted,
    refused,
    notAsked,  // the prompt was closed without an answer; nothing is remembered
};

class MicrophoneConsent final : public QObject {
public:
    enum class Status { undetermined, granted, denied };

    static inline const QString settingsKey = QStringLiteral("spiralmonger.microphoneConsent");

    // Both must outlive this object.
    MicrophoneConsent(AlertPresenter& presenter, QSettings& settings, QObject* parent = nullptr);

    Status status() const;

    // `answer` runs on the GUI thread: at once when consent was given or refused
    // before, otherwise when the user picks a button of the prompt or closes it (it may
    // wait behind other alerts first). Dropped if this object is gone by then.
    void request(std::function<void(ConsentAnswer)> answer);

    // Back to undetermined, so the next request asks again.
    void forget();

private:
    void remember(Status status);

    AlertPresenter& presenter_;
    QSettings& settings_;
};

}  // namespace spiral
