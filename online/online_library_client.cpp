#include "online/online_library_client.hpp"

#include <memory>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "online/library_locations.hpp"

namespace spiral {

namespace {

// Per-request state shared by the reply's signal handlers; `done` is cleared once called.
struct Transfer {
    std::function<void(FetchOutcome)> done;
    QPointer<QObject> context;
    bool hasContext = false;
    qint64 maxBytes = 0;
    QByteArray body;
    QString failure;  // set when we abort (cap or deadline)
    FetchFailure failureKind = FetchFailure::none;

    void fail(FetchFailure kind, const QString& why) {
        if (!failure.isEmpty()) return;  // the first cause stands
        failure = why;
        failureKind = kind;
    }
};

int statusOf(QNetworkReply* reply) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

// Errors of the transfer itself, as against those Qt derives from an error status (404, 500),
// whose page did arrive whole. Network-layer and proxy errors, and a broken protocol (a chunk
// cut off), come with whatever status the headers had before the body failed.
bool isTransferError(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError &&
           (error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ProtocolUnknownError ||
            error == QNetworkReply::ProtocolFailure);
}

}  // namespace

OnlineLibraryClient::OnlineLibraryClient(OnlineLibraryLimits limits, QObject* parent)
    : QObject(parent), limits_(limits), manager_(new QNetworkAccessManager(this)) {
    manager_->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    manager_->setTransferTimeout(static_cast<int>(limits_.transferTimeout.count()));
}

OnlineLibraryClient::~OnlineLibraryClient() = default;

void OnlineLibraryClient::get(const std::optional<QUrl>& url, qint64 maxBytes, QObject* context,
                              std::function<void(FetchOutcome)> done) {
    if (!url || !isAcceptedLibraryURL(*url)) {
        QPointer<QObject> guard(context);
        const bool hasContext = context != nullptr;
        QTimer::singleShot(0, this, [guard, hasContext, done = std::move(done)] {
            if (hasContext && !guard) return;
            FetchOutcome outcome;
            outcome.failureKind = FetchFailure::refusedURL;
            outcome.failure = QStringLiteral("refused URL");
            done(std::move(outcome));
        });
        return;
    }

    QNetworkRequest request(*url);
    request.setTransferTimeout(static_cast<int>(limits_.transferTimeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = manager_->get(request);
    ++active_;

    auto transfer = std::make_shared<Transfer>();
    transfer->done = std::move(done);
    transfer->context = context;
    transfer->hasContext = context != nullptr;
    transfer->maxBytes = maxBytes;

    auto abortWith = [reply, transfer](FetchFailure kind, const QString& why) {
        transfer->fail(kind, why);
        reply->abort();
    };

    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply,
            [abortWith] { abortWith(FetchFailure::connection, QStringLiteral("deadline passed")); });
    deadline->start(limits_.totalTimeout);

    if (context) {
        // destroyed() comes while the caller is half torn down (a QWidget sends it from its own
        // destructor, before guards clear), so the callback is dropped here, not when finished.
        connect(context, &QObject::destroyed, reply, [transfer, abortWith] {
            transfer->done = nullptr;
            abortWith(FetchFailure::connection, QStringLiteral("caller gone"));
        });
    }
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, transfer, abortWith] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > transfer->maxBytes) {
            abortWith(FetchFailure::tooLarge, QStringLiteral("body too large"));
        }
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer, abortWith] {
        if (!transfer->failure.isEmpty()) return;
        transfer->body += reply->read(transfer->maxBytes + 1 - transfer->body.size());
        if (transfer->body.size() > transfer->maxBytes) {
            abortWith(FetchFailure::tooLarge, QStringLiteral("body too large"));
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, transfer] {
        FetchOutcome outcome;
        outcome.httpStatus = statusOf(reply);
        if (transfer->failure.isEmpty() && reply->isReadable()) {
            transfer->body += reply->read(transfer->maxBytes + 1 - transfer->body.size());
            if (transfer->body.size() > transfer->maxBytes) {
                transfer->fail(FetchFailure::tooLarge, QStringLiteral("body too large"));
            }
        }
        // A 404 or 500 sets error() too; its page is still an answer. A status alone is not:
        // it also comes with a body cut off or a redirect refused.
        const bool transferFailed = isTransferError(reply->error()) || outcome.httpStatus == 0;
        if (!transfer->failure.isEmpty()) {
            outcome.failureKind = transfer->failureKind;
            outcome.failure = transfer->failure;
        } else if (transferFailed) {
            outcome.failureKind = reply->error() == QNetworkReply::InsecureRedirectError ? FetchFailure::redirected
                                                                                          : FetchFailure::connection;
            outcome.failure = reply->errorString();
        } else if (transfer->body.isEmpty()) {
            outcome.failureKind = FetchFailure::emptyBody;
            outcome.failure = QStringLiteral("no body");
        } else {
            outcome.body = std::move(transfer->body);
        }
        if (transfer->hasContext && !transfer->context) transfer->done = nullptr;
        auto callback = std::move(transfer->done);
        transfer->done = nullptr;
        retire(reply);
        if (callback) callback(std::move(outcome));
    });
}

void OnlineLibraryClient::retire(QNetworkReply* reply) {
    --active_;
    reply->deleteLater();
}

}  // namespace spiral
