#pragma once

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QTimer>

// Closes every message box that appears while it lives, as a user pressing OK would, and records
// what each showed, so that a test neither hangs on a modal box nor misses one.
class ModalBoxWatcher {
public:
    struct Box {
        QString text;
        QString caption;
        QMessageBox::Icon icon;
        QList<QMessageBox::StandardButton> buttons;
    };

    ModalBoxWatcher() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { CloseModalBox(); });
        timer_.start();
    }

    const QList<Box>& Boxes() const { return boxes_; }
    void Clear() { boxes_.clear(); }

    // Set by a test to act while the box is up, before OK is pressed.
    std::function<void()> whileShown;

private:
    void CloseModalBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        QList<QMessageBox::StandardButton> buttons;
        for (QAbstractButton* button : box->buttons()) {
            buttons.append(box->standardButton(button));
        }
        boxes_.append({box->text(), box->windowTitle(), box->icon(), buttons});
        if (whileShown) {
            whileShown();
        }
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box->reject();
        }
    }

    QTimer timer_;
    QList<Box> boxes_;
};
