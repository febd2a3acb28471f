/*
 * Runs the online library client against the loopback server and checks the one outcome each
 * request delivers: a body, or a failure without one. The fetch helper turns the callback into a
 * return value and also checks that it comes later than the call and only once. Most tests set a
 * route, fetch it and inspect the outcome; the last one calls the client directly, because there
 * no callback may come at all.
 */
#include "online_fixture.hpp"

#include "case_name.hpp"

namespace spiral::testing {
namespace {

class OnlineClient : public OnlineFixture {
protected:
    // Fetches and waits (bounded) for the one outcome.
    std::optional<FetchOutcome> fetch(const std::optional<QUrl>& url, qint64 cap = 1 << 20) {
        std::optional<FetchOutcome> result;
        int calls = 0;
        // The callback writes to locals by reference, so it must not run after fetch returns. The
        // waits below give it time to finish.
        client.get(url, cap, nullptr, [&](FetchOutcome outcome) {
            ++calls;
            result = std::move(outcome);
        });
        // Callers may rely on get returning before the callback runs, even when the URL is refused
        // at once.
        EXPECT_FALSE(result) << "completed inside the call";
        EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, kWaitMs));
        QTest::qWait(20);  // a second completion would show here
        EXPECT_EQ(calls, 1);
        return result;
    }
};

// hasBody is separate from body because an empty answer counts as no body, whatever its status.
struct StatusCase {
    const char* name;
    int status;
    const char* body;
    bool hasBody;
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class OnlineClientStatus : public OnlineClient, public ::testing::WithParamInterface<StatusCase> {};

// The status is not judged: any answer with a body goes on to the decoder.
TEST_P(OnlineClientStatus, AnyAnswerWithABodyIsHandedOn) {
    server.respond(QStringLiteral("/f"), GetParam().status, GetParam().body);
    const auto outcome = fetch(server.url(QStringLiteral("/f")));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->body.has_value(), GetParam().hasBody);
    if (GetParam().hasBody) {
        EXPECT_EQ(*outcome->body, QByteArray(GetParam().body));
    }
    // The status is reported even when the body is missing, as in the empty 200 case.
    EXPECT_EQ(outcome->httpStatus, GetParam().status);
}

const StatusCase statusCases[] = {
    {"Ok", 200, "{}", true},
    {"NotFoundWithPage", 404, "<html>gone</html>", true},
    {"ServerErrorWithBody", 500, "{\"manifestVersion\":1}", true},
    {"OkButEmpty", 200, "", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, OnlineClientStatus, ::testing::ValuesIn(statusCases),
                         CaseName());

struct CutCase {
    const char* name;
    Route::Kind kind;
    int status;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class OnlineClientCutBody : public OnlineClient, public ::testing::WithParamInterface<CutCase> {};

// Headers and a status arrived, the body did not: that is a failed download, never an answer.
TEST_P(OnlineClientCutBody, IsAConnectionFailureWithoutABody) {
    Route route;
    route.kind = GetParam().kind;
    route.status = GetParam().status;
    // The short case delivers 1500 of these bytes, the chunked one all 3000 without the end mark.
    // Receiving every byte is therefore not enough to count as complete.
    route.body = QByteArray(3000, '7');
    server.setRoute(QStringLiteral("/cut"), route);
    const auto outcome = fetch(server.url(QStringLiteral("/cut")));
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->body);
    EXPECT_EQ(outcome->failureKind, FetchFailure::connection) << outcome->failure.toStdString();
}

const CutCase cutCases[] = {
    {"ShortOfItsLength", Route::Kind::cutShort, 200},
    {"ChunkedWithoutItsLastChunk", Route::Kind::chunkedCut, 200},
    {"ErrorPageShortOfItsLength", Route::Kind::cutShort, 404},
};

INSTANTIATE_TEST_SUITE_P(Cases, OnlineClientCutBody, ::testing::ValuesIn(cutCases), CaseName());

TEST_F(OnlineClient, FollowsARedirectWithinItsOriginOnly) {
    LocalHttpServer elsewhere;  // another port: another origin
    elsewhere.respond(QStringLiteral("/f"), 200, "theirs");
    server.respond(QStringLiteral("/f"), 200, "ours");
    Route same;
    same.status = 302;
    // The redirect carries a page of its own, so a client that handed on the 302 answer instead of
    // following it would show up in the body.
    same.body = "<a href=\"/f\">moved</a>";
    same.location = "/f";
    server.setRoute(QStringLiteral("/same"), same);
    // Copies the status and page, so the two routes differ only in where they lead.
    Route away = same;
    away.location = elsewhere.url(QStringLiteral("/f")).toEncoded();
    server.setRoute(QStringLiteral("/away"), away);

    const auto followed = fetch(server.url(QStringLiteral("/same")));
    ASSERT_TRUE(followed && followed->body);
    EXPECT_EQ(*followed->body, QByteArray("ours"));
    EXPECT_EQ(followed->httpStatus, 200);

    const auto refused = fetch(server.url(QStringLiteral("/away")));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->body) << "neither the other origin's body nor the redirect's own page";
    EXPECT_EQ(refused->failureKind, FetchFailure::redirected);
    // The other server must not even be asked; dropping its answer afterwards would not pass.
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

// The fixture limits a transfer to 300 ms and the whole request to 3 s, both well inside the 10 s
// that fetch waits.
TEST_F(OnlineClient, StalledServerEndsAtTheTransferTimeout) {
    Route stall;
    stall.kind = Route::Kind::stall;
    server.setRoute(QStringLiteral("/stall"), stall);
    const auto outcome = fetch(server.url(QStringLiteral("/stall")));
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->body);
}

// Three ways past a cap of 4096: a body with no announced length that never ends, an announced
// length of 1000000000 with no body behind it, and a complete body of 5000 bytes.
TEST_F(OnlineClient, BodiesPastTheCapAreAborted) {
    Route endless;
    endless.kind = Route::Kind::endless;
    server.setRoute(QStringLiteral("/endless"), endless);
    Route huge;
    huge.kind = Route::Kind::announceHuge;
    server.setRoute(QStringLiteral("/huge"), huge);
    server.respond(QStringLiteral("/big"), 200, QByteArray(5000, 'x'));
    server.respond(QStringLiteral("/fits"), 200, QByteArray(4096, 'x'));

    for (const char* path : {"/endless", "/huge", "/big"}) {
        const auto outcome = fetch(server.url(QString::fromLatin1(path)), 4096);
        ASSERT_TRUE(outcome) << path;
        EXPECT_FALSE(outcome->body) << path;
        EXPECT_FALSE(outcome->failure.isEmpty()) << path;
    }
    // Exactly 4096 bytes still pass, so the cap is inclusive.
    const auto fits = fetch(server.url(QStringLiteral("/fits")), 4096);
    ASSERT_TRUE(fits && fits->body);
    EXPECT_EQ(fits->body->size(), 4096);
}

TEST_F(OnlineClient, RefusedUrlsFailWithoutARequest) {
    // A missing URL still reports through the callback, after get has returned, so callers need no
    // separate path for it.
    const auto none = fetch(std::nullopt);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->body);
    // Plain http to a host that is not this machine is never contacted.
    const auto remote = fetch(QUrl(QStringLiteral("http://192.0.2.1/Spiralmonger/Bookmarks/manifest.json")));
    ASSERT_TRUE(remote);
    EXPECT_FALSE(remote->body);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(OnlineClient, GoneContextGetsNoCallAndAbortsTheTransfer) {
    Route stall;
    stall.kind = Route::Kind::stall;
    server.setRoute(QStringLiteral("/stall"), stall);
    // A widget sends destroyed() from its own destructor, while guards on it still look alive.
    auto* context = new QWidget;
    bool called = false;
    client.get(server.url(QStringLiteral("/stall")), 1024, context, [&](FetchOutcome) { called = true; });
    // Waits until the server has logged the request, so the context is deleted while the transfer
    // is under way and not before it starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, kWaitMs));
    delete context;
    // The count must fall to zero without a callback to signal it, which is why the client is
    // polled here.
    EXPECT_TRUE(QTest::qWaitFor([&] { return client.activeCount() == 0; }, kWaitMs));
    // Leaves time for a late callback, which would set called.
    QTest::qWait(20);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace spiral::testing
