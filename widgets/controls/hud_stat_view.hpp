#pragma once
#include <QString>
#include <QWidget>

namespace spiral {

// One cell of the readout: a small letter-spaced caption (upper case, monospaced 8 px) over a
// value (monospaced 13 px). The value is empty until the owner writes it. Takes no clicks.
class HUDStatView : public QWidget {
    Q_OBJECT
public:
    explicit HUDStatView(const QString& key, QWidget* parent = nullptr);

    // The caption as shown (upper case).
    const QString& key() const { return key_; }
    const QString& value() const { return value_; }
    void setValue(const QString& value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString key_;
    QString value_;
};

}  // namespace spiral
