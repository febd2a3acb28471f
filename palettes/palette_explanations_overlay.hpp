#pragma once
// The help page about palettes: a black page over the whole window with a header
// ("EXPLANATIONS" and an amber "CLOSE  ESC") over a vertically scrolling column of
// five paragraphs. Built once, hidden; fades in and out over 0.16 s. It changes
// nothing in the explorer: whoever opens it switches auto-exploration off first.
#include <QStringList>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QPushButton;
class QScrollArea;

namespace spiral {

// The five paragraphs, in order: applying, the context menu, saving, importing
// .map files, the online library.
QStringList paletteExplanationParagraphs();

class PaletteExplanationsOverlay final : public QWidget {
    Q_OBJECT
public:
    // Covers `parent` and follows its size; starts hidden and transparent.
    explicit PaletteExplanationsOverlay(QWidget* parent);

    // Shows the page above its siblings, takes the keyboard focus (so Escape
    // reaches it) and fades in.
    void fadeIn();
    // Fades out, then hides; the scroll position is kept for the next opening.
    void fadeOut();
    bool isOpen() const { return !isHidden() && !closing_; }

    QPushButton* closeButton() const { return closeButton_; }
    QScrollArea* scrollArea() const { return scrollArea_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();

    QPushButton* closeButton_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    QGraphicsOpacityEffect* opacity_ = nullptr;
    QPropertyAnimation* fade_ = nullptr;
    bool closing_ = false;
};

}  // namespace spiral
