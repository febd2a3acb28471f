#pragma once
// What the online tests share: a library served from 127.0.0.1, the two stores in a fresh
// folder, a client with short limits, scripted alerts and a window to put screens in.
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

#include "tests/support/scripted_alert_presenter.hpp"
#include "bookmarks/bookmark_library.hpp"
#include "local_http_server.hpp"
#include "online/library_locations.hpp"
#include "online/online_library_client.hpp"
#include "palettes/palette_library.hpp"
#include "platform/alert_presenter.hpp"

namespace spiral::testing {

// Long enough for any loopback answer on a loaded machine; only a fault takes this long.
inline constexpr int kWaitMs = 10'000;

inline OnlineLibraryLimits shortLimits() {
    OnlineLibraryLimits limits;
    limits.transferTimeout = std::chrono::milliseconds(300);
    limits.totalTimeout = std::chrono::milliseconds(3'000);
    return limits;
}

class OnlineFixture : public ::testing::Test {
protected:
    OnlineFixture()
        : bookmarks(folder.path()),
          palettes(folder.filePath(QStringLiteral("Palettes")), folder.filePath(QStringLiteral("none"))),
          client(shortLimits()) {
        window.resize(900, 700);
        window.show();
    }

    QUrl bookmarkBase() const { return server.url(QStringLiteral("/Spiralmonger/Bookmarks/")); }
    QUrl paletteBase() const { return server.url(QStringLiteral("/Spiralmonger/Palettes/")); }

    QTemporaryDir folder;
    LocalHttpServer server;
    BookmarkLibrary bookmarks;
    PaletteLibrary palettes;
    OnlineLibraryClient client;
    ScriptedAlertPresenter alerts;
    QWidget window;
};

}  // namespace spiral::testing
