#pragma once

#include "TEvents.h"
#include "THintControl.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>

class QAbstractButton;
class QAction;
class QKeyEvent;
class TitleStrip;

// A top-level window laid out from a Qt Designer file. Positions are those of the layout:
// Left/Top on the screen, children of the client area (the central widget) relative to it,
// the menu bar above it. A subclass calls setupUi(this) and then Loaded() in its constructor.
//
// Event handlers are named in the layout's connections (control signal -> form slot). Loaded()
// turns each such connection into a direct handler call, so no handler runs while the layout
// is applied and an exception from a handler never passes through Qt's event loop. A
// connection that names no handler (a slot without the sender, a second handler for one
// event, another receiver) is dropped with a warning.
//
// The form sees each key before its controls do: a key held with Alt is a command, never
// text (an accelerator with or without Shift, or nothing), and Ctrl+C without a selection
// copies DefaultCopyControl.
class TForm : public QMainWindow, public THintControl {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE setClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE setClientHeight)
    Q_PROPERTY(TFormBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(TBorderIcons BorderIcons READ BorderIcons WRITE setBorderIcons)
    Q_PROPERTY(QPalette::ColorRole Color READ Color WRITE setColor)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(QString Hint READ Hint WRITE setHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)
    Q_PROPERTY(TNotifyEvent OnCreate READ GetOnCreate WRITE SetOnCreate)

public:
    enum TFormBorderStyle { bsSizeable, bsSingle };
    Q_ENUM(TFormBorderStyle)
    enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
    Q_DECLARE_FLAGS(TBorderIcons, TBorderIcon)
    Q_FLAG(TBorderIcons)

    explicit TForm(QWidget *parent = nullptr);

    int Left() const { return m_left; }
    void setLeft(int left);
    int Top() const { return m_top; }
    void setTop(int top);
    int ClientWidth() const { return m_clientWidth; }
    void setClientWidth(int width);
    int ClientHeight() const { return m_clientHeight; }
    void setClientHeight(int height);
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return m_borderIcons; }
    void setBorderIcons(TBorderIcons icons);
    QPalette::ColorRole Color() const { return backgroundRole(); }
    void setColor(QPalette::ColorRole role);
    // Font height in pixels; negative values give the character height without internal
    // leading (the form's font size in pixels), as layouts store it.
    int FontHeight() const { return m_fontHeight; }
    void setFontHeight(int height);

    TNotifyEvent GetOnCreate() const { return m_onCreate; }
    void SetOnCreate(TNotifyEvent handler) { m_onCreate = std::move(handler); }

    void Close() { close(); }

    // Told of every handler call made through a binding of the layout, before the handler
    // runs: the form, the handler's name and the sender. For tests and diagnostics.
    using HandlerObserver = std::function<void(QObject *Form, const QByteArray &Handler, QObject *Sender)>;
    static void SetHandlerObserver(HandlerObserver observer);

    // Puts the focus chain in the layout's tab order: the widgets carrying a "TabOrder"
    // property, sorted by it within each parent, depth first.
    void UpdateTabOrder();

    // The field whose whole text Ctrl+C copies while the focused control has no selected
    // text, as in a calculator; none by default. With a selection, Ctrl+C copies it as usual.
    QLineEdit *DefaultCopyControl() const { return m_defaultCopyControl.data(); }
    void setDefaultCopyControl(QLineEdit *control) { m_defaultCopyControl = control; }

    void setVisible(bool visible) override;

signals:
    // For the layout's connections only; never emitted (see TEvents.h).
    void OnCreate(QObject *Sender);

protected:
    // Call at the end of the subclass's constructor, after setupUi(): binds the handlers,
    // lets the edit fields find the controls they name, applies size, position and tab
    // order, then runs OnCreate.
    void Loaded();

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BindEvents();
    void ApplyBounds();
    void FitCaptions();
    void ApplyWindowFlags();
    void PlaceFrame();
    bool PreviewKey(QKeyEvent *event);
    QAbstractButton *AcceleratorButton(int key) const;
    QAction *AcceleratorMenuEntry(int key) const;

    int m_left = 0;
    int m_top = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_fontHeight = 0;
    TFormBorderStyle m_borderStyle = bsSizeable;
    TBorderIcons m_borderIcons = TBorderIcons(biSystemMenu | biMinimize | biMaximize);
    bool m_loaded = false;
    TNotifyEvent m_onCreate;
    QPointer<QLineEdit> m_defaultCopyControl;
    TitleStrip *m_titleStrip = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TForm::TBorderIcons)
