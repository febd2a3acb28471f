#pragma once
// One import of selected online entries. Every download starts at once; each answer is decoded
// and stored on the GUI thread as it arrives, counted as imported or failed. The batch belongs
// to nobody but its own callbacks (held through the application's client), so it carries on
// after the screen that started it has closed: the remaining entries are still stored; only
// the final report is dropped, because it is addressed to the screen.
#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include "online/online_failure.hpp"

namespace spiral {

class OnlineLibraryClient;

enum class StoreStep { stored, invalid, notSaved };

struct ImportItem {
    std::optional<QUrl> url;  // absent: refused before any request, counts as failed
    // Decodes the body and stores it.
    std::function<StoreStep(const QByteArray& body)> store;
};

struct ImportCounts {
    int imported = 0;
    FailureCounts failures;  // the failed entries by cause

    void fail(OnlineFailure why) { ++failures[why]; }
    int failed() const {
        int sum = 0;
        for (const auto& [why, count] : failures) sum += count;
        return sum;
    }
};

// Starts the batch. `finished` runs once on the GUI thread after the last entry, on a later
// turn of the event loop, and only while `screen` still exists; when the screen has gone by
// then, `finishedWithoutScreen` runs instead (so the lists can still show what was stored). An
// empty list finishes at once (on a later turn) with nothing counted.
void startImportBatch(OnlineLibraryClient& client, std::vector<ImportItem> items, qint64 maxBytes, QObject* screen,
                      std::function<void(ImportCounts)> finished,
                      std::function<void(ImportCounts)> finishedWithoutScreen = {});

struct OnlineImportSummary {
    QString title;
    QString message;
};

// "Imported" / "2 palettes added to My Palettes." or "Imported 2 of 3" with a line per cause of
// failure (importFailureText), for the noun ("palette") and the destination ("My Palettes").
OnlineImportSummary importSummary(ImportCounts counts, const QString& noun, const QString& destination);

}  // namespace spiral
