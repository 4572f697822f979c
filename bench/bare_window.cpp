// The start-up baseline: a bare Qt 6 Widgets program with one 505 x 321 window holding as many
// controls of each kind as the main window (34 labels, 7 plain frames, 14 line edits, 1 push button),
// no fonts, images or settings of its own.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("bare");
    window.setFixedSize(505, 321);
    for (int i = 0; i < 7; ++i) {
        auto* frame = new QFrame(&window);
        frame->setFrameShape(QFrame::Box);
        frame->setGeometry(8 + 70 * i, 8, 64, 300);
    }
    for (int i = 0; i < 34; ++i) {
        auto* label = new QLabel(QString("Label %1").arg(i), &window);
        label->move(10 + 120 * (i % 4), 12 + 30 * (i / 4));
    }
    for (int i = 0; i < 14; ++i) {
        auto* edit = new QLineEdit(QString::number(i), &window);
        edit->setGeometry(70 + 120 * (i % 4), 12 + 30 * (i / 4), 50, 21);
    }
    auto* button = new QPushButton("Calculate", &window);
    button->setGeometry(400, 280, 90, 25);
    window.show();
    return application.exec();
}
