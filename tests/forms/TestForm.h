#pragma once

#include "controls/TCheckBox.h"
#include "forms/TForm.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <functional>
#include <stdexcept>

// A form bound the way the layout compiler binds one: properties naming the handlers.
class TTestForm : public TForm {
    Q_OBJECT
public:
    TCheckBox *Box;
    int creates = 0;
    int clicks = 0;
    std::function<void()> whileClicked; // runs inside the click handler

    int unboundCalls = 0;

    // boxEvent, boxHandler: what the layout names for the box in place of OnClick, BoxClick.
    explicit TTestForm(bool throwOnCreate = false, const char *boxEvent = "OnClick",
                       const char *boxHandler = "BoxClick")
        : m_throwOnCreate(throwOnCreate)
    {
        setClientWidth(200);
        setClientHeight(100);
        auto *client = new QWidget(this);
        setCentralWidget(client);
        Box = new TCheckBox(client);
        Box->setObjectName(QStringLiteral("Box"));
        Box->setGeometry(10, 10, 150, 17);
        Box->setText(QStringLiteral("&Kurzhinweise"));
        Box->setChecked(true);
        Box->setProperty(boxEvent, QByteArray(boxHandler));
        setProperty("OnCreate", QByteArray("FormCreate"));
        Loaded();
    }

public slots:
    void FormCreate(QObject *)
    {
        ++creates;
        if (m_throwOnCreate)
            throw std::runtime_error("Beim Start ging etwas schief");
    }
    void BoxClick(QObject *)
    {
        ++clicks;
        if (whileClicked)
            whileClicked();
    }
    // A slot a layout might wrongly name: one without the sender.
    void BoxClickWithoutSender() { ++unboundCalls; }

private:
    bool m_throwOnCreate;
};
