#pragma once

#include <QLabel>

// A caption drawn on its parent. It sizes itself to its caption, keeping its left and top,
// whenever the caption or the font changes. Mouse events pass through to what lies below.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)

public:
    explicit TLabel(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption);

    // See TForm::FontHeight.
    int FontHeight() const { return m_fontHeight; }
    void setFontHeight(int height);

protected:
    void changeEvent(QEvent *event) override;

private:
    void AdjustBounds();

    int m_fontHeight = 0;
};
