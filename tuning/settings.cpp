/*
 * Moves four preferences between the program and a QSettings store, allowing for values that come
 * back damaged or in another type. Loading goes through helpers that check the QVariant's type
 * before converting it. A value that fails its check leaves its own field empty, or off for the
 * flag, and does not spoil the others. Saving writes the speed as text and the tunings as JSON
 * bytes, forms the helpers can read back.
 */
#include "tuning/settings.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>

namespace spiral {
namespace {

// Only a real boolean or its usual spellings count: a damaged value reads as off.
bool readBool(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    // INI-style stores hand a saved boolean back as text. An absent key gives an invalid variant,
    // which matches none of these types and ends as off.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        return text == QLatin1String("true") || text == QLatin1String("1");
    }
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) return value.toLongLong() == 1;
    return false;
}

// Text is parsed locale-independently, so a comma locale cannot misread the stored speed.
std::optional<double> readDouble(const QVariant& value) {
    if (!value.isValid()) return std::nullopt;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float ||
        value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
        return value.toDouble();
    }
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray) return std::nullopt;
    const std::string text = value.toString().trimmed().toStdString();
    double parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be consumed: "0.5x" parses as 0.5 but stops before the x, so it is
    // refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return parsed;
}

std::optional<std::string> readData(const QVariant& value) {
    // Other types are refused here because toByteArray would turn a number into text.
    if (value.typeId() != QMetaType::QByteArray && value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toByteArray().toStdString();
}

QString shortestText(double value) {
    char buffer[32];
    // to_chars without a precision gives the shortest text that parses back to the same double, so
    // 0.12 becomes "0.12". Such text is at most 24 characters, which fits the buffer.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? QString::fromLatin1(buffer, static_cast<int>(end - buffer)) : QString();
}

}  // namespace

LoadedSettings loadSettings(const QSettings& store) {
    LoadedSettings loaded;
    loaded.isAdvancedMode = readBool(store.value(kAdvancedModeKey));

    const std::optional<double> speed = readDouble(store.value(kAnimationSpeedKey));
    // from_chars accepts "nan" and "inf"; NaN fails both comparisons and infinity the upper one,
    // so neither gets through.
    if (speed && *speed >= kMinAnimationSpeed && *speed <= kMaxAnimationSpeed) loaded.animationSpeed = speed;

    // Both blobs are read before the caller saves anything back.
    const std::optional<std::string> shadingData = readData(store.value(kShadingTuningKey));
    const std::optional<std::string> soundData = readData(store.value(kSoundTuningKey));
    if (shadingData) {
        // Degenerate tunings never reach the engine; they would be saved back at every launch.
        std::optional<ShadingTuning> tuning = decodeShadingTuningJson(*shadingData);
        if (tuning && isUsableShadingTuning(*tuning)) loaded.tuning = tuning;
    }
    if (soundData) loaded.soundTuning = decodeSoundTuningJson(*soundData);
    return loaded;
}

void saveSettings(QSettings& store, const PersistedSettings& settings) {
    store.setValue(kAdvancedModeKey, settings.isAdvancedMode);
    // Stored as round-trip text: exact, and independent of the store's number format.
    if (std::isfinite(settings.animationSpeed)) {
        store.setValue(kAnimationSpeedKey, shortestText(settings.animationSpeed));
    }
    // When encoding yields nothing the key is not touched, so the last good tuning stays in the
    // store.
    if (const std::optional<std::string> json = encodeShadingTuningJson(settings.tuning)) {
        store.setValue(kShadingTuningKey, QByteArray::fromStdString(*json));
    }
    if (const std::optional<std::string> json = encodeSoundTuningJson(settings.soundTuning)) {
        store.setValue(kSoundTuningKey, QByteArray::fromStdString(*json));
    }
}

}  // namespace spiral

namespace spiral {
std::unique_ptr<QSettings> openUserSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Spiralmonger"),
                                       QStringLiteral("Spiralmonger"));
}
}  // namespace spiral
