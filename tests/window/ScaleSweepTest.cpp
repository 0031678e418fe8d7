// The window at every scale factor from 1 to 3 in steps of 0.05, under every style installed:
// what the program paints itself (the tab control's frame, from its kept picture beneath the
// fields) is pixel for pixel what the style draws there alone, and no pixel is left unpainted;
// no caption loses ink to its label's bounds; after a round trip through all tabs and a typed
// digit taken back, the screen shows the picture it showed first.
//
// Qt reads the scale factor once, as the application starts: ScaleSweep.EveryFactorFrom1To3
// runs ScaleSweep.AtThisScale in a process of its own for each factor, a few at a time, and
// prints a table of the pixels that differed.

#include "WindowPicture.h"

#include "controls/TabFramePicture.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QPainter>
#include <QProcess>
#include <QStyleFactory>
#include <QStyleHints>
#include <QTabBar>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

[[maybe_unused]] const bool offscreen = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

// The pixels of two pictures that differ in a colour channel by more than tolerance.
int Differing(const QImage &a, const QImage &b, int tolerance = 0)
{
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int step = std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                       std::abs(qBlue(p[x]) - qBlue(q[x]))});
            differing += step > tolerance ? 1 : 0;
        }
    }
    return differing;
}

// The window drawn afresh, as grab() draws it, onto a picture filled with ground first.
QImage Afresh(const QColor &ground = Qt::black)
{
    const qreal ratio = Form1->devicePixelRatioF();
    QImage picture(Form1->size() * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(ground);
    Form1->render(&picture);
    return picture;
}

// The pixels that no widget paints, so that on the screen they keep whatever lay there
// before: those of the window drawn onto black and onto white that differ.
int Unpainted()
{
    return Differing(Afresh(Qt::black), Afresh(Qt::white));
}

// What the screen shows of the window: the offscreen platform's backing store holds it.
QImage OnScreen()
{
    QCoreApplication::processEvents();
    QPaintDevice *device = Form1->backingStore()->paintDevice();
    QImage shown;
    if (const auto *image = dynamic_cast<const QImage *>(device))
        shown = *image;
    else if (const auto *pixmap = dynamic_cast<const QPixmap *>(device))
        shown = pixmap->toImage();
    return shown.copy(QRect(QPoint(0, 0), Form1->size() * Form1->devicePixelRatioF()))
        .convertToFormat(QImage::Format_RGB32);
}

// The tab control's frame drawn straight by the style, as a plain tab widget draws it, and
// the fields drawn over it as plain fields, not over the kept picture.
class StyleAlone : public QObject {
public:
    StyleAlone()
    {
        Form1->TabControl1->installEventFilter(this);
        for (QWidget *field : m_fields) {
            m_opaque.push_back(field->testAttribute(Qt::WA_OpaquePaintEvent));
            field->setAttribute(Qt::WA_OpaquePaintEvent, false);
        }
    }
    ~StyleAlone() override
    {
        Form1->TabControl1->removeEventFilter(this);
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            m_fields[i]->setAttribute(Qt::WA_OpaquePaintEvent, m_opaque[i]);
    }
    StyleAlone(const StyleAlone &) = delete;
    StyleAlone &operator=(const StyleAlone &) = delete;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        TTabControl *control = Form1->TabControl1;
        if (watched != control || event->type() != QEvent::Paint)
            return false;
        QPainter painter(control);
        const QStyleOptionTabWidgetFrame frame = controls::TabFrameOption(*control, *control->TabBar());
        control->style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, control);
        return true;
    }

private:
    const std::vector<QWidget *> m_fields{Form1->Eingabe, Form1->Ausgabe};
    std::vector<bool> m_opaque;
};

// Pixels of the labels' captions cut off by the labels' own bounds: the window drawn with
// every label a few pixels larger (nothing else moves) against the window as it is, around
// the labels. A label is as wide as its caption's advance, and a last glyph's antialiased edge
// may reach a fraction of a pixel beyond it: a trace of 8 in 255 or less is no pixel of the
// caption.
int CutCaptionPixels()
{
    const std::vector<QWidget *> labels{Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4};
    const QImage asIs = Afresh();
    for (QWidget *label : labels)
        label->resize(label->size() + QSize(2, 2));
    const QImage larger = Afresh();
    int cut = 0;
    const qreal ratio = Form1->devicePixelRatioF();
    for (QWidget *label : labels) {
        const QRectF place(label->mapTo(Form1, QPoint(0, 0)), label->size());
        const QRect pixels = QRectF(place.topLeft() * ratio, place.size() * ratio).toAlignedRect();
        cut += Differing(asIs.copy(pixels), larger.copy(pixels), 8);
        label->resize(label->size() - QSize(2, 2));
    }
    return cut;
}

void ChooseTab(int tab)
{
    Form1->TabControl1->TabBar()->setCurrentIndex(tab);
    QCoreApplication::processEvents();
}

// Pixels that differ, each count against what it should equal.
struct Differences {
    // The window drawn afresh: against the style drawing the frame itself.
    int ownPainting = 0;
    // Left unpainted by every widget: against none.
    int unpainted = 0;
    // What the screen shows after a round trip through all tabs and a typed digit taken back:
    // against what it showed first.
    int roundTrip = 0;
    // Each tab's captions: against labels a little larger.
    int captions = 0;
};

Differences Measure()
{
    Differences found;
    const QImage first = OnScreen();
    EXPECT_FALSE(first.isNull()) << "the platform's backing store holds no picture of the window";
    const QImage afresh = Afresh();
    found.unpainted = Unpainted();
    {
        const StyleAlone alone;
        found.ownPainting = Differing(afresh, Afresh());
    }
    const int tabs = Form1->TabControl1->TabBar()->count();
    for (int tab = 1; tab <= tabs; ++tab)
        ChooseTab(tab % tabs);
    QTest::keyClick(Form1->Eingabe, Qt::Key_2);
    QTest::keyClick(Form1->Eingabe, Qt::Key_Backspace);
    found.roundTrip = Differing(first, OnScreen());
    for (int tab = 0; tab < tabs; ++tab) {
        ChooseTab(tab);
        found.captions += CutCaptionPixels();
    }
    return found;
}

TEST(ScaleSweep, AtThisScale)
{
    const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    for (const QString &key : QStyleFactory::keys()) {
        SCOPED_TRACE(key.toStdString());
        QApplication::setStyle(QStyleFactory::create(key));
        // A blinking caret would change a field between pictures.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        OpenWindow window;
        ASSERT_TRUE(window.shown);
        // Until the window is active the tab strip has no focus, which some styles draw.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        const Differences found = Measure();
        // One line per style, read by EveryFactorFrom1To3.
        std::printf("sweep %s %s %d %d %d %d\n", qPrintable(factor), qPrintable(key), found.ownPainting,
                    found.unpainted, found.roundTrip, found.captions);
        EXPECT_EQ(found.ownPainting, 0) << "pixels unlike the frame as the style draws it";
        EXPECT_EQ(found.unpainted, 0) << "pixels that no widget paints";
        EXPECT_EQ(found.roundTrip, 0) << "pixels changed by a round trip through all tabs and a digit taken back";
        EXPECT_EQ(found.captions, 0) << "pixels of captions cut off by their labels";
    }
}

TEST(ScaleSweep, EveryFactorFrom1To3)
{
    std::deque<QString> factors;
    for (int step = 0; step <= 40; ++step)
        factors.push_back(QString::number(1 + step * 0.05, 'g', 3));
    struct Run {
        QString factor;
        std::unique_ptr<QProcess> process;
    };
    std::vector<Run> running, done;
    const auto start = [&] {
        Run run{factors.front(), std::make_unique<QProcess>()};
        factors.pop_front();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), run.factor);
        run.process->setProcessEnvironment(environment);
        run.process->setProcessChannelMode(QProcess::MergedChannels);
        run.process->start(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("--gtest_filter=ScaleSweep.AtThisScale")});
        running.push_back(std::move(run));
    };
    const int atOnce = std::clamp(QThread::idealThreadCount() / 2, 1, 6);
    while (!factors.empty() || !running.empty()) {
        while (!factors.empty() && int(running.size()) < atOnce)
            start();
        Run &oldest = running.front();
        ASSERT_TRUE(oldest.process->waitForFinished(60000)) << "factor " << oldest.factor.toStdString();
        done.push_back(std::move(oldest));
        running.erase(running.begin());
    }

    std::string table = "factor style: own painting, unpainted, round trip, cut captions\n";
    for (const Run &run : done) {
        const QString output = QString::fromLocal8Bit(run.process->readAll());
        for (const QString &line : output.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("sweep ")))
                table += line.mid(6).toStdString() + "\n";
        EXPECT_TRUE(run.process->exitStatus() == QProcess::NormalExit && run.process->exitCode() == 0)
            << "at factor " << run.factor.toStdString() << ":\n"
            << output.toStdString();
    }
    std::printf("%s", table.c_str());
}

} // namespace
