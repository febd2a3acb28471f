#include "app/app_style.hpp"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace spiral {

void applyDarkStyle(QApplication& app) {
    // Fusion draws the same everywhere, so the dark palette looks as intended whatever
    // the desktop's own theme is.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
    QPalette p;
    const QColor window(24, 24, 26);
    const QColor base(14, 14, 16);
    const QColor text(232, 232, 232);
    const QColor disabledText(120, 120, 124);
    const QColor amber(232, 161, 59);  // the accent of the chrome
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, amber);
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Link, amber);
    p.setColor(QPalette::PlaceholderText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    // Fusion etches disabled text with the Light role; on a dark palette that reads as enabled.
    p.setColor(QPalette::Disabled, QPalette::Light, window);
    app.setPalette(p);
}

}  // namespace spiral
