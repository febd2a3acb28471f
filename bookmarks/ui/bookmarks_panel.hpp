#pragma once
// The sidebar's Bookmarks panel: the title with "EXPAND ↗" (opens the browser), two status lines
// (the current bookmark's name or "Unsaved Location", then the zoom) and "› Click for
// explanations". A fixed 118 px high; it has no background of its own.
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;

namespace spiral {

class TextLinkButton;

class BookmarksPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int panelHeight = 118;

    explicit BookmarksPanel(QWidget* parent = nullptr);

    void setStatus(const std::optional<std::string>& currentName, double xmin, double xmax);
    QString statusName() const { return name_; }
    QString statusZoom() const { return zoom_; }

    std::function<void()> onExpand;
    std::function<void()> onExplanations;

    TextLinkButton* expandButton() const { return expandButton_; }
    TextLinkButton* explanationsLink() const { return explanationsLink_; }
    QLabel* statusLabel() const { return statusLabel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showStatus();

    TextLinkButton* expandButton_ = nullptr;
    TextLinkButton* explanationsLink_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QString name_;
    QString zoom_;
    bool labelLaidOut_ = false;  // its width means something only after the layout sized it
};

}  // namespace spiral
