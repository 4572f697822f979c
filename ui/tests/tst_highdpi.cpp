#include <memory>

#include <QImage>
#include <QTest>

#include "test_application.h"
#include "ui/unit1.h"

// Run with a device pixel ratio of 2: the window keeps its proportions and its pixel art stays crisp.
class TestHighDpi : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMainForm> form;

    // Whether every 2 × 2 block of device pixels in the logical rectangle holds one colour.
    static bool WholeFactorScaled(const QImage& image, const QRect& logical) {
        for (int y = logical.top(); y <= logical.bottom(); ++y)
            for (int x = logical.left(); x <= logical.right(); ++x) {
                const QRgb pixel = image.pixel(2 * x, 2 * y);
                if (image.pixel(2 * x + 1, 2 * y) != pixel || image.pixel(2 * x, 2 * y + 1) != pixel ||
                    image.pixel(2 * x + 1, 2 * y + 1) != pixel)
                    return false;
            }
        return true;
    }

private slots:
    void init() {
        form = std::make_unique<TMainForm>(TheApplication());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    void windowKeepsItsLayoutInLogicalPixels() {
        QCOMPARE(form->devicePixelRatio(), 2.0);
        QCOMPARE(form->size(), QSize(505, 321));
        QCOMPARE(form->FindControl("CalcBtn")->geometry(), QRect(216, 200, 281, 33));
        const QImage image = form->grab().toImage();
        QCOMPARE(image.size(), QSize(1010, 642));
    }

    void glyphAndBevelsAreScaledByAWholeFactor() {
        const QImage image = form->grab().toImage();
        // The glyph stands around its red key, the leftmost red on the button; then the frames.
        const QRect button = form->FindControl("CalcBtn")->geometry();
        int redKey = -1;
        for (int x = 2 * button.left(); x < 2 * button.right() && redKey < 0; ++x)
            for (int y = 2 * button.top(); y < 2 * button.bottom(); ++y)
                if (image.pixelColor(x, y) == QColor(Qt::red)) {
                    redKey = x / 2;
                    break;
                }
        QVERIFY(redKey > button.left());
        QVERIFY(WholeFactorScaled(image, QRect(redKey - 10, button.top() + 8, 14, 16)));
        QVERIFY(WholeFactorScaled(image, QRect(6, 76, 4, 190)));
        QVERIFY(WholeFactorScaled(image, QRect(0, 55, 505, 4)));
    }

    void iconIsCrispAtTwiceTheSize() {
        const QPixmap icon = form->windowIcon().pixmap(QSize(32, 32), 2.0);
        QCOMPARE(icon.deviceIndependentSize().toSize(), QSize(32, 32));
        QVERIFY(WholeFactorScaled(icon.toImage(), QRect(0, 0, 32, 32)));
    }
};

DELTAQ_QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
