/*
 * Checks that tuning settings survive a trip through an INI file and that bad stored values are
 * turned down key by key. The fixture gives each test its own temporary directory, and a test
 * opens a store on the same path once to write and again to read. loadSettings reports a missing
 * or rejected value as an empty optional, so the tests look at presence first and at the value
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "tuning/settings.hpp"

namespace spiral {
namespace {

class SettingsFile : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("Spiralmonger.conf")); }
    // QSettings cannot be copied. Returning the temporary directly works through guaranteed copy
    // elision, so a named local would not compile here.
    QSettings store() const { return QSettings(path(), QSettings::IniFormat); }
    QTemporaryDir dir;
};

// These values need nearly all the digits a double has. 2.0000000000000004 is the next double
// after 2.0, so text with only 16 significant digits would read back as 2.0 and fail the exact
// comparison.
PersistedSettings changedSettings() {
    PersistedSettings s;
    s.isAdvancedMode = true;
    s.animationSpeed = 0.1300000000000001;
    s.tuning.curve = 1.7;
    s.tuning.glowRadius = 1.0 / 3.0;
    s.tuning.reliefShadow = -0.25;
    s.soundTuning.spin = 0.4;
    s.soundTuning.response = 2.0000000000000004;
    return s;
}

TEST_F(SettingsFile, EmptyStoreGivesStartValuesAndWritesNothing) {
    {
        QSettings s = store();
        const LoadedSettings loaded = loadSettings(s);
        EXPECT_FALSE(loaded.isAdvancedMode);
        EXPECT_FALSE(loaded.animationSpeed);
        EXPECT_FALSE(loaded.tuning);
        EXPECT_FALSE(loaded.soundTuning);
    }
    // Checked after the store is destroyed, because the destructor would write out any pending
    // change and create the file.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SettingsFile, RoundTripIsBitExactThroughTheFile) {
    const PersistedSettings saved = changedSettings();
    {
        // The inner scope destroys this store, which flushes its changes before the second one
        // opens the same path.
        QSettings s = store();
        saveSettings(s, saved);
    }
    QSettings s = store();
    const LoadedSettings loaded = loadSettings(s);
    EXPECT_TRUE(loaded.isAdvancedMode);
    ASSERT_TRUE(loaded.animationSpeed);
    EXPECT_EQ(*loaded.animationSpeed, saved.animationSpeed);
    ASSERT_TRUE(loaded.tuning);
    EXPECT_EQ(*loaded.tuning, saved.tuning);
    // changedSettings leaves this field alone, so a long default has to survive as exactly as the
    // edited values do.
    EXPECT_EQ(loaded.tuning->reliefEdgeCalm, 0.6000000238418579);
    ASSERT_TRUE(loaded.soundTuning);
    EXPECT_EQ(*loaded.soundTuning, saved.soundTuning);
}

TEST_F(SettingsFile, NonFiniteTuningSkipsOnlyItsOwnKey) {
    PersistedSettings first = changedSettings();
    {
        QSettings s = store();
        saveSettings(s, first);
        // Starts as a copy of the good settings, so each difference is deliberate: one non-finite
        // field in each tuning block and a flipped mode flag that proves the save went on.
        PersistedSettings broken = first;
        broken.isAdvancedMode = false;
        // JSON has no form for infinity or NaN. The whole block has to be skipped, which leaves
        // the earlier good block under its key.
        broken.tuning.glowDim = std::numeric_limits<double>::infinity();
        broken.soundTuning.hue = std::nan("");
        saveSettings(s, broken);
    }
    QSettings s = store();
    const LoadedSettings loaded = loadSettings(s);
    EXPECT_FALSE(loaded.isAdvancedMode);  // the other keys were still written
    ASSERT_TRUE(loaded.tuning);
    EXPECT_EQ(*loaded.tuning, first.tuning);
    ASSERT_TRUE(loaded.soundTuning);
    EXPECT_EQ(*loaded.soundTuning, first.soundTuning);
}

// One stored value per case; the rest of the store is empty.
struct StoredCase {
    const char* name;
    const char* key;
    QVariant value;
    bool advanced;
    // Empty means the stored speed is refused, not that it reads as zero.
    std::optional<double> speed;
    bool tuningTaken;
    bool soundTaken;
};

// GoogleTest finds this by argument lookup and prints the case name in failure messages instead of
// raw bytes.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

// SettingsFile already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StoredValues : public SettingsFile, public ::testing::WithParamInterface<StoredCase> {};

// Both texts must stay above kStoredCases: objects in one file are initialised in order, and the
// table is built from them.
const QByteArray kGoodSound = R"({"sensitivity":1,"spin":0.2,"hue":1,"glowBoost":2.5,"shockwave":0.6,"response":1})";
const QByteArray kGoodShading =
    R"({"curve":2,"demThickness":10,"demSoftness":2,"glowStrength":0.9,"glowRadius":0.8,"glowDim":0.8,)"
    R"("glowTint":0,"trapReach":0.4,"trapSharpness":0.45,"trapGlint":0.35,"reliefHeight":1,"reliefShadow":0,)"
    R"("reliefShine":1,"reliefEdgeCalm":0.6000000238418579})";

// Takes the text by value, so the shared constants stay intact. Each occurrence is replaced, so
// the searched text should occur once, as 2.5 does in kGoodSound.
QByteArray replaced(QByteArray text, const char* from, const char* to) { return text.replace(from, to); }

// The nextafter rows lie one representable double outside 0.02 and 1.0, which together with the
// bound rows makes both ends inclusive. A plain QVariant::toBool would turn "maybe" into true, so
// the flag needs a stricter reading. An unknown JSON key is ignored, while a missing, null or text
// field rejects the whole block.
const StoredCase kStoredCases[] = {
    {"AdvancedTrue", kAdvancedModeKey, true, true, {}, false, false},
    {"AdvancedGarbage", kAdvancedModeKey, QStringLiteral("maybe"), false, {}, false, false},
    {"SpeedLowerBound", kAnimationSpeedKey, 0.02, false, 0.02, false, false},
    {"SpeedUpperBoundText", kAnimationSpeedKey, QStringLiteral("1"), false, 1.0, false, false},
    {"SpeedJustBelow", kAnimationSpeedKey, std::nextafter(0.02, 0.0), false, {}, false, false},
    {"SpeedJustAbove", kAnimationSpeedKey, std::nextafter(1.0, 2.0), false, {}, false, false},
    {"SpeedZero", kAnimationSpeedKey, 0.0, false, {}, false, false},
    {"SpeedNegative", kAnimationSpeedKey, -0.5, false, {}, false, false},
    {"SpeedNaN", kAnimationSpeedKey, QStringLiteral("nan"), false, {}, false, false},
    {"SpeedCommaText", kAnimationSpeedKey, QStringLiteral("0,5"), false, {}, false, false},
    {"SpeedWord", kAnimationSpeedKey, QStringLiteral("fast"), false, {}, false, false},
    {"ShadingValueOutsideSliderKept", kShadingTuningKey, kGoodShading, false, {}, true, false},
    {"ShadingTruncated", kShadingTuningKey, kGoodShading.left(40), false, {}, false, false},
    {"ShadingKeyMissing", kShadingTuningKey, replaced(kGoodShading, "\"glowTint\":0,", ""), false, {}, false, false},
    {"ShadingCurveZero", kShadingTuningKey, replaced(kGoodShading, "\"curve\":2", "\"curve\":0"), false, {}, false,
     false},
    {"ShadingHugeNumber", kShadingTuningKey, replaced(kGoodShading, "\"curve\":2", "\"curve\":1e999"), false, {},
     false, false},
    {"ShadingNotAnObject", kShadingTuningKey, QByteArray("[1,2,3]"), false, {}, false, false},
    {"SoundExtraKey", kSoundTuningKey, replaced(kGoodSound, "{", R"({"extra":"x",)"), false, {}, false, true},
    {"SoundGlowBoostMissing", kSoundTuningKey, replaced(kGoodSound, "\"glowBoost\":2.5,", ""), false, {}, false,
     false},
    {"SoundGlowBoostNull", kSoundTuningKey, replaced(kGoodSound, "2.5", "null"), false, {}, false, false},
    {"SoundGlowBoostString", kSoundTuningKey, replaced(kGoodSound, "2.5", "\"1.0\""), false, {}, false, false},
    {"SoundEmpty", kSoundTuningKey, QByteArray(), false, {}, false, false},
    {"SoundWrongType", kSoundTuningKey, 42, false, {}, false, false},
};

TEST_P(StoredValues, AreTakenOrFallBack) {
    const StoredCase& c = GetParam();
    {
        QSettings s = store();
        s.setValue(c.key, c.value);
    }
    QSettings s = store();
    const LoadedSettings loaded = loadSettings(s);
    EXPECT_EQ(loaded.isAdvancedMode, c.advanced);
    EXPECT_EQ(loaded.animationSpeed, c.speed);
    EXPECT_EQ(loaded.tuning.has_value(), c.tuningTaken);
    EXPECT_EQ(loaded.soundTuning.has_value(), c.soundTaken);
    if (loaded.tuning) {
        // The THICKNESS slider ends at 6, so a loader that clamped to slider ranges would fail
        // here.
        EXPECT_EQ(loaded.tuning->demThickness, 10.0);  // taken as it is
    }
    if (loaded.soundTuning) {
        EXPECT_EQ(loaded.soundTuning->spin, 0.2);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, StoredValues, ::testing::ValuesIn(kStoredCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsFile, CorruptFileLoadsDefaultsAndIsRepairedBySave) {
    {
        // The scope closes the file, so the damaged text is on disk before a store opens it.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The section header is never closed, control bytes follow, and both values break off, the
        // second inside an open quote.
        file.write("[General\n\x01\x02 spiralmonger.shadingTuning=@ByteArray({\"curve\":\nspiralmonger.animationSpeed=\"\n");
    }
    {
        QSettings s = store();
        const LoadedSettings loaded = loadSettings(s);
        EXPECT_FALSE(loaded.tuning);
        EXPECT_FALSE(loaded.animationSpeed);
        // Saves through the same store object that met the damaged text, so a failed load must not
        // block later writes.
        saveSettings(s, changedSettings());
    }
    QSettings s = store();
    const LoadedSettings loaded = loadSettings(s);
    ASSERT_TRUE(loaded.tuning);
    EXPECT_EQ(*loaded.tuning, changedSettings().tuning);
    EXPECT_EQ(loaded.animationSpeed, changedSettings().animationSpeed);
}

}  // namespace
}  // namespace spiral
