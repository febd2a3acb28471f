#pragma once
// The advanced-mode panel: a strip of tab titles with an amber underline, two columns of
// sliders for the selected tab, "↺ RESET TAB", numeric entry and the one help card, which
// it places over its parent (the host).
#include <vector>

#include <QPointer>
#include <QSize>
#include <QWidget>

#include "tuning/ui/numeric_entry.hpp"
#include "tuning/ui/tuning_help_card.hpp"
#include "tuning/tuning_slider_spec.hpp"

class QLabel;
class QVBoxLayout;
class QHBoxLayout;

namespace spiral {

class BracketSliderControl;

class TuningPanelView : public QWidget {
    Q_OBJECT
public:
    explicit TuningPanelView(QWidget* parent = nullptr);

    // Keeps the selection when it still exists, else falls back to the last tab.
    void setTabs(std::vector<TuningTab> tabs);
    const std::vector<TuningTab>& tabs() const { return tabs_; }

    NumericEntryPresenter present;  // no presenter: numeric entry shows nothing

    bool isOverlayStyle() const { return isOverlayStyle_; }
    void setOverlayStyle(bool overlay) { isOverlayStyle_ = overlay; }
    void applyChromeStyle();

    int selectedIndex() const { return selectedIndex_; }
    void selectTab(int index);  // out-of-range indices are ignored
    const std::vector<BracketSliderControl*>& sliders() const { return sliders_; }
    const std::vector<QLabel*>& tabLabels() const { return tabLabels_; }

    void updateTabLabels();
    void refreshSliders(const BracketSliderControl* except = nullptr);
    void resetCurrentTab();

    void showHelp(BracketSliderControl* slider);
    void closeHelpCard();  // safe from the card's own click and when already closed
    void dismissHelpIfHostResized();
    TuningHelpCard* helpCard() const { return helpCard_; }

    void presentNumericEntry(BracketSliderControl* slider);
    // The "Set" answer: text the user left as prefilled keeps the exact value.
    void applyNumericEntry(BracketSliderControl* slider, const QString& text, const QString& prefill);

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildTabStrip();
    void layoutChildren();
    QRectF underlineRect() const;

    std::vector<TuningTab> tabs_;
    bool isOverlayStyle_ = false;
    int selectedIndex_ = 0;
    QWidget* tabStrip_;
    QHBoxLayout* tabStripLayout_;
    std::vector<QLabel*> tabLabels_;
    QWidget* columnRow_;
    QVBoxLayout* leftColumn_;
    QVBoxLayout* rightColumn_;
    QLabel* resetLabel_;
    std::vector<BracketSliderControl*> sliders_;
    QPointer<TuningHelpCard> helpCard_;
    QSize helpHostSize_;
};

}  // namespace spiral
