#pragma once

#include "FormKeys.h"
#include "HandlerBinding.h"
#include "controls/TEvents.h"
#include "controls/THintControl.h"

#include <QMainWindow>
#include <QMargins>
#include <QPalette>

#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QWindow;

// A top-level window laid out from a Qt Designer file. Positions are those of the layout:
// Left/Top on the screen, children of the client area (the central widget) relative to it,
// the menu bar above it. A subclass calls setupUi(this) and then Loaded() in its constructor.
//
// Event handlers are named in the layout, a property OnX of a component naming a slot of the
// form; Loaded() binds them (HandlerBinding.h). The form sees each key before its controls do (FormKeys.h).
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
    Q_INVOKABLE void SetOnCreate(TNotifyEvent handler) { m_onCreate = std::move(handler); }

    void Close() { close(); }

    // Told of every handler call made through a binding of the layout (HandlerBinding.h).
    using HandlerObserver = forms::HandlerObserver;
    static void SetHandlerObserver(HandlerObserver observer) { forms::SetHandlerObserver(std::move(observer)); }

    // The field whose whole text Ctrl+C copies while nothing is selected (FormKeys.h).
    QLineEdit *DefaultCopyControl() const { return m_keys->DefaultCopyControl(); }
    void setDefaultCopyControl(QLineEdit *control) { m_keys->setDefaultCopyControl(control); }

    void setVisible(bool visible) override;

    // Where the desktop leaves the title bar to the window and Qt's own would offer to
    // maximise, a form of a fixed size (bsSingle) is frameless and this gives it a title bar
    // of its own. The desktop's integration sets it, once the window system is settled,
    // before the first form is made; none by default.
    using TitleBarMaker = std::function<void(QMainWindow *form)>;
    static inline TitleBarMaker OwnTitleBar;

    // What the window system says the frame around a window not yet shown will measure, in
    // logical pixels, where it can say (an X11 window manager); Qt knows the frame only once
    // the window is shown. The desktop's integration sets it, like OwnTitleBar; none by default.
    static inline std::function<std::optional<QMargins>(QWindow *)> EstimateFrame;

signals:
    // The form has closed (its close was not refused). The application object ends the
    // program when its main form closes.
    void Closed();

protected:
    // Call at the end of the subclass's constructor, after setupUi(): binds the handlers,
    // applies size, position and tab order, then runs OnCreate.
    void Loaded();

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ApplyBounds();
    void ApplyWindowFlags();
    void PlaceFrame();
    void PlaceFrameAgainIfItGrew();
    QPoint PlaceFor(const QMargins &frame) const;

    int m_left = 0;
    int m_top = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_fontHeight = 0;
    TFormBorderStyle m_borderStyle = bsSizeable;
    TBorderIcons m_borderIcons = TBorderIcons(biSystemMenu | biMinimize | biMaximize);
    bool m_loaded = false;
    // The frame the window was placed for, and the place asked for its frame.
    QMargins m_placedFrame;
    QPoint m_placedAt;
    TNotifyEvent m_onCreate;
    FormKeys *m_keys;
    bool m_ownTitleBar = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TForm::TBorderIcons)
