#pragma once
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QWidget>

namespace spiral {

// A frameless, unfocusable vertical scroller over `content`, as wide as its visible area (the
// text wraps and never scrolls sideways), with a thin rounded bar `barWidth` px wide whose handle
// is at least `handleMinimum` px long. What lies under it shows through.
inline QScrollArea* makeChromeScrollArea(QWidget* content, int barWidth, int handleMinimum,
                                         QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    // After setWidget, which turns filling on.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->verticalScrollBar()->setStyleSheet(
        QStringLiteral(
            "QScrollBar:vertical { width: %1px; background: transparent; margin: 0; }"
            "QScrollBar::handle:vertical { background: rgba(255,255,255,70); border-radius: %2px;"
            " min-height: %3px; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
            "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(barWidth)
            .arg(barWidth / 2)
            .arg(handleMinimum));
    return scroll;
}

}  // namespace spiral
