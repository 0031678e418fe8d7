#pragma once

#include "ui_Unit1.h"

#include "conversion/NumberFormat.h"
#include "forms/TForm.h"

// The converter window. Its components come from the layout Unit1.ui and are reached by
// their names (TabControl1, RadioGroup1, RadioGroup2, Eingabe, Ausgabe, Label1 ... Label4,
// Bevel1, CheckBox1, BitBtn1, MainMenu1, Datei1, Beenden1). The layout binds the handlers
// below by name; constructing the window runs FormCreate once.
class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // The number format the window reads and writes with: the locale's, read as the window
    // is made and again whenever the locale settings change. A new one applies from the next
    // result on; what is shown stays. The keypad's decimal key types its separator.
    const conversion::NumberFormat &NumberFormat() const { return LocaleFormat; }
    void SetNumberFormat(const conversion::NumberFormat &format);

public slots:
    void Beenden1Click(QObject *Sender);
    void EingabeChange(QObject *Sender);
    void FormCreate(QObject *Sender);
    void TabControl1Change(QObject *Sender);
    void CheckBox1Click(QObject *Sender);

protected:
    void changeEvent(QEvent *event) override;

private:
    void FillUnitLists();
    void UpdateResult();
    void TellResult(const QString &spoken);

    conversion::NumberFormat LocaleFormat;
};

// The program's one window, created at start-up.
extern TForm1 *Form1;
