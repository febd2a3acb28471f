#pragma once
// The paragraph helpers of the explanation pages (the window's guide and each feature's): the
// amber header link, section titles and bodies that wrap to the column, and the proportional
// font they are set in.
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace spiral {

class TextLinkButton;

// Px between the lines of a section body.
inline constexpr double kExplanationBodyLineSpacing = 8.775;

// The proportional system font at `pixelSize` logical px.
QFont explanationTextFont(double pixelSize, bool italic = false);

// A plain-text label in `font`, white at `alpha`, that wraps to the width its column gives it.
QLabel* makeWrappingLabel(const QString& text, const QFont& font, double alpha, QWidget* parent);

// An amber text button of the overlays (monospaced 9.5 px, spacing 1), the title exactly as
// passed; the caller connects it.
TextLinkButton* makeOverlayLinkButton(const QString& title, QWidget* parent = nullptr);
// A section title of the explanations: monospaced 11 px, white at alpha 0.55, spacing 1.5, wrapping.
QLabel* makeExplanationTitleLabel(const QString& text, QWidget* parent = nullptr);
// A section body: the system font at 13.5 px, white at alpha 0.78, lines 8.775 px apart, wrapping.
// "\n" breaks a line; "\n\n" leaves a blank line.
QLabel* makeExplanationBodyLabel(const QString& text, QWidget* parent = nullptr);

}  // namespace spiral
