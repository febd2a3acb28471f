#pragma once
// The one network client of both online libraries. It lives as long as the application (the
// window controller owns it, never a screen): deleting a QNetworkAccessManager aborts its
// replies, and an import batch must carry on after its screen has closed.
//
// Every request is a plain GET of an accepted library URL (see library_locations.hpp), with
// redirects allowed only within the same origin, a transfer timeout (no bytes for that long),
// an overall deadline, and a cap on the body: a reply that announces or delivers more is
// aborted. The HTTP status is not judged here: any complete answer with a body is handed on,
// and the caller's decoder decides (an error page fails to decode). A body cut off after the
// headers (short of its length, the connection lost mid-body) is a failure, never an answer.
#include <chrono>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace spiral {

struct OnlineLibraryLimits {
    std::chrono::milliseconds transferTimeout{30'000};  // silence that ends a request
    std::chrono::milliseconds totalTimeout{120'000};    // a request never runs longer
    qint64 maxManifestBytes = 4LL << 20;
    qint64 maxBookmarkBytes = 64LL << 10;  // a bookmark record is about 1.6 KB
    qint64 maxPaletteBytes = 1LL << 20;    // a canonical map is under 3 KiB
};

// Why a fetch has no body.
enum class FetchFailure {
    none,
    refusedURL,  // no request was made
    connection,  // unreachable, timed out, or the body cut off
    redirected,  // sent to another origin, which is not followed
    tooLarge,    // past the cap, announced or delivered
    emptyBody,   // a complete answer without a byte
};

struct FetchOutcome {
    std::optional<QByteArray> body;  // present when the server answered with a whole body
    int httpStatus = 0;              // 0 when none arrived
    FetchFailure failureKind = FetchFailure::none;
    QString failure;                 // why there is no body, in words (for logs, never shown)
};

class OnlineLibraryClient : public QObject {
    Q_OBJECT
public:
    explicit OnlineLibraryClient(OnlineLibraryLimits limits = {}, QObject* parent = nullptr);
    ~OnlineLibraryClient() override;

    const OnlineLibraryLimits& limits() const { return limits_; }

    // Starts a GET and calls `done` exactly once, later, on this object's thread, never from
    // inside this call. A missing or refused URL fails without a request. When `context` is
    // given and has gone by then, `done` is not called (and the transfer is aborted).
    void get(const std::optional<QUrl>& url, qint64 maxBytes, QObject* context,
             std::function<void(FetchOutcome)> done);

    // Requests still running.
    int activeCount() const { return active_; }

private:
    void retire(QNetworkReply* reply);

    OnlineLibraryLimits limits_;
    QNetworkAccessManager* manager_;
    int active_ = 0;
};

}  // namespace spiral
