/*
 * Downloads a list of items, hands each body to its item's store function and counts the results.
 * The callbacks share one state object: each answer lowers its pending count, and the one that
 * reaches zero schedules the final report. The counting uses plain integers, so the answers must
 * arrive on one thread.
 */
#include "online/import_batch.hpp"

#include <memory>

#include <QPointer>
#include <QTimer>

#include "online/online_library_client.hpp"

namespace spiral {

namespace {

// Kept alive by the download callbacks and the scheduled final step, and freed with the last of
// them. The QPointer becomes null by itself when the screen is destroyed.
struct BatchState {
    ImportCounts counts;
    int pending = 0;
    QPointer<QObject> screen;
    std::function<void(ImportCounts)> finished;
    std::function<void(ImportCounts)> finishedWithoutScreen;
};

// The final step runs on its own turn, after the last entry's store.
void scheduleFinish(OnlineLibraryClient& client, const std::shared_ptr<BatchState>& state) {
    // The client is the timer's context, so the step is dropped if the client is destroyed first.
    // The screen is tested when the step runs, not when it is scheduled.
    QTimer::singleShot(0, &client, [state] {
        if (state->screen) {
            if (state->finished) state->finished(state->counts);
        } else if (state->finishedWithoutScreen) {
            state->finishedWithoutScreen(state->counts);
        }
    });
}

}  // namespace

void startImportBatch(OnlineLibraryClient& client, std::vector<ImportItem> items, qint64 maxBytes, QObject* screen,
                      std::function<void(ImportCounts)> finished,
                      std::function<void(ImportCounts)> finishedWithoutScreen) {
    auto state = std::make_shared<BatchState>();
    // Set to the full count before the first request, so an early answer can't bring it to zero
    // while others are still to be started.
    state->pending = static_cast<int>(items.size());
    state->screen = screen;
    state->finished = std::move(finished);
    state->finishedWithoutScreen = std::move(finishedWithoutScreen);
    if (items.empty()) {
        // With no downloads there is no callback to count down to zero, so the finish is scheduled
        // here.
        scheduleFinish(client, state);
        return;
    }
    OnlineLibraryClient* clientPointer = &client;
    for (auto& item : items) {
        // No context: the download must outlive the screen.
        client.get(item.url, maxBytes, nullptr,
                   [state, clientPointer, store = std::move(item.store)](FetchOutcome outcome) {
                       // A missing body or an empty store function counts as invalid without a
                       // call.
                       const StoreStep step = outcome.body && store ? store(*outcome.body) : StoreStep::invalid;
                       if (step == StoreStep::stored) {
                           ++state->counts.imported;
                       } else {
                           // A failed save follows a successful download, so the outcome can't
                           // show it and the cause is named here. Other causes are read from the
                           // outcome.
                           state->counts.fail(step == StoreStep::notSaved ? OnlineFailure::notSaved
                                                                          : failureOf(outcome));
                       }
                       if (--state->pending == 0) scheduleFinish(*clientPointer, state);
                   });
    }
}

OnlineImportSummary importSummary(ImportCounts counts, const QString& noun, const QString& destination) {
    // An empty batch also takes this branch and reports 0 added.
    if (counts.failed() == 0) {
        return {QStringLiteral("Imported"), QStringLiteral("%1 %2%3 added to %4.")
                                                .arg(counts.imported)
                                                .arg(noun, counts.imported == 1 ? QString() : QStringLiteral("s"),
                                                     destination)};
    }
    return {QStringLiteral("Imported %1 of %2").arg(counts.imported).arg(counts.imported + counts.failed()),
            importFailureText(counts.failures, noun, destination)};
}

}  // namespace spiral
